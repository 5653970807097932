/*
 * Turns the options of a grouped statement into series of amounts: it loads a journal, registers
 * the series with the engine, runs the engine and gives the resulting tables their headings.
 * Ricalcola drives this path, and two flags decide how much is redone: calculated blocks the whole
 * run, journalLoaded just the reload. The methods that create the series work on a copy of the
 * period options and write the resulting overall period back to the original. Segment headings and
 * warnings read what the engine holds afterwards, so they belong after a run.
 */
#include "kivapp/contbase/statements/reportcalcolaserie.h"

#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/contbase/tipocontibase.h"

namespace {

// Key of the current year in the journal's yearInfo; without an entry under it no series is
// created.
const QString siglaFileCorrente = QStringLiteral("C");
constexpr int ncdConto = 1011;

} // namespace

// The address of opzioni is kept and results are written into it later, so it must outlive this
// object. The document is watched only if contBase already has one at this point.
ReportCalcolaSerie::ReportCalcolaSerie(
    ContBase* contBase, ReportBilancioPerGruppi_Parametri& opzioni)
    : contBase(contBase)
    , opzioni(&opzioni)
    , calcolo(contBase)
{
    if (contBase && contBase->GetCartella())
        connect(contBase->GetCartella(), &KivCartella::CartellaModified, this,
            &ReportCalcolaSerie::CartellaChanged);
}

ReportCalcolaSerie::~ReportCalcolaSerie() = default;

// calculated stays as it is, so Ricalcola keeps returning false after a change until that flag is
// cleared as well.
void ReportCalcolaSerie::CartellaChanged()
{
    journalLoaded = false;
}

// journalLoaded is not reset, which lets a new run reuse the journal. Ricalcola tests the journal
// pointer after this call, not before.
void ReportCalcolaSerie::Clear()
{
    calcolo.Clear();
    calculated = false;
}

bool ReportCalcolaSerie::Ricalcola()
{
    if (!contBase || !contBase->GetCartella() || calculated)
        return false;
    const ReportBilancioText titolo(ReportBilancioText::REP_DIALOG_CAPTION2, -1);
    WaitToolAccess attesa(titolo.translate(contBase->GetCartella()->LangCurrent()), 3);
    Clear();
    // A row filter set since needs the lines whole.
    if (!journalLoaded || !calcolo.journal
        || calcolo.journal->yearInfo.size() != NrAnniPrecedentiDaColonne() + 1
        || (calcolo.journal->param.soloCampiSerie && !soloCampiSerie())) {
        CaricaJournalCalc();
        // Set even when the load was interrupted and the journal dropped; the null test above then
        // asks for a new load on the next run.
        journalLoaded = true;
    }
    attesa.Step();
    // An unlisted value adds no series, but the engine still runs and the result still counts as
    // calculated.
    switch (opzioni->paramContiPeriodo.tipoSuddivisione) {
    case 2:
        CreaSerieSegmenti();
        break;
    case 1:
        CreaSeriePeriodi();
        break;
    case 0:
        CreaSerieSingoloPeriodo();
        break;
    default:
        break;
    }
    attesa.Step();
    calcolo.Esegui();
    attesa.Step();
    // The parameters are copied from the options here, after the series were created, so they
    // include the overall period and count just written back. Either table may be null.
    if (calcolo.GetTabConti())
        calcolo.TabellaSetIntestazione(
            calcolo.GetTabConti(), CreaListaSerie_Parametri(opzioni->paramContiPeriodo));
    if (calcolo.GetTabCategorie())
        calcolo.TabellaSetIntestazione(
            calcolo.GetTabCategorie(), CreaListaSerie_Parametri(opzioni->paramContiPeriodo));
    calculated = true;
    return true;
}

// The first visible match in either group settles the answer. The difference columns are in the
// list because they need the older year even when its own column is hidden.
int ReportCalcolaSerie::NrAnniPrecedentiDaColonne() const
{
    using C = ColonnaReport;
    for (const char* gruppo : { C::GR_BALANCE, C::GR_PL }) {
        for (const char* id : { C::COL_ACTUAL_PREV2YEARS, C::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE,
                 C::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS,
                 C::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS }) {
            if (opzioni->parametriColonne.ColonnaVisibile(QLatin1String(id), QLatin1String(gruppo)))
                return 2;
        }
    }
    return 1;
}

// The year count and soloCampiSerie used here are the ones Ricalcola compares with later. Both
// places must keep using the same methods, or a journal that does not fit could be reused.
void ReportCalcolaSerie::CaricaJournalCalc()
{
    if (!contBase)
        return;
    JournalTransactionsParam param;
    param.addAccountInfo = true;
    param.addBudget = true;
    param.addSegmenti = true;
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    param.addSeparateLineForCostCenters = true;
    param.includiAnnoPrecedente = true;
    param.maxNrAnniPrecedenti = NrAnniPrecedentiDaColonne();
    param.periodoBudget = opzioni->paramContiPeriodo.periodo;
    param.soloCampiSerie = soloCampiSerie();
    calcolo.CreaJournalCalc(param);
    // A build stopped half-way would print short balances as if complete.
    if (calcolo.journal && calcolo.journal->IsInterrupted())
        calcolo.journal.clear();
}

