/*
 * Keeps the options of statements with groups: it sets their defaults, declares what is stored as
 * XML, ties saved row options to table rows and takes over version 6 settings. Row options make a
 * round trip: SalvaParametriRiga copies them from the XML list to a working field of the rows,
 * LeggiParametriRiga rebuilds the list from that field, and CancellaParametriRiga empties the
 * field. LeggiParametriRiga therefore needs SalvaParametriRiga to have run on the same table, or
 * that table's stored entries are replaced by whatever the field holds. Without a document, the
 * texts, headers and starting columns are not filled in.
 */
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"

#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/contcampoxml.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni2_versione6.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/report/styleclassic1.h"
#include "kivapp/contbase/report/stylecolor1.h"
#include "kivapp/contbase/report/stylecolor2.h"
#include "kivapp/contbase/report/stylecolor3.h"
#include "kivapp/contbase/report/stylecolor4.h"
#include "kivapp/contbase/report/styledefault.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "system/xmlserialiser.h"

#include <QList>

namespace {

// Part of the stored format: the same name marks the element in a saved record and the root that
// the row methods look up, so a changed value would leave existing lists unread.
const QString rowListName = QStringLiteral("customRigaList");
constexpr int ncdBudget = 1035;

// The default working field and row columns matched by the entries.
constexpr int defaultNcdOpzioni = 24000;
constexpr int defaultNcdConto = 1011;
constexpr int defaultNcdGruppo = 1010;
constexpr int defaultNcdSezione = 4;
constexpr int defaultNcdDescrizione = 1012;

// Callers take an empty result as "the entry does not say", so testo starts out empty.
QString childText(const QDomElement& voce, const QString& nome)
{
    QString testo;
    XmlSerialiser::XmlToQString(voce, nome, testo);
    return testo;
}

// The name given here only sets the document type; there is no root element yet. That is why the
// XML writer stores nothing for an empty list, and why LeggiParametriRiga creates the root itself.
QDomDocument emptyRowList()
{
    return QDomDocument(rowListName);
}

// The one row of a list, or -1 when it holds none or several.
int onlyRow(const QList<int>& righe)
{
    return righe.size() == 1 ? righe.first() : -1;
}

// The order of the tests matters: a null table or one without the base list answers false before
// GetRigheMap is dereferenced.
bool hasBudget(KDTabDati* tabella)
{
    return tabella && tabella->ContainsListId(KDTabDati::ListaBase)
        && tabella->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(ncdBudget);
}

// The result texts a record of the document starts with; none without one.
ContCampo documentTexts(KivCartella* cartella)
{
    ContCampo testi;
    if (!cartella)
        return testi;
    const LangModule* lingua = cartella->LangCurrent();
    testi.CampoDatiSet(ReportBilancioPerGruppi_Parametri::TXT_UTILE,
        ReportBilancioText(ReportBilancioText::REP_NCD_TXT_UTILE, -1).translate(lingua));
    testi.CampoDatiSet(ReportBilancioPerGruppi_Parametri::TXT_PERDITA,
        ReportBilancioText(ReportBilancioText::REP_NCD_TXT_PERDITA, -1).translate(lingua));
    testi.CampoDatiSet(ReportBilancioPerGruppi_Parametri::TXT_UTILEPERDITA,
        ReportBilancioText(ReportBilancioText::REP_NCD_TXT_UTILEPERDITA, -1).translate(lingua));
    return testi;
}

// A column is kept when each flag it names is set in the version 6 record; a null flag sets no
// condition. The order of the table below is the order of the converted columns.
struct LegacyColumn
{
    const char* id;
    const char* gruppo;
    bool ReportBilancioOpzioni2_Versione6::*flag1;
    bool ReportBilancioOpzioni2_Versione6::*flag2;
};

using V6 = ReportBilancioOpzioni2_Versione6;

// The columns that printed under version 6, by the flags that chose them.
const LegacyColumn legacyColumns[] = {
    { "VIRTUAL_ACCOUNT", "BALANCE", &V6::conNumeriConto, nullptr },
    { "VIRTUAL_DESCRIPTION", "BALANCE", nullptr, nullptr },
    { "ACTUAL_OPENING", "BALANCE", &V6::conSaldoPrecedente, nullptr },
    { "ACTUAL_OPENING_ROWPERCENTAGE", "BALANCE", &V6::conSaldoPrecedente, &V6::conPercentuali },
    { "ACTUAL_FOREIGNCURRENCY", "BALANCE", &V6::conImportiInDivisa, nullptr },
    { "ACTUAL", "BALANCE", nullptr, nullptr },
    { "ACTUAL_ROWPERCENTAGE", "BALANCE", &V6::conPercentuali, nullptr },
    { "VIRTUAL_ACCOUNT", "PL", &V6::conNumeriConto, nullptr },
    { "VIRTUAL_DESCRIPTION", "PL", nullptr, nullptr },
    { "ACTUAL", "PL", nullptr, nullptr },
    { "ACTUAL_ROWPERCENTAGE", "PL", &V6::conPercentuali, nullptr },
    { "BUDGET", "PL", &V6::conBudget, nullptr },
    { "VIRTUAL_DESCRIPTION", "NOTES", nullptr, nullptr },
};

} // namespace

