/*
 * Answers the accounting calls of legacy scripts: turns their arguments into queries, lets the
 * accounting object compute and turns the results back into script values. The balance, card and
 * interest calls differ by origin and by account or VAT code, which they pass as constants to
 * balanceOf, cardOf and interestOf. There, query builds the date texts and rowFilter wraps the
 * script's optional filter function, which runs on a filter table that the calls share. Tables go
 * back through ownTable when their rows are handed over, and through tableValue when a finished
 * table exists.
 */
#include "kivapp/filtri/scriptobjects/doccontabase.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/core/scriptaccountingtools.h"
#include "kivapp/filtri/core/scriptreporttables.h"
#include "kivapp/filtri/scriptobjects/row.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "system/interrompiscriptengine.h"

#include <QScriptEngine>

#include <utility>

namespace ScriptObjects {

namespace {

using Param = Param_JournalCompute_Balance;

// Gives yyyyMMdd, or an empty text when the value is neither a Date nor a string, so a left-out
// argument and the number 20240131 both come out empty.
QString date(const QScriptValue& value)
{
    return ScriptDataConvertionTools::toKivaraDateFormat(value);
}

// Calls the script's filter for one row of the filter table. Only the
// boolean true keeps a row; a call that throws drops it. A stopped run (time
// limit, cancel) calls the script no more and ends in every script level.
struct ScriptRowFilter
{
    bool operator()(int index) const
    {
        // Asked before the row object is made, so that after a stop the remaining rows cost no
        // object and no script call.
        if (InterrompiScriptEngine::PassOnStop(*engine))
            return false;
        // Script ownership lets the garbage collector take the row object once the script has
        // dropped it; in a long journal the objects would otherwise pile up until their parent,
        // the engine, goes.
        const QScriptValue row = engine->newQObject(
            new Row(table, KDTabDati::ListaBase, index, engine), QScriptEngine::ScriptOwnership);
        const QScriptValue kept = callback.call(
            engine->globalObject(), QScriptValueList() << row << QScriptValue(index) << tableValue);
        // Must come before the exception check: a stop has to travel on, and clearing exceptions
        // first would treat it like an ordinary script error.
        if (InterrompiScriptEngine::PassOnStop(*engine))
            return false;
        // Cleared so that one failing row neither ends the outer script call nor shows up as an
        // error at the next row.
        if (engine->hasUncaughtException()) {
            engine->clearExceptions();
            return false;
        }
        return kept.isBool() && kept.toBool();
    }

    QScriptEngine* engine;
    // Mutable because calling a QScriptValue is not const, while the filter's operator is.
    mutable QScriptValue callback;
    KDTabDati* table;
    QScriptValue tableValue;
};

} // namespace

DocContaBase::DocContaBase(KivCartella* document, QScriptEngine* engine)
    : DocContaBase(document, QString(), engine)
{
}

DocContaBase::DocContaBase(KivCartella* document, const QString& scriptId, QScriptEngine* engine)
    : Document(document, scriptId, engine)
    , m_accounting(document)
{
}

DocContaBase::~DocContaBase() = default;

void DocContaBase::setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal)
{
    m_accounting.setHandedOverJournal(std::move(journal));
}

ContBase* DocContaBase::contBase() const
{
    return m_accounting.contBase();
}

QSharedPointer<JournalTransactions> DocContaBase::getJournalTransactions() const
{
    return m_accounting.journal();
}

// The parameters follow the order of the script calls, with the projection start ahead of the
// period, but the query takes it last. All three dates become plain texts, so the compiler would
// not notice a swap.
ScriptAccountingDocument::Query DocContaBase::query(int origin, bool vat, const QString& text,
    const QScriptValue& projectionStart, const QScriptValue& startDate,
    const QScriptValue& endDate) const
{
    return { origin, vat, text, date(startDate), date(endDate), date(projectionStart) };
}

// Builds a script table around rows that the caller gives up: the Table starts with an empty row
// list, which the swap exchanges for the filled one, so the caller's list is empty afterwards.
// Without an engine the answer is an invalid value.
QScriptValue DocContaBase::ownTable(ScriptAccountingDocument::OwnTable&& table)
{
    if (!m_engine)
        return QScriptValue();
    auto* object = new Table(GetKivCartella(), table.name, table.columns, RigaList(), m_engine);
    // The rows move in: a journal of many lines is copied once, not twice.
    std::swap(
        object->getTable()->GetRigheMap(KDTabDati::ListaBase)->listaRighe, table.rows.listaRighe);
    return m_engine->newQObject(object);
}

