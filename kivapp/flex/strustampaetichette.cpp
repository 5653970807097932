/*
 * Turns table rows into label texts and keeps the settings that steer this. The settings travel as
 * XML or as numbered fields, or are taken from a named format, and the template can also be built
 * from a list of numeric codes. CreaListaEtichette first extracts rows, then expands the template
 * for each non-empty one and appends the result once per copy. The template must therefore be set
 * before that call, directly, by FromXml or by converting the code list. One `avvisa` flag is
 * passed along the rows of a run, which keeps a bad template from repeating its messages.
 */
#include "kivapp/flex/strustampaetichette.h"

#include "base/commands/estrairighe.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "kivapp/flex/flexmsg.h"
#include "kivapp/flex/formatoetichette.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// Ends the line being built: trimmed and dropped when empty, or kept as it
// is with an empty line as one blank.
void chiudiRiga(QString& riga, ContCampo& etichetta, int& ncd, bool conserva)
{
    // With the template "A", an empty line and "B", dropping puts A in field 10 and B in field 11;
    // keeping puts A, one blank and B in fields 10 to 12. A dropped line does not advance `ncd`,
    // so the filled fields stay consecutive.
    if (!conserva) {
        riga = riga.trimmed();
        if (riga.isEmpty())
            return;
    } else if (riga.isEmpty()) {
        riga = QStringLiteral(" ");
    }
    etichetta.CampoDatiSet(ncd++, riga);
    riga.clear();
}

} // namespace

StruStampaEtichette::StruStampaEtichette() = default;

void StruStampaEtichette::InitValues()
{
    // The assignment resets the whole object, the settings of a single print run and the base
    // class included, so the template is held in a local across it.
    const QString testo = testoLabel;
    *this = StruStampaEtichette();
    testoLabel = testo;
}

QDomNode StruStampaEtichette::ToXml() const
{
    using X = XmlSerialiser;
    QDomDocument doc;
    QDomElement r = doc.createElement(QStringLiteral("StruStampaEtichette"));
    doc.appendChild(r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineLabelDx"), margineLabelDx, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineLabelSx"), margineLabelSx, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineLabelAlto"), margineLabelAlto, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineLabelBasso"), margineLabelBasso, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioDx"), margineFoglioDx, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioSx"), margineFoglioSx, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioAlto"), margineFoglioAlto, r);
    EtichetteXml::ScriviLunghezza(QStringLiteral("margineFoglioBasso"), margineFoglioBasso, r);
    X::liToXml(QStringLiteral("defaultFontSize"), defaultFontSize, r);
    X::liToXml(QStringLiteral("direzioneDiStampa"), direzioneDiStampa, r);
    X::liToXml(QStringLiteral("minFontSize"), minFontSize, r);
    X::liToXml(QStringLiteral("nrLabelOriz"), nrLabelOriz, r);
    X::liToXml(QStringLiteral("nrLabelVert"), nrLabelVert, r);
    X::BoolToXml(QStringLiteral("isCenterTextOriz"), isCenterTextOriz, r);
    X::BoolToXml(QStringLiteral("isCenterTextVert"), isCenterTextVert, r);
    X::BoolToXml(QStringLiteral("isCorpoAuto"), isCorpoAuto, r);
    X::BoolToXml(QStringLiteral("isLandscape"), isLandscape, r);
    X::BoolToXml(QStringLiteral("warnError"), warnError, r);
    QDomNode campi = X::CreateNode(QStringLiteral("campiLabel"), QString(), r);
    campi.appendChild(doc.importNode(campiLabel.ToXml(), true));
    X::StringToXml(QStringLiteral("testoLabel"), testoLabel, r);
    X::BoolToXml(QStringLiteral("preservaLineFeeds"), preservaLineFeeds, r);
    X::StringToXml(QStringLiteral("nomeFormatoSelezionato"), nomeFormatoSelezionato, r);
    X::liToXml(QStringLiteral("tabDatiIdEtichette"), tabDatiIdEtichette, r);
    QDomNode estrai = X::CreateNode(QStringLiteral("paramEstraiRighe"), QString(), r);
    const QDomNode estraiXml = paramEstraiRighe.ToXml();
    if (!estraiXml.isNull())
        estrai.appendChild(doc.importNode(estraiXml, true));
    const QDomNode comuni = ParametriDlgXML::ToXml();
    if (!comuni.isNull())
        r.appendChild(doc.importNode(comuni, true));
    return r;
}

