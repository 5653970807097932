// The data of the income-and-expense report: one list of report rows with
// headers, accounts, categories, totals, results and the difference.
#include "kivapp/contbase/statements/reportsemplice.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

using RO = ReportSempliceOpzioni;

// Field numbers in the source tables of accounts, categories and movements. The NCD_ constants
// belong to the report's own rows, so the two sets must not be mixed.
constexpr int ncdDescrizione = 1012;
constexpr int ncdId = 1011;
constexpr int ncdBudget = 1035;
constexpr int ncdPrecedente = 1037;
constexpr int ncdCategoriaMov = 1350;

// Keys that identify the fixed rows in NCD_CHIAVE. The two total keys also stand in NCD_TOTALE of
// the detail rows, which is how a row finds the total it adds to.
const QString chiaveTotConti = QStringLiteral("TOT_CONTI");
const QString chiaveUtileConti = QStringLiteral("UTILE_CONTI");
const QString chiaveTotCat = QStringLiteral("TOT_CAT");
const QString chiaveUtileCat = QStringLiteral("UTILE_CAT");
const QString chiaveDifferenza = QStringLiteral("DIFFERENZA");
const QString cento = QStringLiteral("100.0");

bool zero(const QString& importo)
{
    return CStringNumero::ImportoGetSign(importo) == 0;
}

// Section and type are set on each report row, because Preprocess_CalcolaPercentuali later relies
// on both to choose rows and bases.
TipoRiga rigaReport(int tabella, int tipo)
{
    TipoRiga riga;
    riga.CampoDatiSetInt(ReportSemplice::NCD_TABELLA, tabella);
    riga.CampoDatiSetInt(ReportSemplice::NCD_TIPO, tipo);
    return riga;
}

// For rows that are looked up again by key after the totals are computed; detail and heading rows
// have no key.
TipoRiga rigaChiave(int tabella, int tipo, const QString& chiave, const QString& descrizione)
{
    TipoRiga riga = rigaReport(tabella, tipo);
    riga.CampoDatiSet(ReportSemplice::NCD_CHIAVE, chiave);
    riga.CampoDatiSet(ReportSemplice::NCD_DESCRIZIONE, descrizione);
    return riga;
}

// One decimal, "****" from 1000 % on, empty for a zero percentage.
QString percentuale(const QString& valore, const QString& base)
{
    // For example 250 of 1000 gives 25.0. The asterisks are tested before zero() because they are
    // not a number and must be kept.
    const QString p = AppExtention::CalcolaPercentuale(valore, base, 1, 1000);
    if (p != QLatin1String("****") && zero(p))
        return QString();
    return p;
}

} // namespace

ReportSemplice::ReportSemplice(ContBase* contCassa, ReportSempliceOpzioni& opzioni)
    : contCassa(contCassa)
    , opzioni(opzioni)
    , calcolaSerie(contCassa)
{
}

// The order is fixed: the rows need the calculated series, the totals need the rows, and the
// percentages need the totals. On false the rows already built stay in righe without percentages,
// so the list is then incomplete.
bool ReportSemplice::Calcola()
{
    RiprendiDati();
    AvvisaRegistrazioniSenzaData();
    Preprocess_Riprendi_Conti();
    Preprocess_Riprendi_Categorie();
    if (!Preprocess_FaiTotali())
        return false;
    Preprocess_CalcolaPercentuali();
    return true;
}

// Clears the totals, rows and series of an earlier run first, so Calcola can be repeated with
// other options. Without an engine it stops there and numeroSerie stays at -1.
void ReportSemplice::RiprendiDati()
{
    for (QString* testo : { &differenza, &totaleInizio, &totaleFine, &totaleEntrate, &totaleUscite,
             &variazioneConti, &risultatoCategorie, &totalePrecedente, &totaleBudget })
        testo->clear();
    righe.clear();
    numeroSerie = -1;
    calcolaSerie.Clear();
    if (!contCassa)
        return;
    JournalTransactionsParam param;
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    param.addAccountInfo = true;
    param.addSegmenti = false;
    param.addSeparateLineForCostCenters = false;
    param.addBudget = false;
    param.includiAnnoPrecedente = false;
    // The journal has to exist before the series is added, since RiprendiDati_CreaParametri reads
    // it, and the series has to be added before Esegui runs the calculation.
    calcolaSerie.CreaJournalCalc(param);
    RiprendiDati_CreaParametri();
    calcolaSerie.Esegui();
}

