/*
 * Builds the balance columns of an accounting report and picks the table rows that stay in it.
 * Calcola fills the shared calcolo object in a fixed order: first the journal, then one series per
 * period or segment, then the calculation that uses both. Row filtering is a separate path,
 * started by filtraTabellaNormale, in which steps communicate only through the NcdTieni column: a
 * non-empty mark keeps the row, and the final extraction selects on it. The row tests read the
 * columns that calcolo lists for its series, so they depend on the series created earlier.
 */
#include "kivapp/contbase/statements/accountingreport.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"

#include <vector>

namespace {

using JT = JournalTransactions;

// The filters here only test whether the mark is empty, so the digit itself carries no meaning for
// them.
const QString segnoTieni = QStringLiteral("1");
// Serves both as the key looked up in the journal's yearInfo and as the fileCode compared in the
// undated-entries warning; the two uses must agree.
const QString siglaFileCorrente = QStringLiteral("C");

// One used field among the columns is enough. An empty column list gives false, so a report
// without series has no row with values.
bool conValore(const TipoRiga& riga, const QList<int>& colonne)
{
    for (const int ncd : colonne)
        if (riga.IsCampoDatiUsed(ncd))
            return true;
    return false;
}

} // namespace

// Without an engine or an open folder the column list stays empty, since both the multi-currency
// setting and the language come from there.
AccountingReport::AccountingReport(ContBase* contBase, const ProspettoParam& param)
    : contBase(contBase)
    , param(param)
    , calcolo(contBase)
{
    if (contBase && contBase->GetCartella())
        colonne = ListaColonneReport::CreaListaInizialeColonne(
            contBase->datiBaseConta.ConMultidivisa, true, contBase->GetCartella()->LangCurrent());
}

AccountingReport::~AccountingReport() = default;

bool AccountingReport::Esegui()
{
    return false;
}

void AccountingReport::Filtra(KDTabDati*) { }

void AccountingReport::ImpostaTieni(KDTabDati*, bool, bool, bool, bool, bool) { }

bool AccountingReport::Report_Esterno()
{
    return false;
}

bool AccountingReport::Report_Normale()
{
    return false;
}

bool AccountingReport::Report_PerClassi()
{
    return false;
}

QList<int> AccountingReport::GetListaNcdColonneApertura(JT::OriginType origin) const
{
    return calcolo.GetListaNcdColonne(CalcolaSeriePeriodi::OFF_APERTURA, origin);
}

QList<int> AccountingReport::GetListaNcdColonneFineMov(JT::OriginType origin) const
{
    return calcolo.GetListaNcdColonne(CalcolaSeriePeriodi::OFF_MOVIMENTO, origin);
}

QList<int> AccountingReport::GetListaNcdColonneFineSaldo(JT::OriginType origin) const
{
    return calcolo.GetListaNcdColonne(CalcolaSeriePeriodi::OFF_SALDO, origin);
}

