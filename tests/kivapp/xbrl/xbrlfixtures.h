#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Small taxonomy files written by the tests: schemas and linkbases made
// from a few lines of definition, and a reader standing on an element.
namespace XbrlFixtures {

inline QByteArray nsXsd()
{
    return "http://www.w3.org/2001/XMLSchema";
}
inline QByteArray nsLink()
{
    return "http://www.xbrl.org/2003/linkbase";
}
inline QByteArray nsXlink()
{
    return "http://www.w3.org/1999/xlink";
}
inline QByteArray roleBase()
{
    return "http://www.xbrl.org/2003/role/";
}

// A reader standing on the `nth` start tag of that local name (0 first).
class ReaderAt
{
public:
    ReaderAt(const QByteArray& xml, const QString& localName, int nth = 0)
        : reader(xml)
    {
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == localName && nth-- == 0)
                return;
        }
    }
    QXmlStreamReader reader;
};

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A schema with its target namespace under `prefix`; `body` goes inside.
inline QByteArray schema(const QByteArray& ns, const QByteArray& prefix, const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<xsd:schema xmlns:xsd=\"" + nsXsd()
        + "\" xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:link=\"" + nsLink()
        + "\" xmlns:xlink=\"" + nsXlink() + "\" xmlns:" + prefix + "=\"" + ns
        + "\" targetNamespace=\"" + ns + "\">\n" + body + "</xsd:schema>\n";
}

inline QByteArray element(const QByteArray& id, const QByteArray& attributes = QByteArray())
{
    return "<xsd:element id=\"" + id + "\" name=\"" + id + "\" " + attributes + "/>\n";
}

inline QByteArray include(const QByteArray& location)
{
    return "<xsd:include schemaLocation=\"" + location + "\"/>\n";
}

inline QByteArray import(const QByteArray& location)
{
    return "<xsd:import namespace=\"urn:other\" schemaLocation=\"" + location + "\"/>\n";
}

// An annotation whose appinfo holds `content`.
inline QByteArray appinfo(const QByteArray& content)
{
    return "<xsd:annotation><xsd:appinfo>\n" + content + "</xsd:appinfo></xsd:annotation>\n";
}

// A linkbaseRef of a kind: "calculation", "definition", "label",
// "presentation" or "reference".
inline QByteArray linkbaseRef(const QByteArray& kind, const QByteArray& href)
{
    return "<link:linkbaseRef xlink:type=\"simple\" xlink:role=\"" + roleBase() + kind
        + "LinkbaseRef\" xlink:href=\"" + href + "\"/>\n";
}

inline QByteArray linkbase(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<link:linkbase xmlns:link=\"" + nsLink() + "\" xmlns:xlink=\""
        + nsXlink() + "\">\n" + body + "</link:linkbase>\n";
}

inline QByteArray roleRef(const QByteArray& role)
{
    return "<link:roleRef roleURI=\"" + role
        + "\" xlink:type=\"simple\" xlink:href=\"x.xsd#r\"/>\n";
}

inline QByteArray loc(const QByteArray& label, const QByteArray& href)
{
    return "<link:loc xlink:type=\"locator\" xlink:label=\"" + label + "\" xlink:href=\"" + href
        + "\"/>\n";
}

// An extended link element of a kind ("calculation" ...) and role.
inline QByteArray link(const QByteArray& kind, const QByteArray& role, const QByteArray& body)
{
    return "<link:" + kind + "Link xlink:type=\"extended\" xlink:role=\"" + role + "\">\n" + body
        + "</link:" + kind + "Link>\n";
}

inline QByteArray arc(const QByteArray& kind, const QByteArray& from, const QByteArray& to,
    const QByteArray& attributes = QByteArray())
{
    return "<link:" + kind + "Arc xlink:type=\"arc\" xlink:from=\"" + from + "\" xlink:to=\"" + to
        + "\" " + attributes + "/>\n";
}

inline QByteArray label(const QByteArray& label, const QByteArray& lang, const QByteArray& text,
    const QByteArray& role = QByteArray())
{
    return "<link:label xlink:type=\"resource\" xlink:label=\"" + label + "\" xml:lang=\"" + lang
        + "\"" + (role.isEmpty() ? QByteArray() : " xlink:role=\"" + role + "\"") + ">" + text
        + "</link:label>\n";
}

} // namespace XbrlFixtures
