/*
 * Holds the taxpayer's data for the Italian VAT reports: sets defaults, reads and writes them as
 * XML, builds the heading lines and checks codes. FromXml and ToXml use the same element names,
 * equal to the field names, so a new field needs a line in both or it is lost between saving and
 * loading. The Controllo methods look only at the text passed in and answer with a message id from
 * ReportIvaItaliaMsg. They are not called while loading or saving, so checking is up to the
 * caller.
 */
#include "kivapp/reportivaitalia/daticontribuente.h"

#include "kivapp/reportivaitalia/reportivaitaliamsg.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace {

// Used both to write the element and to find it again; with a different name in FromXml, the
// search for the child would miss what ToXml wrote.
const QString elementName = QStringLiteral("ReportIvaItaliaDatiContribuente");

// Anchoring makes the pattern cover the whole text. Without it "[0-9]+" would accept "12a",
// because the digits alone match.
bool matches(const QString& text, const char* pattern)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

} // namespace

// The qualified call runs this class's defaults; a derived class has to set its own in its own
// constructor.
DatiContribuente::DatiContribuente()
{
    DatiContribuente::InitValues();
}

// Sets only the eight fields that have a default. Names, codes, accounts and dates are left alone,
// so calling this on a filled object does not empty it.
void DatiContribuente::InitValues()
{
    // In GetIntestazione 1 stands for a person, with surname and name, and 2 for a company.
    tipoContribuente = 1;
    tipoContribuenteSoggettoTenuto = 1;
    sesso = QStringLiteral("M");
    sessoSoggettoTenuto = QStringLiteral("M");
    liqTipoVersamento = QStringLiteral("1");
    tipologiaInvio = 0;
    tipoFornitore = QLatin1String(TIPOFORNITORE_PROPRIACOMUNICAZIONE);
    impegnoTrasmissione = QLatin1String(IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO);
}

// A null node leaves the object unchanged. InitValues is not called here, so load into a new
// object if values of an earlier load must not mix in.
void DatiContribuente::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // Accepts either a parent of the element or the element itself: if no child has the name, the
    // node passed in is read directly.
    QDomNode r = node.firstChildElement(elementName);
    if (r.isNull())
        r = node;
    ParametriDlgXML::FromXml(r);
    // The lambda holds r by reference and fills the field given to it, so the calls below need
    // only name and target.
    const auto s = [&r](const char* name, QString& value) {
        XmlSerialiser::XmlToQString(r, QLatin1String(name), value);
    };
    XmlSerialiser::XmlToi(r, QStringLiteral("tipoContribuente"), tipoContribuente);
    s("codiceFiscale", codiceFiscale);
    s("partitaIva", partitaIva);
    s("codiceAttivita", codiceAttivita);
    s("cognome", cognome);
    s("nome", nome);
    s("sesso", sesso);
    s("dataNascita", dataNascita);
    s("comuneNascita", comuneNascita);
    s("provinciaNascita", provinciaNascita);
    s("societa", societa);
    s("comuneSedeLegale", comuneSedeLegale);
    s("provinciaSedeLegale", provinciaSedeLegale);
    s("telefono", telefono);
    s("fax", fax);
    s("email", email);
    XmlSerialiser::XmlToDecimal(r, QStringLiteral("liqPercInteressi"), liqPercInteressi);
    s("liqTipoVersamento", liqTipoVersamento);
    XmlSerialiser::XmlToDecimal(r, QStringLiteral("liqPercProrata"), liqPercProrata);
    s("contoFattureNormali", contoFattureNormali);
    s("contoFattureFiscali", contoFattureFiscali);
    s("contoFattureScontrini", contoFattureScontrini);
    s("contoFattureDifferite", contoFattureDifferite);
    s("contoCorrispettiviNormali", contoCorrispettiviNormali);
    s("contoCorrispettiviScontrini", contoCorrispettiviScontrini);
    s("contoRicevuteFiscali", contoRicevuteFiscali);
    s("cfSoggettoTenuto", cfSoggettoTenuto);
    XmlSerialiser::XmlToi(
        r, QStringLiteral("tipoContribuenteSoggettoTenuto"), tipoContribuenteSoggettoTenuto);
    s("codiceCaricaSoggettoTenuto", codiceCaricaSoggettoTenuto);
    s("dataInizioProceduraSoggettoTenuto", dataInizioProceduraSoggettoTenuto);
    s("dataFineProceduraSoggettoTenuto", dataFineProceduraSoggettoTenuto);
    s("cognomeSoggettoTenuto", cognomeSoggettoTenuto);
    s("nomeSoggettoTenuto", nomeSoggettoTenuto);
    s("sessoSoggettoTenuto", sessoSoggettoTenuto);
    s("dataNascitaSoggettoTenuto", dataNascitaSoggettoTenuto);
    s("comuneNascitaSoggettoTenuto", comuneNascitaSoggettoTenuto);
    s("provinciaNascitaSoggettoTenuto", provinciaNascitaSoggettoTenuto);
    s("societaSoggettoTenuto", societaSoggettoTenuto);
    XmlSerialiser::XmlToi(r, QStringLiteral("tipologiaInvio"), tipologiaInvio);
    s("protocolloDaSostituire", protocolloDaSostituire);
    s("protocolloDocumento", protocolloDocumento);
    s("annoRiferimento", annoRiferimento);
    s("tipoFornitore", tipoFornitore);
    s("cfIntermediario", cfIntermediario);
    s("noIscrizioneAlbo", noIscrizioneAlbo);
    s("impegnoTrasmissione", impegnoTrasmissione);
    s("dataImpegno", dataImpegno);
}

