// Budget lines of one file: the Budget table's rows filtered by variant and
// unfolded by their repeat codes, or, without Budget table, the yearly
// Budget of each account spread over the months.
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute_acccountqueryparam.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>
#include <QMap>

using JT = JournalTransactions;

namespace {

constexpr int ncdData = 1010;
constexpr int ncdDateEnd = 1060;
constexpr int ncdRepeat = 1061;
constexpr int ncdBudget = 1035;
constexpr int ncdBClass = 1013;
// Numbers from here up go to Budget columns whose own number another journal column already holds;
// BudgetAddColumns also uses it to tell these moves from the others.
constexpr int firstFreeNcd = 23000;
constexpr int categoriesTableId = 101;
// A repeat code with a far period end ("1D" over a century) must not fill
// the memory: a row stops repeating here, with a message.
constexpr int maxRepetitions = 100000;

// The balance-sheet classes of double entry (off balance sheet included):
// their yearly budget is no income or expense to spread over the months.
bool isBalanceSheetClass(int bClass)
{
    return bClass == 1 || bClass == 2 || bClass == 5 || bClass == 6;
}

// One part of the variant selection: the column it tests and the values that column may have.
struct VariantCondition
{
    int ncd = 0;
    JournalCompute_AcccountQueryParam values;
};

// Reads parts of the form "column=value|value": "X=A|B" gives one condition on column X with the
// values A and B. A part that is blank, has no "=" or names a column that `columns` lacks gives no
// condition and so drops no row. The Budget columns must therefore have joined `columns` before
// this runs.
QList<VariantCondition> parseVariantSelection(const QString& selection, const ColonnaList& columns)
{
    QList<VariantCondition> conditions;
    const QStringList parts = selection.split(QLatin1String(TipoContiBase::SEPARATOREQUERYCONTO));
    for (const QString& part : parts) {
        const int equal = part.indexOf(QLatin1Char('='));
        if (part.trimmed().isEmpty() || equal < 0)
            continue;
        VariantCondition condition;
        if (!columns.NomeCampoXMLGetNcd(part.left(equal).trimmed(), condition.ncd, true))
            continue;
        const QStringList values = part.mid(equal + 1).split(QLatin1Char('|'));
        for (const QString& value : values)
            condition.values.SetAccount(value, 0, true);
        conditions.append(condition);
    }
    return conditions;
}

} // namespace

// Columns are matched by XML name, not by number. One the journal already has takes the journal's
// number; another is appended, under its own number if that is free. The moves are only collected
// in the loop and applied to the rows afterwards, when every column has its final number.
void JTransactionsCreaSingleFile::BudgetAddColumns(RigaList& rows)
{
    if (!contBase || !contBase->tabBudget)
        return;
    // New field number -> the number the rows carry it under now.
    QMap<int, int> moves;
    int nextFree = firstFreeNcd;
    const ColonnaList& budgetColumns = contBase->tabBudget->GetVisteList().GetListaCampi();
    for (int i = 0; i < budgetColumns.length(); ++i) {
        TipoColonna column = budgetColumns.GetColonnaAtPosition(i);
        const int own = column.GetNrCampoDati();
        int journalNcd = 0;
        if (columns.NomeCampoXMLGetNcd(column.GetNomeCampoXML(), journalNcd, true)) {
            if (journalNcd != own)
                moves.insert(journalNcd, own);
            continue;
        }
        // No journal column has this name, yet its number is in use by another one. Appending the
        // renumbered column below makes its new number count as taken, so the next search goes
        // past it.
        if (columns.NcdExist(own)) {
            while (columns.NcdExist(nextFree))
                ++nextFree;
            column.SetNrCampoDati(nextFree);
            moves.insert(nextFree, own);
        }
        columns.append(column);
    }
    // The numbers from 23000 up first: they free the numbers that the
    // columns found in the journal take over.
    for (const bool high : { true, false }) {
        // Example: X leaves 1020 for 23000 and Y takes over 1020 from 1050. X's texts go to 23000
        // first; the other way round, Y's texts would land on 1020 while X's still lay there.
        for (auto m = moves.cbegin(); m != moves.cend(); ++m) {
            if ((m.key() >= firstFreeNcd) == high)
                rows.CampoDatiCambiaNcdTutti(m.value(), m.key());
        }
    }
}