// These two names are written by LeggiParametriRiga and looked up by rowOfEntry. They live in
// saved records, so with other values the account and group of existing entries would no longer be
// found.
const QString ReportBilancioPerGruppi_Parametri::csNuovoNomeParametro1
    = QStringLiteral("parametro1");
const QString ReportBilancioPerGruppi_Parametri::csNuovoNomeParametro2
    = QStringLiteral("parametro2");

ReportBilancioPerGruppi_Parametri::ReportBilancioPerGruppi_Parametri(
    KivCartella* cartella, int ncdOpzioni)
    : cartella(cartella)
{
    // The field numbers have no other initialiser, so they are set first. The caller's ncdOpzioni
    // then replaces the default 24000; "this->" is needed because the parameter hides the member.
    // Later calls of InitValues leave the number alone.
    RiempiCampiDefault();
    RiempiValoriDiDefault();
    this->ncdOpzioni = ncdOpzioni;
}

// A null accounting object gives a record without a document. A bare nullptr as first argument
// does not compile, since it fits both constructors: pass a typed pointer.
ReportBilancioPerGruppi_Parametri::ReportBilancioPerGruppi_Parametri(
    ContBase* contabilita, int ncdOpzioni)
    : ReportBilancioPerGruppi_Parametri(
        contabilita ? contabilita->GetCartella() : nullptr, ncdOpzioni)
{
}

