#include "base/document/parametridlgxml.h"

#include "base/document/parametridlgfields.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

#include <vector>

namespace {

// Elements and not-in-XML scopes nest: one entry per open scope, a null
// node for a scope that hides its content from XML.
class XmlWalker : public ParametriDlgFields
{
protected:
    bool hidden() const { return hiddenDepth > 0; }
    // The innermost open element; null outside every element.
    QDomNode current() const { return scopes.empty() ? QDomNode() : scopes.back(); }
    void push(const QDomNode& scope)
    {
        scopes.push_back(scope);
        hiddenScope.push_back(false);
    }

    void openNotInXml() override
    {
        ++hiddenDepth;
        scopes.push_back(QDomNode());
        hiddenScope.push_back(true);
    }
    void close() override
    {
        if (scopes.empty())
            return;
        if (hiddenScope.back())
            --hiddenDepth;
        scopes.pop_back();
        hiddenScope.pop_back();
    }

private:
    std::vector<QDomNode> scopes;
    std::vector<bool> hiddenScope;
    int hiddenDepth = 0;
};

class XmlWriterWalker : public XmlWalker
{
public:
    QDomNode result() const { return root; }

protected:
    void open(const char* name) override
    {
        if (hidden()) {
            push(QDomNode());
            return;
        }
        const QString tag = QLatin1String(name);
        if (doc.isNull())
            doc = QDomDocument(tag);
        const QDomElement element = doc.createElement(tag);
        QDomNode parent = current();
        if (!parent.isNull())
            parent.appendChild(element);
        else if (root.isNull()) {
            // A record has one outermost element; its bases nest inside.
            root = element;
            doc.appendChild(root);
        }
        push(element);
    }
    void visit(bool& value, bool, const Where& where) override
    {
        if (writes(where))
            XmlSerialiser::BoolToXml(QLatin1String(where.xml), value, current());
    }
    void visit(int& value, int, const Where& where) override
    {
        if (writes(where))
            XmlSerialiser::liToXml(QLatin1String(where.xml), value, current());
    }
    void visit(QString& value, const QString&, const Where& where) override
    {
        if (writes(where))
            XmlSerialiser::StringToXml(QLatin1String(where.xml), value, current());
    }
    void visitRecord(ParametriDlgXML& value, const char* xml, int) override
    {
        QDomNode parent = current();
        if (!xml || hidden() || parent.isNull())
            return;
        QDomElement wrapper = doc.createElement(QLatin1String(xml));
        const QDomNode nested = value.ToXml();
        if (!nested.isNull())
            wrapper.appendChild(doc.importNode(nested, true));
        parent.appendChild(wrapper);
    }
    void visitXml(const XmlWriter& write, const XmlReader&) override
    {
        QDomElement parent = current().toElement();
        if (!hidden() && !parent.isNull())
            write(parent);
    }

private:
    bool writes(const Where& where) const { return where.xml && !hidden(); }

    QDomDocument doc;
    QDomNode root;
};

class XmlReaderWalker : public XmlWalker
{
public:
    explicit XmlReaderWalker(const QDomNode& node)
        : node(node)
    {
    }

protected:
    void open(const char* name) override
    {
        if (hidden()) {
            push(QDomNode());
            return;
        }
        const QDomNode outer = source();
        const QDomNode child = outer.firstChildElement(QLatin1String(name));
        push(child.isNull() ? outer : child);
    }
    void visit(bool& value, bool, const Where& where) override
    {
        if (reads(where))
            XmlSerialiser::XmlToBool(source(), QLatin1String(where.xml), value);
    }
    void visit(int& value, int, const Where& where) override
    {
        if (reads(where))
            XmlSerialiser::XmlToi(source(), QLatin1String(where.xml), value);
    }
    void visit(QString& value, const QString&, const Where& where) override
    {
        if (reads(where))
            XmlSerialiser::XmlToQString(source(), QLatin1String(where.xml), value);
    }
    void visitRecord(ParametriDlgXML& value, const char* xml, int) override
    {
        if (!xml || hidden())
            return;
        const QDomElement wrapper = source().firstChildElement(QLatin1String(xml));
        if (!wrapper.isNull())
            value.FromXml(wrapper);
    }
    void visitXml(const XmlWriter&, const XmlReader& read) override
    {
        if (!hidden())
            read(source().toElement());
    }

private:
    bool reads(const Where& where) const { return where.xml && where.read && !hidden(); }
    // Outside every element the node itself.
    QDomNode source() const
    {
        const QDomNode scope = current();
        return scope.isNull() ? node : scope;
    }

    const QDomNode node;
};

} // namespace

ParametriDlgXML::ParametriDlgXML()
{
    ParametriDlgXML::InitValues();
}

void ParametriDlgXML::declareFields(ParametriDlgFields& fields)
{
    const auto element = fields.element("ParametriDlgCC_default");
    ParametriDlgCC::declareFields(fields);
    fields.field(csDescrizioneParametri, QString(), "csDescrizioneParametri");
    fields.field(apriDialogoImpostazioni, true, "apriDialogoImpostazioni");
    fields.field(soloLettura, false, "soloLettura");
    fields.field(visualizzaNelMenu, true, "visualizzaNelMenu");
    fields.field(aggiungiAiPreferiti, false, "aggiungiAiPreferiti");
}

void ParametriDlgXML::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    XmlReaderWalker walker(node);
    walkFields(walker);
}

QDomNode ParametriDlgXML::ToXml() const
{
    XmlWriterWalker walker;
    walkFields(walker);
    return walker.result();
}
