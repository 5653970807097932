#include "kivapp/filtri/scriptobjects/doccontabase.h"

#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"
#include "kivapp/filtri/core/scriptaccountingtools.h"
#include "kivapp/filtri/core/scriptreporttables.h"
#include "kivapp/filtri/scriptobjects/row.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "kivapp/filtri/scriptobjects/table.h"

#include <QScriptEngine>

#include <memory>

namespace ScriptObjects {

namespace {

using Param = Param_JournalCompute_Balance;

QString date(const QScriptValue& value)
{
    return ScriptDataConvertionTools::toKivaraDateFormat(value);
}

// Calls the script's filter for one row of the filter table. Only the
// boolean true keeps a row; a call that throws drops it, and an aborted
// evaluation (time limit, cancel) drops every later row.
struct ScriptRowFilter
{
    bool operator()(int index) const
    {
        if (*stopped)
            return false;
        const QScriptValue row = engine->newQObject(
            new Row(table, KDTabDati::ListaBase, index, engine), QScriptEngine::ScriptOwnership);
        const QScriptValue kept = callback.call(
            engine->globalObject(), QScriptValueList() << row << QScriptValue(index) << tableValue);
        if (engine->hasUncaughtException()) {
            engine->clearExceptions();
            return false;
        }
        if (!kept.isValid()) {
            *stopped = true;
            return false;
        }
        return kept.isBool() && kept.toBool();
    }

    QScriptEngine* engine;
    mutable QScriptValue callback;
    KDTabDati* table;
    QScriptValue tableValue;
    std::shared_ptr<bool> stopped;
};

} // namespace

DocContaBase::DocContaBase(KivCartella* document, QScriptEngine* engine)
    : Document(document, engine)
{
}

DocContaBase::DocContaBase(KivCartella* document, const QString& scriptId, QScriptEngine* engine)
    : Document(document, scriptId, engine)
{
}

DocContaBase::~DocContaBase()
{
    m_budgetJournal.reset();
}

void DocContaBase::setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal)
{
    m_budgetJournal = std::move(journal);
}

ContBase* DocContaBase::contBase() const
{
    return GetKivCartella() ? qobject_cast<ContBase*>(GetKivCartella()->GetKivAction()) : nullptr;
}

QSharedPointer<JournalTransactions> DocContaBase::getJournalTransactions() const
{
    ContBase* engine = contBase();
    if (!engine)
        return {};
    return ScriptAccountingQueries::journal(engine, m_budgetJournal);
}

QScriptValue DocContaBase::ownTable(
    const QString& name, const ColonnaList& columns, RigaList&& rows)
{
    if (!m_engine)
        return QScriptValue();
    auto* object = new Table(GetKivCartella(), name, columns, RigaList(), m_engine);
    // The rows move in: a journal of many lines is copied once, not twice.
    std::swap(object->getTable()->GetRigheMap(KDTabDati::ListaBase)->listaRighe, rows.listaRighe);
    return m_engine->newQObject(object);
}

QScriptValue DocContaBase::tableValue(KDTabDati* table)
{
    if (!table || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    return m_engine->newQObject(new Table(table, m_engine));
}

std::function<bool(int)> DocContaBase::rowFilter(
    const QScriptValue& extraParam, const QSharedPointer<JournalTransactions>& journal)
{
    if (!m_engine || !journal || !extraParam.isFunction())
        return {};
    if (!m_filterTable) {
        m_filterTable = new Table(
            GetKivCartella(), QStringLiteral("jornalcalc"), journal->columns, RigaList(), m_engine);
        m_filterTableValue = m_engine->newQObject(m_filterTable);
    }
    KDTabDati* table = m_filterTable->getTable();
    if (m_filterJournal.toStrongRef() != journal) {
        // Copies whose cells share the journal's data: no cell is copied, and
        // nothing a script does to the table reaches the journal.
        table->GetVisteList().SetVista(journal->columns);
        RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
        righe->listaRighe.clear();
        righe->listaRighe.reserve(journal->lines.listaRighe.size());
        for (const auto& line : journal->lines.listaRighe)
            righe->listaRighe.push_back(std::make_unique<TipoRiga>(*line));
        m_filterJournal = journal;
    }
    return ScriptRowFilter { m_engine, extraParam, table, m_filterTableValue,
        std::make_shared<bool>(false) };
}

QVariantMap DocContaBase::balanceOf(int origin, bool vat, const QString& query,
    const QScriptValue& projectionStart, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    // Held for the call: a journal the engine replaces meanwhile stays valid.
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return {};
    Param param = ScriptAccountingQueries::queryParam(
        origin, query, date(startDate), date(endDate), date(projectionStart));
    const auto filter = rowFilter(extraParam, journal);
    return vat ? ScriptAccountingQueries::vatBalance(journal, param, filter)
               : ScriptAccountingQueries::balance(journal, param, filter, false);
}

QScriptValue DocContaBase::cardOf(int origin, bool vat, const QString& query,
    const QScriptValue& projectionStart, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QScriptValue(QScriptValue::UndefinedValue);
    Param param = ScriptAccountingQueries::queryParam(
        origin, query, date(startDate), date(endDate), date(projectionStart));
    RigaList rows
        = ScriptAccountingQueries::card(journal, param, vat, rowFilter(extraParam, journal));
    static const char* const prefixes[] = { "CurrentCard_", "BudgetCard_", "ProjectionCard_" };
    QString name = QLatin1String(prefixes[qBound(1, origin, 3) - 1]);
    if (vat)
        name.prepend(QLatin1String("Vat"));
    return ownTable(name + query, journal->columns, std::move(rows));
}

QString DocContaBase::interestOf(int origin, const QString& account,
    const QScriptValue& interestRate, const QScriptValue& startDate, const QScriptValue& endDate,
    const QScriptValue& extraParam)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QString();
    Param param
        = ScriptAccountingQueries::queryParam(origin, account, date(startDate), date(endDate), {});
    return ScriptAccountingQueries::interest(journal, param,
        ScriptDataConvertionTools::toKivaraNumberFormat(interestRate),
        rowFilter(extraParam, journal));
}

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