// Writes the fields in the order in which FromXml reads them, and returns the element rather than
// the document around it.
QDomNode DatiContribuente::ToXml() const
{
    QDomDocument doc(elementName);
    QDomElement r = doc.createElement(elementName);
    doc.appendChild(r);
    const auto s = [&r](const char* name, const QString& value) {
        XmlSerialiser::StringToXml(QLatin1String(name), value, r);
    };
    XmlSerialiser::liToXml(QStringLiteral("tipoContribuente"), tipoContribuente, r);
    s("codiceFiscale", codiceFiscale);
    s("partitaIva", partitaIva);
    s("codiceAttivita", codiceAttivita);
    s("cognome", cognome);
    s("nome", nome);
    s("sesso", sesso);
    s("dataNascita", dataNascita);
    s("comuneNascita", comuneNascita);
    s("provinciaNascita", provinciaNascita);
    s("societa", societa);
    s("comuneSedeLegale", comuneSedeLegale);
    s("provinciaSedeLegale", provinciaSedeLegale);
    s("telefono", telefono);
    s("fax", fax);
    s("email", email);
    XmlSerialiser::DecimalToXml(QStringLiteral("liqPercInteressi"), liqPercInteressi, r);
    s("liqTipoVersamento", liqTipoVersamento);
    XmlSerialiser::DecimalToXml(QStringLiteral("liqPercProrata"), liqPercProrata, r);
    s("contoFattureNormali", contoFattureNormali);
    s("contoFattureFiscali", contoFattureFiscali);
    s("contoFattureScontrini", contoFattureScontrini);
    s("contoFattureDifferite", contoFattureDifferite);
    s("contoCorrispettiviNormali", contoCorrispettiviNormali);
    s("contoCorrispettiviScontrini", contoCorrispettiviScontrini);
    s("contoRicevuteFiscali", contoRicevuteFiscali);
    s("cfSoggettoTenuto", cfSoggettoTenuto);
    XmlSerialiser::liToXml(
        QStringLiteral("tipoContribuenteSoggettoTenuto"), tipoContribuenteSoggettoTenuto, r);
    s("codiceCaricaSoggettoTenuto", codiceCaricaSoggettoTenuto);
    s("dataInizioProceduraSoggettoTenuto", dataInizioProceduraSoggettoTenuto);
    s("dataFineProceduraSoggettoTenuto", dataFineProceduraSoggettoTenuto);
    s("cognomeSoggettoTenuto", cognomeSoggettoTenuto);
    s("nomeSoggettoTenuto", nomeSoggettoTenuto);
    s("sessoSoggettoTenuto", sessoSoggettoTenuto);
    s("dataNascitaSoggettoTenuto", dataNascitaSoggettoTenuto);
    s("comuneNascitaSoggettoTenuto", comuneNascitaSoggettoTenuto);
    s("provinciaNascitaSoggettoTenuto", provinciaNascitaSoggettoTenuto);
    s("societaSoggettoTenuto", societaSoggettoTenuto);
    XmlSerialiser::liToXml(QStringLiteral("tipologiaInvio"), tipologiaInvio, r);
    s("protocolloDaSostituire", protocolloDaSostituire);
    s("protocolloDocumento", protocolloDocumento);
    s("annoRiferimento", annoRiferimento);
    s("tipoFornitore", tipoFornitore);
    s("cfIntermediario", cfIntermediario);
    s("noIscrizioneAlbo", noIscrizioneAlbo);
    s("impegnoTrasmissione", impegnoTrasmissione);
    s("dataImpegno", dataImpegno);
    // The base class data goes inside the same element, which is also the node FromXml hands to
    // the base. importNode with true copies the node with its children into this document before
    // it is appended.
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        r.appendChild(doc.importNode(base, true));
    return r;
}

