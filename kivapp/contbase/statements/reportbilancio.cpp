#include "kivapp/contbase/statements/reportbilancio.h"

#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/statements/balancesheetaccount.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

constexpr int ncdConto = 1011;
constexpr int ncdGruppoTotali = 1010;
constexpr int ncdSaldo = 1025;
constexpr char idUtileBilancio[] = "01";

// The share of a value in its base: one decimal, empty for a zero result,
// "****" once it rounds to 1000 % or more.
QString percentuale(const QString& valore, const QString& base)
{
    return AppExtention::CalcolaPercentuale(valore, base, 1, 1000);
}

} // namespace

ReportBilancio::ReportBilancio(ContBase* contBase, ReportBilancioOpzioni& opzioni)
    : contBase(contBase)
    , opzioniBilancio(&opzioni)
    , calcoloSerie(contBase)
{
}

// The result is an offset, not a column: ncdSerie adds it to the first column of a series. If a
// series began at column 100, an expense account would be read at 104 and an asset account at 103.
int ReportBilancio::GetNcdIncr(int classe)
{
    return classe == 3 || classe == 4 ? CalcolaSeriePeriodi::OFF_MOVIMENTO
                                      : CalcolaSeriePeriodi::OFF_SALDO;
}

int ReportBilancio::GetNcdPrimoCampo(int serie) const
{
    const auto& tutte = calcoloSerie.GetSerie();
    const auto it = tutte.find(serie);
    return it == tutte.end() ? -1 : it->second.primaColonna;
}

int ReportBilancio::ncdSerie(int serie, int offset) const
{
    // A missing series gives field 0, so reads come back empty. Code that writes a series column
    // tests GetNcdPrimoCampo first, so that nothing is stored under field 0.
    const int prima = GetNcdPrimoCampo(serie);
    return prima < 0 ? 0 : prima + offset;
}

void ReportBilancio::aggiungiErrore(const TextDef& testo)
{
    messaggi.push_back(TipoMessaggio(
        testo, QString(), contBase ? contBase->GetCartella() : nullptr, nullptr, -1, 0));
    // The flag is kept beside the list because Errori answers from it, while GetErrori returns the
    // messages themselves.
    conErrori = true;
}

// The order of the steps matters: the journal must be set before the series are defined, the
// accounts are copied after the engine has run, class totals need those copies, the results need
// the class totals, and the percentages need the balance sheet total that the results step stores.
// Without an engine it returns at once and leaves the previous data as it was.
void ReportBilancio::AggiornaDati()
{
    if (!contBase)
        return;
    // This writes into the caller's own options record, so the choice stays off there after the
    // report has run.
    if (!contBase->datiBaseConta.ConMultidivisa)
        opzioniBilancio->conImportiInDivisa = false;
    messaggi.clear();
    conErrori = false;
    // Class totals are built by adding to what the record holds, so amounts left from an earlier
    // run would be counted twice.
    for (ContCampo& totale : totaliClassi)
        totale = ContCampo();
    // For a given column only one of utileBilancio and perditaBilancio is written. Without this
    // reset, a file that moved from loss to profit would keep its old loss and print both lines.
    for (ContCampo* record :
        { &totaleBilancio, &utileBilancio, &perditaBilancio, &differenzaBilancio, &utileEconomico })
        *record = ContCampo();
    righeConti.clear();
    // AggiornaDati_CreaParametri can return before it adds a series. With -1 the later steps then
    // find no series, instead of using a number from the previous run.
    serieCorrente = -1;
    serieInDivisa = -1;
    calcoloSerie.Clear();

    JournalTransactionsParam param;
    param.addTransactions = true;
    param.addOpeningAmounts = true;
    param.addBudget = false;
    param.addSegmenti = false;
    param.addSeparateLineForCostCenters = false;
    param.addAccountInfo = true;
    param.includiAnnoPrecedente = true;
    param.periodoBudget = opzioniBilancio->periodo;
    calcoloSerie.journal = contBase->GetJournalTransactions(param, false);

    AggiornaDati_CreaParametri();
    calcoloSerie.Esegui();
    if (KDTabDati* tabella = calcoloSerie.GetTabConti()) {
        // The sign changes and percentages that follow are made on these copies, so the engine's
        // own table keeps its signs.
        const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; righe && i < righe->count(); ++i) {
            const TipoRiga* riga = righe->at(i);
            if (TipoContiBase::GetTipoConto(riga->CampoDatiGetString(ncdConto))
                == TipoContiBase::CONTO_NORMALE)
                righeConti.AddRiga(*riga, false);
        }
    }
    PreprocessRighe_CalcolaTotaliClassiDaConti();
    PreprocessRighe_CalcolaUtiliTutti();
    PreprocessRighe_FaiConfrontiTotali();
    PreprocessRighe_CalcolaPercentualiSulTotale();
}