void ReportBilancioPerGruppi_Parametri::declareFields(ParametriDlgFields& c)
{
    // The returned object lives until the end of the method, so the base class declares its fields
    // while it still exists.
    const auto elemento = c.element("ReportBilancioPerGruppi_Parametri");
    c.field(conIntestazionePeriodo, true, "conIntestazionePeriodo");
    c.field(conData, false, "conData");
    c.field(conNumeriPagina, false, "conNumeriPagina");
    c.field(conPaginaIniziale, false, "conPaginaIniziale");
    c.field(conMovimentoConto, true, "conMovimentoConto");
    c.field(conSaldiAZero, false, "conSaldiAZero");
    c.field(visualizzaTabellaJournalCalc, false, "visualizzaTabellaJournalCalc");
    c.field(visualizzaTabellaPeriodo, false, "visualizzaTabellaPeriodo");
    c.field(usaReportContabile, false, "usaReportContabile");
    c.field(tipoReportContabile, 0, "tipoReportContabile");
    c.field(segnalaMancaRagrReportContabile, false, "segnalaMancaRagrReportContabile");
    c.field(ncdRaggruppamentoReportContabile, -1, "ncdRaggruppamentoReportContabile");
    // Font and the first two headers come from the settings and the
    // document, not from the declaration.
    c.kept(csFontName, "csFontName");
    c.kept(csIntestazione1, "csIntestazione1");
    c.kept(csIntestazione2, "csIntestazione2");
    c.field(csIntestazione3, QString(), "csIntestazione3");
    c.field(csIntestazione4, QString(), "csIntestazione4");
    c.field(csIntestazione4Periodo, QString(), "csIntestazione4Periodo");
    c.field(csNomeFileReportContabile, QString(), "csNomeFileReportContabile");
    c.xml(
        [this](QDomElement& parent) {
            // The default row parameters are stored as one text, the same one that
            // GetParametriReport and SetParametriReport exchange.
            XmlSerialiser::StringToXml(
                QStringLiteral("parametriReport"), parametriReport.GetVariabile(), parent);
        },
        [this](const QDomElement& parent) {
            // A missing element means no options.
            parametriReport.SetVariabile(childText(parent, QStringLiteral("parametriReport")));
        });
    c.xml(
        [this](QDomElement& parent) {
            // importNode makes a deep copy, so the record keeps its own nodes when the list is
            // written into another document. Without a root element nothing is written.
            const QDomElement righe = customRigaList.documentElement();
            if (!righe.isNull())
                parent.appendChild(parent.ownerDocument().importNode(righe, true));
        },
        [this](const QDomElement& parent) {
            // Emptied before the search, so that a record without the element does not keep the
            // rows of an earlier read.
            customRigaList = emptyRowList();
            const QDomElement righe = parent.firstChildElement(rowListName);
            if (!righe.isNull())
                customRigaList.appendChild(customRigaList.importNode(righe, true));
        });
    // The maps read as maps: a field stored without a value is removed, and
    // the writer stores each starting field the record lacks that way.
    ContCampoXml::declareAsMap(c, "ccMargini", ccMargini);
    // The starting texts follow the current language of the document; without a document the map
    // starts empty.
    ContCampoXml::declareAsMap(c, "ccTesti", ccTesti, [this] { return documentTexts(cartella); });
    ContCampoXml::declareAsMap(
        c, "ccTestiOri", ccTestiOri, [this] { return documentTexts(cartella); });
    c.record(parametriStile, "parametriStile");
    c.record(parametriColonne, "parametriColonne");
    c.record(paramContiPeriodo, "paramContiPeriodo");
    c.xml(
        [this](QDomElement& parent) {
            // An empty list leaves no element behind, and the reader turns a missing element back
            // into an empty list.
            if (mapAllegati.isEmpty())
                return;
            QDomElement lista = parent.ownerDocument().createElement(QStringLiteral("mapAllegati"));
            for (const QString& id : mapAllegati)
                XmlSerialiser::StringToXml(QStringLiteral("rowId"), id, lista);
            parent.appendChild(lista);
        },
        [this](const QDomElement& parent) {
            mapAllegati.clear();
            const QDomElement lista = parent.firstChildElement(QStringLiteral("mapAllegati"));
            // Child elements are taken whatever their name, in stored order. Those with empty text
            // are skipped; duplicates stay.
            for (QDomElement e = lista.firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                if (!e.text().isEmpty())
                    mapAllegati.append(e.text());
            }
        });
    ParametriDlgXML::declareFields(c);
}

void ReportBilancioPerGruppi_Parametri::RiempiCampiDefault()
{
    ncdOpzioni = defaultNcdOpzioni;
    ncdConto = defaultNcdConto;
    ncdGruppo = defaultNcdGruppo;
    ncdSezione = defaultNcdSezione;
    ncdDescrizione = defaultNcdDescrizione;
}

// Order matters: the base resets the declared fields first, and the lines after it set what
// differs from that reset. The base method is called by its qualified name because InitValues of
// this class calls back here; an unqualified call would recurse without end. Headers 1 and 2 are
// declared as kept, so without a document they hold their previous values.
void ReportBilancioPerGruppi_Parametri::RiempiValoriDiDefault()
{
    // Declared fields, the breakdown, the column list and the common fields
    // of the style options.
    ParametriDlgXML::InitValues();
    CreaStili();
    customRigaList = emptyRowList();
    mapAllegati.clear();
    // Only these five: other flags of the default row parameters stay.
    parametriReport.EscludiConti(TriStateBool(false));
    parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    parametriReport.IncludiContiSaldoZero(TriStateBool(false));
    parametriReport.IncludiGruppiSaldoZero(TriStateBool(false));
    parametriReport.EscludiRigheVuote(TriStateBool(true));
    // The settings may not exist yet; the font name is then empty.
    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->FontName : QString();
    if (cartella)
        fillFromDocument();
    // Copied last, so that it also holds the texts fillFromDocument has just put into ccTesti.
    ccTestiOri = ccTesti;
}