// Each early return leaves numeroSerie at -1. The report is then still built, with its headings
// and total rows, but no amounts are read from the tables.
void ReportSemplice::RiprendiDati_CreaParametri()
{
    const auto& journal = calcolaSerie.journal;
    if (!journal || !journal->GetJournalList(QStringLiteral("C")))
        return;
    DatiSelezionaPeriodo periodo;
    // Uses the period of the options when one is to be printed, otherwise the overall period of
    // the accounting. If that cannot be determined, no series is added.
    if (opzioni.StampaDatiPeriodo()) {
        periodo = opzioni.periodo;
    } else {
        const DatiSelezionaPeriodo conta = DatiSelezionaPeriodo::GetPeriodoConta(contCassa, false);
        if (!periodo.SetPeriodoComplessivo(conta, true))
            return;
    }
    ParametriCalcoloSerie serie;
    serie.origin = JournalTransactions::ORIGINTYPE_CURRENT;
    serie.tipo = 0;
    serie.tipoImporto = 0;
    serie.siglaFile = QStringLiteral("C");
    serie.periodo = periodo;
    serie.abbrevPeriodo = opzioni.periodo.AbbrevPeriodo_Get();
    // The returned number is what GetNcdPrimoCampo later turns into a field number.
    numeroSerie = calcolaSerie.AggiungiSerie(serie);
}

// Must run after RiprendiDati, whose journal holds the information per year.
void ReportSemplice::AvvisaRegistrazioniSenzaData()
{
    const auto& journal = calcolaSerie.journal;
    if (!contCassa || !contCassa->GetCartella() || !journal)
        return;
    // Returns after the first year of file "C" with undated amounts, so at most one warning is
    // added however many years are affected.
    for (auto it = journal->yearInfo.cbegin(); it != journal->yearInfo.cend(); ++it) {
        if (it.value().fileCode != QLatin1String("C") || !it.value().undatedMovementAmounts)
            continue;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1),
                contCassa->GetCartella());
        return;
    }
}

// Folds "no series" and "series without a valid field" into -1, so callers only need to test for a
// positive number.
int ReportSemplice::GetNcdPrimoCampo(int numero) const
{
    if (numero < 0)
        return -1;
    const int ncd = calcolaSerie.GetNcdInizioSerie(numero, 0);
    return ncd > 0 ? ncd : -1;
}

