/*
 * Answers a script's questions about accounts and VAT codes by turning its arguments into one
 * Query for m_accounting. The public slots only choose the origin and whether the text is a VAT
 * code; balanceOf(), cardOf() and interestOf() then convert the dates, add the optional row filter
 * and run the query. A filter needs the journal first: m_accounting calls the function from
 * rowFilter() with it, which fills the shared filter table and returns the test for single rows.
 * Cards come back as rows, which ownTable() moves into a new table object.
 */
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscripts/jsrowobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"

#include <QJSEngine>

#include <memory>

namespace JsScripts {

namespace {

using Param = Param_JournalCompute_Balance;

// Only the boolean true keeps a row; a call that throws drops it, caught
// inside the script so that a thrown value never passes for a result.
const char* const filterSource = "(function (callback, row, index, table) {"
                                 " try { return callback(row, index, table) === true; }"
                                 " catch (e) { return false; } })";

// Used for start, end and projection dates alike. An argument the script left out arrives as
// undefined, which is no date and gives the empty text.
QString date(const QJSValue& value)
{
    return JsDataConvertionTools::toKivaraDateFormat(value);
}

// Calls the script's filter for one row of the filter table.
struct ScriptRowFilter
{
    // Expects the filter table to be filled already, because the row object finds its data by
    // table and index.
    bool operator()(int index) const
    {
        // After an interruption the remaining rows are dropped without a row object or a script
        // call, so the loop over a long journal ends soon.
        if (engine->isInterrupted())
            return false;
        const QJSValue row
            = engine->newQObject(new JsRowObject(table, KDTabDati::ListaBase, index, engine));
        // The selector takes the callback first and passes on the other three. A callback
        // returning 1 drops the row, since 1 === true is false in JavaScript; only true itself
        // keeps it.
        const QJSValue kept = selector.call({ callback, row, QJSValue(index), tableValue });
        // The type is checked first because toBool() alone would turn any object, an error object
        // included, into true.
        return kept.isBool() && kept.toBool();
    }

    QJSEngine* engine;
    QJSValue callback;
    KDTabDati* table;
    QJSValue tableValue;
    // Mutable so that the const operator() can call it.
    mutable QJSValue selector;
};

} // namespace

JsDocContBaseObject::JsDocContBaseObject(
    KivCartella* document, const QString& scriptId, QJSEngine* engine)
    : JsDocumentObject(document, scriptId, engine)
    , m_accounting(document)
{
}

JsDocContBaseObject::~JsDocContBaseObject() = default;

// The journal goes to m_accounting, the same object that runs the queries, so balances, cards and
// interest all see it.
void JsDocContBaseObject::setJournal_Budget_RisolviFormule(
    QSharedPointer<JournalTransactions> journal)
{
    m_accounting.setHandedOverJournal(std::move(journal));
}

ContBase* JsDocContBaseObject::contBase() const
{
    return m_accounting.contBase();
}

QSharedPointer<JournalTransactions> JsDocContBaseObject::getJournalTransactions() const
{
    return m_accounting.journal();
}

// The braces fill Query by position, and the projection start goes last although it comes before
// the period in the parameters. All three dates are texts, so a mix-up would still compile.
ScriptAccountingDocument::Query JsDocContBaseObject::query(int origin, bool vat,
    const QString& text, const QJSValue& projectionStart, const QJSValue& startDate,
    const QJSValue& endDate) const
{
    return { origin, vat, text, date(startDate), date(endDate), date(projectionStart) };
}

QJSValue JsDocContBaseObject::ownTable(ScriptAccountingDocument::OwnTable&& table)
{
    // Starts with the columns and an empty row list. The swap below leaves that empty list in the
    // caller's table, which is not read again.
    auto* object
        = new JsTableObject(getKivCartella(), table.name, table.columns, RigaList(), engine());
    // The rows move in: a journal of many lines is copied once, not twice.
    std::swap(
        object->getTable()->GetRigheMap(KDTabDati::ListaBase)->listaRighe, table.rows.listaRighe);
    return engine()->newQObject(object);
}

ScriptAccountingDocument::FilterFor JsDocContBaseObject::rowFilter(const QJSValue& extraParam)
{
    // An undefined, number or text argument is not callable and gives an empty function, meaning
    // no filter; the query itself still runs.
    if (!engine() || !extraParam.isCallable())
        return {};
    // Captures this, so the function must not outlive the document object; the callers here pass
    // it straight into a query. The copy of extraParam keeps the script's function alive
    // meanwhile.
    return [this, extraParam](const QSharedPointer<JournalTransactions>& journal) {
        // Made at the first filtered query and used again by later ones. Holding the value in a
        // member keeps the garbage collector from taking the table object between queries.
        if (!m_filterTable) {
            auto* object
                = new JsTableObject(getKivCartella(), ScriptAccountingDocument::filterTableName(),
                    journal->columns, RigaList(), engine());
            m_filterTable = object->getTable();
            m_filterTableValue = engine()->newQObject(object);
        }
        // Must come before the filter is used: row objects address lines by their index in this
        // table, so it has to hold the journal now being queried.
        m_accounting.fillFilterTable(m_filterTable, journal);
        // The selector source is evaluated once for each filter, not for each row.
        return ScriptAccountingQueries::RowFilter(ScriptRowFilter { engine(), extraParam,
            m_filterTable, m_filterTableValue, engine()->evaluate(QLatin1String(filterSource)) });
    };
}

QVariantMap JsDocContBaseObject::balanceOf(int origin, bool vat, const QString& queryText,
    const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return m_accounting.balance(
        query(origin, vat, queryText, projectionStart, startDate, endDate), rowFilter(extraParam));
}

// The card is written into the local table; when the query fails the script gets undefined instead
// of an empty table object.
QJSValue JsDocContBaseObject::cardOf(int origin, bool vat, const QString& queryText,
    const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.card(query(origin, vat, queryText, projectionStart, startDate, endDate),
            rowFilter(extraParam), table))
        return QJSValue();
    return ownTable(std::move(table));
}

