// The figures the Budget table gives the other tables: each account's
// budget for the accounting period, and each Budget row's resolved amount
// and the total of its repetitions within the period.
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/jtransactionscrea.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/periodseries/parametricalcoloserie.h"
#include "system/cstringnumero.h"

#include <QMap>

using JT = JournalTransactions;

namespace {

// 1035 is written in the accounts and categories tables. The numbers below it are used in the
// journal's budget lines and in the Budget rows, which share them.
constexpr int ncdBudget = 1035;
constexpr int ncdIncome = 1351;
constexpr int ncdExpenses = 1352;
// Same number as the expenses field: the cassa branch treats 1352 as expenses, the other branch as
// the plain amount, and one run takes only one of the two.
constexpr int ncdAmount = 1352;
constexpr int ncdAmountCurrency = 1371;
constexpr int ncdAmountTotal = 1064;
constexpr int ncdAmountTotalCurrency = 1065;

// Collected per Budget row before anything is written back to the table. The amount keeps the
// figure of the row's first line; the totals sum the lines inside the period and stay empty when
// none falls there.
struct RowFigures
{
    QString amount;
    QString currency;
    QString total;
    QString totalCurrency;
};

} // namespace

// Makes two passes over one journal: the series totals go to accounts and categories, then the
// budget lines are gathered by origin row and written to the Budget table. Both early returns come
// before the first field is set here.
void ContBase::RicalcolaBudget()
{
    if (!datiBaseConta.ConTabBudget || !tabBudget || !GetCartella())
        return;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearListDebugMsg(GetCartella(), tabBudget);
    const DatiSelezionaPeriodo period = DatiSelezionaPeriodo::GetPeriodoConta(this, false);

    // A journal of its own: the cached one may lack the budget.
    auto journal = QSharedPointer<JournalTransactions>::create(this);
    JournalTransactionsParam& param = journal->param;
    // Opening amounts, transactions and the previous year are switched off, which leaves the
    // budget as the requested source of lines.
    param.addOpeningAmounts = false;
    param.addTransactions = false;
    param.addVatInfo = false;
    param.addAccountInfo = false;
    param.checkBalances = false;
    param.addTransactionCurrency = false;
    param.includiAnnoPrecedente = false;
    param.addBudget = true;
    param.addSegmenti = true;
    param.addSeparateLineForCostCenters = true;
    JTransactionsCrea(*journal).Start();
    // An interrupted journal may be incomplete, so no figure is taken from it.
    if (journal->IsInterrupted())
        return;

    // The period's budget series, so that group rows get their members'
    // totals along with the accounts.
    CalcolaSeriePeriodi series(this);
    // The series reads the same journal as the row figures further down, so both passes rest on
    // one set of lines.
    series.journal = journal;
    ParametriCalcoloSerie budgetSeries;
    budgetSeries.origin = JournalTransactions::ORIGINTYPE_BUDGET;
    budgetSeries.periodo = period;
    budgetSeries.siglaFile = QStringLiteral("C");
    const int numero = series.AggiungiSerie(budgetSeries);
    series.Esegui();
    const int ncdSaldo = series.GetNcdInizioSerie(numero, CalcolaSeriePeriodi::OFF_SALDO);
    for (const auto& [table, result] : { std::make_pair(tabConti, series.GetTabConti()),
             std::make_pair(tabCategorie, series.GetTabCategorie()) }) {
        if (!table || !result || ncdSaldo <= 0)
            continue;
        RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        const RigaList* resultRows = result->GetRigheMap(KDTabDati::ListaBase);
        // Rows are matched by position, not by account, so the result table must keep the row
        // order of the source. The shorter list ends the loop.
        for (int i = 0; i < rows->count() && i < resultRows->count(); ++i)
            rows->CampoDatiSet(i, ncdBudget, resultRows->at(i)->CampoDatiGetString(ncdSaldo));
        table->NotifyViewColumnDataChanged(ncdBudget);
    }

    const bool cassa = IsCassaOSemplice();
    const bool currency = currencyFlag();
    const CArrotonda rounding = GetCartella()->GetDatiBase().GetArrotondaImporto();
    QMap<int, RowFigures> figures;
    for (const auto& line : journal->budgetLines.listaRighe) {
        bool ok = false;
        // Several lines can name the same origin row. A line whose origin is not a number, or is
        // negative, has no Budget row to go to.
        const int k = line->CampoDatiGetString(JT::JRowOrigin).toInt(&ok);
        if (!ok || k < 0)
            continue;
        // With cassa the figure is signed: income 100 and expenses 30 give 70, expenses 30 alone
        // give -30. Otherwise adding an empty string only passes the amount through the same
        // rounding.
        const QString amount = cassa
            ? CStringNumero::ImportoSottrae(line->CampoDatiGetString(ncdIncome),
                line->CampoDatiGetString(ncdExpenses), rounding)
            : CStringNumero::ImportoAddiziona(
                line->CampoDatiGetString(ncdAmount), QString(), rounding);
        const QString amountCurrency = line->CampoDatiGetString(ncdAmountCurrency);
        // Done before the period test, so a row whose lines all fall outside the period still gets
        // its amount. Three lines of 50 with two dates inside the period end as amount 50 and
        // total 100.
        if (!figures.contains(k)) {
            RowFigures& f = figures[k];
            f.amount = amount;
            if (currency)
                f.currency = amountCurrency;
        }
        if (!period.DataEntro_Periodo(line->CampoDatiGetString(1010)))
            continue;
        RowFigures& f = figures[k];
        f.total = CStringNumero::ImportoAddiziona(f.total, amount, rounding);
        if (currency)
            f.totalCurrency
                = ArrotondaImportoInDivisa(CDecimal(f.totalCurrency) + CDecimal(amountCurrency));
    }
    // Totals are emptied on all rows first, because a row without budget lines is not visited
    // below and would keep its former total.
    RigaList* budgetRows = tabBudget->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < budgetRows->count(); ++i) {
        budgetRows->CampoDatiSet(i, ncdAmountTotal, QString());
        budgetRows->CampoDatiSet(i, ncdAmountTotalCurrency, QString());
    }
    for (auto f = figures.cbegin(); f != figures.cend(); ++f) {
        const int k = f.key();
        // The origin row may lie past the end of the table; such figures are dropped.
        if (k >= budgetRows->count())
            continue;
        if (cassa) {
            // The sign picks the column and the other one is emptied: 70 becomes income 70, -30
            // becomes expenses 30. Zero falls on the expenses side.
            const bool expense = CStringNumero::ImportoGetSign(f->amount) <= 0;
            budgetRows->CampoDatiSet(k, ncdIncome, expense ? QString() : f->amount);
            budgetRows->CampoDatiSet(k, ncdExpenses,
                expense ? CStringNumero::ImportoSetSegnoPositivo(f->amount) : QString());
        } else {
            budgetRows->CampoDatiSet(k, ncdAmount, f->amount);
        }
        budgetRows->CampoDatiSet(k, ncdAmountTotal, f->total);
        if (currency) {
            budgetRows->CampoDatiSet(k, ncdAmountCurrency, f->currency);
            budgetRows->CampoDatiSet(k, ncdAmountTotalCurrency, f->totalCurrency);
        }
    }
    for (const int ncd : cassa ? QList<int> { ncdIncome, ncdExpenses }
                               : QList<int> { ncdAmount, ncdAmountCurrency, ncdAmountTotal })
        tabBudget->NotifyViewColumnDataChanged(ncd);
}
