/*
 * Holds the settings of the VAT printouts, gives them their defaults and carries them to and from
 * XML. The constructor runs InitValues, FromXml then loads what a stored node contains, and ToXml
 * writes a new tree with the same element names, so a name changed in one must be changed in the
 * other. Single values go through XmlSerialiser, while margins, texts and period write their own
 * XML, which appendImported wraps in a named element.
 */
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"

#include "kivapp/reportivaitalia/reportivaitalia.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>

namespace {

const QString elementName = QStringLiteral("ReportIvaItaliaParametri");

// Wraps content in a new element called name. The content comes from another document, so
// importNode makes a deep copy of it for this one; null content leaves an empty wrapper, which
// FromXml still finds as an element.
void appendImported(QDomElement& parent, const QString& name, const QDomNode& content)
{
    QDomElement e = parent.ownerDocument().createElement(name);
    parent.appendChild(e);
    if (!content.isNull())
        e.appendChild(parent.ownerDocument().importNode(content, true));
}

} // namespace

ReportIvaItalia_Parametri::ReportIvaItalia_Parametri()
{
    ReportIvaItalia_Parametri::InitValues();
}

void ReportIvaItalia_Parametri::InitValues()
{
    lastPage = 0;
    csDescrizioneParametri.clear();
    apriDialogoImpostazioni = true;
    soloLettura = false;
    visualizzaNelMenu = true;
    aggiungiAiPreferiti = false;

    // Millimetres: ReportIvaItalia compares these with the printer's margins after converting
    // those from points. 10 mm is about 28.3 points.
    ccMargini.MarginTop(10);
    ccMargini.MarginBottom(10);
    ccMargini.MarginLeft(15);
    ccMargini.MarginRight(15);
    ccTesti = ContCampo();
    ccTesti.CampoDatiSet(1, QStringLiteral("0.00"));
    // Copied after field 1 is set, so both start with the same "0.00".
    ccTestiOri = ccTesti;
    visualizzaDataOra = false;
    numerazioneAutomaticaProtocollo = false;
    stampaDefinitiva = false;
    inizioNumerazionePagine = 1;
    // Leaves the period open; the customer and supplier printouts then put the accounting period
    // in.
    periodo.periodoSpecificato = false;
    registroRichiesto = QLatin1String(ReportIvaItalia::REGISTRO_UNICO);
    limiteImportoConFattura.SetFromLong(3000);
    limiteImportoSenzaFattura.SetFromLong(3600);
    applicaSoglia = true;
}

