#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>
#include <QWeakPointer>

#include <functional>

class ContBase;
class JournalTransactions;
class KDTabDati;
class KivCartella;

// What the accounting document objects of both script engines do between a
// script's call and the queries: which journal they read (a journal handed
// over, one whose budget formulas are being evaluated, else the engine's),
// the query record of a call, the row filter's table and the tables they
// hand out (cards, journals, invoice journals) with their names. A journal
// is held for the length of a call, so one the engine replaces meanwhile
// stays valid; without a journal every answer is empty. Knows no script
// engine: a script's row filter comes from a callback of the engine's
// object. The budget formulas call it from the thread that evaluates them
// while the document's thread waits: the queries only read there.
class ScriptAccountingDocument
{
public:
    // The rows of a table the engine's object hands out as a table of its own.
    struct OwnTable
    {
        QString name;
        ColonnaList columns;
        RigaList rows;
    };

    // One question of a script. Dates are internal date texts, empty for
    // an open bound.
    struct Query
    {
        int origin = 0;
        bool vat = false;
        QString query;
        QString startDate;
        QString endDate;
        QString projectionStart;
    };

    // The script's row filter over the journal a call reads, or none.
    using FilterFor = std::function<ScriptAccountingQueries::RowFilter(
        const QSharedPointer<JournalTransactions>& journal)>;

    explicit ScriptAccountingDocument(KivCartella* document);

    ContBase* contBase() const;
    // While set, every query reads this journal instead of asking the engine.
    void setHandedOverJournal(QSharedPointer<JournalTransactions> journal);
    // Null without an accounting engine or a complete journal.
    QSharedPointer<JournalTransactions> journal() const;

    // The name of the table the row filters are given, and its lines: copies
    // whose cells share the journal's data, so no cell is copied and nothing
    // a script does to the table reaches the journal. Refilled only when the
    // journal is another one than last time.
    static QString filterTableName();
    void fillFilterTable(KDTabDati* table, const QSharedPointer<JournalTransactions>& journal);

    // `currencyKeysAlways` as for ScriptAccountingQueries::balance.
    QVariantMap balance(
        const Query& query, const FilterFor& filterFor, bool currencyKeysAlways = true) const;
    // An account or VAT card named after its origin and the query as passed,
    // "VatCurrentCard_v-81|x.y" for instance; false without a journal.
    bool card(const Query& query, const FilterFor& filterFor, OwnTable& table) const;
    // The rate as an internal number text.
    QString interest(const Query& query, const QString& rate, const FilterFor& filterFor) const;
    QString budgetExchangeDifference(
        const QString& account, const QString& date, const QString& exchangeRate) const;
    QString accountDescription(const QString& account, const QString& column) const;
    QString vatDescription(const QString& vatCode, const QString& column) const;

    // Whole tables, 0 for a filter meaning all; false when none can be made.
    bool journalTable(int originType, int accountType, OwnTable& table) const;
    bool customersSuppliersJournal(int originType, int accountType, OwnTable& table) const;
    // Named "JournalCustomers" or "JournalSuppliers".
    bool invoiceJournal(bool suppliers, OwnTable& table) const;

private:
    QPointer<KivCartella> m_document;
    QSharedPointer<JournalTransactions> m_handedOver;
    QWeakPointer<JournalTransactions> m_filterJournal;
};