void StruStampaEtichette::FromXml(QDomNode node)
{
    using X = XmlSerialiser;
    if (node.isNull())
        return;
    // Accepts either a parent holding the element or the element itself: ToXml returns the
    // element, so its result can be passed straight back.
    QDomNode e = node.firstChildElement(QStringLiteral("StruStampaEtichette"));
    if (e.isNull())
        e = node;
    ParametriDlgXML::FromXml(e);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelDx"), margineLabelDx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelSx"), margineLabelSx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelAlto"), margineLabelAlto);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineLabelBasso"), margineLabelBasso);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioDx"), margineFoglioDx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioSx"), margineFoglioSx);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioAlto"), margineFoglioAlto);
    EtichetteXml::LeggiLunghezza(e, QStringLiteral("margineFoglioBasso"), margineFoglioBasso);
    EtichetteXml::LeggiCorpo(e, QStringLiteral("defaultFontSize"), defaultFontSize, 12);
    X::XmlToi(e, QStringLiteral("direzioneDiStampa"), direzioneDiStampa);
    EtichetteXml::LeggiCorpo(e, QStringLiteral("minFontSize"), minFontSize, 8);
    X::XmlToi(e, QStringLiteral("nrLabelOriz"), nrLabelOriz);
    X::XmlToi(e, QStringLiteral("nrLabelVert"), nrLabelVert);
    X::XmlToBool(e, QStringLiteral("isCenterTextOriz"), isCenterTextOriz);
    X::XmlToBool(e, QStringLiteral("isCenterTextVert"), isCenterTextVert);
    X::XmlToBool(e, QStringLiteral("isCorpoAuto"), isCorpoAuto);
    X::XmlToBool(e, QStringLiteral("isLandscape"), isLandscape);
    X::XmlToBool(e, QStringLiteral("warnError"), warnError);
    // Emptied first, so that XML without this element leaves no codes from an earlier load.
    // paramEstraiRighe is treated the same way below.
    campiLabel = ContCampo();
    const QDomElement campi = e.firstChildElement(QStringLiteral("campiLabel"));
    if (!campi.isNull())
        campiLabel.FromXml(campi);
    X::XmlToQString(e, QStringLiteral("testoLabel"), testoLabel);
    X::XmlToBool(e, QStringLiteral("preservaLineFeeds"), preservaLineFeeds);
    X::XmlToQString(e, QStringLiteral("nomeFormatoSelezionato"), nomeFormatoSelezionato);
    X::XmlToi(e, QStringLiteral("tabDatiIdEtichette"), tabDatiIdEtichette);
    paramEstraiRighe = EstraiRighe_Parametri();
    const QDomElement estrai = e.firstChildElement(QStringLiteral("paramEstraiRighe"));
    if (!estrai.isNull())
        paramEstraiRighe.FromXml(estrai);
}

void StruStampaEtichette::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(campi, base);
    // The order of this array is the storage layout and must match the one in
    // ConvertFrom_ContCampo: sheet margins go to base + 10 to 13, label margins to base + 14 to
    // 17. With base 100, margineLabelDx lands in field 114. The int cast cuts decimals, so 2.5 is
    // stored as 2.
    const double lunghezze[] = { margineFoglioDx, margineFoglioSx, margineFoglioAlto,
        margineFoglioBasso, margineLabelDx, margineLabelSx, margineLabelAlto, margineLabelBasso };
    for (int i = 0; i < 8; ++i)
        campi.CampoDatiSetInt(base + 10 + i, int(lunghezze[i]));
    campi.CampoDatiSetInt(base + 18, nrLabelOriz);
    campi.CampoDatiSetInt(base + 19, nrLabelVert);
    campi.CampoDatiSetBool(base + 24, isCenterTextOriz);
    campi.CampoDatiSetBool(base + 25, isCenterTextVert);
    campi.CampoDatiSetBool(base + 26, isCorpoAuto);
    campi.CampoDatiSetInt(base + 27, defaultFontSize);
    campi.CampoDatiSetInt(base + 28, minFontSize);
    campi.CampoDatiSetBool(base + 29, isLandscape);
    campi.CampoDatiSetBool(base + 30, warnError);
}

void StruStampaEtichette::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
    double* lunghezze[]
        = { &margineFoglioDx, &margineFoglioSx, &margineFoglioAlto, &margineFoglioBasso,
              &margineLabelDx, &margineLabelSx, &margineLabelAlto, &margineLabelBasso };
    for (int i = 0; i < 8; ++i)
        *lunghezze[i] = campi.CampoDatiGetd(base + 10 + i);
    nrLabelOriz = campi.CampoDatiGetInt(base + 18);
    nrLabelVert = campi.CampoDatiGetInt(base + 19);
    isCenterTextOriz = campi.CampoDatiGetInt(base + 24) != 0;
    isCenterTextVert = campi.CampoDatiGetInt(base + 25) != 0;
    isCorpoAuto = campi.CampoDatiGetInt(base + 26) != 0;
    defaultFontSize = campi.CampoDatiGetInt(base + 27);
    if (defaultFontSize <= 0)
        defaultFontSize = 12;
    minFontSize = campi.CampoDatiGetInt(base + 28);
    if (minFontSize <= 0)
        minFontSize = 8;
    isLandscape = campi.CampoDatiGetInt(base + 29) != 0;
    warnError = campi.CampoDatiGetInt(base + 30) != 0;
}

