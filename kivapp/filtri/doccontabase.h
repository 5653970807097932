#pragma once

#include "kivapp/filtri/document.h"

#include <QScriptValue>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class ContBase;
class JournalTransactions;

namespace ScriptObjects {

// "Kivara.document" of an accounting file: the budget queries over the
// file's computed journal. A query never changes the document; one that
// cannot be answered (no accounting, no journal) gives an empty result.
// Runs in the thread that evaluates the script while the document's thread
// waits, and creates no objects: it only reads.
class DocContaBase : public Document
{
    Q_OBJECT

public:
    DocContaBase(KivCartella* document, QScriptEngine* engine);
    DocContaBase(KivCartella* document, const QString& scriptId, QScriptEngine* engine);

    // While set, every query reads this journal (the one being built, whose
    // budget formulas are running) instead of asking the engine for one.
    void setJournal_Budget_RisolviFormule(QSharedPointer<JournalTransactions> journal);
    QSharedPointer<JournalTransactions> getJournalTransactions() const;

public slots:
    // The budget balance of an account query over a period: "opening",
    // "debit", "credit", "balance", "total", "amount", the same in account
    // currency in multi-currency files, "rowCount" and "bClass".
    QVariantMap budgetBalance(const QString& account, const QScriptValue& startDate,
        const QScriptValue& endDate, const QScriptValue& extraParam) const;
    // Interest of the budget lines at a yearly rate in percent.
    QString budgetInterest(const QString& account, const QScriptValue& interestRate,
        const QScriptValue& startDate, const QScriptValue& endDate,
        const QScriptValue& extraParam) const;
    // The budget exchange difference of a foreign-currency account.
    QString budgetExchangeDifference(
        const QString& account, const QScriptValue& date, const QString& exchangeRate) const;

private:
    ContBase* contBase() const;

    QSharedPointer<JournalTransactions> m_budgetJournal;
};

} // namespace ScriptObjects