// Writes the accounts section in print order: heading, accounts that pass the filter, total,
// result. The amounts of the last two are filled in by Preprocess_FaiTotali.
void ReportSemplice::Preprocess_Riprendi_Conti()
{
    const bool conPeriodo = opzioni.StampaDatiPeriodo();
    // Without a series no column holds amounts of the report.
    const bool conSerie = GetNcdPrimoCampo(numeroSerie) > 0;
    TipoRiga intestazione = rigaReport(TABELLA_CONTI, TIPO_INTESTAZIONE);
    intestazione.CampoDatiSet(NCD_DESCRIZIONE, opzioni.Testo(RO::TESTO_CONTI_TITOLO));
    // The two amount columns hold the opening and closing balance, and their headings differ when
    // the report covers a chosen period.
    intestazione.CampoDatiSet(NCD_IMPORTO1,
        conPeriodo ? opzioni.csInt_Conti_Importo1Periodo : opzioni.csInt_Conti_Importo1);
    intestazione.CampoDatiSet(NCD_IMPORTO2,
        conPeriodo ? opzioni.csInt_Conti_Importo2Periodo : opzioni.csInt_Conti_Importo2);
    intestazione.CampoDatiSet(NCD_PERC1, opzioni.Testo(RO::TESTO_PERCENTUALE));
    intestazione.CampoDatiSet(NCD_PERC2, opzioni.Testo(RO::TESTO_PERCENTUALE));
    righe.AddRiga(intestazione, true);

    if (KDTabDati* tabella = calcolaSerie.GetTabConti()) {
        const RigaList* sorgente = tabella->GetRigheMap(KDTabDati::ListaBase);
        const int n = sorgente ? sorgente->count() : 0;
        WaitToolAccess attesa(n);
        for (int i = 0; i < n; ++i) {
            attesa.Step();
            const TipoRiga& conto = *sorgente->at(i);
            const QString id = conto.CampoDatiGetString(ncdId);
            // Only normal accounts are taken over; the total row is computed from the report's own
            // rows, not from the source table.
            if (TipoContiBase::GetTipoConto(id) != TipoContiBase::CONTO_NORMALE)
                continue;
            const QString importo1
                = conSerie ? conto.CampoDatiGetString(GetNcdColonnaInizio()) : QString();
            const QString importo2
                = conSerie ? conto.CampoDatiGetString(GetNcdColonnaCurrentBil()) : QString();
            // One reason is enough to keep an account. An account with 0 at the start and 0 at the
            // end is dropped, unless zero balances are wanted, it had a previous balance and no
            // period is chosen, or it had movements and that option is on.
            const bool resta = !zero(importo1) || !zero(importo2) || opzioni.conSaldiAZero
                || (opzioni.conSaldoPrecedente && !conPeriodo
                    && !zero(conto.CampoDatiGetString(ncdPrecedente)))
                || (opzioni.conMovimentoConto && conSerie
                    && conto.IsCampoDatiUsed(
                        GetNcdColonnaMovPositivo(), GetNcdColonnaMovNegativo()));
            if (!resta)
                continue;
            TipoRiga riga = rigaReport(TABELLA_CONTI, TIPO_CONTO);
            // Ties the row to the total below; without this key its amounts would be missing from
            // the sum.
            riga.CampoDatiSet(NCD_TOTALE, chiaveTotConti);
            riga.CampoDatiSet(NCD_ID, id);
            riga.CampoDatiSet(NCD_DESCRIZIONE, conto.CampoDatiGetString(ncdDescrizione));
            riga.CampoDatiSet(NCD_IMPORTO1, importo1);
            riga.CampoDatiSet(NCD_IMPORTO2, importo2);
            // Style and mark id are not data fields and have to be carried over separately.
            riga.stileNr = conto.stileNr;
            riga.SetMarkID(conto.GetMarkID());
            righe.AddRiga(riga, true);
        }
    }
    // Added even when no account was kept, because Preprocess_FaiTotali gives up if this row is
    // missing.
    righe.AddRiga(rigaChiave(TABELLA_CONTI, TIPO_TOTALE, chiaveTotConti,
                      opzioni.Testo(RO::TESTO_CONTI_TOTALE)),
        true);
    // The description stays blank for now: whether it reads increase or decrease depends on a sign
    // known only after the totals.
    righe.AddRiga(rigaChiave(TABELLA_CONTI, TIPO_RISULTATO, chiaveUtileConti, QString()), true);
}