void ReportBilancio::AggiornaDati_CreaParametri()
{
    JournalTransactions* journal = calcoloSerie.journal.data();
    if (!journal || !journal->GetJournalList(QStringLiteral("C")))
        return;
    const DatiSelezionaPeriodo& periodo = opzioniBilancio->periodo;
    DatiSelezionaPeriodo complessivo = periodo;
    // The overall period must be obtainable even when the user chose a period, otherwise no series
    // is added and the current columns stay empty. It is used for the calculation only when no
    // period was chosen.
    if (!complessivo.SetPeriodoComplessivo(
            DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), true))
        return;
    ParametriCalcoloSerie serie;
    serie.origin = JournalTransactions::ORIGINTYPE_CURRENT;
    serie.tipo = 0;
    serie.tipoImporto = 0;
    serie.periodo = periodo.periodoSpecificato ? periodo : complessivo;
    serie.siglaFile = QStringLiteral("C");
    serie.abbrevPeriodo = periodo.AbbrevPeriodo_Get();
    serieCorrente = calcoloSerie.AggiungiSerie(serie);
    // Same file, period and origin as the first series; only the kind of amount differs, so both
    // series can be read at the same offsets.
    ParametriCalcoloSerie inDivisa = serie;
    inDivisa.tipoImporto = 1;
    serieInDivisa = calcoloSerie.AggiungiSerie(inDivisa);
}

void ReportBilancio::PreprocessRighe_CalcolaTotaliClassiDaConti()
{
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Two lists, because the currency series needs its signs inverted like the others but is never
    // totalled: its amounts may be in different currencies. Each column must appear once, as a
    // second inversion would restore the first sign.
    QList<int> invertite { NCD_PRECEDENTE };
    QList<int> totalizzate { NCD_PRECEDENTE };
    for (int serie : { serieCorrente, serieInDivisa }) {
        if (GetNcdPrimoCampo(serie) < 0)
            continue;
        for (int offset : { CalcolaSeriePeriodi::OFF_SALDO, CalcolaSeriePeriodi::OFF_MOVIMENTO }) {
            invertite.append(ncdSerie(serie, offset));
            if (serie == serieCorrente)
                totalizzate.append(ncdSerie(serie, offset));
        }
    }
    for (auto& riga : righeConti.listaRighe) {
        const BalanceSheetAccount conto = BalanceSheetAccount::fromRow(*riga);
        if (!conto.ordinary)
            continue;
        // A revenue balance of -500 becomes 500 here, so classes 2, 4 and 6 normally print as
        // positive amounts. The results can then be taken as class 1 minus class 2 and class 4
        // minus class 3.
        if (conto.baseClass == 2 || conto.baseClass == 4 || conto.baseClass == 6) {
            for (int ncd : invertite)
                riga->CampoDatiSet(
                    ncd, CStringNumero::ImportoInvertiSegno(riga->CampoDatiGetString(ncd)));
        }
        // The class is used as an index into the ten totals. An account outside 0 to 9 stays in
        // the list but adds to no total.
        if (conto.baseClass < 0 || conto.baseClass > 9)
            continue;
        for (int ncd : totalizzate)
            totaliClassi[conto.baseClass].CampoDatiSetNumber(
                ncd, riga->CampoDatiGetString(ncd), arrotonda, tipoScriviAggiungi);
    }
}

// For each column the balance sheet result must come before the income statement result, which is
// compared with the difference the first one stores.
void ReportBilancio::PreprocessRighe_CalcolaUtiliTutti()
{
    const bool conSerie = GetNcdPrimoCampo(serieCorrente) >= 0;
    const int saldo = ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_SALDO);
    const int movimento = ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_MOVIMENTO);
    if (conSerie) {
        PreprocessRighe_CalcolaUtileBilancio(saldo);
        PreprocessRighe_CalcolaUtileBilancio(movimento);
    }
    PreprocessRighe_CalcolaUtileBilancio(NCD_PRECEDENTE);
    if (conSerie) {
        PreprocessRighe_CalcolaUtileCE(saldo);
        PreprocessRighe_CalcolaUtileCE(movimento);
    }
    PreprocessRighe_CalcolaUtileCE(NCD_PRECEDENTE);
}

// Takes assets minus liabilities for one column and decides which side carries the result, so that
// both sides end with the same total. With assets 900 and liabilities 1000 the difference is -100:
// normally a loss of 100 goes under assets and the total is 1000. With perditaNeiPassivi, -100
// goes under liabilities and the total is 900.
void ReportBilancio::PreprocessRighe_CalcolaUtileBilancio(int ncd)
{
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const QString attivi = totaliClassi[1].CampoDatiGetString(ncd);
    const QString passivi = totaliClassi[2].CampoDatiGetString(ncd);
    const QString differenza
        = CStringNumero::ImportoSetNumber(attivi, passivi, arrotonda, tipoScriviSottrai);
    differenzaBilancio.CampoDatiSet(ncd, differenza);
    // There is one percentage field for all columns, so only the current balance column may fill
    // it.
    const bool colonnaSaldo = ncd == ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_SALDO);
    QString totale;
    if (CStringNumero::ImportoGetSign(differenza) < 0 && !opzioniBilancio->perditaNeiPassivi) {
        totale = passivi;
        const QString perdita = CStringNumero::ImportoSetSegnoPositivo(differenza);
        perditaBilancio.CampoDatiSet(ncd, perdita);
        if (colonnaSaldo)
            perditaBilancio.CampoDatiSet(NCD_PERCENTUALE, percentuale(perdita, totale));
    } else {
        totale = attivi;
        utileBilancio.CampoDatiSet(ncd, differenza);
        if (colonnaSaldo)
            utileBilancio.CampoDatiSet(NCD_PERCENTUALE, percentuale(differenza, totale));
    }
    totaleBilancio.CampoDatiSet(ncd, totale);
}

