/*
 * Writes print settings to XML, reads them back, converts the margins and compares two sets of
 * settings. Three tables pair an element name with a pointer to a member, and the writer, the
 * reader and the comparison all loop over them, so an entry added to a table takes part in all
 * three. Page size, orientation and zoom are not in the tables and are handled by name in each
 * place. Reading changes an existing object, so its previous values serve as the defaults.
 */
#include "base/tables/defstrutabstampa.h"

#include "system/xmlserialiser.h"

#include <QDomDocument>

#include <array>
#include <cmath>
#include <utility>

namespace {

// Shared by the writer and the reader, so that both use the same tag.
const QString& elementName()
{
    static const QString name = QStringLiteral("defStruTabStampa");
    return name;
}

// The three XML groups, each with its elements in file order: declared once
// for the writer, the reader and the comparison.
using Page = std::pair<const char*, qint64 DefStruTabStampa::*>;
using Flag = std::pair<const char*, bool DefStruTabStampa::*>;
using Text = std::pair<const char*, QString DefStruTabStampa::*>;

// The names are the tags in saved settings: changing one here means that element is no longer
// found in settings already written. The same holds for the two tables below.
const std::array<Page, 4> margins { {
    { "margineSin", &DefStruTabStampa::margineSin },
    { "margineDes", &DefStruTabStampa::margineDes },
    { "margineAlto", &DefStruTabStampa::margineAlto },
    { "margineBasso", &DefStruTabStampa::margineBasso },
} };

const std::array<Flag, 12> flags { {
    { "stIntApp", &DefStruTabStampa::stIntApp },
    { "stIntTab", &DefStruTabStampa::stIntTab },
    { "stIntTestoTab", &DefStruTabStampa::stIntTestoTab },
    { "stIntCol", &DefStruTabStampa::stIntCol },
    { "stIntNumPagina", &DefStruTabStampa::stIntNumPagina },
    { "stIntOra", &DefStruTabStampa::stIntOra },
    { "stIntData", &DefStruTabStampa::stIntData },
    { "stNumRiga", &DefStruTabStampa::stNumRiga },
    { "stGriglia", &DefStruTabStampa::stGriglia },
    { "largeFont", &DefStruTabStampa::largeFont },
    { "pageBreak", &DefStruTabStampa::pageBreak },
    { "stAsScreen", &DefStruTabStampa::stAsScreen },
} };

const std::array<Text, 6> texts { {
    { "csIntestTab1", &DefStruTabStampa::csIntestTab1 },
    { "csIntestTab2", &DefStruTabStampa::csIntestTab2 },
    { "csIntestCartella1", &DefStruTabStampa::csIntestCartella1 },
    { "csIntestCartella2", &DefStruTabStampa::csIntestCartella2 },
    { "csTestoProgr1", &DefStruTabStampa::csTestoProgr1 },
    { "csTestoProgr2", &DefStruTabStampa::csTestoProgr2 },
} };

void int64ToXml(const char* name, qint64 value, QDomElement& parent)
{
    XmlSerialiser::liToXml(QLatin1String(name), long(value), parent);
}

void xmlToInt64(const QDomElement& from, const char* name, qint64& value)
{
    // Starts from the current value, so the field stays as it was if the call finds nothing to
    // read.
    long read = long(value);
    XmlSerialiser::XmlToli(from, QLatin1String(name), read);
    value = read;
}

// The group element; an absent group reads as a null element, from which
// nothing is read.
QDomElement groupOf(const QDomElement& settings, const char* name)
{
    return settings.firstChildElement(QLatin1String(name));
}

} // namespace