// For a table that already exists: it is wrapped and no rows are moved. Null becomes undefined,
// which vatReport relies on when there is no report.
QScriptValue DocContaBase::tableValue(KDTabDati* table)
{
    if (!table || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    return m_engine->newQObject(new Table(table, m_engine));
}

// Answers an empty function when extraParam is not a script function, whatever else it holds.
// Otherwise the accounting object gets a factory: called with the journal, it fills the filter
// table and answers the row test. The factory keeps a pointer to this object, so it must not
// outlive it.
ScriptAccountingDocument::FilterFor DocContaBase::rowFilter(const QScriptValue& extraParam)
{
    if (!m_engine || !extraParam.isFunction())
        return {};
    return [this, extraParam](const QSharedPointer<JournalTransactions>& journal) {
        // Made at the first filtered call with that journal's columns, then kept and refilled, so
        // a series of balances makes one table and one script value.
        if (!m_filterTable) {
            m_filterTable = new Table(GetKivCartella(), ScriptAccountingDocument::filterTableName(),
                journal->columns, RigaList(), m_engine);
            m_filterTableValue = m_engine->newQObject(m_filterTable);
        }
        KDTabDati* table = m_filterTable->getTable();
        m_accounting.fillFilterTable(table, journal);
        return ScriptAccountingQueries::RowFilter(ScriptRowFilter {
            m_engine, extraParam, table, m_filterTableValue });
    };
}

QVariantMap DocContaBase::balanceOf(int origin, bool vat, const QString& queryText,
    const QScriptValue& projectionStart, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    // Only a multi-currency file gives the legacy balance its currency keys.
    return m_accounting.balance(query(origin, vat, queryText, projectionStart, startDate, endDate),
        rowFilter(extraParam), false);
}

QScriptValue DocContaBase::cardOf(int origin, bool vat, const QString& queryText,
    const QScriptValue& projectionStart, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.card(query(origin, vat, queryText, projectionStart, startDate, endDate),
            rowFilter(extraParam), table))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(std::move(table));
}

// Works on accounts, so the VAT flag is false and the projection start is empty. The rate may be a
// number or a numeric text; anything else reaches the calculation as an empty text.
QString DocContaBase::interestOf(int origin, const QString& account,
    const QScriptValue& interestRate, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    return m_accounting.interest(query(origin, false, account, {}, startDate, endDate),
        ScriptDataConvertionTools::toKivaraNumberFormat(interestRate), rowFilter(extraParam));
}

// The empty braces make an invalid script value, which date turns into an empty projection start;
// the other current and budget calls for balances and cards do the same.
QVariantMap DocContaBase::currentBalance(const QString& account, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_CURRENT, false, account, {}, startDate, endDate, extraParam);
}

QVariantMap DocContaBase::budgetBalance(const QString& account, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_BUDGET, false, account, {}, startDate, endDate, extraParam);
}

// The projection start is the script's second argument and travels ahead of the period; only the
// projection calls give one.
QVariantMap DocContaBase::projectionBalance(const QString& account,
    const QScriptValue& projectionStartDate, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_PROJECTION, false, account, projectionStartDate, startDate,
        endDate, extraParam);
}

QVariantMap DocContaBase::vatCurrentBalance(const QString& vatCode, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_CURRENT, true, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap DocContaBase::vatBudgetBalance(const QString& vatCode, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_BUDGET, true, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap DocContaBase::vatProjectionBalance(const QString& vatCode,
    const QScriptValue& projectionStartDate, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_PROJECTION, true, vatCode, projectionStartDate, startDate,
        endDate, extraParam);
}

QScriptValue DocContaBase::currentCard(const QString& account, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_CURRENT, false, account, {}, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::budgetCard(const QString& account, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_BUDGET, false, account, {}, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::projectionCard(const QString& account,
    const QScriptValue& projectionStartDate, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_PROJECTION, false, account, projectionStartDate, startDate,
        endDate, extraParam);
}

QScriptValue DocContaBase::vatCurrentCard(const QString& vatCode, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_CURRENT, true, vatCode, {}, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::vatBudgetCard(const QString& vatCode, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_BUDGET, true, vatCode, {}, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::vatProjectionCard(const QString& vatCode,
    const QScriptValue& projectionStartDate, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_PROJECTION, true, vatCode, projectionStartDate, startDate,
        endDate, extraParam);
}

QString DocContaBase::currentInterest(const QString& account, const QScriptValue& interestRate,
    const QScriptValue& startDate, const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return interestOf(
        Param::ORIGINTYPE_CURRENT, account, interestRate, startDate, endDate, extraParam);
}

QString DocContaBase::budgetInterest(const QString& account, const QScriptValue& interestRate,
    const QScriptValue& startDate, const QScriptValue& endDate, const QScriptValue& extraParam)
{
    return interestOf(
        Param::ORIGINTYPE_BUDGET, account, interestRate, startDate, endDate, extraParam);
}

// The date goes through the usual conversion, while the exchange rate is passed on as the script
// wrote it, without toKivaraNumberFormat.
QString DocContaBase::budgetExchangeDifference(
    const QString& account, const QScriptValue& dateValue, const QString& exchangeRate)
{
    return m_accounting.budgetExchangeDifference(account, date(dateValue), exchangeRate);
}

QString DocContaBase::accountDescription(const QString& account, const QString& column)
{
    return m_accounting.accountDescription(account, column);
}

QString DocContaBase::vatDescription(const QString& vatCode, const QString& column)
{
    return m_accounting.vatDescription(vatCode, column);
}

// The accounting object judges both type numbers; when it answers false the script gets undefined,
// not an empty table.
QScriptValue DocContaBase::journal(int originType, int accountType)
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.journalTable(originType, accountType, table))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(std::move(table));
}

QScriptValue DocContaBase::journalCustomersSuppliers(int originType, int accountType)
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.customersSuppliersJournal(originType, accountType, table))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(std::move(table));
}