// False means no usable result: the wait dialog's Step returned false, or the series could not be
// created. The journal has to exist before the series, because each CreaSerie method first looks
// for the current year in it.
bool AccountingReport::Calcola()
{
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), 3);
    calcolo.Clear();
    const CreaListaSerie_Parametri& suddivisione = param.paramContiPeriodo;
    JournalTransactionsParam jp;
    jp.addOpeningAmounts = true;
    jp.addTransactions = true;
    jp.addSegmenti = true;
    jp.addSeparateLineForCostCenters = true;
    jp.addBudget = true;
    jp.addAccountInfo = true;
    jp.includiAnnoPrecedente = true;
    // Budget amounts are split by the same period as the report columns, so both come from the one
    // breakdown parameter.
    jp.periodoBudget = suddivisione.periodo;
    // The journal may be limited to the fields the series need only when no row filter is set,
    // because a filter can compare a field outside that set.
    jp.soloCampiSerie
        = soloCampiSerie && filtroRighe.tipoConfronto == StruRigheEstrai::nessunConfronto;
    // Dropping the interrupted journal below also makes haAnnoCorrente false, so the three
    // CreaSerie methods refuse to work and Calcola fails instead of showing partial figures.
    calcolo.CreaJournalCalc(jp);
    // A journal stopped half-way would give short balances.
    if (calcolo.journal && calcolo.journal->IsInterrupted())
        calcolo.journal.clear();
    if (!attesa.Step())
        return false;
    bool creato = true;
    switch (suddivisione.tipoSuddivisione) {
    case 0:
        creato = CreaSerie_SingoloPeriodo();
        break;
    case 1:
        creato = CreaSerie_Periodi();
        break;
    case 2:
        creato = CreaSerie_Segmenti();
        break;
    default:
        break;
    }
    if (!creato || !attesa.Step())
        return false;
    calcolo.Esegui();
    attesa.Step();
    // Headings are set only on the table being shown, 100 for accounts and 101 for categories, and
    // only after the calculation has run.
    if (param.tabIdVisibile == 100 && GetTabContiPeriodo())
        calcolo.TabellaSetIntestazione(
            GetTabContiPeriodo(), CreaListaSerie_Parametri(suddivisione));
    if (param.tabIdVisibile == 101 && GetTabCatPeriodo())
        calcolo.TabellaSetIntestazione(GetTabCatPeriodo(), CreaListaSerie_Parametri(suddivisione));
    AvvisaRegistrazioniSenzaData();
    return true;
}

// Null when calcolo holds no journal, as after Calcola has dropped an interrupted one.
KDTabDati* AccountingReport::GetTabJournal() const
{
    return calcolo.journal ? calcolo.journal->CreateDataUnitFromJournal() : nullptr;
}

bool AccountingReport::haAnnoCorrente() const
{
    return calcolo.journal && calcolo.journal->yearInfo.contains(siglaFileCorrente);
}

// Overwrites the output with the requested period under the ID "0", then lets it be completed from
// the accounting period. When this returns false the callers give up without adding a series.
bool AccountingReport::periodoComplessivo(
    const CreaListaSerie_Parametri& p, bool anniInteri, DatiSelezionaPeriodo& periodo) const
{
    periodo = p.periodo;
    periodo.csPeriodID = QStringLiteral("0");
    return periodo.SetPeriodoComplessivo(
        DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), anniInteri);
}

void AccountingReport::aggiungiSerie(const DatiSelezionaPeriodo& periodo, bool singoloPeriodo,
    int livello, const QStringList& segmenti)
{
    calcolo.AggiungiSerie(periodo, colonne, filtroRighe, false, singoloPeriodo, livello, segmenti);
}

// Adds one series over the whole period, with level 0 and no segments. Zero months or no allowed
// periods is refused here as in the other breakdowns.
bool AccountingReport::CreaSerie_SingoloPeriodo()
{
    if (!haAnnoCorrente())
        return false;
    CreaListaSerie_Parametri p = param.paramContiPeriodo;
    p.periodiAnnoCompleto = false;
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0)
        return false;
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, false, periodo))
        return false;
    aggiungiSerie(periodo, true, 0, QStringList());
    return true;
}