// Same layout as the accounts section, with one signed amount per category split over the income
// and expense columns, and a closing difference row.
void ReportSemplice::Preprocess_Riprendi_Categorie()
{
    const bool conPeriodo = opzioni.StampaDatiPeriodo();
    const bool conSerie = GetNcdPrimoCampo(numeroSerie) > 0;
    TipoRiga intestazione = rigaReport(TABELLA_CATEGORIE, TIPO_INTESTAZIONE);
    intestazione.CampoDatiSet(NCD_DESCRIZIONE, opzioni.Testo(RO::TESTO_CAT_TITOLO));
    intestazione.CampoDatiSet(NCD_IMPORTO1, opzioni.Testo(RO::TESTO_CAT_ENTRATE));
    intestazione.CampoDatiSet(NCD_PERC1, opzioni.Testo(RO::TESTO_PERCENTUALE));
    intestazione.CampoDatiSet(NCD_IMPORTO2, opzioni.Testo(RO::TESTO_CAT_USCITE));
    intestazione.CampoDatiSet(NCD_PERC2, opzioni.Testo(RO::TESTO_PERCENTUALE));
    intestazione.CampoDatiSet(NCD_BUDGET, opzioni.Testo(RO::TESTO_BUDGET));
    intestazione.CampoDatiSet(NCD_PRECEDENTE, opzioni.csInt_Cat_Prec);
    righe.AddRiga(intestazione, true);

    if (KDTabDati* tabella = calcolaSerie.GetTabCategorie()) {
        const RigaList* sorgente = tabella->GetRigheMap(KDTabDati::ListaBase);
        const int n = sorgente ? sorgente->count() : 0;
        WaitToolAccess attesa(n);
        for (int i = 0; i < n; ++i) {
            attesa.Step();
            const TipoRiga& categoria = *sorgente->at(i);
            const QString id = categoria.CampoDatiGetString(ncdId);
            if (TipoContiBase::GetTipoConto(id) != TipoContiBase::CONTO_NORMALE)
                continue;
            const QString budget = categoria.CampoDatiGetString(ncdBudget);
            const QString precedente = categoria.CampoDatiGetString(ncdPrecedente);
            const QString importo = conSerie
                ? categoria.CampoDatiGetString(GetNcdColonnaCurrentCE())
                : QString();
            // The same filter as for accounts, but with the single amount of the category instead
            // of an opening and a closing balance.
            const bool resta = !zero(importo) || opzioni.conSaldiAZero
                || (opzioni.conSaldoPrecedente && !conPeriodo && !zero(precedente))
                || (opzioni.conMovimentoConto && conSerie
                    && categoria.IsCampoDatiUsed(
                        GetNcdColonnaMovPositivo(), GetNcdColonnaMovNegativo()));
            if (!resta)
                continue;
            TipoRiga riga = rigaReport(TABELLA_CATEGORIE, TIPO_CONTO);
            riga.CampoDatiSet(NCD_TOTALE, chiaveTotCat);
            riga.CampoDatiSet(NCD_ID, id);
            riga.CampoDatiSet(NCD_DESCRIZIONE, categoria.CampoDatiGetString(ncdDescrizione));
            // A category with 300.00 goes to income; one with -80.00 goes to expenses as 80.00.
            // Zero counts as income. The expense total is therefore positive and is subtracted
            // later.
            if (CStringNumero::ImportoGetSign(importo) >= 0)
                riga.CampoDatiSet(NCD_IMPORTO1, importo);
            else
                riga.CampoDatiSet(NCD_IMPORTO2, CStringNumero::ImportoSetSegnoPositivo(importo));
            riga.CampoDatiSet(NCD_BUDGET, budget);
            riga.CampoDatiSet(NCD_PRECEDENTE, precedente);
            riga.stileNr = categoria.stileNr;
            riga.SetMarkID(categoria.GetMarkID());
            righe.AddRiga(riga, true);
        }
    }
    righe.AddRiga(rigaChiave(TABELLA_CATEGORIE, TIPO_TOTALE, chiaveTotCat,
                      opzioni.Testo(RO::TESTO_CAT_TOTALE)),
        true);
    righe.AddRiga(rigaChiave(TABELLA_CATEGORIE, TIPO_RISULTATO, chiaveUtileCat, QString()), true);
    // The row is always present; its amount stays empty when accounts and categories agree.
    righe.AddRiga(rigaChiave(TABELLA_CATEGORIE, TIPO_DIFFERENZA, chiaveDifferenza,
                      opzioni.Testo(RO::TESTO_DIFFERENZA)),
        true);
}

// Callers treat a negative index as a missing row and abandon the calculation.
int ReportSemplice::trovaChiave(const QString& chiave) const
{
    int indice = -1;
    righe.GetNrRiga(NCD_CHIAVE, chiave, indice);
    return indice;
}