QScriptValue DocContaBase::invoicesCustomers()
{
    ScriptAccountingDocument::OwnTable table;
    // The flag chooses the side: false for customers here, true for suppliers in
    // invoicesSuppliers.
    if (!m_accounting.invoiceJournal(false, table))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(std::move(table));
}

QScriptValue DocContaBase::invoicesSuppliers()
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.invoiceJournal(true, table))
        return QScriptValue(QScriptValue::UndefinedValue);
    // Lower-case j on this engine: the name its add-ons already look for.
    table.name = QStringLiteral("journalSuppliers");
    return ownTable(std::move(table));
}

// The report call fills doubleEntry, which is tested before the table: a file that is not
// double-entry answers undefined, while a double-entry file without a report answers an empty
// table.
QScriptValue DocContaBase::accountsReport(
    const QScriptValue& startDate, const QScriptValue& endDate)
{
    bool doubleEntry = false;
    KDTabDati* table = ScriptReportTables::accountsReport(
        contBase(), date(startDate), date(endDate), doubleEntry);
    if (!doubleEntry || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    // A report that produced nothing still answers, with an empty table of
    // the report's name.
    if (!table)
        return ownTable({ QStringLiteral("AccountsReport"), ColonnaList(), RigaList() });
    return tableValue(table);
}

// Unlike in accountsReport, no empty table stands in for a missing report: null becomes undefined
// in tableValue.
QScriptValue DocContaBase::vatReport(const QScriptValue& startDate, const QScriptValue& endDate)
{
    return tableValue(ScriptReportTables::vatReport(contBase(), date(startDate), date(endDate)));
}

QString DocContaBase::startPeriod(const QString& period)
{
    return ScriptAccountingTools::startPeriod(GetKivCartella(), period);
}

QString DocContaBase::endPeriod(const QString& period)
{
    return ScriptAccountingTools::endPeriod(GetKivCartella(), period);
}

// The document found comes with a reference that this method must give back. It is released only
// after the new DocContaBase has taken its own, since releasing first could drop the last
// reference while the object still needs the document.
QScriptValue DocContaBase::previousYear(int years)
{
    KivCartella* document = ScriptAccountingTools::previousYear(GetKivCartella(), years);
    if (!document || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    // Unnamed: the previous year's file is only read, never given settings.
    auto* object = new DocContaBase(document, m_engine);
    // The object holds its own reference now.
    ScriptDocumentAccess::releaseReference(document);
    return m_engine->newQObject(object);
}

// The date arrives as text here, so it is wrapped in a script value to take the string branch of
// the conversion: "2024-01-31" becomes "20240131". When the lookup answers false the script gets
// undefined, not an empty rate.
QScriptValue DocContaBase::exchangeRate(const QString& currency, const QString& dDate)
{
    QString rate;
    if (!ScriptAccountingTools::exchangeRate(
            GetKivCartella(), currency, date(QScriptValue(dDate)), rate))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(rate);
}

// Amount and percentage are passed on as the script's own texts, without a conversion here.
QVariantMap DocContaBase::vatAmountsCalc(const QString& vatCode, const QString& amountTransaction,
    const QString& VatPercentNonDeductible)
{
    return ScriptAccountingTools::vatAmountsCalc(
        GetKivCartella(), vatCode, amountTransaction, VatPercentNonDeductible);
}

} // namespace ScriptObjects