// Builds the lines for the report heading and leaves out those with no data, so the list may be
// shorter than four lines or empty.
QStringList DatiContribuente::GetIntestazione() const
{
    QStringList righe;
    if (tipoContribuente == 1) {
        QString riga = cognome;
        // The space is added only between two filled parts, so a lone surname or name has no stray
        // blank.
        if (!cognome.isEmpty() && !nome.isEmpty())
            riga += QLatin1Char(' ');
        riga += nome;
        if (!riga.isEmpty())
            righe.append(riga);
    } else if (tipoContribuente == 2) {
        if (!societa.isEmpty())
            righe.append(societa);
    } else {
        // With any other type the message is the only line: seat, VAT number and fiscal code are
        // not added.
        return { QStringLiteral("TIPO CONTRIBUENTE NON DEFINITO. CONTROLLARE DATI ANAGRAFICI") };
    }
    // Milano with province MI gives "Milano (MI)", and the province alone gives "(MI)".
    QString sede = comuneSedeLegale;
    if (!provinciaSedeLegale.isEmpty()) {
        if (!sede.isEmpty())
            sede += QLatin1Char(' ');
        sede += QLatin1Char('(') + provinciaSedeLegale + QLatin1Char(')');
    }
    if (!sede.isEmpty())
        righe.append(sede);
    if (!partitaIva.isEmpty())
        righe.append(QStringLiteral("P.I.: ") + partitaIva);
    if (!codiceFiscale.isEmpty())
        righe.append(QStringLiteral("C.F.: ") + codiceFiscale);
    return righe;
}

// Gives the field number for an account by its place in the list: contoFattureNormali gives 25024
// and contoRicevuteFiscali, the seventh, 25030. The order of the array is therefore part of the
// result and must not change. If two fields hold the same account, the earlier one wins; with no
// match the result is -1.
int DatiContribuente::GetCampoCorrispettivo(const QString& conto) const
{
    const QString* conti[] = { &contoFattureNormali, &contoFattureFiscali, &contoFattureScontrini,
        &contoFattureDifferite, &contoCorrispettiviNormali, &contoCorrispettiviScontrini,
        &contoRicevuteFiscali };
    for (int i = 0; i < 7; ++i)
        if (*conti[i] == conto)
            return 25024 + i;
    return -1;
}

// The result is a message id also when the code is valid, so compare it with CODICEATTIVITA_VALIDO
// and do not treat it as true or false. The tests go from empty to length to characters and the
// first failure is reported: "12a" is a wrong length, "12345a" a wrong character.
int DatiContribuente::ControlloCodiceAttivita(const QString& codice)
{
    if (codice.isEmpty())
        return ReportIvaItaliaMsg::CODICEATTIVITA_NULLO;
    if (codice.size() != 6)
        return ReportIvaItaliaMsg::CODICEATTIVITA_LUNGHEZZA_NONVALIDA;
    if (!matches(codice, "[0-9]+"))
        return ReportIvaItaliaMsg::CODICEATTIVITA_CARATTERI_NONVALIDI;
    return ReportIvaItaliaMsg::CODICEATTIVITA_VALIDO;
}

// Two forms are accepted: 11 digits, or 16 letters and digits in either case. Only the form is
// tested, so a valid result does not say that the code was ever issued.
int DatiContribuente::ControlloCodiceFiscale(const QString& codice)
{
    if (codice.isEmpty())
        return ReportIvaItaliaMsg::CODICEFISCALE_NULLO;
    if (codice.size() != 11 && codice.size() != 16)
        return ReportIvaItaliaMsg::CODICEFISCALE_LUNGHEZZA_NONVALIDA;
    // The length picks the pattern, so a letter in an 11 character code is refused, while in a 16
    // character code it may stand at any position.
    if (!matches(codice, codice.size() == 11 ? "[0-9]+" : "[a-zA-Z0-9]+"))
        return ReportIvaItaliaMsg::CODICEFISCALE_CARATTERI_NONVALIDI;
    return ReportIvaItaliaMsg::CODICEFISCALE_VALIDO;
}

// Follows the same order of tests, but 11 digits is the only form accepted: a 16 character fiscal
// code entered here is reported as a wrong length.
int DatiContribuente::ControlloPartitaIva(const QString& codice)
{
    if (codice.isEmpty())
        return ReportIvaItaliaMsg::PARTITAIVA_NULLA;
    if (codice.size() != 11)
        return ReportIvaItaliaMsg::PARTITAIVA_LUNGHEZZA_NONVALIDA;
    if (!matches(codice, "[0-9]+"))
        return ReportIvaItaliaMsg::PARTITAIVA_CARATTERI_NONVALIDI;
    return ReportIvaItaliaMsg::PARTITAIVA_VALIDA;
}