// Splits the overall period into parts of contiPeriodiNrMesi months, one series each, up to
// maxNrPeriodi, with an optional total. If a segment is set, each series is restricted to it.
bool AccountingReport::CreaSerie_Periodi()
{
    if (!haAnnoCorrente())
        return false;
    CreaListaSerie_Parametri p = param.paramContiPeriodo;
    // An explicitly given period wins over the whole-year setting. The change is made on a copy,
    // so the report's own parameters stay as the user set them.
    if (p.periodo.periodoSpecificato)
        p.periodiAnnoCompleto = false;
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0)
        return false;
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, p.periodiAnnoCompleto, periodo))
        return false;
    periodo = periodo.GetPeriodoComplessivo(p.contiPeriodiNrMesi, p.maxNrPeriodi);

    int livello = 0;
    QStringList segmenti;
    if (!p.csSegmentoPeriodi.isEmpty()) {
        // The level is also the number of leading characters to strip: at level 2, "::X1" leaves
        // "X1". A text with no valid level is ignored, and the series then cover all segments.
        livello = TipoContiBase::GetNrLivelloSegmento(p.csSegmentoPeriodi);
        if (livello > 0)
            segmenti << p.csSegmentoPeriodi.mid(livello);
        else
            livello = 0;
    }
    // Needed once, ahead of the series, because these are passed singoloPeriodo as false; the
    // single-period breakdown passes true and does not make this call.
    calcolo.AggiungiColonneTesto(colonne);

    const QString fine = periodo.GetDataFine();
    QString finePrecedente;
    int aggiunti = 0;
    for (int n = 1; n <= p.maxNrPeriodi; ++n) {
        DatiSelezionaPeriodo parte;
        parte.SetDateDaPeriodoNumero(periodo, p.contiPeriodiNrMesi, n);
        // Dates that do not advance (an unreadable date) would never end.
        if (n > 1 && !(finePrecedente < parte.GetDataFine()))
            break;
        finePrecedente = parte.GetDataFine();
        aggiungiSerie(parte, false, livello, segmenti);
        ++aggiunti;
        // The part that reaches the overall end is the last one. With 3-month parts and a maximum
        // of 12, if part 4 ends on the same date as the whole, the loop stops with four series.
        // Dates are compared as texts, so they must be in a form that sorts by time.
        if (!(parte.GetDataFine() < fine))
            break;
    }
    // With a single part the total would only repeat it. The total is a series of its own over the
    // whole period, not a sum of the columns before it.
    if (aggiunti >= 2 && p.colonnaTotalePeriodi)
        aggiungiSerie(periodo, false, livello, segmenti);
    return true;
}

// Adds one series per segment found at the chosen level, all over the same period, and optionally
// a total that takes the whole segment list in one series.
bool AccountingReport::CreaSerie_Segmenti()
{
    if (!haAnnoCorrente() || !contBase || !contBase->GetCartella())
        return false;
    CreaListaSerie_Parametri p = param.paramContiPeriodo;
    if (p.periodo.periodoSpecificato)
        p.periodiAnnoCompleto = false;
    // A negative level names no segment: an empty breakdown, not a failure.
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0 || p.nrLivelloSegmento == 0)
        return false;
    const int livello = p.nrLivelloSegmento;
    ClasseListaConti conti;
    const QStringList segmenti = calcolo.GetListaSegmenti(p, conti);
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, p.periodiAnnoCompleto, periodo))
        return false;
    calcolo.AggiungiColonneTesto(colonne);
    for (const QString& segmento : segmenti)
        aggiungiSerie(periodo, false, livello, { segmento });
    if (p.colonnaTotaleSegmenti && segmenti.count() > 1)
        aggiungiSerie(periodo, false, livello, segmenti);
    // Replaces the segment code in the heading with its description. The lookup key is rebuilt
    // with one colon per level, so "X1" at level 2 is searched as "::X1". The total holds several
    // segments and is skipped; a segment without an entry keeps its heading unchanged. The loop
    // needs references, as it writes into the stored series.
    if (p.intestazioneSegmenti == 1) {
        for (auto& [numero, serie] : calcolo.GetSerie()) {
            if (serie.listaSegmenti.size() != 1)
                continue;
            ContCampo voce;
            if (conti.entries.GetContCampoAtIndex(
                    conti.entries.FindValueUguale(ClasseListaConti::NcdId,
                        QString(livello, QLatin1Char(':')) + serie.listaSegmenti.first()),
                    voce))
                serie.intestazioneSegmento
                    = voce.CampoDatiGetString(ClasseListaConti::NcdDescrizione);
        }
    }
    return true;
}

// True when the row has an opening or a closing balance; a missing table or a row out of range
// gives false.
bool AccountingReport::IsRigaConSaldi(KDTabDati* tabella, int riga) const
{
    const RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || riga < 0 || riga >= righe->count())
        return false;
    const TipoRiga& r = *righe->at(riga);
    const JT::OriginType tutte = JT::OriginType(0);
    return conValore(r, GetListaNcdColonneApertura(tutte))
        || conValore(r, GetListaNcdColonneFineSaldo(tutte));
}