// A journal with all columns also serves an unfiltered run, so Ricalcola reloads only in the
// opposite case, when a filter meets a reduced journal.
bool ReportCalcolaSerie::soloCampiSerie() const
{
    // The series read the lines' other columns only to filter them.
    return opzioni->filtroRighe.tipoConfronto == StruRigheEstrai::nessunConfronto;
}

// periodoComplessivo dereferences the journal without a test, so each method that creates series
// calls this first.
bool ReportCalcolaSerie::haAnnoCorrente() const
{
    return contBase && calcolo.journal && calcolo.journal->yearInfo.contains(siglaFileCorrente);
}

// The output starts as a copy of the options' period and is changed even when the result is false;
// callers then return without using it.
bool ReportCalcolaSerie::periodoComplessivo(
    const CreaListaSerie_Parametri& p, bool anniInteri, DatiSelezionaPeriodo& periodo) const
{
    periodo = p.periodo;
    periodo.csPeriodID = QStringLiteral("0");
    // The journal found the file's period as it read it.
    return periodo.SetPeriodoComplessivo(
        calcolo.journal->yearInfo.value(siglaFileCorrente).accountingPeriod, anniInteri);
}

// Columns and row filter are the same for every series. The single period passes true for
// teniTesto; the other two breakdowns pass false and add the text columns once beforehand with
// AggiungiColonneTesto.
void ReportCalcolaSerie::aggiungiSerie(const DatiSelezionaPeriodo& periodo, bool totale,
    bool teniTesto, int livello, const QList<QString>& segmenti)
{
    calcolo.AggiungiSerie(periodo, opzioni->parametriColonne.listaColonne, opzioni->filtroRighe,
        totale, teniTesto, livello, segmenti);
}

void ReportCalcolaSerie::CreaSerieSingoloPeriodo()
{
    if (!haAnnoCorrente())
        return;
    CreaListaSerie_Parametri p = opzioni->paramContiPeriodo;
    // This changes the local copy; the stored option keeps its value.
    p.periodiAnnoCompleto = false;
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0)
        return;
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, false, periodo))
        return;
    aggiungiSerie(periodo, false, true, 0, {});
    opzioni->paramContiPeriodo.periodoComplessivo = periodo;
}

void ReportCalcolaSerie::CreaSeriePeriodi()
{
    if (!haAnnoCorrente())
        return;
    CreaListaSerie_Parametri p = opzioni->paramContiPeriodo;
    // A period given explicitly takes precedence over the option for whole years.
    if (p.periodo.periodoSpecificato)
        p.periodiAnnoCompleto = false;
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0)
        return;
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, p.periodiAnnoCompleto, periodo))
        return;
    // The loop's end date, the total series and the period stored in the options all use this
    // derived value, not the one completed above.
    periodo = periodo.GetPeriodoComplessivo(p.contiPeriodiNrMesi, p.maxNrPeriodi);

    int livello = 0;
    QList<QString> segmenti;
    if (!p.csSegmentoPeriodi.isEmpty()) {
        livello = TipoContiBase::GetNrLivelloSegmento(p.csSegmentoPeriodi);
        if (livello > 0) {
            QString segmento = p.csSegmentoPeriodi;
            // The level travels as a number, so the leading colons are dropped: "::X" becomes "X".
            while (segmento.startsWith(QLatin1Char(':')))
                segmento.remove(0, 1);
            segmenti << segmento;
        } else {
            livello = 0;
        }
    }
    calcolo.AggiungiColonneTesto(opzioni->parametriColonne.listaColonne);

    const QString fine = periodo.GetDataFine();
    QString finePrecedente;
    int creati = 0;
    // If the parts end on 31 March, 30 June, 30 September and 31 December and the overall period
    // ends on 31 December, the fourth part stops the loop and creati is 4. With a maximum of 3 it
    // stops after September. End dates are compared as text, which needs a form that sorts by
    // date.
    for (int n = 1; n <= p.maxNrPeriodi; ++n) {
        DatiSelezionaPeriodo parte;
        parte.SetDateDaPeriodoNumero(periodo, p.contiPeriodiNrMesi, n);
        // A sub-period that does not advance (an unreadable date) would
        // repeat up to the maximum count.
        if (n > 1 && !(finePrecedente < parte.GetDataFine()))
            break;
        finePrecedente = parte.GetDataFine();
        ++creati;
        aggiungiSerie(parte, false, false, livello, segmenti);
        if (!(parte.GetDataFine() < fine))
            break;
    }
    // With a single part the total would just repeat it.
    if (creati >= 2 && opzioni->paramContiPeriodo.colonnaTotalePeriodi)
        aggiungiSerie(periodo, true, false, livello, segmenti);
    opzioni->paramContiPeriodo.periodoComplessivo = periodo;
    opzioni->paramContiPeriodo.nrPeriodiCreati = creati;
}

