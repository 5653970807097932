/*
 * Answers a script's budget queries by running JournalCompute over a journal and returning its
 * figures as texts. Each query first picks the journal: the one set through
 * setJournal_Budget_RisolviFormule, else one the accounting engine gives for the parameters of
 * scriptJournalParam. Balance and interest share budgetQuery for the account and period, while the
 * exchange difference converts its single date itself. A missing journal or engine ends the query
 * before anything is computed.
 */
#include "kivapp/filtri/doccontabase.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/filtri/scriptdataconvertiontools.h"

namespace ScriptObjects {

namespace {

// The journal a script asks for when no journal is being built.
JournalTransactionsParam scriptJournalParam()
{
    JournalTransactionsParam param;
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    param.addVatInfo = true;
    param.addSegmenti = true;
    param.addSeparateLineForCostCenters = true;
    param.addBudget = true;
    param.addAccountInfo = true;
    param.includiAnnoPrecedente = false;
    param.maxNrAnniPrecedenti = 0;
    return param;
}

Param_JournalCompute_Balance budgetQuery(
    const QString& account, const QScriptValue& startDate, const QScriptValue& endDate)
{
    Param_JournalCompute_Balance param;
    // Set here for both callers, so that balance and interest read the same kind of lines.
    param.originType = Param_JournalCompute_Balance::ORIGINTYPE_BUDGET;
    param.query = account;
    param.startDate = ScriptDataConvertionTools::toKivaraDateFormat(startDate);
    param.endDate = ScriptDataConvertionTools::toKivaraDateFormat(endDate);
    return param;
}

} // namespace

DocContaBase::DocContaBase(KivCartella* document, QScriptEngine* engine)
    : Document(document, engine)
{
}

DocContaBase::DocContaBase(KivCartella* document, const QString& scriptId, QScriptEngine* engine)
    : Document(document, scriptId, engine)
{
}

void DocContaBase::setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal)
{
    // Shared ownership keeps the journal alive while it is set; passing null makes later queries
    // ask the engine again.
    m_budgetJournal = std::move(journal);
}

ContBase* DocContaBase::contBase() const
{
    // Null also when the document's action is of another class, which is how a file without
    // accounting is recognised.
    return m_document ? qobject_cast<ContBase*>(m_document->GetKivAction()) : nullptr;
}

QSharedPointer<JournalTransactions> DocContaBase::getJournalTransactions() const
{
    // Comes before the engine is asked, so that formulas running during a build read the journal
    // under construction.
    if (m_budgetJournal)
        return m_budgetJournal;
    ContBase* engine = contBase();
    return engine ? engine->GetJournalTransactions(scriptJournalParam(), false)
                  : QSharedPointer<JournalTransactions>();
}

QVariantMap DocContaBase::budgetBalance(const QString& account, const QScriptValue& startDate,
    const QScriptValue& endDate, const QScriptValue&) const
{
    QVariantMap result;
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    ContBase* engine = contBase();
    // The engine is needed even when a journal is set, because the multi-currency flag is read
    // from it below.
    if (!journal || !engine)
        return result;
    Param_JournalCompute_Balance param = budgetQuery(account, startDate, endDate);
    param.bClass = 0;
    const ContCampo record = JournalCompute(journal).Get_AccountBalance(param);
    // Ties each result key to its field number in the balance record: field 4 becomes "balance",
    // field 9 "balanceCurrency".
    static const struct
    {
        const char* key;
        int field;
        bool currency;
    } keys[] = { { "opening", 1, false }, { "debit", 2, false }, { "credit", 3, false },
        { "balance", 4, false }, { "total", 5, false }, { "openingCurrency", 6, true },
        { "debitCurrency", 7, true }, { "creditCurrency", 8, true }, { "balanceCurrency", 9, true },
        { "totalCurrency", 10, true }, { "bClass", 11, false }, { "amount", 12, false },
        { "amountCurrency", 13, true }, { "rowCount", 14, false } };
    const bool multiCurrency = engine->datiBaseConta.ConMultidivisa;
    for (const auto& k : keys) {
        // Without multi-currency the result has 8 of the 14 keys; a script finds the six currency
        // keys absent, not empty.
        if (!k.currency || multiCurrency)
            result.insert(QLatin1String(k.key), record.CampoDatiGetString(k.field));
    }
    return result;
}

QString DocContaBase::budgetInterest(const QString& account, const QScriptValue& interestRate,
    const QScriptValue& startDate, const QScriptValue& endDate, const QScriptValue&) const
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    // The engine is not used further here; checking it keeps the condition for an empty result the
    // same in all three queries.
    if (!journal || !contBase())
        return QString();
    Param_JournalCompute_Balance param = budgetQuery(account, startDate, endDate);
    return JournalCompute(journal).Get_AccountInterest(
        param, ScriptDataConvertionTools::toKivaraNumberFormat(interestRate));
}

QString DocContaBase::budgetExchangeDifference(
    const QString& account, const QScriptValue& date, const QString& exchangeRate) const
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal || !contBase())
        return QString();
    // The exchange rate goes on as the script wrote it, while budgetInterest converts its rate
    // first.
    return JournalCompute(journal).Get_budgetExchangeDifference(
        account, ScriptDataConvertionTools::toKivaraDateFormat(date), exchangeRate);
}

} // namespace ScriptObjects