// Looks at the debit, credit and closing balance columns, so a closing balance alone is enough for
// true.
bool AccountingReport::IsRigaConMovimenti(KDTabDati* tabella, int riga) const
{
    const RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || riga < 0 || riga >= righe->count())
        return false;
    const TipoRiga& r = *righe->at(riga);
    const JT::OriginType tutte = JT::OriginType(0);
    return conValore(r, calcolo.GetListaNcdColonne(CalcolaSeriePeriodi::OFF_AVERE, tutte))
        || conValore(r, calcolo.GetListaNcdColonne(CalcolaSeriePeriodi::OFF_DARE, tutte))
        || conValore(r, GetListaNcdColonneFineSaldo(tutte));
}

// Gives at most one message, and only for the current file's year; undated entries of other years
// in the journal raise none.
void AccountingReport::AvvisaRegistrazioniSenzaData()
{
    if (!contBase || !contBase->GetCartella() || !calcolo.journal || !ToolMgr::msgMgr)
        return;
    for (const JTransactionsSingleYearInfo& anno : calcolo.journal->yearInfo) {
        if (anno.fileCode == siglaFileCorrente && anno.undatedMovementAmounts) {
            ToolMgr::msgMgr->Aggiungi(
                ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1),
                contBase->GetCartella());
            return;
        }
    }
}

// Each row follows the flag of its first filled field, in the order section, group, account,
// description. A row holding both a group and an account therefore follows the group flag. Marks
// are only added, never removed.
void AccountingReport::impostaTieniRighe(
    KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi, bool altre, bool sezioni)
{
    RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe)
        return;
    const CArrotonda arrotonda;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        bool segna = altre;
        if (!r.CampoDatiGetString(NcdSezione).isEmpty())
            segna = sezioni;
        else if (!r.CampoDatiGetString(NcdGruppo).isEmpty())
            segna = gruppi;
        else if (!r.CampoDatiGetString(NcdConto).isEmpty())
            segna = conti;
        else if (!r.CampoDatiGetString(NcdDescrizione).isEmpty())
            segna = soloDescrizione;
        if (segna)
            tabella->CampoDatiSetNumber(i, NcdTieni, segnoTieni, arrotonda, tipoScriviSostituisci);
    }
}