QDomElement DefStruTabStampa::ToXml() const
{
    // A free element must keep a live owner document until it is inserted.
    static QDomDocument owner;
    QDomElement element = owner.createElement(elementName());
    QDomElement pagina = owner.createElement(QStringLiteral("pagina"));
    int64ToXml("pagLarg", pagLarg, pagina);
    int64ToXml("pagAlt", pagAlt, pagina);
    XmlSerialiser::BoolToXml(QStringLiteral("stOrizzontale"), stOrizzontale, pagina);
    int64ToXml("percZoom", percZoom, pagina);
    // The pointer to member is applied to this object, so a single loop writes each margin under
    // its own tag.
    for (const Page& margin : margins)
        int64ToXml(margin.first, this->*margin.second, pagina);
    element.appendChild(pagina);
    QDomElement stampa = owner.createElement(QStringLiteral("stampa"));
    for (const Flag& flag : flags)
        XmlSerialiser::BoolToXml(QLatin1String(flag.first), this->*flag.second, stampa);
    element.appendChild(stampa);
    QDomElement testi = owner.createElement(QStringLiteral("testi"));
    for (const Text& text : texts)
        XmlSerialiser::StringToXml(QLatin1String(text.first), this->*text.second, testi);
    element.appendChild(testi);
    return element;
}

void DefStruTabStampa::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // The node may be the parent of the settings element or the element itself. If it is neither,
    // for example a text node, toElement gives a null element and the settings stay untouched.
    QDomElement element = node.firstChildElement(elementName());
    if (element.isNull())
        element = node.toElement();
    if (element.isNull())
        return;
    const QDomElement pagina = groupOf(element, "pagina");
    xmlToInt64(pagina, "pagLarg", pagLarg);
    xmlToInt64(pagina, "pagAlt", pagAlt);
    XmlSerialiser::XmlToBool(pagina, QStringLiteral("stOrizzontale"), stOrizzontale);
    // Read through a local int, the type XmlToi fills, and set to the present zoom beforehand so
    // that this remains the default.
    int zoom = percZoom;
    XmlSerialiser::XmlToi(pagina, QStringLiteral("percZoom"), zoom);
    percZoom = zoom;
    for (const Page& margin : margins)
        xmlToInt64(pagina, margin.first, this->*margin.second);
    const QDomElement stampa = groupOf(element, "stampa");
    for (const Flag& flag : flags)
        XmlSerialiser::XmlToBool(stampa, QLatin1String(flag.first), this->*flag.second);
    const QDomElement testi = groupOf(element, "testi");
    for (const Text& text : texts)
        XmlSerialiser::XmlToQString(testi, QLatin1String(text.first), this->*text.second);
}

// Margins are stored in tenths: 125 is returned as 12.5. The arguments run left, top, right,
// bottom, whereas the table has left, right, top, bottom.
void DefStruTabStampa::GetMargins(
    double& sinistro, double& alto, double& destro, double& basso) const
{
    // Single precision, as the page layout computes with it.
    sinistro = double(float(margineSin) / 10.0f);
    alto = double(float(margineAlto) / 10.0f);
    destro = double(float(margineDes) / 10.0f);
    basso = double(float(margineBasso) / 10.0f);
}

void DefStruTabStampa::SetMargins(double sinistro, double alto, double destro, double basso)
{
    // Rounds up to whole tenths, so 12.34 is stored as 124. Narrowing to float before rounding
    // matters: a stored 123 is returned by GetMargins as about 12.3000002, whose product
    // 123.000002 becomes exactly 123 as a float. Without it the ceiling would give 124, and each
    // get and set could widen the margin by a tenth.
    const auto decimi = [](double mm) { return qint64(std::ceil(float(mm * 10.0))); };
    margineSin = decimi(sinistro);
    margineAlto = decimi(alto);
    margineDes = decimi(destro);
    margineBasso = decimi(basso);
}

bool DefStruTabStampa::operator==(const DefStruTabStampa& other) const
{
    for (const Page& margin : margins) {
        if (this->*margin.second != other.*margin.second)
            return false;
    }
    for (const Flag& flag : flags) {
        if (this->*flag.second != other.*flag.second)
            return false;
    }
    for (const Text& text : texts) {
        if (this->*text.second != other.*text.second)
            return false;
    }
    // Members outside the tables are compared one by one, so a new member that is not added to a
    // table must be added here, or two different settings would compare equal.
    return pagLarg == other.pagLarg && pagAlt == other.pagAlt && extraValue1 == other.extraValue1
        && stOrizzontale == other.stOrizzontale && percZoom == other.percZoom
        && extraValue2 == other.extraValue2 && shrinkToPrintableArea == other.shrinkToPrintableArea
        && extraText == other.extraText;
}