// Subtracts b from a and rounds the result to the engine's rule: 1200.00 and 1000.00 give 200.00.
// Without an engine the plain difference is returned.
QString ReportSemplice::arrotonda(const QString& a, const QString& b) const
{
    CDecimal valore(a);
    valore -= CDecimal(b);
    return contCassa ? contCassa->ArrotondaImporto(valore) : valore.GetAsQString(false);
}

// Sums the detail rows, keeps the totals in members for the percentages, then fills the result and
// difference rows. It returns false when a keyed row is missing or the user declines to continue.
bool ReportSemplice::Preprocess_FaiTotali()
{
    const CArrotonda regola = contCassa && contCassa->GetCartella()
        ? contCassa->GetCartella()->GetDatiBase().GetArrotondaImporto()
        : CArrotonda();
    StruCalcolaLivelli livelli(regola);
    // A row's NCD_TOTALE names the NCD_CHIAVE of the row it adds to: two accounts of 100.00 and
    // 50.00 marked TOT_CONTI put 150.00 in the row with that key. Headings have no such link and
    // stay out of the sums.
    livelli.ncdGruppo = NCD_CHIAVE;
    livelli.ncdGr = NCD_TOTALE;
    for (const int ncd : { NCD_IMPORTO1, NCD_IMPORTO2, NCD_BUDGET, NCD_PRECEDENTE })
        livelli.AddCampoTotale(ncd);
    livelli.RicalcolaTotali(righe, nullptr);

    TipoRiga riga;
    int indice = trovaChiave(chiaveTotConti);
    if (indice < 0)
        return false;
    // riga is a working copy that is reused for each fixed row; changes reach the list only
    // through RigaSet.
    righe.RigaGet(indice, riga);
    totaleInizio = riga.CampoDatiGetString(NCD_IMPORTO1);
    totaleFine = riga.CampoDatiGetString(NCD_IMPORTO2);
    variazioneConti = arrotonda(totaleFine, totaleInizio);
    // Set here because the percentage step skips total rows. A zero total gets a blank instead of
    // 100.0.
    riga.CampoDatiSet(NCD_PERC1, zero(totaleInizio) ? QString() : cento);
    riga.CampoDatiSet(NCD_PERC2, zero(totaleFine) ? QString() : cento);
    righe.RigaSet(indice, riga);

    indice = trovaChiave(chiaveTotCat);
    if (indice < 0)
        return false;
    righe.RigaGet(indice, riga);
    totaleEntrate = riga.CampoDatiGetString(NCD_IMPORTO1);
    totaleUscite = riga.CampoDatiGetString(NCD_IMPORTO2);
    totalePrecedente = riga.CampoDatiGetString(NCD_PRECEDENTE);
    totaleBudget = riga.CampoDatiGetString(NCD_BUDGET);
    // Budget and previous year have one column for income and expenses together, so their sum is a
    // result. It is kept in the members, removed from the total row and written to the result row
    // further down.
    riga.CampoDatiSet(NCD_PRECEDENTE, QString());
    riga.CampoDatiSet(NCD_BUDGET, QString());
    risultatoCategorie = arrotonda(totaleEntrate, totaleUscite);
    riga.CampoDatiSet(NCD_PERC1, zero(totaleEntrate) ? QString() : cento);
    riga.CampoDatiSet(NCD_PERC2, zero(totaleUscite) ? QString() : cento);
    righe.RigaSet(indice, riga);

    // The comparison with the categories is made only if at least one movement uses the category
    // field; a cash book without categories would otherwise always report a difference.
    KDTabDati* movimenti = contCassa ? contCassa->tabMov : nullptr;
    const bool conCategorie = movimenti && movimenti->GetRigheMap(KDTabDati::ListaBase)
        && movimenti->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(ncdCategoriaMov);
    // Both values come from arrotonda and so share one format, which lets them be compared as
    // text. Accounts up by 200.00 against a category result of 180.00 leave a difference of 20.00.
    if (variazioneConti != risultatoCategorie && conCategorie) {
        const CassaMsg domanda(CassaMsg::REP_MESS_ERR_DIFFUTILE, -1);
        // With a user present the report stops here if the question is declined, before the result
        // rows are filled. Without one it goes on and leaves a message instead.
        if (!senzaUtente && !IUserPrompt::Get()->Continue(domanda, true))
            return false;
        differenza = CStringNumero::ImportoSetNumber(
            variazioneConti, risultatoCategorie, regola, tipoScriviSottrai);
        // conCategorie can only be true with an engine, so contCassa is not null here.
        if (senzaUtente && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                CassaMsg(CassaMsg::DIFFREGISTRSUCONTO, -1), differenza, contCassa->GetCartella());
    }

    indice = trovaChiave(chiaveUtileConti);
    if (indice < 0)
        return false;
    righe.RigaGet(indice, riga);
    riga.CampoDatiSet(NCD_IMPORTO2, variazioneConti);
    // A change of exactly zero takes the text for an increase, as only a negative sign selects the
    // other one.
    riga.CampoDatiSet(NCD_DESCRIZIONE,
        opzioni.Testo(CStringNumero::ImportoGetSign(variazioneConti) < 0
                ? RO::TESTO_CONTI_DIMINUZIONE
                : RO::TESTO_CONTI_AUMENTO));
    righe.RigaSet(indice, riga);

    indice = trovaChiave(chiaveUtileCat);
    if (indice < 0)
        return false;
    righe.RigaGet(indice, riga);
    riga.CampoDatiSet(NCD_IMPORTO2, risultatoCategorie);
    // Chosen like the accounts text: zero counts as a profit.
    riga.CampoDatiSet(NCD_DESCRIZIONE,
        opzioni.Testo(CStringNumero::ImportoGetSign(risultatoCategorie) < 0 ? RO::TESTO_CAT_PERDITA
                                                                            : RO::TESTO_CAT_UTILE));
    // Puts back the two sums taken from the total row above.
    riga.CampoDatiSet(NCD_PRECEDENTE, totalePrecedente);
    riga.CampoDatiSet(NCD_BUDGET, totaleBudget);
    righe.RigaSet(indice, riga);

    indice = trovaChiave(chiaveDifferenza);
    if (indice < 0)
        return false;
    // RiprendiDati has emptied differenza, so without a mismatch this writes an empty amount
    // rather than a figure from an earlier run.
    righe.CampoDatiSet(indice, NCD_IMPORTO2, differenza);
    return true;
}