// Requires a document; RiempiValoriDiDefault checks for it.
void ReportBilancioPerGruppi_Parametri::fillFromDocument()
{
    csIntestazione1 = cartella->GetDatiBase().intestazione1;
    csIntestazione2 = cartella->GetDatiBase().intestazione2;
    const LangModule* lingua = cartella->LangCurrent();
    for (const auto testo : documentTexts(cartella))
        ccTesti.CampoDatiSet(testo.ncd, testo.valore);
    // A document whose action is not an accounting one, or is null, still gets its headers and
    // texts but no starting columns.
    auto* contabilita = dynamic_cast<ContBase*>(cartella->GetKivAction());
    if (!contabilita)
        return;
    // Currency columns need both the multi-currency setting and a double-entry file. For the
    // budget it is enough that one of the two tables uses the field.
    const bool multi = contabilita->datiBaseConta.ConMultidivisa && contabilita->IsDoppia();
    const bool budget = hasBudget(contabilita->tabConti) || hasBudget(contabilita->tabCategorie);
    parametriColonne.listaColonne
        = ListaColonneReport::CreaListaInizialeColonne(multi, budget, lingua);
}

void ReportBilancioPerGruppi_Parametri::InitValues()
{
    RiempiValoriDiDefault();
}

// Runs with each reset, so the selection also returns to 2. The slots do not follow the class
// names: StyleClassic1 sits in slot 3, between StyleColor2 and StyleColor3.
void ReportBilancioPerGruppi_Parametri::CreaStili()
{
    parametriStile.CancellaTuttiStili();
    parametriStile.buildersList[0] = std::make_unique<StyleDefault>();
    parametriStile.buildersList[1] = std::make_unique<StyleColor1>();
    parametriStile.buildersList[2] = std::make_unique<StyleColor2>();
    parametriStile.buildersList[3] = std::make_unique<StyleClassic1>();
    parametriStile.buildersList[4] = std::make_unique<StyleColor3>();
    parametriStile.buildersList[5] = std::make_unique<StyleColor4>();
    parametriStile.stileSelezionato = 2;
}

QString ReportBilancioPerGruppi_Parametri::GetParametriReport() const
{
    return parametriReport.GetVariabile();
}

void ReportBilancioPerGruppi_Parametri::SetParametriReport(const QString& opzioni)
{
    parametriReport.SetVariabile(opzioni);
}

bool ReportBilancioPerGruppi_Parametri::StampaConSuddivisioni() const
{
    return paramContiPeriodo.tipoSuddivisione != 0;
}

bool ReportBilancioPerGruppi_Parametri::StampaDatiPeriodo() const
{
    return paramContiPeriodo.periodo.periodoSpecificato;
}

