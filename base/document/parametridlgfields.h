#pragma once

#include <QString>

#include <functional>

class ParametriDlgXML;
class QDomElement;

// The one declaration of a parameter record's fields. A record lists its
// fields once, in its declareFields, as calls on this object; InitValues,
// ToXml, FromXml and the numbered-field conversions of the bases walk that
// list with their own implementation of these calls. The list's order is
// the stored XML order.
//
// A field gives its member, its initial value, the name of its XML element
// (nullptr: not in XML) and its number in the numbered form, added to the
// base the record is converted at (0: not numbered). Numbered booleans are
// written as boolean fields and read back as true for any non-zero integer;
// an absent numbered field reads as false, 0 or empty. An absent XML element
// leaves its field as it is.
//
// XML nesting follows the declaration: element() opens the record's element
// until the returned guard goes out of scope, and a base declared inside it
// puts its own element there. Walkers run on the GUI thread with the record.
class ParametriDlgFields
{
public:
    // Closes what element() or notInXml() opened when it goes out of scope.
    class Scope
    {
    public:
        explicit Scope(ParametriDlgFields& fields)
            : fields(&fields)
        {
        }
        Scope(Scope&& other) noexcept
            : fields(other.fields)
        {
            other.fields = nullptr;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        ~Scope()
        {
            if (fields)
                fields->close();
        }

    private:
        ParametriDlgFields* fields;
    };

    using XmlWriter = std::function<void(QDomElement& parent)>;
    using XmlReader = std::function<void(const QDomElement& parent)>;

    virtual ~ParametriDlgFields() = default;

    // The element that holds what is declared until the guard ends; read
    // from the child of that name, or from the enclosing element itself when
    // it has none, so a record's element and its parent may both be passed.
    [[nodiscard]] Scope element(const char* name);
    // What is declared until the guard ends is reset and numbered but never
    // written to or read from XML.
    [[nodiscard]] Scope notInXml();

    void field(bool& value, bool initial, const char* xml = nullptr, int ncd = 0);
    void field(int& value, int initial, const char* xml = nullptr, int ncd = 0);
    void field(QString& value, const QString& initial, const char* xml = nullptr, int ncd = 0);
    // Stored like a field, but InitValues leaves it as it is.
    void kept(bool& value, const char* xml, int ncd = 0);
    void kept(int& value, const char* xml, int ncd = 0);
    void kept(QString& value, const char* xml, int ncd = 0);
    // Written to XML and never read back; neither reset nor numbered.
    void written(int& value, const char* xml);
    // A record inside the record: reset by its own InitValues, written as
    // its own element inside an element named xml, numbered from base + ncd.
    void record(ParametriDlgXML& value, const char* xml = nullptr, int ncd = 0);
    // XML content that is no single field (lists, saved views), written and
    // read at this place of the element.
    void xml(const XmlWriter& write, const XmlReader& read);

protected:
    struct Where
    {
        const char* xml;
        int ncd;
        bool reset;
        bool read;
    };

    // A walker implements what it acts on; the rest does nothing.
    virtual void open(const char* name);
    virtual void openNotInXml();
    virtual void close();
    virtual void visit(bool& value, bool initial, const Where& where);
    virtual void visit(int& value, int initial, const Where& where);
    virtual void visit(QString& value, const QString& initial, const Where& where);
    virtual void visitRecord(ParametriDlgXML& value, const char* xml, int ncd);
    virtual void visitXml(const XmlWriter& write, const XmlReader& read);
};