void ReportCalcolaSerie::CreaSerieSegmenti()
{
    if (!haAnnoCorrente())
        return;
    CreaListaSerie_Parametri p = opzioni->paramContiPeriodo;
    p.periodiAnnoCompleto = false;
    if (p.contiPeriodiNrMesi == 0 || p.maxNrPeriodi <= 0 || p.nrLivelloSegmento == 0)
        return;
    ClasseListaConti conti;
    const QList<QString> segmenti = calcolo.GetListaSegmenti(CreaListaSerie_Parametri(p), conti);
    DatiSelezionaPeriodo periodo;
    if (!periodoComplessivo(p, false, periodo))
        return;
    calcolo.AggiungiColonneTesto(opzioni->parametriColonne.listaColonne);
    // One series per segment, all over the same period. Segments A, B and C give three series,
    // plus a total that receives the whole list when the option is set; A alone gives one and no
    // total.
    for (const QString& segmento : segmenti)
        aggiungiSerie(periodo, false, false, p.nrLivelloSegmento, { segmento });
    if (p.colonnaTotaleSegmenti && segmenti.size() >= 2)
        aggiungiSerie(periodo, true, false, p.nrLivelloSegmento, segmenti);
    opzioni->paramContiPeriodo.periodoComplessivo = periodo;
}

void ReportCalcolaSerie::AggiornaIntestazioniSegmenti(IReportItem* root, KDTabDati* table)
{
    AggiornaIntestazioniSegmenti(calcolo.colonneBilancio, root, table);
    AggiornaIntestazioniSegmenti(calcolo.colonneProfittiPerdite, root, table);
}

// Does nothing unless the breakdown is by segments. Columns without a segment, or whose series is
// gone or has no level, keep their texts.
void ReportCalcolaSerie::AggiornaIntestazioniSegmenti(
    QList<ColonnaReport>& colonne, IReportItem* root, KDTabDati* table)
{
    if (!root || opzioni->paramContiPeriodo.tipoSuddivisione != 2)
        return;
    ClasseListaConti conti;
    calcolo.GetListaSegmenti(CreaListaSerie_Parametri(opzioni->paramContiPeriodo), conti);
    const std::map<int, ParametriCalcoloSerie>& serie = calcolo.GetSerie();
    for (ColonnaReport& c : colonne) {
        if (c.idSegmento.isEmpty())
            continue;
        const auto it = serie.find(c.idSerie);
        if (it == serie.end() || it->second.livelloSegmento <= 0)
            continue;
        // Account ids carry one colon per level, so level 2 and "X" give "::X". The same key
        // serves the account list and the table.
        const QString chiave = QString(it->second.livelloSegmento, QLatin1Char(':')) + c.idSegmento;
        QString descrizione;
        ContCampo voce;
        if (conti.entries.GetContCampoAtIndex(
                conti.entries.FindValueUguale(ClasseListaConti::NcdId, chiave), voce))
            descrizione = voce.CampoDatiGetString(ClasseListaConti::NcdDescrizione);
        QString testoRiga;
        int riga = -1;
        // A description printed by the row's own item wins over the one in the account list, which
        // is the fallback. Without a matching row the heading stays as it was.
        if (table && table->GetNrRiga(ncdConto, chiave, riga) && riga >= 0) {
            IReportItem* item = root->FiglioAtRiga(riga);
            if (item && item->Parametri()) {
                const TriStateQString proprio = item->Parametri()->Descrizione();
                testoRiga = proprio.IsDefined() && !proprio.Value().isEmpty() ? proprio.Value()
                                                                              : descrizione;
            }
        }
        if (!descrizione.isEmpty())
            c.descrizioneSegmento = descrizione;
        if (!testoRiga.isEmpty())
            c.intestazioneSegmento = testoRiga;
    }
}

// A missing journal counts as an error here, while GetErrori returns an empty list for it. Callers
// can thus get true with no message to show.
bool ReportCalcolaSerie::Errori() const
{
    if (!calcolo.journal)
        return true;
    for (const JTransactionsSingleYearInfo& anno : calcolo.journal->yearInfo)
        if (anno.undatedMovementAmounts)
            return true;
    return false;
}

QList<TipoMessaggio> ReportCalcolaSerie::GetErrori() const
{
    QList<TipoMessaggio> out;
    if (!calcolo.journal)
        return out;
    for (const JTransactionsSingleYearInfo& anno : calcolo.journal->yearInfo) {
        if (!anno.undatedMovementAmounts || !contBase || !contBase->GetCartella())
            continue;
        out.append(TipoMessaggio(TipoMessaggio::Warning,
            ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1), anno.fileName,
            contBase->GetCartella(), nullptr, -1, 0));
    }
    return out;
}