// Interest exists for accounts only, hence the fixed false and the undefined projection start. The
// empty separator means regional marks: with a decimal comma, "3,5" is read as three and a half. A
// rate left out and the number 0 both become the empty text.
QString JsDocContBaseObject::interestOf(int origin, const QString& account,
    const QJSValue& interestRate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return m_accounting.interest(query(origin, false, account, {}, startDate, endDate),
        JsDataConvertionTools::toKivaraNumberFormat(interestRate, QString()),
        rowFilter(extraParam));
}

// The {} is an undefined projection start, which date() turns into the empty text.
QVariantMap JsDocContBaseObject::currentBalance(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_CURRENT, false, account, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::budgetBalance(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_BUDGET, false, account, {}, startDate, endDate, extraParam);
}

// Scripts give the projection start before the period, so a single date after the account is the
// projection start, not the start date.
QVariantMap JsDocContBaseObject::projectionBalance(const QString& account,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_PROJECTION, false, account, projectionStartDate, startDate,
        endDate, extraParam);
}

// The true flag makes the query text a VAT code instead of an account.
QVariantMap JsDocContBaseObject::vatCurrentBalance(const QString& vatCode,
    const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_CURRENT, true, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::vatBudgetBalance(const QString& vatCode, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_BUDGET, true, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::vatProjectionBalance(const QString& vatCode,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return balanceOf(Param::ORIGINTYPE_PROJECTION, true, vatCode, projectionStartDate, startDate,
        endDate, extraParam);
}

// Builds the same query and filter as currentBalance() from the same arguments, so a card and its
// balance rest on the same selection.
QJSValue JsDocContBaseObject::currentCard(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_CURRENT, false, account, {}, startDate, endDate, extraParam);
}

QJSValue JsDocContBaseObject::budgetCard(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_BUDGET, false, account, {}, startDate, endDate, extraParam);
}

QJSValue JsDocContBaseObject::projectionCard(const QString& account,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_PROJECTION, false, account, projectionStartDate, startDate,
        endDate, extraParam);
}

QJSValue JsDocContBaseObject::vatCurrentCard(const QString& vatCode, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_CURRENT, true, vatCode, {}, startDate, endDate, extraParam);
}

QJSValue JsDocContBaseObject::vatBudgetCard(const QString& vatCode, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_BUDGET, true, vatCode, {}, startDate, endDate, extraParam);
}

QJSValue JsDocContBaseObject::vatProjectionCard(const QString& vatCode,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return cardOf(Param::ORIGINTYPE_PROJECTION, true, vatCode, projectionStartDate, startDate,
        endDate, extraParam);
}

// The rate comes before the period, so a script that wants dates but no rate of its own must pass
// undefined in its place.
QString JsDocContBaseObject::currentInterest(const QString& account, const QJSValue& interestRate,
    const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam)
{
    return interestOf(
        Param::ORIGINTYPE_CURRENT, account, interestRate, startDate, endDate, extraParam);
}

QString JsDocContBaseObject::budgetInterest(const QString& account, const QJSValue& interestRate,
    const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam)
{
    return interestOf(
        Param::ORIGINTYPE_BUDGET, account, interestRate, startDate, endDate, extraParam);
}

// Only the date is converted; the exchange rate is passed on as typed, unlike the interest rate.
// No row filter applies.
QString JsDocContBaseObject::budgetExchangeDifference(
    const QString& account, const QJSValue& dateValue, const QString& exchangeRate)
{
    return m_accounting.budgetExchangeDifference(account, date(dateValue), exchangeRate);
}

QString JsDocContBaseObject::accountDescription(const QString& account, const QString& column)
{
    return m_accounting.accountDescription(account, column);
}

QString JsDocContBaseObject::vatDescription(const QString& vatCode, const QString& column)
{
    return m_accounting.vatDescription(vatCode, column);
}

} // namespace JsScripts