void ReportBilancio::PreprocessRighe_CalcolaUtileCE(int ncd)
{
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const QString ricavi = totaliClassi[4].CampoDatiGetString(ncd);
    const QString costi = totaliClassi[3].CampoDatiGetString(ncd);
    const QString utile
        = CStringNumero::ImportoSetNumber(ricavi, costi, arrotonda, tipoScriviSottrai);
    // Revenues 400 and expenses 320 give 80, and in the movement column a share of 20.0 % of
    // revenues.
    utileEconomico.CampoDatiSet(ncd, utile);
    if (ncd == ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_MOVIMENTO))
        utileEconomico.CampoDatiSet(NCD_PERCENTUALE, percentuale(utile, ricavi));
    // A comparison of texts works because both were produced by the same subtraction call with the
    // same rounding.
    if (utile == differenzaBilancio.CampoDatiGetString(ncd))
        return;
    // Only the balance column and the prior column can raise a message. A difference in the
    // movement column passes silently, and one in the prior column counts only when that column is
    // printed.
    if (GetNcdPrimoCampo(serieCorrente) >= 0
        && ncd == ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_SALDO))
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE, -1));
    else if (ncd == NCD_PRECEDENTE && opzioniBilancio->StampaColonnaPrecedente())
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEPREC, -1));
}

void ReportBilancio::PreprocessRighe_FaiConfrontiTotali()
{
    // The Totals row is compared only when no period was chosen.
    if (opzioniBilancio->periodo.periodoSpecificato)
        return;
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    QString totali;
    // If the table or the row is not found, the text stays empty and a result other than zero is
    // reported as a difference.
    int riga = -1;
    if (contBase->tabTotali
        && contBase->tabTotali->GetNrRiga(ncdGruppoTotali, QLatin1String(idUtileBilancio), riga))
        contBase->tabTotali->CampoDatiGet(riga, ncdSaldo, totali);
    // Both sides as texts of the document's rounding.
    totali = CStringNumero::ImportoSetNumber(QString(), totali, arrotonda, tipoScriviSostituisci);
    const QString bilancio = differenzaBilancio.CampoDatiGetString(
        ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_SALDO));
    if (bilancio != totali)
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILETOT, -1));
}

void ReportBilancio::PreprocessRighe_CalcolaPercentualiSulTotale()
{
    WaitToolAccess attesa(righeConti.count());
    for (auto& riga : righeConti.listaRighe) {
        attesa.Step();
        const BalanceSheetAccount conto = BalanceSheetAccount::fromRow(*riga);
        if (!conto.ordinary || conto.baseClass < 0 || conto.baseClass > 9)
            continue;
        const int ncd = ncdSerie(serieCorrente, GetNcdIncr(conto.baseClass));
        // Assets and liabilities are measured against the balance sheet total, which includes a
        // loss or profit carried on that side; the other classes against their own total. An asset
        // of 250 in a balance sheet total of 1000 gives 25.0.
        const QString base = conto.baseClass == 1 || conto.baseClass == 2
            ? totaleBilancio.CampoDatiGetString(ncd)
            : totaliClassi[conto.baseClass].CampoDatiGetString(ncd);
        riga->CampoDatiSet(NCD_PERCENTUALE, percentuale(riga->CampoDatiGetString(ncd), base));
    }
}

bool ReportBilancio::Errori() const
{
    JournalTransactions* journal = calcoloSerie.journal.data();
    if (conErrori || !journal)
        return true;
    const JTransactionsSingleYearInfo* corrente = journal->GetJournalList(QStringLiteral("C"));
    return corrente && corrente->undatedMovementAmounts;
}

std::list<TipoMessaggio> ReportBilancio::GetErrori() const
{
    // The warning is added to a copy, so repeated calls do not pile it up in the stored messages.
    std::list<TipoMessaggio> lista = messaggi;
    JournalTransactions* journal = calcoloSerie.journal.data();
    const JTransactionsSingleYearInfo* corrente
        = journal ? journal->GetJournalList(QStringLiteral("C")) : nullptr;
    if (corrente && corrente->undatedMovementAmounts)
        lista.push_back(
            TipoMessaggio(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1),
                QString(), contBase ? contBase->GetCartella() : nullptr, nullptr, -1, 0));
    return lista;
}