// Needs the four totals stored by Preprocess_FaiTotali, so it has to run last.
void ReportSemplice::Preprocess_CalcolaPercentuali()
{
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        TipoRiga riga;
        righe.RigaGet(i, riga);
        const int tipo = riga.CampoDatiGetInt(NCD_TIPO);
        // Headings must be skipped because their percentage fields hold column titles, and totals
        // because they already have their 100.0. The difference row gets no percentage.
        if (tipo != TIPO_CONTO && tipo != TIPO_RISULTATO)
            continue;
        const bool conti = riga.CampoDatiGetInt(NCD_TABELLA) == TABELLA_CONTI;
        // The base is made positive so that a percentage keeps the sign of its amount: -50 in a
        // total of -200 gives -25.0, not 25.0. Accounts are measured against the opening and
        // closing totals, categories against income and expenses.
        const QString base1
            = CStringNumero::ImportoSetSegnoPositivo(conti ? totaleInizio : totaleEntrate);
        const QString base2
            = CStringNumero::ImportoSetSegnoPositivo(conti ? totaleFine : totaleUscite);
        riga.CampoDatiSet(NCD_PERC1, percentuale(riga.CampoDatiGetString(NCD_IMPORTO1), base1));
        riga.CampoDatiSet(NCD_PERC2, percentuale(riga.CampoDatiGetString(NCD_IMPORTO2), base2));
        righe.RigaSet(i, riga);
    }
}