// Keeps the rows that meet every condition, in their order; without conditions all stay. Each row
// is also stamped with its origin, which BudgetRepetition later uses for its message and for
// sorting.
void JTransactionsCreaSingleFile::BudgetFilterScenaries(
    int tableId, QString tableName, RigaList& rows)
{
    const QList<VariantCondition> conditions
        = parseVariantSelection(journal.param.budgetVariantSelection, columns);
    RigaList kept;
    for (int i = 0; i < rows.count(); ++i) {
        TipoRiga& row = *rows.listaRighe[size_t(i)];
        // The index is taken before rows are dropped, so a kept row still names its position in
        // the list as given, not its position among the kept ones.
        row.CampoDatiSet(JT::JRowOrigin, QString::number(i));
        row.CampoDatiSet(JT::JTableOrigin, tableName);
        row.SetRigaOrigine(
            TabDatiPosition(tableId, KDTabDati::ListaBase, i, 0, TabDatiPosition::SourceNone));
        bool match = true;
        for (const VariantCondition& condition : conditions)
            match = condition.values.MatchValore(row.CampoDatiGetString(condition.ncd), 0, true)
                && match;
        if (match)
            kept.listaRighe.push_back(std::move(rows.listaRighe[size_t(i)]));
    }
    rows.listaRighe = std::move(kept.listaRighe);
}

// Puts each row into `budgetLines` once as repetition 0 and then once for each date its repeat
// code yields up to the limit. It works on a copy of the row, so `rows` stays as it was.
void JTransactionsCreaSingleFile::BudgetRepetition(RigaList& rows)
{
    if (!contBase)
        return;
    QString limit = DatiSelezionaPeriodo::GetPeriodoConta(contBase, false).GetDataFine();
    // The budget period in the journal's parameters counts only for the journal's own file;
    // another file repeats no further than its own accounting period. The budget period can extend
    // the limit but not shorten it.
    if (contBase == journal.contBase) {
        const QString budgetEnd = journal.param.periodoBudget.GetDataFine();
        if (budgetEnd > limit)
            limit = budgetEnd;
    }
    WaitToolAccess attesa(rows.count());
    for (const auto& source : rows.listaRighe) {
        journalStep(attesa);
        TipoRiga row = *source;
        const QString repeat = row.CampoDatiGetString(ncdRepeat);
        const QString date = row.CampoDatiGetString(ncdData);
        const QString dateEnd = row.CampoDatiGetString(ncdDateEnd);
        // Cleared before the first copy is added, so no unfolded line carries the end date; the
        // value read above still bounds the repetitions.
        row.CampoDatiVuota(ncdDateEnd);
        row.CampoDatiSet(JT::JRepeatNumber, QStringLiteral("0"));
        // The earlier of the row's end date and the general limit; an empty end date leaves the
        // general limit.
        const QString rowLimit = !dateEnd.isEmpty() && dateEnd < limit ? dateEnd : limit;
        // Added without a look at the limit: a row dated after it still gives its one line, and
        // only the repetitions are bounded.
        budgetLines.AddRiga(row, true);
        if (repeat.isEmpty())
            continue;
        QString next = CDate::AggiungiRipetizione(date, repeat, date);
        for (int n = 1; !next.isEmpty() && next <= rowLimit; ++n) {
            // Repetition 100000 is still added and the loop stops at 100001, so one row gives at
            // most 100001 lines, its repetition 0 included.
            if (n > maxRepetitions) {
                if (ToolMgr::msgMgr)
                    ToolMgr::msgMgr->Aggiungi(
                        QCoreApplication::translate("JTransactionsCreaSingleFile",
                            "The row repeats more than %1 times: the later repetitions are left "
                            "out")
                            .arg(maxRepetitions),
                        contBase->tabBudget, row.CampoDatiGetInt(JT::JRowOrigin), ncdRepeat);
                break;
            }
            row.CampoDatiSet(ncdData, next);
            row.CampoDatiSet(JT::JRepeatNumber, QString::number(n));
            budgetLines.AddRiga(row, true);
            next = CDate::AggiungiRipetizione(next, repeat, date);
        }
    }
    // The lines were added row by row; sorting puts the repetitions of different rows together by
    // date, and by row of origin within a date.
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = ncdData;
    criterio.nrCampo[1] = JT::JRowOrigin;
    budgetLines.RigheSort(criterio);
}

// Double entry has its budget in the accounts table alone; the cash and simple types have it in
// the accounts and the categories, so both are read. Other types get no lines.
void JTransactionsCreaSingleFile::FromBudgetAmountsTabAccounts()
{
    if (!contBase)
        return;
    if (contBase->IsDoppia()) {
        FromBudgetAmountsTabAccounts(contBase->tabConti);
    } else if (contBase->IsCassaOSemplice()) {
        FromBudgetAmountsTabAccounts(contBase->tabConti);
        FromBudgetAmountsTabAccounts(contBase->tabCategorie);
    }
}