QString DocContaBase::budgetExchangeDifference(
    const QString& account, const QScriptValue& dateValue, const QString& exchangeRate)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QString();
    return JournalCompute(journal).Get_budgetExchangeDifference(
        account, date(dateValue), exchangeRate);
}

QString DocContaBase::accountDescription(const QString& account, const QString& column)
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_AccountDescription(engine, account, column) : QString();
}

QString DocContaBase::vatDescription(const QString& vatCode, const QString& column)
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_VatDescription(engine, vatCode, column) : QString();
}

QScriptValue DocContaBase::journal(int originType, int accountType)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(QStringLiteral("Journal"), journal->columns,
        ScriptAccountingQueries::filterLines(journal->lines, originType, accountType));
}

QScriptValue DocContaBase::journalCustomersSuppliers(int originType, int accountType)
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::customersSuppliersJournal(
            contBase(), originType, accountType, columns, rows))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(QStringLiteral("Journal"), columns, std::move(rows));
}

QScriptValue DocContaBase::invoicesCustomers()
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::invoiceJournal(GetKivCartella(), false, columns, rows))
        return QScriptValue(QScriptValue::UndefinedValue);
    return ownTable(QStringLiteral("JournalCustomers"), columns, std::move(rows));
}

QScriptValue DocContaBase::invoicesSuppliers()
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::invoiceJournal(GetKivCartella(), true, columns, rows))
        return QScriptValue(QScriptValue::UndefinedValue);
    // Lower-case j: the name add-ons already look for.
    return ownTable(QStringLiteral("journalSuppliers"), columns, std::move(rows));
}

QScriptValue DocContaBase::accountsReport(
    const QScriptValue& startDate, const QScriptValue& endDate)
{
    bool doubleEntry = false;
    KDTabDati* table = ScriptReportTables::accountsReport(
        contBase(), date(startDate), date(endDate), doubleEntry);
    if (!doubleEntry || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    // A report that produced nothing still answers, with an empty table.
    if (!table)
        return ownTable(QStringLiteral("AccountsReport"), ColonnaList(), RigaList());
    return tableValue(table);
}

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

QScriptValue DocContaBase::previousYear(int years)
{
    KivCartella* document = ScriptAccountingTools::previousYear(GetKivCartella(), years);
    if (!document || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    auto* object = new DocContaBase(document, scriptId(), m_engine);
    object->setFileProvider(fileProvider());
    // The object holds its own reference now.
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    else
        document->ReferenceRemove();
    return m_engine->newQObject(object);
}

QScriptValue DocContaBase::exchangeRate(const QString& currency, const QScriptValue& dateValue)
{
    QString rate;
    if (!ScriptAccountingTools::exchangeRate(GetKivCartella(), currency, date(dateValue), rate))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(rate);
}

QVariantMap DocContaBase::vatAmountsCalc(const QString& vatCode, const QString& amountTransaction,
    const QString& VatPercentNonDeductible)
{
    return ScriptAccountingTools::vatAmountsCalc(
        GetKivCartella(), vatCode, amountTransaction, VatPercentNonDeductible);
}

} // namespace ScriptObjects
