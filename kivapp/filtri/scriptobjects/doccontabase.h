#pragma once

#include "kivapp/filtri/core/scriptaccountingconstants.h"
#include "kivapp/filtri/core/scriptaccountingdocument.h"
#include "kivapp/filtri/scriptobjects/document.h"

#include <QScriptValue>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class ContBase;
class JournalTransactions;
class KDTabDati;

namespace ScriptObjects {

class Table;

// "Kivara.document" of an accounting file: balances, cards and interest of
// accounts, groups, classes and cost centres for transactions, budget and
// projection, the same for VAT codes, descriptions, the journals and
// reports as tables, period dates, previous years, exchange rates and the
// VAT of an amount. A query never changes the document; one that cannot be
// answered (no accounting, no journal) gives an empty result. The budget
// formulas call it from the thread that evaluates them while the
// document's thread waits: the budget queries only read there.
class DocContaBase : public Document, public ScriptAccountingConstants
{
    Q_OBJECT
    Q_PROPERTY(int ORIGINTYPE_CURRENT READ originTypeCurrent)
    Q_PROPERTY(int ORIGINTYPE_BUDGET READ originTypeBudget)
    Q_PROPERTY(int OPERATIONTYPE_OPENING READ operationTypeOpening)
    Q_PROPERTY(int OPERATIONTYPE_CARRYFORWARD READ operationTypeCarryForward)
    Q_PROPERTY(int OPERATIONTYPE_TRANSACTION READ operationTypeTransaction)
    Q_PROPERTY(int ACCOUNTTYPE_NORMAL READ accountTypeNormal)
    Q_PROPERTY(int ACCOUNTTYPE_CC1 READ accountTypeCC1)
    Q_PROPERTY(int ACCOUNTTYPE_CC2 READ accountTypeCC2)
    Q_PROPERTY(int ACCOUNTTYPE_CC3 READ accountTypeCC3)
    Q_PROPERTY(int ACCOUNTTYPE_CC READ accountTypeCC)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_DIRECT READ contraAccountTypeDirect)
    // Published without the final T, the name add-ons use.
    Q_PROPERTY(int CONTRAACCOUNTTYPE_MULTIPLEFIRS READ contraAccountTypeMultipleFirst)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_MULTIPLEFOLLOW READ contraAccountTypeMultipleFollow)
    Q_PROPERTY(int CONTRAACCOUNTTYPE_VAT READ contraAccountTypeVat)

public:
    DocContaBase(KivCartella* document, QScriptEngine* engine);
    DocContaBase(KivCartella* document, const QString& scriptId, QScriptEngine* engine);
    ~DocContaBase() override;

    // While set, every query reads this journal (the one being built, whose
    // budget formulas are running) instead of asking the engine for one.
    void setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal);
    QSharedPointer<JournalTransactions> getJournalTransactions() const;

public slots:
    QVariantMap currentBalance(const QString& account = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QVariantMap budgetBalance(const QString& account = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QVariantMap projectionBalance(const QString& account = QString(),
        const QScriptValue& projectionStartDate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QVariantMap vatCurrentBalance(const QString& vatCode = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QVariantMap vatBudgetBalance(const QString& vatCode = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QVariantMap vatProjectionBalance(const QString& vatCode = QString(),
        const QScriptValue& projectionStartDate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());

    QScriptValue currentCard(const QString& account = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QScriptValue budgetCard(const QString& account = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QScriptValue projectionCard(const QString& account = QString(),
        const QScriptValue& projectionStartDate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QScriptValue vatCurrentCard(const QString& vatCode = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QScriptValue vatBudgetCard(const QString& vatCode = QString(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QScriptValue vatProjectionCard(const QString& vatCode = QString(),
        const QScriptValue& projectionStartDate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());

    QString currentInterest(const QString& account = QString(),
        const QScriptValue& interestRate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QString budgetInterest(const QString& account = QString(),
        const QScriptValue& interestRate = QScriptValue(),
        const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue(),
        const QScriptValue& extraParam = QScriptValue());
    QString budgetExchangeDifference(const QString& account = QString(),
        const QScriptValue& date = QScriptValue(), const QString& exchangeRate = QString());
    QString accountDescription(
        const QString& account = QString(), const QString& column = QString());
    QString vatDescription(
        const QString& vatCode = QString(), const QString& column = QString());

    // Whole tables; 0 for a filter means all.
    QScriptValue journal(int originType = 0, int accountType = 0);
    QScriptValue journalCustomersSuppliers(int originType = 0, int accountType = 0);
    QScriptValue invoicesCustomers();
    QScriptValue invoicesSuppliers();
    QScriptValue accountsReport(const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue());
    QScriptValue vatReport(const QScriptValue& startDate = QScriptValue(),
        const QScriptValue& endDate = QScriptValue());

    QString startPeriod(const QString& period = QString());
    QString endPeriod(const QString& period = QString());
    QScriptValue previousYear(int years = 1);
    // The date is an ISO text; a script's number or Date becomes its text.
    QScriptValue exchangeRate(
        const QString& currency = QString(), const QString& dDate = QString());
    QVariantMap vatAmountsCalc(const QString& vatCode = QString(),
        const QString& amountTransaction = QString(),
        const QString& VatPercentNonDeductible = QString());

private:
    ContBase* contBase() const;
    ScriptAccountingDocument::Query query(int origin, bool vat, const QString& text,
        const QScriptValue& projectionStart, const QScriptValue& startDate,
        const QScriptValue& endDate) const;
    QVariantMap balanceOf(int origin, bool vat, const QString& query,
        const QScriptValue& projectionStart, const QScriptValue& startDate,
        const QScriptValue& endDate, const QScriptValue& extraParam);
    QScriptValue cardOf(int origin, bool vat, const QString& query,
        const QScriptValue& projectionStart, const QScriptValue& startDate,
        const QScriptValue& endDate, const QScriptValue& extraParam);
    QString interestOf(int origin, const QString& account, const QScriptValue& interestRate,
        const QScriptValue& startDate, const QScriptValue& endDate, const QScriptValue& extraParam);
    // A table of its own over the rows, handed to the engine.
    QScriptValue ownTable(ScriptAccountingDocument::OwnTable&& table);
    QScriptValue tableValue(KDTabDati* table);
    // The script's row filter over a journal, or none when it is no function.
    ScriptAccountingDocument::FilterFor rowFilter(const QScriptValue& extraParam);

    ScriptAccountingDocument m_accounting;
    // Engine-owned: row objects a script keeps address it.
    Table* m_filterTable = nullptr;
    QScriptValue m_filterTableValue;
};

} // namespace ScriptObjects