// Works in three stages that must keep this order: mark rows on their own values, carry marks up
// to the groups, then settle the empty rows by their neighbours. The last stage reads the marks of
// the first two, and the extraction at the end relies on all of them.
void AccountingReport::filtraRighe(KDTabDati* tabella)
{
    RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || !contBase)
        return;
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const int ncdGR = param.ncdGRConti;

    // Marking, last row first; a row already marked stays as it is.
    for (int i = righe->count() - 1; i >= 0; --i) {
        const TipoRiga& r = *righe->at(i);
        if (!r.CampoDatiGetString(NcdTieni).isEmpty())
            continue;
        const QString conto = r.CampoDatiGetString(NcdConto);
        const QString gruppo = r.CampoDatiGetString(NcdGruppo);
        int k = -1;
        bool tieni = false;
        if (!conto.isEmpty()) {
            // Without a configured group column the account counts as having no group, and then no
            // group setting can affect it.
            const QString g = ncdGR > 0 ? r.CampoDatiGetString(ncdGR) : QString();
            QString soloTotali;
            QString conMovimento;
            if (!g.isEmpty() && righe->GetNrRiga(NcdGruppo, g, k)) {
                soloTotali = righe->at(k)->CampoDatiGetString(NcdSoloTotali);
                conMovimento = righe->at(k)->CampoDatiGetString(NcdConMovimento);
            } else {
                k = -1;
            }
            // An account row with no group and a leading colon is a segment; it is kept on
            // movements even when the movement option is off.
            const bool segmentoMosso = g.isEmpty() && conto.startsWith(QLatin1Char(':'))
                && IsRigaConMovimenti(tabella, i);
            // Accounts are dropped if totals only is chosen for the report or on their group's
            // row. Otherwise the group can widen the choice: an account with no balances but with
            // a debit is kept when its group's NcdConMovimento is filled, even if the report
            // option is off.
            if (!param.opzioneSoloTotali && soloTotali.isEmpty()) {
                tieni = param.opzioneSaldoZero || IsRigaConSaldi(tabella, i)
                    || ((param.opzioneConMovimento || !conMovimento.isEmpty())
                        && IsRigaConMovimenti(tabella, i))
                    || segmentoMosso;
            }
        } else if (!gruppo.isEmpty()) {
            // The zero-balance option plays no part for groups: a group without values of its own
            // stays only through a kept row below it.
            const bool conMovimento = !r.CampoDatiGetString(NcdConMovimento).isEmpty();
            tieni = IsRigaConSaldi(tabella, i)
                || ((param.opzioneConMovimento || conMovimento) && IsRigaConMovimenti(tabella, i));
        }
        if (!tieni)
            continue;
        if (!param.opzioneEscludiGruppiSenzaConti && k > 0)
            tabella->CampoDatiSetNumber(k, NcdTieni, segnoTieni, arrotonda, tipoScriviSostituisci);
        tabella->CampoDatiSetNumber(i, NcdTieni, segnoTieni, arrotonda, tipoScriviSostituisci);
    }

    // A group holding a kept row, directly or through sub-groups, is kept.
    StruCalcolaLivelli livelli(arrotonda);
    livelli.ncdGruppo = NcdGruppo;
    livelli.ncdGr = NcdGr;
    livelli.ncdFlagGruppo = NcdTieni;
    livelli.flagDaRigheDati = false;
    livelli.RicalcolaTotali(*righe, tabella);

    // Empty rows follow the nearest non-empty row below, then above.
    std::vector<bool> vuote(size_t(righe->count()));
    // Emptiness is recorded before the two passes write marks into empty rows, so a mark cannot
    // change which rows count as empty.
    for (int i = 0; i < righe->count(); ++i)
        vuote[size_t(i)] = righe->at(i)->IsRigaVuota();
    const auto segnata
        = [righe](int i) { return !righe->at(i)->CampoDatiGetString(NcdTieni).isEmpty(); };
    bool vicinaSegnata = false;
    for (int i = righe->count() - 1; i >= 0; --i) {
        if (!vuote[size_t(i)])
            vicinaSegnata = segnata(i);
        else if (vicinaSegnata)
            righe->CampoDatiSet(i, NcdTieni, segnoTieni);
    }
    // Starting from true keeps empty rows at the top of the table even when the first filled row
    // is dropped. An empty row between two filled ones goes only if both are unmarked: with kept,
    // empty, dropped, the upward pass leaves it and this one marks it.
    vicinaSegnata = true;
    for (int i = 0; i < righe->count(); ++i) {
        if (!vuote[size_t(i)])
            vicinaSegnata = segnata(i);
        else if (vicinaSegnata && !segnata(i))
            righe->CampoDatiSet(i, NcdTieni, segnoTieni);
    }

    StruRigheEstrai segnate;
    segnate.campoChiave = NcdTieni;
    segnate.tipoConfronto = StruRigheEstrai::nonVuoto;
    tabella->RigheEstrai(segnate);
}

// Old marks are cleared first, since Filtra may treat a marked row as already decided;
// ImpostaTieni then sets the rows to keep regardless of values. The table must not be null, and
// the begin and end notifications must stay paired around the changes.
void AccountingReport::filtraTabellaNormale(KDTabDati* tabella)
{
    tabella->NotifyViewBeginResetTable();
    tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(NcdTieni);
    ImpostaTieni(tabella, true, false, !param.opzioneEscludiGruppiSenzaConti, false, true);
    Filtra(tabella);
    tabella->NotifyViewEndResetTable(false);
}
