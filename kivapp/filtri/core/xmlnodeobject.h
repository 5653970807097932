#pragma once

#include <QDomNode>
#include <QList>
#include <QObject>
#include <QString>

class QDomDocument;

// One node of an XML text parsed for scripts of either engine, read only:
// its name, text and attributes. Each engine's element derives from it and
// adds the walk to other nodes, which hands out its engine's objects. It
// shares the parsed document, which lives as long as any of its nodes. An
// empty name matches any element. Main thread.
class XmlNodeObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString nodeName READ nodeName CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString value READ text CONSTANT)

public:
    // False, the document left empty, for an empty text, one that is not
    // well-formed, nested too deeply or whose entities expand too far.
    static bool parse(const QString& xml, QDomDocument& document);

    QString nodeName() const;
    // The text of an element, empty for any other node.
    QString text() const;

public slots:
    // A text left out is the empty text.
    QString attribute(
        const QString& name = QString(), const QString& defaultValue = QString()) const;
    QString attributeNS(const QString& ns = QString(), const QString& name = QString(),
        const QString& defaultValue = QString()) const;
    bool hasAttribute(const QString& name = QString()) const;
    bool hasAttributeNS(const QString& ns = QString(), const QString& name = QString()) const;
    bool hasChildElements(const QString& name = QString()) const;

protected:
    explicit XmlNodeObject(const QDomNode& node);

    const QDomNode& node() const { return m_node; }
    // Of an element or a document, in document order; none for other nodes.
    QList<QDomNode> elementsByTag(const QString& tagname) const;

private:
    QDomNode m_node;
};