// Collects the matching rows for each criterion in one pass, then takes the first criterion that
// settles on a single row. A criterion with several matches is ambiguous and never picks the first
// of them. For example, if rows 0 and 1 both have account 1000 but only row 1 has group 10, an
// entry with account 1000 and group 10 gives row 1.
int ReportBilancioPerGruppi_Parametri::rowOfEntry(
    const RigaList& righe, const QDomElement& voce) const
{
    const QString conto = childText(voce, csNuovoNomeParametro1);
    const QString gruppo = childText(voce, csNuovoNomeParametro2);
    const QString sezione = childText(voce, QStringLiteral("sezione"));
    const QString descrizione = childText(voce, QStringLiteral("descrizione"));

    int trovata = -1;
    // An entry without content goes straight to the unique number.
    if (!conto.isEmpty() || !gruppo.isEmpty() || !sezione.isEmpty() || !descrizione.isEmpty()) {
        QList<int> perConto, perGruppo, perSezione, perDescrizione, perSezioneDescrizione;
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga* riga = righe.at(i);
            const QString rigaSezione = riga->CampoDatiGetString(ncdSezione);
            const QString rigaDescrizione = riga->CampoDatiGetString(ncdDescrizione);
            if (!conto.isEmpty() && riga->CampoDatiGetString(ncdConto) == conto)
                perConto.append(i);
            if (!gruppo.isEmpty() && riga->CampoDatiGetString(ncdGruppo) == gruppo)
                perGruppo.append(i);
            if (!sezione.isEmpty() && rigaSezione == sezione)
                perSezione.append(i);
            if (!rigaDescrizione.isEmpty() && rigaDescrizione == descrizione)
                perDescrizione.append(i);
            // An empty description in the entry counts here too: it matches rows of that section
            // whose description is empty.
            if (!rigaSezione.isEmpty() && rigaSezione == sezione && rigaDescrizione == descrizione)
                perSezioneDescrizione.append(i);
        }
        if (!conto.isEmpty() && perConto.size() == 1)
            trovata = perConto.first();
        else if (!gruppo.isEmpty() && perGruppo.size() == 1)
            trovata = perGruppo.first();
        else if (!sezione.isEmpty()) {
            // A section code found once decides alone. If no row has it, the description is tried
            // by itself; if several have it, section and description must match together. With
            // code "1" on rows 2 and 5 and "Assets" only on row 5, the result is 5.
            if (perSezione.size() == 1)
                trovata = perSezione.first();
            else if (perSezione.isEmpty())
                trovata = onlyRow(perDescrizione);
            else
                trovata = onlyRow(perSezioneDescrizione);
        } else if (!descrizione.isEmpty())
            trovata = onlyRow(perDescrizione);
    }
    if (trovata >= 0)
        return trovata;

    // Rows whose content changed are still found by their unique number.
    bool ok = false;
    // Also reached when the content was ambiguous. A missing, non-numeric or negative number gives
    // -1, as does one the table does not know.
    const long nrUnico = childText(voce, QStringLiteral("nrUnicoRiga")).trimmed().toLong(&ok);
    if (!ok || nrUnico < 0 || !righe.GetNrRiga(nrUnico, trovata))
        return -1;
    return trovata;
}

// Overwrites the working field in all rows of the base list, so unsaved edits in that field are
// lost. Entries that match no row are passed over and stay in the list.
void ReportBilancioPerGruppi_Parametri::SalvaParametriRiga(KDTabDati* tabella)
{
    if (!tabella || !tabella->ContainsListId(KDTabDati::ListaBase))
        return;
    RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    // Emptied before the list is looked at: rows without an entry must not show options left from
    // an earlier use, even when there is no list at all.
    righe.CampoDatiVuotaTutti(ncdOpzioni);
    const QDomElement lista = customRigaList.firstChildElement(rowListName);
    if (lista.isNull())
        return;
    const QString idTabella = QString::number(tabella->GetId());
    for (QDomElement voce = lista.firstChildElement(); !voce.isNull();
         voce = voce.nextSiblingElement()) {
        const QString tabId = childText(voce, QStringLiteral("tabId"));
        // An entry without a table id is tried on whichever table is given.
        if (!tabId.isEmpty() && tabId != idTabella)
            continue;
        const int riga = rowOfEntry(righe, voce);
        if (riga >= 0)
            righe.CampoDatiSet(riga, ncdOpzioni, childText(voce, QStringLiteral("opzioni")));
    }
}

// Builds a new list from the foreign entries plus one entry for each row with options. Old entries
// of this table are not merged: a row whose field was emptied loses its entry, and so does an
// entry that SalvaParametriRiga could not place.
void ReportBilancioPerGruppi_Parametri::LeggiParametriRiga(KDTabDati* tabella)
{
    if (!tabella)
        return;
    const QString idTabella = QString::number(tabella->GetId());
    QDomDocument nuovo = emptyRowList();
    QDomElement lista = nuovo.createElement(rowListName);
    nuovo.appendChild(lista);

    const QDomElement vecchia = customRigaList.firstChildElement(rowListName);
    for (QDomElement voce = vecchia.firstChildElement(); !voce.isNull();
         voce = voce.nextSiblingElement()) {
        const QString tabId = childText(voce, QStringLiteral("tabId"));
        // Entries without a table id are not carried over, since SalvaParametriRiga offers them to
        // this table too; those that found a row come back below under this table's id.
        if (!tabId.isEmpty() && tabId != idTabella)
            lista.appendChild(nuovo.importNode(voce, true));
    }

    if (tabella->ContainsListId(KDTabDati::ListaBase)) {
        const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga* riga = righe.at(i);
            const QString opzioni = riga->CampoDatiGetString(ncdOpzioni);
            if (opzioni.isEmpty())
                continue;
            QDomElement voce = nuovo.createElement(QStringLiteral("customRiga"));
            XmlSerialiser::StringToXml(QStringLiteral("tabId"), idTabella, voce);
            // The number is stored beside the content so that rowOfEntry can fall back on it after
            // account, group, section or description have been changed.
            XmlSerialiser::StringToXml(
                QStringLiteral("nrUnicoRiga"), QString::number(riga->nrUnico), voce);
            XmlSerialiser::StringToXml(QStringLiteral("opzioni"), opzioni, voce);
            XmlSerialiser::StringToXml(
                csNuovoNomeParametro1, riga->CampoDatiGetString(ncdConto), voce);
            XmlSerialiser::StringToXml(
                csNuovoNomeParametro2, riga->CampoDatiGetString(ncdGruppo), voce);
            XmlSerialiser::StringToXml(
                QStringLiteral("sezione"), riga->CampoDatiGetString(ncdSezione), voce);
            XmlSerialiser::StringToXml(
                QStringLiteral("descrizione"), riga->CampoDatiGetString(ncdDescrizione), voce);
            lista.appendChild(voce);
        }
    }
    // Replaced only now, because the loop over the foreign entries still reads the old list.
    customRigaList = nuovo;
}

