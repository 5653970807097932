#pragma once

#include "kivapp/filtri/core/scriptaccountingconstants.h"
#include "kivapp/filtri/core/scriptaccountingdocument.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"

#include <QJSValue>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class ContBase;
class JournalTransactions;
class KDTabDati;

namespace JsScripts {

// The document object of an accounting file: balances, cards and interest
// of accounts, groups, classes and cost centres for transactions, budget
// and projection, the same for VAT codes, descriptions, the journals and
// reports as tables, period dates, previous years, exchange rates and the
// VAT of an amount. Every query runs on the engine's computed journal (or
// one handed over) as it is at the call; nothing is cached here. Failures
// give empty results, never exceptions. Main thread.
class JsDocContBaseObject : public JsDocumentObject, public ScriptAccountingConstants
{
    Q_OBJECT
    Q_PROPERTY(int ORIGINTYPE_CURRENT READ originTypeCurrent CONSTANT)
    Q_PROPERTY(int ORIGINTYPE_BUDGET READ originTypeBudget CONSTANT)
    Q_PROPERTY(int OPERATIONTYPE_OPENING READ operationTypeOpening CONSTANT)
    Q_PROPERTY(int OPERATIONTYPE_CARRYFORWARD READ operationTypeCarryForward CONSTANT)
    Q_PROPERTY(int OPERATIONTYPE_TRANSACTION READ operationTypeTransaction CONSTANT)
    Q_PROPERTY(int ACCOUNTTYPE_NORMAL READ accountTypeNormal CONSTANT)
    Q_PROPERTY(int ACCOUNTTYPE_CC1 READ accountTypeCC1 CONSTANT)
    Q_PROPERTY(int ACCOUNTTYPE_CC2 READ accountTypeCC2 CONSTANT)
    Q_PROPERTY(int ACCOUNTTYPE_CC3 READ accountTypeCC3 CONSTANT)
    Q_PROPERTY(int ACCOUNTTYPE_CC READ accountTypeCC CONSTANT)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_DIRECT READ contraAccountTypeDirect CONSTANT)
    // Published without the final T, the name add-ons use.
    Q_PROPERTY(int CONTRAACCOUNTTYPE_MULTIPLEFIRS READ contraAccountTypeMultipleFirst CONSTANT)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_MULTIPLEFOLLOW READ contraAccountTypeMultipleFollow CONSTANT)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_VAT READ contraAccountTypeVat CONSTANT)

public:
    JsDocContBaseObject(KivCartella* document, const QString& scriptId, QJSEngine* engine);
    ~JsDocContBaseObject() override;

    // Every later query reads this journal, one being built for instance.
    void setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal);
    QSharedPointer<JournalTransactions> getJournalTransactions() const;

public slots:
    QVariantMap currentBalance(const QString& account, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QVariantMap budgetBalance(const QString& account, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QVariantMap projectionBalance(const QString& account,
        const QJSValue& projectionStartDate = QJSValue(), const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QVariantMap vatCurrentBalance(const QString& vatCode, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QVariantMap vatBudgetBalance(const QString& vatCode, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QVariantMap vatProjectionBalance(const QString& vatCode,
        const QJSValue& projectionStartDate = QJSValue(), const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());

    QJSValue currentCard(const QString& account, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QJSValue budgetCard(const QString& account, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QJSValue projectionCard(const QString& account,
        const QJSValue& projectionStartDate = QJSValue(), const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QJSValue vatCurrentCard(const QString& vatCode, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QJSValue vatBudgetCard(const QString& vatCode, const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());
    QJSValue vatProjectionCard(const QString& vatCode,
        const QJSValue& projectionStartDate = QJSValue(), const QJSValue& startDate = QJSValue(),
        const QJSValue& endDate = QJSValue(), const QJSValue& extraParam = QJSValue());

    QString currentInterest(const QString& account, const QJSValue& interestRate = QJSValue(),
        const QJSValue& startDate = QJSValue(), const QJSValue& endDate = QJSValue(),
        const QJSValue& extraParam = QJSValue());
    QString budgetInterest(const QString& account, const QJSValue& interestRate = QJSValue(),
        const QJSValue& startDate = QJSValue(), const QJSValue& endDate = QJSValue(),
        const QJSValue& extraParam = QJSValue());
    QString budgetExchangeDifference(const QString& account, const QJSValue& date = QJSValue(),
        const QString& exchangeRate = QString());
    QString accountDescription(const QString& account, const QString& column = QString());
    QString vatDescription(const QString& vatCode, const QString& column = QString());

    // Whole tables; 0 for a filter means all.
    QJSValue journal(int originType = 0, int accountType = 0);
    QJSValue journalCustomersSuppliers(int originType = 0, int accountType = 0);
    QJSValue invoicesCustomers();
    QJSValue invoicesSuppliers();
    QJSValue accountsReport(
        const QJSValue& startDateValue = QJSValue(), const QJSValue& endDateValue = QJSValue());
    QJSValue vatReport(
        const QJSValue& startDateValue = QJSValue(), const QJSValue& endDateValue = QJSValue());

    QString startPeriod(const QString& period = QString());
    QString endPeriod(const QString& period = QString());
    QJSValue previousYear(int years = 1);
    QJSValue exchangeRate(const QString& currency = QString(), const QJSValue& dDate = QJSValue());
    QVariantMap vatAmountsCalc(const QString& vatCode = QString(),
        const QString& amountTransaction = QString(),
        const QString& VatPercentNonDeductible = QString());

private:
    ContBase* contBase() const;
    ScriptAccountingDocument::Query query(int origin, bool vat, const QString& text,
        const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate) const;
    QVariantMap balanceOf(int origin, bool vat, const QString& query,
        const QJSValue& projectionStart, const QJSValue& startDate, const QJSValue& endDate,
        const QJSValue& extraParam);
    QJSValue cardOf(int origin, bool vat, const QString& query, const QJSValue& projectionStart,
        const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam);
    QString interestOf(int origin, const QString& account, const QJSValue& interestRate,
        const QJSValue& startDate, const QJSValue& endDate, const QJSValue& extraParam);
    // A table object of its own over the rows, made for the engine.
    QJSValue ownTable(ScriptAccountingDocument::OwnTable&& table);
    // The script's row filter over a journal, or none when it is no function.
    ScriptAccountingDocument::FilterFor rowFilter(const QJSValue& extraParam);

    ScriptAccountingDocument m_accounting;
    // Row objects a script keeps address this table, so it is never freed
    // before the engine.
    KDTabDati* m_filterTable = nullptr;
    QJSValue m_filterTableValue;
};

} // namespace JsScripts
