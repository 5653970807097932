/*
 * Keeps the style options of a report and moves them to and from XML. One walk over the field
 * table sets the defaults in the constructor, writes the fields and reads them back, so the three
 * stay in step. The builder table is handled apart from it: writing stores the id and parameters
 * of its entries, while reading only passes stored parameters to builders already present, so the
 * owner has to fill the table before loading.
 */
#include "kivapp/contbase/report/datistilereport.h"

#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString& recordTag()
{
    static const QString tag = QStringLiteral("datiStileReport");
    return tag;
}

// The record's own fields once, in the order of their XML: name, member and
// default. Walked by the constructor, ToXml and FromXml.
template <typename Record, typename Visit> void eachField(Record& r, Visit&& visit)
{
    // A new field needs its line here: the members have no initialisers in the class, so a number
    // or bool left out would start with an indeterminate value and be missing from the XML.
    visit("stileSelezionato", r.stileSelezionato, 0);
    visit("csFileStileEsterno", r.csFileStileEsterno, QString());
    visit("rimuoviFormattazioneBase", r.rimuoviFormattazioneBase, true);
    visit("rimuoviEsclusioneRighe", r.rimuoviEsclusioneRighe, false);
    visit("csOrientamento", r.csOrientamento, QStringLiteral("auto"));
    visit("csOrientamentoAuto", r.csOrientamentoAuto, QStringLiteral("portrait"));
    visit("stampaMessaggiErrore", r.stampaMessaggiErrore, false);
    visit("nZoom", r.nZoom, 100);
    visit("visualizzaCentesimi", r.visualizzaCentesimi, true);
    visit("visualizzaImportiZero", r.visualizzaImportiZero, true);
    visit("visualizzaInRossoNegativi", r.visualizzaInRossoNegativi, false);
    visit("dividiPerMille", r.dividiPerMille, false);
    visit("csFormatoNumeroNegativo", r.csFormatoNumeroNegativo,
        QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT1));
    visit("csFormatoZero", r.csFormatoZero, QStringLiteral("-.-"));
    visit("visualizzaImportiDivisaBase", r.visualizzaImportiDivisaBase, false);
}

// The overloads let the visitor in ToXml use one name for every field; the member's type picks the
// conversion.
void write(const char* name, bool value, QDomElement& parent)
{
    XmlSerialiser::BoolToXml(QLatin1String(name), value, parent);
}

void write(const char* name, int value, QDomElement& parent)
{
    XmlSerialiser::liToXml(QLatin1String(name), value, parent);
}

void write(const char* name, const QString& value, QDomElement& parent)
{
    XmlSerialiser::StringToXml(QLatin1String(name), value, parent);
}

void read(const char* name, bool& value, const QDomNode& node)
{
    XmlSerialiser::XmlToBool(node, QLatin1String(name), value);
}

void read(const char* name, int& value, const QDomNode& node)
{
    XmlSerialiser::XmlToi(node, QLatin1String(name), value);
}

void read(const char* name, QString& value, const QDomNode& node)
{
    XmlSerialiser::XmlToQString(node, QLatin1String(name), value);
}

// -1, which no builder has, for a text that is no decimal number.
int builderId(const QDomElement& id)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 7 " gives 7, "7a" gives -1 and finds no builder
    // in FromXml.
    const int value = id.text().trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

DatiStileReport::DatiStileReport()
{
    eachField(*this, [](const char*, auto& member, const auto& initial) { member = initial; });
}

DatiStileReport::~DatiStileReport()
{
    CancellaTuttiStili();
}

void DatiStileReport::CancellaTuttiStili()
{
    // Resetting entry by entry fixes the order of destruction, which clearing the map alone would
    // leave to the library.
    for (auto& entry : buildersList)
        entry.second.reset();
    buildersList.clear();
}

QDomNode DatiStileReport::ToXml() const
{
    QDomDocument doc(recordTag());
    QDomElement root = doc.createElement(recordTag());
    doc.appendChild(root);
    eachField(*this,
        [&root](const char* name, const auto& member, const auto&) { write(name, member, root); });

    QDomElement builders = doc.createElement(QStringLiteral("buildersList"));
    for (const auto& entry : buildersList) {
        QDomElement builder = doc.createElement(QStringLiteral("builder"));
        XmlSerialiser::liToXml(QStringLiteral("id"), entry.first, builder);
        QDomElement wrapper = doc.createElement(QStringLiteral("styleBuilder"));
        // The builder's node belongs to a document of its own, so it is imported, children
        // included, before it is appended. A null builder still writes its id, with an empty
        // wrapper.
        if (entry.second)
            wrapper.appendChild(doc.importNode(entry.second->ToXml(), true));
        builder.appendChild(wrapper);
        builders.appendChild(builder);
    }
    root.appendChild(builders);

    const QDomNode common = ParametriDlgXML::ToXml();
    if (!common.isNull())
        root.appendChild(doc.importNode(common, true));
    return root;
}

void DatiStileReport::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    const QDomElement own = node.firstChildElement(recordTag());
    const QDomNode source = own.isNull() ? node : QDomNode(own);
    eachField(*this,
        [&source](const char* name, auto& member, const auto&) { read(name, member, source); });

    const QDomElement builders = source.firstChildElement(QStringLiteral("buildersList"));
    // nextSibling also visits nodes with other names; the check for both children skips them.
    // Without a buildersList the loop does not start.
    for (QDomNode entry = builders.firstChildElement(QStringLiteral("builder")); !entry.isNull();
         entry = entry.nextSibling()) {
        const QDomElement id = entry.firstChildElement(QStringLiteral("id"));
        const QDomElement parameters = entry.firstChildElement(QStringLiteral("styleBuilder"));
        if (id.isNull() || parameters.isNull())
            continue;
        // Reading never creates or deletes builders.
        const auto it = buildersList.find(builderId(id));
        // The wrapper itself is passed, because IStyleBuilder::FromXml looks inside it for the
        // nested element that ToXml put there.
        if (it != buildersList.end() && it->second)
            it->second->FromXml(parameters);
    }
}