bool StruStampaEtichette::ImpostaFormatoEtichette(IPreferiti& formati)
{
    if (nomeFormatoSelezionato.isEmpty())
        return false;
    // Read into a local first, so a lookup that fails leaves the current settings as they were. On
    // success the bordoLabel values become the label margins, while the template, the number of
    // copies and warnError keep their values.
    FormatoEtichette formato;
    if (!formati.EsistePreferito(nomeFormatoSelezionato)
        || !formati.GetParametriPreferito(nomeFormatoSelezionato, formato))
        return false;
    margineLabelDx = formato.bordoLabelDx;
    margineLabelSx = formato.bordoLabelSx;
    margineLabelAlto = formato.bordoLabelAlto;
    margineLabelBasso = formato.bordoLabelBasso;
    margineFoglioDx = formato.margineFoglioDx;
    margineFoglioSx = formato.margineFoglioSx;
    margineFoglioAlto = formato.margineFoglioAlto;
    margineFoglioBasso = formato.margineFoglioBasso;
    defaultFontSize = formato.defaultFontSize;
    direzioneDiStampa = formato.flowPrint;
    minFontSize = formato.minFontSize;
    nrLabelOriz = formato.nrLabelOriz;
    nrLabelVert = formato.nrLabelVert;
    isCenterTextOriz = formato.isCenterTextOriz;
    isCenterTextVert = formato.isCenterTextVert;
    isCorpoAuto = formato.isCorpoAuto;
    isLandscape = formato.isLandscape;
    return true;
}

// Walks the template once, collecting characters in `linea` and closing it at each line feed. The
// result is true even with bad placeholders; those show only in the text, in the messages and
// through `avvisa`.
bool StruStampaEtichette::CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(
    KDTabDati& tabella, const TipoRiga& riga, ContCampo& etichetta, bool& avvisa) const
{
    etichetta = ContCampo();
    const LangModule* lingua
        = tabella.GetCartella() ? tabella.GetCartella()->LangCurrent() : nullptr;
    QString linea;
    int ncd = NCD_BEGIN_TEXT;
    bool errato = false;
    const int n = testoLabel.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = testoLabel.at(i);
        if (c == QLatin1Char('\\')) {
            // Escapes a bracket or a backslash; before anything else it is
            // dropped and the next character read as usual.
            if (i + 1 < n) {
                const QChar dopo = testoLabel.at(i + 1);
                if (dopo == QLatin1Char('\\') || dopo == QLatin1Char('<')
                    || dopo == QLatin1Char('>')) {
                    linea += dopo;
                    ++i;
                }
            }
            continue;
        }
        if (c == QLatin1Char('<')) {
            // For "<12>" at i = 0, `fine` is 3 and `dentro` is "12"; setting i to `fine` below
            // makes the loop go on after the bracket. The search ignores backslashes and line
            // feeds, so a placeholder runs to the nearest ">" whatever lies between.
            const int fine = testoLabel.indexOf(QLatin1Char('>'), i + 1);
            if (fine < 0)
                continue;
            const QString dentro = testoLabel.mid(i + 1, fine - i - 1);
            bool numero = false;
            const int campo = dentro.toInt(&numero, 10);
            if (numero && campo > 0 && tabella.ExistColonna(campo)) {
                QString valore;
                riga.CampoDatiGet(campo, valore);
                // The converted value goes straight into the line and is not scanned again, so
                // brackets or line feeds inside it are not taken as template syntax. An empty
                // value adds nothing, which can leave the line empty for chiudiRiga to drop.
                if (!valore.isEmpty())
                    linea += tabella.GetColonna(campo).GetDefCampo().ConvertiPerOutput(
                        valore, QString(), lingua);
            } else {
                // Each bad placeholder of this row can add a message, because `avvisa` is cleared
                // only after the loop. The text is put back with its brackets, so "<abc>" stays
                // "<abc>" on the label.
                if (avvisa && ToolMgr::msgMgr)
                    ToolMgr::msgMgr->Aggiungi(
                        FlexMsg(FlexMsg::ERR_CAMPONONTROVATO, -1).addArg(dentro), &tabella, -1, 0);
                linea += QLatin1Char('<') + dentro + QLatin1Char('>');
                errato = true;
            }
            i = fine;
            continue;
        }
        if (c == QLatin1Char('>'))
            continue;
        if (c == QLatin1Char('\n')) {
            chiudiRiga(linea, etichetta, ncd, preservaLineFeeds);
            continue;
        }
        linea += c;
    }
    // The last line has no line feed to close it. When empty lines are kept, a template ending in
    // a line feed therefore yields one more line, a single blank.
    chiudiRiga(linea, etichetta, ncd, preservaLineFeeds);
    if (errato && avvisa)
        avvisa = false;
    return true;
}

