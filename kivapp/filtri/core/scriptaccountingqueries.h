#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/param_journalcompute_balance.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class ContBase;
class JournalTransactions;
class JournalTransactionsParam;

// The accounting questions of add-ons over a computed journal, shared by
// the script engines: which journal a script reads, the query record of a
// call, the rows a query selects (with a caller's row filter), and the
// balance, VAT and card results in the forms scripts receive. Knows no
// script engine: the filter is a plain callback. Queries read the
// document's tables, so GUI thread only.
class ScriptAccountingQueries
{
public:
    // Called with a selected journal index; false drops the row.
    using RowFilter = std::function<bool(int index)>;

    ScriptAccountingQueries() = delete;

    // The options of the journal that scripts read.
    static JournalTransactionsParam journalParam();
    // The handed-over journal, else the engine's; null without an engine
    // or when the engine cannot give a complete journal now.
    static QSharedPointer<JournalTransactions> journal(
        ContBase* engine, const QSharedPointer<JournalTransactions>& handedOver);

    // Dates are internal date texts, empty for an open bound.
    static Param_JournalCompute_Balance queryParam(int originType, const QString& query,
        const QString& startDate, const QString& endDate, const QString& projectionStart);

    // Journal indexes in journal order; the filter, when set, is asked for
    // each and keeps those it accepts.
    static QList<int> selectRows(const QSharedPointer<JournalTransactions>& journal,
        Param_JournalCompute_Balance& param, bool vat, const RowFilter& filter);

    // Every key of the result, zero values as empty texts; the currency
    // values stay empty outside multi-currency files, where the legacy
    // engine's object (`currencyKeysAlways` false) has no such keys at all.
    static QVariantMap balance(const QSharedPointer<JournalTransactions>& journal,
        Param_JournalCompute_Balance& param, const RowFilter& filter,
        bool currencyKeysAlways = true);
    static QVariantMap vatBalance(const QSharedPointer<JournalTransactions>& journal,
        Param_JournalCompute_Balance& param, const RowFilter& filter);
    // Account cards get their carry-forward and totals rows, VAT cards none.
    static RigaList card(const QSharedPointer<JournalTransactions>& journal,
        Param_JournalCompute_Balance& param, bool vat, const RowFilter& filter);
    static QString interest(const QSharedPointer<JournalTransactions>& journal,
        Param_JournalCompute_Balance& param, const QString& rate, const RowFilter& filter);

    // Copies of the lines of that origin (0 every origin) whose account type
    // shares a bit with the mask (0 every type), in their order.
    static RigaList filterLines(const RigaList& lines, int originType, int accountType);
};