// Posts the Budget of each row that has an id and a valid amount, as one line a month or as a
// single line where the period counts no months.
void JTransactionsCreaSingleFile::FromBudgetAmountsTabAccounts(KDTabDati* table)
{
    if (!table || !contBase || !(contBase->IsDoppia() || contBase->IsCassaOSemplice()))
        return;
    const bool categories = table->GetId() == categoriesTableId;
    const bool withClass = table->GetVisteList().ColonnaExist(ncdBClass);
    const bool separateCostCentres = journal.param.addSeparateLineForCostCenters;
    const QString start = contBase->datiBaseConta.DataInizio;
    const QString end = contBase->datiBaseConta.DataFine;
    const int months = CDate::ContaMesi(start, end);
    const CArrotonda rounding = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();

    RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(rows->count());
    TipoRiga row;
    for (int i = 0; i < rows->count(); ++i) {
        journalStep(attesa);
        rows->RigaGet(i, row);
        const QString budget = row.CampoDatiGetString(ncdBudget);
        const QString id = row.CampoDatiGetString(1011);
        if (budget.isEmpty() || id.isEmpty() || !CDecimal::IsStringNumberValid(budget))
            continue;
        int accountType = 0;
        switch (TipoContiBase::GetTipoConto(id)) {
        case TipoContiBase::CONTO_NORMALE:
            // Categories post whatever their class. In the accounts table a normal account needs a
            // class column and a class outside the balance sheet; without that column none of them
            // posts.
            if (categories || (withClass && !isBalanceSheetClass(row.CampoDatiGetInt(ncdBClass))))
                accountType = JT::ACCOUNTTYPE_NORMAL;
            break;
        case TipoContiBase::CENTRO_COSTO1:
            accountType = separateCostCentres ? JT::ACCOUNTTYPE_CC1 : 0;
            break;
        case TipoContiBase::CENTRO_COSTO2:
            accountType = separateCostCentres ? JT::ACCOUNTTYPE_CC2 : 0;
            break;
        case TipoContiBase::CENTRO_COSTO3:
            accountType = separateCostCentres ? JT::ACCOUNTTYPE_CC3 : 0;
            break;
        default:
            break;
        }
        // Zero stands for "not posted": balance-sheet accounts, cost centres when no separate
        // lines are asked for, and any other kind of id.
        if (accountType == 0)
            continue;

        TipoRiga line;
        line.CampoDatiSetInt(JT::JOriginType, JT::ORIGINTYPE_BUDGET);
        line.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_TRANSACTION);
        line.CampoDatiSet(JT::JDescription, QStringLiteral("Budget amount"));
        line.CampoDatiSetInt(JT::JAccountType, accountType);
        // With no months to divide by, the whole budget goes on one line, dated at the start of
        // the period or, if that is empty, at its end.
        if (months <= 0) {
            line.CampoDatiSet(ncdData, !start.isEmpty() ? start : end);
            AddJournalLine(line, id, QString(), budget, QString(), QString());
            continue;
        }
        const CDecimal total(budget);
        CDecimal monthly = total;
        monthly /= CDecimal(QString::number(months));
        const QString monthlyText = monthly.GetAsQString(rounding, false);
        CDecimal spread(monthlyText);
        spread *= CDecimal(QString::number(months));
        // What rounding the monthly amount loses or gains goes into the first month. For 1000 over
        // 12 months, rounded to 0.01: 83.33 a month makes 999.96, the difference is 0.04, and the
        // first month gets 83.37, so the twelve lines add up to 1000 again.
        CDecimal difference = total;
        difference -= CDecimal(spread.GetAsQString(rounding, false));
        const QString first = CStringNumero::ImportoAddiziona(
            monthlyText, difference.GetAsQString(rounding, false), rounding);
        QString date = start;
        // The total holds only if this loop makes as many lines as `months` counted, so the step
        // and the count must stay in agreement. An empty date from the step also ends it.
        for (bool isFirst = true; !date.isEmpty() && date >= start && date <= end;
             isFirst = false) {
            line.CampoDatiSet(ncdData, date);
            AddJournalLine(
                line, id, QString(), isFirst ? first : monthlyText, QString(), QString());
            date = CDate::AggiungiRipetizione(date, QStringLiteral("M"), start);
        }
    }
}
