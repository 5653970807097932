/*
 * Saves and restores a label sheet format as XML. ToXml writes the format's own fields as children
 * of one FormatoEtichette element and then nests what the base class writes. FromXml lets the base
 * class read first and then goes through the fields one by one, accepting a second name for some.
 * The EtichetteXml helpers hold the rules for lengths and font sizes, so a missing element leaves
 * the field as it was.
 */
#include "kivapp/flex/formatoetichette.h"

#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace EtichetteXml {

// Zero is written as an empty element rather than left out, and LeggiLunghezza reads that back as
// 0. Without the element a margin of 0 would come back as whatever the reading format held, 10 for
// a new label margin.
void ScriviLunghezza(const QString& nome, double valore, QDomNode parent)
{
    XmlSerialiser::DecimalToXml(nome, CDecimal(valore), parent);
}

void LeggiLunghezza(const QDomNode& elemento, const QString& nome, double& valore)
{
    const QDomElement e = elemento.firstChildElement(nome);
    if (e.isNull())
        return;
    // A decimal number text; an empty or unreadable one is 0. Only a number
    // beyond the range of a double keeps the value it would replace.
    const double letto = CDecimal(e.text().trimmed()).GetAsDouble();
    if (std::isfinite(letto))
        valore = letto;
}

// The fallback is the given default, not the size held before: with predefinito 12, a stored 0 or
// -3 gives 12, while an absent element keeps the current size.
void LeggiCorpo(const QDomNode& elemento, const QString& nome, int& valore, int predefinito)
{
    if (elemento.firstChildElement(nome).isNull())
        return;
    XmlSerialiser::XmlToi(elemento, nome, valore);
    if (valore < 1)
        valore = predefinito;
}

} // namespace EtichetteXml

FormatoEtichette::FormatoEtichette() = default;

QDomNode FormatoEtichette::ToXml() const
{
    using X = XmlSerialiser;
    QDomDocument doc;
    QDomElement radice = doc.createElement(QStringLiteral("FormatoEtichette"));
    doc.appendChild(radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioDx"), margineFoglioDx, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioSx"), margineFoglioSx, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioAlto"), margineFoglioAlto, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioBasso"), margineFoglioBasso, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("bordoLabelDx"), bordoLabelDx, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("bordoLabelSx"), bordoLabelSx, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("bordoLabelAlto"), bordoLabelAlto, radice);
    EtichetteXml::ScriviLunghezza(QStringLiteral("bordoLabelBasso"), bordoLabelBasso, radice);
    X::liToXml(QStringLiteral("defaultFontSize"), defaultFontSize, radice);
    X::liToXml(QStringLiteral("flowPrint"), flowPrint, radice);
    X::liToXml(QStringLiteral("minFontSize"), minFontSize, radice);
    X::liToXml(QStringLiteral("nrLabelOriz"), nrLabelOriz, radice);
    X::liToXml(QStringLiteral("nrLabelVert"), nrLabelVert, radice);
    X::BoolToXml(QStringLiteral("isCenterTextOriz"), isCenterTextOriz, radice);
    X::BoolToXml(QStringLiteral("isCenterTextVert"), isCenterTextVert, radice);
    X::BoolToXml(QStringLiteral("isCorpoAuto"), isCorpoAuto, radice);
    X::BoolToXml(QStringLiteral("isLandscape"), isLandscape, radice);
    const QDomNode comuni = ParametriDlgXML::ToXml();
    // The base node may belong to another document, so importNode makes a deep copy owned by doc
    // before it is nested.
    if (!comuni.isNull())
        radice.appendChild(doc.importNode(comuni, true));
    return radice;
}

void FormatoEtichette::FromXml(QDomNode node)
{
    using X = XmlSerialiser;
    // A null node changes nothing, the base class's part included.
    if (node.isNull())
        return;
    QDomNode e = node.firstChildElement(QStringLiteral("FormatoEtichette"));
    if (e.isNull())
        e = node;
    ParametriDlgXML::FromXml(e);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioDx"), margineFoglioDx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioSx"), margineFoglioSx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioAlto"), margineFoglioAlto);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioBasso"), margineFoglioBasso);
    // A format kept from printing parameters names its label margins so.
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelDx"), bordoLabelDx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelSx"), bordoLabelSx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelAlto"), bordoLabelAlto);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelBasso"), bordoLabelBasso);
    // Read after the margineLabel names, so these win when both are present: margineLabelDx 20
    // with bordoLabelDx 15 ends at 15, while margineLabelDx alone gives 20.
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("bordoLabelDx"), bordoLabelDx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("bordoLabelSx"), bordoLabelSx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("bordoLabelAlto"), bordoLabelAlto);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("bordoLabelBasso"), bordoLabelBasso);
    EtichetteXml::LeggiCorpo(e, QStringLiteral("defaultFontSize"), defaultFontSize, 12);
    X::XmlToi(e, QStringLiteral("direzioneDiStampa"), flowPrint);
    // Read second for the same reason: it overrides direzioneDiStampa.
    X::XmlToi(e, QStringLiteral("flowPrint"), flowPrint);
    EtichetteXml::LeggiCorpo(e, QStringLiteral("minFontSize"), minFontSize, 8);
    X::XmlToi(e, QStringLiteral("nrLabelOriz"), nrLabelOriz);
    X::XmlToi(e, QStringLiteral("nrLabelVert"), nrLabelVert);
    X::XmlToBool(e, QStringLiteral("isCenterTextOriz"), isCenterTextOriz);
    X::XmlToBool(e, QStringLiteral("isCenterTextVert"), isCenterTextVert);
    X::XmlToBool(e, QStringLiteral("isCorpoAuto"), isCorpoAuto);
    X::XmlToBool(e, QStringLiteral("isLandscape"), isLandscape);
}