// Clears only the rows; the stored list is untouched. Call it after LeggiParametriRiga when edits
// are to be kept, since the field is their only place until then.
void ReportBilancioPerGruppi_Parametri::CancellaParametriRiga(KDTabDati* tabella)
{
    if (!tabella || !tabella->ContainsListId(KDTabDati::ListaBase))
        return;
    tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(ncdOpzioni);
}

// Overwrites this record in place. Whatever is not assigned here, such as ccTesti and csFontName,
// keeps its present value, so the record should already hold its defaults.
void ReportBilancioPerGruppi_Parametri::LeggiParametriReportBilancioOpzioni2(
    ReportBilancioOpzioni2_Versione6& legacy, const LangModule* lingua)
{
    apriDialogoImpostazioni = false;
    conData = legacy.conData;
    conNumeriPagina = legacy.conNumeriPagina;
    conPaginaIniziale = legacy.conPaginaIniziale;
    csIntestazione1 = legacy.csIntestazione1;
    csIntestazione2 = legacy.csIntestazione2;
    csIntestazione3 = legacy.csIntestazione3;
    csIntestazione4 = legacy.csIntestazione4;
    paramContiPeriodo = legacy.paramContiPeriodo;
    ccMargini = legacy.ccMargini;

    // Taken over value by value, because each record owns its style builders; those made by
    // CreaStili stay in place.
    parametriStile.stileSelezionato = legacy.parametriStile.stileSelezionato;
    parametriStile.rimuoviFormattazioneBase = legacy.parametriStile.rimuoviFormattazioneBase;
    parametriStile.rimuoviEsclusioneRighe = legacy.parametriStile.rimuoviEsclusioneRighe;
    parametriStile.csOrientamento = legacy.parametriStile.csOrientamento;
    parametriStile.nZoom = legacy.parametriStile.nZoom;

    parametriReport = legacy.parametriReport;
    // Must follow the assignment above, which would otherwise bring back the old record's own
    // choice.
    parametriReport.EscludiRigheVuote(TriStateBool(true));

    // QDomDocument copies share their nodes; the deep clone keeps later changes here out of the
    // old record.
    customRigaList = legacy.customRigaList.cloneNode(true).toDocument();

    parametriColonne.listaColonne.clear();
    for (const LegacyColumn& colonna : legacyColumns) {
        // With all flags off, five columns remain: description and amount for BALANCE and for PL,
        // and the description for NOTES. With conPercentuali on but conSaldoPrecedente off,
        // ACTUAL_ROWPERCENTAGE is added and ACTUAL_OPENING_ROWPERCENTAGE is not.
        if ((colonna.flag1 && !(legacy.*colonna.flag1))
            || (colonna.flag2 && !(legacy.*colonna.flag2)))
            continue;
        parametriColonne.listaColonne.push_back(ColonnaReport::CreaColonna(
            QLatin1String(colonna.id), QLatin1String(colonna.gruppo), lingua, true));
    }
}