void ReportIvaItalia_Parametri::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode r = node.firstChildElement(elementName);
    if (r.isNull())
        r = node;
    ParametriDlgXML::FromXml(r);
    XmlSerialiser::XmlToBool(r, QStringLiteral("visualizzaDataOra"), visualizzaDataOra);
    XmlSerialiser::XmlToBool(
        r, QStringLiteral("numerazioneAutomaticaProtocollo"), numerazioneAutomaticaProtocollo);
    XmlSerialiser::XmlToBool(r, QStringLiteral("stampaDefinitiva"), stampaDefinitiva);
    XmlSerialiser::XmlToi(r, QStringLiteral("inizioNumerazionePagine"), inizioNumerazionePagine);
    XmlSerialiser::XmlToQString(r, QStringLiteral("registroRichiesto"), registroRichiesto);
    XmlSerialiser::XmlToDecimal(
        r, QStringLiteral("limiteImportoConFattura"), limiteImportoConFattura);
    XmlSerialiser::XmlToDecimal(
        r, QStringLiteral("limiteImportoSenzaFattura"), limiteImportoSenzaFattura);
    XmlSerialiser::XmlToBool(r, QStringLiteral("applicaSoglia"), applicaSoglia);
    XmlSerialiser::XmlToQString(r, QStringLiteral("testiUtenteSelezione"), testiUtenteSelezione);

    // Emptied first so that texts from an earlier load do not survive. Without a testiUtente
    // element the loop has no child to start from and the map stays empty.
    testiUtente.clear();
    const QDomElement testi = r.firstChildElement(QStringLiteral("testiUtente"));
    for (QDomNode voce = testi.firstChild(); !voce.isNull(); voce = voce.nextSibling()) {
        const QString chiave = voce.nodeName();
        // Skips comments and other nodes that are not elements.
        if (chiave.isEmpty() || !voce.isElement())
            continue;
        QString contenuto;
        QString includi;
        XmlSerialiser::XmlToQString(voce, QStringLiteral("content"), contenuto);
        XmlSerialiser::XmlToQString(voce, QStringLiteral("include"), includi);
        // When a name occurs twice, the later entry replaces the earlier one.
        testiUtente[chiave] = TestoUtente(contenuto, includi);
    }

    const QDomElement margini = r.firstChildElement(QStringLiteral("ccMargini"));
    if (!margini.isNull()) {
        // The fields are loaded into a copy, so the margins change only when it is set back.
        // Without a ccMargini element the present margins stay, and the same holds for the texts
        // and the period below.
        ContCampo campi = ccMargini.GetContCampo();
        campi.FromXml(margini);
        ccMargini.SetContCampo(campi);
    }
    const QDomElement eTesti = r.firstChildElement(QStringLiteral("ccTesti"));
    if (!eTesti.isNull())
        ccTesti.FromXml(eTesti);
    const QDomElement eTestiOri = r.firstChildElement(QStringLiteral("ccTestiOri"));
    if (!eTestiOri.isNull())
        ccTestiOri.FromXml(eTestiOri);
    const QDomElement ePeriodo = r.firstChildElement(QStringLiteral("periodo"));
    if (!ePeriodo.isNull())
        periodo.FromXml(ePeriodo);
}

QDomNode ReportIvaItalia_Parametri::ToXml() const
{
    QDomDocument doc(elementName);
    QDomElement r = doc.createElement(elementName);
    doc.appendChild(r);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaDataOra"), visualizzaDataOra, r);
    XmlSerialiser::BoolToXml(
        QStringLiteral("numerazioneAutomaticaProtocollo"), numerazioneAutomaticaProtocollo, r);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaDefinitiva"), stampaDefinitiva, r);
    XmlSerialiser::liToXml(QStringLiteral("inizioNumerazionePagine"), inizioNumerazionePagine, r);
    XmlSerialiser::StringToXml(QStringLiteral("registroRichiesto"), registroRichiesto, r);
    XmlSerialiser::DecimalToXml(
        QStringLiteral("limiteImportoConFattura"), limiteImportoConFattura, r);
    XmlSerialiser::DecimalToXml(
        QStringLiteral("limiteImportoSenzaFattura"), limiteImportoSenzaFattura, r);
    XmlSerialiser::BoolToXml(QStringLiteral("applicaSoglia"), applicaSoglia, r);
    XmlSerialiser::StringToXml(QStringLiteral("testiUtenteSelezione"), testiUtenteSelezione, r);
    QDomElement testi = doc.createElement(QStringLiteral("testiUtente"));
    r.appendChild(testi);
    for (const auto& voce : testiUtente) {
        QDomElement e = doc.createElement(voce.first);
        testi.appendChild(e);
        XmlSerialiser::StringToXml(QStringLiteral("content"), voce.second.first, e);
        XmlSerialiser::StringToXml(QStringLiteral("include"), voce.second.second, e);
    }
    appendImported(r, QStringLiteral("ccMargini"), ccMargini.GetContCampo().ToXml());
    appendImported(r, QStringLiteral("ccTesti"), ccTesti.ToXml());
    appendImported(r, QStringLiteral("periodo"), periodo.ToXml());
    // The base settings become a child of this element, while FromXml hands the base class the
    // whole element to read.
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        r.appendChild(doc.importNode(base, true));
    return r;
}
