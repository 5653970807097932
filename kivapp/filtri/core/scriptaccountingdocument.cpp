/*
 * Turns a script's question into a call on the journal queries and hands the answer back as a map,
 * a text or a named table. Balances, cards and interest share one path: journal() picks the
 * journal, paramOf makes the parameter record, and filterOf asks the callback for a row filter
 * over that same journal. Descriptions are looked up through the engine, and the customer,
 * supplier and invoice tables come from ScriptReportTables, so a handed-over journal does not
 * reach them.
 */
#include "kivapp/filtri/core/scriptaccountingdocument.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/core/scriptreporttables.h"

#include <memory>

namespace {

// The VAT flag is not part of the record, so callers pass it on separately. The projection start
// is always given; queryParam drops it for other origins.
Param_JournalCompute_Balance paramOf(const ScriptAccountingDocument::Query& query)
{
    return ScriptAccountingQueries::queryParam(
        query.origin, query.query, query.startDate, query.endDate, query.projectionStart);
}

// Without a callback the result is an empty filter, which selectRows takes as keeping all rows.
// Calling an empty std::function would throw, hence the test.
ScriptAccountingQueries::RowFilter filterOf(const ScriptAccountingDocument::FilterFor& filterFor,
    const QSharedPointer<JournalTransactions>& journal)
{
    return filterFor ? filterFor(journal) : ScriptAccountingQueries::RowFilter();
}

} // namespace

ScriptAccountingDocument::ScriptAccountingDocument(KivCartella* document)
    : m_document(document)
{
}

// The document is held by a QPointer that turns null when it is deleted, so it is tested on each
// call. A document whose action is no ContBase gives null as well.
ContBase* ScriptAccountingDocument::contBase() const
{
    return m_document ? qobject_cast<ContBase*>(m_document->GetKivAction()) : nullptr;
}

// A null pointer ends the handover, and later queries ask the engine again.
void ScriptAccountingDocument::setHandedOverJournal(QSharedPointer<JournalTransactions> journal)
{
    m_handedOver = std::move(journal);
}

QSharedPointer<JournalTransactions> ScriptAccountingDocument::journal() const
{
    // Tested even when a journal was handed over: without an accounting engine there is no journal
    // at all.
    ContBase* engine = contBase();
    if (!engine)
        return {};
    return ScriptAccountingQueries::journal(engine, m_handedOver);
}

QString ScriptAccountingDocument::filterTableName()
{
    return QStringLiteral("jornalcalc");
}

// Needs a journal that is not null. The refill test looks at the journal and not at the table, so
// one object serves one filter table.
void ScriptAccountingDocument::fillFilterTable(
    KDTabDati* table, const QSharedPointer<JournalTransactions>& journal)
{
    // Once the previous journal is gone the weak pointer yields null, so a new journal that
    // happens to get the same address is not mistaken for the old one.
    if (m_filterJournal.toStrongRef() == journal)
        return;
    table->GetVisteList().SetVista(journal->columns);
    RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
    righe->listaRighe.clear();
    righe->listaRighe.reserve(journal->lines.listaRighe.size());
    for (const auto& line : journal->lines.listaRighe)
        righe->listaRighe.push_back(std::make_unique<TipoRiga>(*line));
    // Held weakly, so that the filter table does not keep a replaced journal alive.
    m_filterJournal = journal;
}

QVariantMap ScriptAccountingDocument::balance(
    const Query& query, const FilterFor& filterFor, bool currencyKeysAlways) const
{
    const QSharedPointer<JournalTransactions> journal = this->journal();
    if (!journal)
        return {};
    Param_JournalCompute_Balance param = paramOf(query);
    const ScriptAccountingQueries::RowFilter filter = filterOf(filterFor, journal);
    // currencyKeysAlways matters only for account balances, as the VAT keys have no currency
    // amounts.
    return query.vat ? ScriptAccountingQueries::vatBalance(journal, param, filter)
                     : ScriptAccountingQueries::balance(journal, param, filter, currencyKeysAlways);
}

bool ScriptAccountingDocument::card(
    const Query& query, const FilterFor& filterFor, OwnTable& table) const
{
    const QSharedPointer<JournalTransactions> journal = this->journal();
    if (!journal)
        return false;
    // A local copy that is not const, because the queries write their own settings into it.
    Param_JournalCompute_Balance param = paramOf(query);
    table.rows
        = ScriptAccountingQueries::card(journal, param, query.vat, filterOf(filterFor, journal));
    static const char* const prefixes[] = { "CurrentCard_", "BudgetCard_", "ProjectionCard_" };
    // Origins 1 to 3 pick entries 0 to 2; the clamp keeps others inside the array, so 0 reads as 1
    // and 7 as 3. Only the name is clamped, the query keeps the origin as passed. Origin 2 with
    // VAT and query "v-81" gives "VatBudgetCard_v-81".
    table.name = QLatin1String(prefixes[qBound(1, query.origin, 3) - 1]);
    if (query.vat)
        table.name.prepend(QLatin1String("Vat"));
    table.name += query.query;
    table.columns = journal->columns;
    return true;
}

// The query's VAT flag is not looked at: interest is always worked out on account rows.
QString ScriptAccountingDocument::interest(
    const Query& query, const QString& rate, const FilterFor& filterFor) const
{
    const QSharedPointer<JournalTransactions> journal = this->journal();
    if (!journal)
        return QString();
    Param_JournalCompute_Balance param = paramOf(query);
    return ScriptAccountingQueries::interest(journal, param, rate, filterOf(filterFor, journal));
}

QString ScriptAccountingDocument::budgetExchangeDifference(
    const QString& account, const QString& date, const QString& exchangeRate) const
{
    const QSharedPointer<JournalTransactions> journal = this->journal();
    if (!journal)
        return QString();
    return JournalCompute(journal).Get_budgetExchangeDifference(account, date, exchangeRate);
}

QString ScriptAccountingDocument::accountDescription(
    const QString& account, const QString& column) const
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_AccountDescription(engine, account, column) : QString();
}

QString ScriptAccountingDocument::vatDescription(
    const QString& vatCode, const QString& column) const
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_VatDescription(engine, vatCode, column) : QString();
}

bool ScriptAccountingDocument::journalTable(int originType, int accountType, OwnTable& table) const
{
    const QSharedPointer<JournalTransactions> journal = this->journal();
    if (!journal)
        return false;
    table.name = QStringLiteral("Journal");
    table.columns = journal->columns;
    // The lines are copied, so the table can outlive the journal it was made from.
    table.rows = ScriptAccountingQueries::filterLines(journal->lines, originType, accountType);
    return true;
}

bool ScriptAccountingDocument::customersSuppliersJournal(
    int originType, int accountType, OwnTable& table) const
{
    // Set before the outcome is known, so after false the table may already have a name and only
    // the return value tells whether it is filled.
    table.name = QStringLiteral("Journal");
    return ScriptReportTables::customersSuppliersJournal(
        contBase(), originType, accountType, table.columns, table.rows);
}

bool ScriptAccountingDocument::invoiceJournal(bool suppliers, OwnTable& table) const
{
    table.name
        = suppliers ? QStringLiteral("JournalSuppliers") : QStringLiteral("JournalCustomers");
    // Given the document itself, where customersSuppliersJournal is given the engine.
    return ScriptReportTables::invoiceJournal(m_document, suppliers, table.columns, table.rows);
}