bool StruStampaEtichette::CreaListaEtichette(
    KDTabDati& tabella, ListaContCampo& etichette, QList<TabDatiPosition>* origini)
{
    if (testoLabel.isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                FlexMsg(FlexMsg::STAMPAE_CAMPILABELVUOTO, -1), static_cast<KivCartella*>(nullptr));
        return false;
    }
    bool avvisa = true;
    EstraiRighe estrai(paramEstraiRighe);
    KDTabDati* risultato = nullptr;
    if (soloRigheSelezionate) {
        // The rows of the range as a selection: plain copies of a range carry
        // no origin, and each label's reference names its source row.
        QList<int> righe;
        // Both ends are clamped to the table: with 5 rows, a range of 3 to 9 gives rows 3 and 4,
        // and a start of -1 counts as 0.
        for (int i = qMax(0, selezioneDaRiga); i <= selezioneARiga && i < tabella.GetNrRighe(); ++i)
            righe.append(i);
        risultato = righe.isEmpty()
            ? estrai.EstraiDaSelezione(&tabella, selezioneDaRiga, selezioneARiga)
            : estrai.EstraiDaSelezione(&tabella, righe);
    } else {
        risultato = estrai.Estrai(&tabella);
    }
    // No result is a failure, while a result without a row list, just below, is a success with no
    // labels.
    if (!risultato)
        return false;
    const RigaList* righe = risultato->GetRigheMap(RigaList::ListaBase);
    if (!righe)
        return true;
    const int copie = qMax(0, nrCopie);
    for (int p = 0; p < righe->count(); ++p) {
        const TipoRiga* riga = righe->at(p);
        // Skipped rows still use up a position: if the middle one of rows 0 to 2 is empty, the
        // labels carry 0 and 2 in field 1.
        if (riga->IsRigaVuota())
            continue;
        ContCampo etichetta;
        CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(*risultato, *riga, etichetta, avvisa);
        // Set after the expansion, which starts by emptying the map. Field 1 lies below
        // NCD_BEGIN_TEXT, so it cannot collide with a text line.
        etichetta.CampoDatiSetInt(1, p);
        // The source row of an extracted row, so references name the row the
        // user sees.
        TabDatiPosition origine = riga->posizioneOrigine();
        // An origin counts only with a table id above 0 and a row of at least 0; otherwise `p`,
        // the position in the extraction, stands in with the id of the source table.
        if (origine.nrTabella <= 0 || origine.nrRiga < 0)
            origine = TabDatiPosition(
                tabella.GetId(), RigaList::ListaBase, p, 0, TabDatiPosition::SourceNone);
        // Copies of a label follow one another: 2 rows with 3 copies give labels 0 to 2 for the
        // first row and 3 to 5 for the second. Both lists grow in step, so equal indexes belong
        // together if the lists had the same length before the call.
        for (int c = 0; c < copie; ++c) {
            etichette.AddContCampo(etichetta);
            if (origini)
                origini->append(origine);
        }
    }
    return true;
}

void StruStampaEtichette::AggiungiCampiLabel(int codice)
{
    // Codes stand one after another from field 1, as ConvertiCampiLabelInQString reads them. A
    // code of 0 would end the list there and hide those after it.
    campiLabel.CampoDatiSetInt(campiLabel.QueryMaxNcdUsed() + 1, codice);
}

void StruStampaEtichette::EliminaUltimoCampoLabel()
{
    const int ultimo = campiLabel.QueryMaxNcdUsed();
    if (ultimo > 0)
        campiLabel.CampoDatiVuota(ultimo);
}

// Codes 101, 1300, 102, 1310, 103 become "<101> <102>", a line feed and "<103>", which the row
// expansion then reads as placeholders. The former template is replaced, by an empty text if there
// are no codes.
void StruStampaEtichette::ConvertiCampiLabelInQString()
{
    QString testo;
    const int ultimo = campiLabel.QueryMaxNcdUsed();
    for (int pos = 1; pos <= ultimo; ++pos) {
        const int codice = campiLabel.CampoDatiGetInt(pos);
        if (codice == 0)
            break;
        if (codice == CodiceSpazio)
            testo += QLatin1Char(' ');
        else if (codice == CodiceFineRiga || codice == CodiceFineRiga2)
            testo += QLatin1Char('\n');
        else
            testo += QLatin1Char('<') + QString::number(codice) + QLatin1Char('>');
    }
    testoLabel = testo;
}
