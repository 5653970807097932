#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscripts/jsrowobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"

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

QString date(const QJSValue& value)
{
    return JsDataConvertionTools::toKivaraDateFormat(value);
}

// Calls the script's filter for one row of the filter table.
struct ScriptRowFilter
{
    bool operator()(int index) const
    {
        if (engine->isInterrupted())
            return false;
        const QJSValue row
            = engine->newQObject(new JsRowObject(table, KDTabDati::ListaBase, index, engine));
        const QJSValue kept = selector.call({ callback, row, QJSValue(index), tableValue });
        return kept.isBool() && kept.toBool();
    }

    QJSEngine* engine;
    QJSValue callback;
    KDTabDati* table;
    QJSValue tableValue;
    mutable QJSValue selector;
};

} // namespace

JsDocContBaseObject::JsDocContBaseObject(
    KivCartella* document, const QString& scriptId, QJSEngine* engine)
    : JsDocumentObject(document, scriptId, engine)
{
}

JsDocContBaseObject::~JsDocContBaseObject()
{
    m_journal.reset();
}

void JsDocContBaseObject::setJournal_Budget_RisolviFormule(
    QSharedPointer<JournalTransactions> journal)
{
    m_journal = std::move(journal);
}

ContBase* JsDocContBaseObject::contBase() const
{
    KivCartella* document = getKivCartella();
    return document ? qobject_cast<ContBase*>(document->GetKivAction()) : nullptr;
}

QSharedPointer<JournalTransactions> JsDocContBaseObject::getJournalTransactions() const
{
    ContBase* engine = contBase();
    if (!engine)
        return {};
    return ScriptAccountingQueries::journal(engine, m_journal);
}

QJSValue JsDocContBaseObject::ownTable(
    const QString& name, const ColonnaList& columns, RigaList&& rows)
{
    auto* object = new JsTableObject(getKivCartella(), name, columns, RigaList(), engine());
    // The rows move in: a journal of many lines is copied once, not twice.
    std::swap(object->getTable()->GetRigheMap(KDTabDati::ListaBase)->listaRighe, rows.listaRighe);
    return engine()->newQObject(object);
}

std::function<bool(int)> JsDocContBaseObject::rowFilter(
    const QJSValue& extraParam, const QSharedPointer<JournalTransactions>& journal)
{
    if (!engine() || !journal || !extraParam.isCallable())
        return {};
    if (!m_filterTable) {
        auto* object = new JsTableObject(
            getKivCartella(), QStringLiteral("jornalcalc"), journal->columns, RigaList(), engine());
        m_filterTable = object->getTable();
        m_filterTableValue = engine()->newQObject(object);
    }
    if (m_filterJournal.toStrongRef() != journal) {
        // Copies whose cells share the journal's data: no cell is copied, and
        // nothing a script does to the table reaches the journal.
        m_filterTable->GetVisteList().SetVista(journal->columns);
        RigaList* righe = m_filterTable->GetRigheMap(KDTabDati::ListaBase);
        righe->listaRighe.clear();
        righe->listaRighe.reserve(journal->lines.listaRighe.size());
        for (const auto& line : journal->lines.listaRighe)
            righe->listaRighe.push_back(std::make_unique<TipoRiga>(*line));
        m_filterJournal = journal;
    }
    return ScriptRowFilter { engine(), extraParam, m_filterTable, m_filterTableValue,
        engine()->evaluate(QLatin1String(filterSource)) };
}

QVariantMap JsDocContBaseObject::accountBalance(int origin, const QString& account,
    const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    // Held for the call: a journal the engine replaces meanwhile stays valid.
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return {};
    Param param = ScriptAccountingQueries::queryParam(
        origin, account, date(startDate), date(endDate), date(projectionStart));
    return ScriptAccountingQueries::balance(journal, param, rowFilter(extraParam, journal));
}

QVariantMap JsDocContBaseObject::vatBalanceOf(int origin, const QString& vatCode,
    const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return {};
    Param param = ScriptAccountingQueries::queryParam(
        origin, vatCode, date(startDate), date(endDate), date(projectionStart));
    return ScriptAccountingQueries::vatBalance(journal, param, rowFilter(extraParam, journal));
}

QJSValue JsDocContBaseObject::cardOf(int origin, bool vat, const QString& query,
    const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QJSValue();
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

QString JsDocContBaseObject::interestOf(int origin, const QString& account,
    const QJSValue& interestRate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QString();
    Param param
        = ScriptAccountingQueries::queryParam(origin, account, date(startDate), date(endDate), {});
    return ScriptAccountingQueries::interest(journal, param,
        JsDataConvertionTools::toKivaraNumberFormat(interestRate, QString()),
        rowFilter(extraParam, journal));
}

QVariantMap JsDocContBaseObject::currentBalance(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return accountBalance(Param::ORIGINTYPE_CURRENT, account, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::budgetBalance(const QString& account, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return accountBalance(Param::ORIGINTYPE_BUDGET, account, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::projectionBalance(const QString& account,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return accountBalance(
        Param::ORIGINTYPE_PROJECTION, account, projectionStartDate, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::vatCurrentBalance(const QString& vatCode,
    const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam)
{
    return vatBalanceOf(Param::ORIGINTYPE_CURRENT, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::vatBudgetBalance(const QString& vatCode, const QJSValue& startDate,
    const QJSValue& endDate, const QJSValue& extraParam)
{
    return vatBalanceOf(Param::ORIGINTYPE_BUDGET, vatCode, {}, startDate, endDate, extraParam);
}

QVariantMap JsDocContBaseObject::vatProjectionBalance(const QString& vatCode,
    const QJSValue& projectionStartDate, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& extraParam)
{
    return vatBalanceOf(
        Param::ORIGINTYPE_PROJECTION, vatCode, projectionStartDate, startDate, endDate, extraParam);
}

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

QString JsDocContBaseObject::budgetExchangeDifference(
    const QString& account, const QJSValue& dateValue, const QString& exchangeRate)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QString();
    return JournalCompute(journal).Get_budgetExchangeDifference(
        account, date(dateValue), exchangeRate);
}

QString JsDocContBaseObject::accountDescription(const QString& account, const QString& column)
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_AccountDescription(engine, account, column) : QString();
}

QString JsDocContBaseObject::vatDescription(const QString& vatCode, const QString& column)
{
    ContBase* engine = contBase();
    return engine ? JournalCompute::Get_VatDescription(engine, vatCode, column) : QString();
}

} // namespace JsScripts
