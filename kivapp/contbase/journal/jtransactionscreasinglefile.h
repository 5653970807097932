#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QSet>
#include <QString>

#include <climits>

#include <set>
#include <utility>

class ContBase;
class KDTabDati;
class QScriptEngine;
class TipoMovBase;
class TipoRiga;

// Turns the rows of one accounting file into journal lines: opening and
// previous-year amounts, one line per posting of every transaction row and
// the transaction-currency amounts. Lives on the stack for one file; its
// lines are copied into the journal afterwards. The engine-specific passes
// and the budget formulas are made by their modules (kivapp/doppiaba,
// kivapp/cassa, kivapp/filtri), which this folder may not include, as a
// Pass each sets in ModulePasses when the library loads; each does nothing
// for another engine. GUI thread; reads the document, writes only its own
// lists and the journal's highest segment level.
class JTransactionsCreaSingleFile
{
public:
    class PostingColumns;
    class Pass;

    // The operations a module makes, each null until its module has loaded;
    // the builder's operation then does nothing (a pass that may be
    // cancelled succeeds, the prior amount stays as given).
    struct ModulePasses
    {
        void (*fromTransactionDoppia)(
            JTransactionsCreaSingleFile&, JournalTransactions::OriginType, RigaList&)
            = nullptr;
        bool (*fromOpeningAmountsDoppia)(
            JTransactionsCreaSingleFile&, KDTabDati*, JournalTransactions::OriginType)
            = nullptr;
        QString (*priorInAccountCurrencyDoppia)(
            JTransactionsCreaSingleFile&, const TipoRiga&, const QString&)
            = nullptr;
        void (*fromTransactionCassa)(
            JTransactionsCreaSingleFile&, JournalTransactions::OriginType, RigaList&)
            = nullptr;
        bool (*fromOpeningAmountsCassa)(
            JTransactionsCreaSingleFile&, KDTabDati*, JournalTransactions::OriginType)
            = nullptr;
        void (*budgetRisolviFormule)(JTransactionsCreaSingleFile&) = nullptr;
        void (*budgetRisolviFormuleEngine)(JTransactionsCreaSingleFile&, QScriptEngine&) = nullptr;
        bool (*budgetRisolviFormuleGetAmount)(JTransactionsCreaSingleFile&, QScriptEngine&, QString,
            TipoRiga&, QSet<QString>&, bool, int, int)
            = nullptr;
        void (*setBudgetFormulasTotalTimeLimit)(int) = nullptr;
    };
    static ModulePasses& Passes();

    // Journal columns by number, from JDate to JDate + 127, each present or
    // not; a present empty text hides the row's field of that number. By
    // number rather than sorted: a write is one store, wherever it falls.
    class JournalColumns
    {
    public:
        static constexpr int First = JournalTransactions::JDate;
        static constexpr int Count = 128;

        JournalColumns();
        // The columns point into themselves.
        JournalColumns(const JournalColumns&) = delete;
        JournalColumns& operator=(const JournalColumns&) = delete;
        // The column's text, null when absent.
        const QString* find(int ncd) const;
        // Called for every column of every line: inline. Most columns get
        // the text they had for the line before, which is kept without a
        // count: each count is a locked instruction.
        void set(int ncd, const QString& text)
        {
            if (QString* valore = slot(ncd); valore && !valore->isSharedWith(text)) {
                *valore = text;
                interi[ncd - First] = NoInt;
            }
        }
        void set(int ncd, QString&& text)
        {
            if (QString* valore = slot(ncd); valore && !valore->isSharedWith(text)) {
                *valore = std::move(text);
                interi[ncd - First] = NoInt;
            }
        }
        // The text ContCampo::TestoInt gives, made only where the column
        // held another number.
        void setInt(int ncd, int value)
        {
            if (QString* valore = slot(ncd); valore && interi[ncd - First] != value) {
                *valore = ContCampo::TestoInt(value);
                interi[ncd - First] = value;
            }
        }
        // Names a text that stays where it is, unchanged, until the column
        // is next written or the columns are cleared: no copy is made.
        void refer(int ncd, const QString& text)
        {
            const unsigned i = unsigned(ncd - First);
            Q_ASSERT(i < unsigned(Count));
            if (i >= unsigned(Count))
                return;
            present[i / 64] |= quint64(1) << (i % 64);
            testi[i] = &text;
        }
        // A temporary would be gone before the copy.
        void refer(int ncd, QString&& text) = delete;
        // Every column absent.
        void clear() { present[0] = present[1] = 0; }
        // Whether a column from `first` to `last` is present, if empty.
        bool AnyPresent(int first, int last) const
        {
            for (unsigned i = unsigned(first - First);
                 i <= unsigned(last - First) && i < unsigned(Count); ++i)
                if (present[i / 64] >> (i % 64) & 1)
                    return true;
            return false;
        }
        // The present columns of `a` and of the posting's `b` in ascending
        // order as (number, text), those of `b` over those of `a`.
        template <class Take>
        static void forEach(const JournalColumns& a, const PostingColumns& b, Take take);

    private:
        friend class PostingColumns;
        // Marks the column present with its own text, which it returns;
        // null outside the columns.
        QString* slot(int ncd)
        {
            const unsigned i = unsigned(ncd - First);
            Q_ASSERT(i < unsigned(Count));
            if (i >= unsigned(Count))
                return nullptr;
            present[i / 64] |= quint64(1) << (i % 64);
            testi[i] = &colonne[i];
            return &colonne[i];
        }
        static constexpr int NoInt = INT_MIN;
        // Each column's own text, and the text it holds: its own or one
        // named by refer.
        QString colonne[Count];
        const QString* testi[Count];
        // The number each column's own text was made from, NoInt where none.
        int interi[Count];
        quint64 present[2] = { 0, 0 };
    };

    // The columns of one posting as JournalColumns numbers them, each
    // naming a text that stays where it is until the line's copy is made:
    // the copy is the only place a text is copied to. Every reference and
    // copy of a text costs an atomic count.
    class PostingColumns
    {
    public:
        void set(int ncd, const QString& text)
        {
            const unsigned i = unsigned(ncd - JournalColumns::First);
            Q_ASSERT(i < unsigned(JournalColumns::Count));
            if (i >= unsigned(JournalColumns::Count))
                return;
            testi[i] = &text;
            present[i / 64] |= quint64(1) << (i % 64);
        }
        // A temporary would be gone before the copy.
        void set(int ncd, QString&& text) = delete;
        // Present and empty: hides the line's field.
        void setEmpty(int ncd);
        void clear() { present[0] = present[1] = 0; }
        // The text, empty where the column hides the field; null when absent.
        const QString* find(int ncd) const
        {
            const unsigned i = unsigned(ncd - JournalColumns::First);
            return i < unsigned(JournalColumns::Count) && (present[i / 64] >> (i % 64) & 1)
                ? testi[i]
                : nullptr;
        }

    private:
        friend class JournalColumns;
        const QString* testi[JournalColumns::Count];
        quint64 present[2] = { 0, 0 };
    };

    // A row on its way to journal lines. The row's fields stay shared with
    // its table; the journal columns written over them are kept apart, so
    // that each line's fields are made in one pass over both.
    struct WorkingLine
    {
        TipoRiga row;
        // The pass's own row, read in place where the line's copies take
        // only its texts (series lines); `row` then stays empty.
        const TipoRiga* source = nullptr;
        JournalColumns columns;

        const TipoRiga& Row() const { return source ? *source : row; }

        QString CampoDatiGetString(int ncd) const;
        // The text the line's copy will hold, in place; null when absent.
        const QString* find(int ncd) const;
        void CampoDatiSet(int ncd, const QString& text) { columns.set(ncd, text); }
        // The text as it lies, unchanged until the line's copies are made.
        void CampoDatiRefer(int ncd, const QString& text) { columns.refer(ncd, text); }
        void CampoDatiSetInt(int ncd, int value) { columns.setInt(ncd, value); }
        void CampoDatiVuota(int ncd) { columns.set(ncd, QString()); }
    };

    JTransactionsCreaSingleFile(ContBase* contBase, JournalTransactions& journal, QString fileCode);

    // All line-making steps of the file; false when the user cancelled.
    bool StartCreaListTransactions();
    // The file's budget lines are resolved by formulas.
    bool BudgetFormulas() const;

    // Appends a copy with account, amounts, debit/credit split and segments
    // (a series line of the same columns where the journal keeps those, which
    // takes the texts given).
    void AddJournalLine(TipoRiga& line, QString account, QString currency, QString amount,
        QString amountCurrency, QString accountComplete);
    void AddJournalLine(WorkingLine& line, const QString& account, const QString& currency,
        QString amount, QString amountCurrency, const QString& accountComplete);

    void FromTransaction(JournalTransactions::OriginType origin, RigaList& rows);
    void FromTransaction_Doppia(JournalTransactions::OriginType origin, RigaList& rows);
    void FromTransaction_Cassa(JournalTransactions::OriginType origin, RigaList& rows);
    void FromTransaction_VatInfo(WorkingLine& line);
    void AddAmountsInTransactionCurrency();
    bool IncludeAccount(const QString& account) const { return !account.isEmpty(); }

    // Opening lines; false when the user cancelled the pass.
    bool FromOpeningAmounts(JournalTransactions::OriginType origin);
    bool FromOpeningAmounts_Doppia(KDTabDati* accounts, JournalTransactions::OriginType origin);
    bool FromOpeningAmounts_Cassa(KDTabDati* accounts, JournalTransactions::OriginType origin);
    // Closing amounts are carried by the balance check instead: no lines.
    void FromClosingAmounts(JournalTransactions::OriginType) { }
    void FromClosingAmounts_Doppia(KDTabDati*, JournalTransactions::OriginType) { }
    void FromClosingAmounts_Cassa(KDTabDati*, JournalTransactions::OriginType) { }
    // Lines of the previous-year column, dated `date`.
    void FromPreviousColumnsAmounts(KDTabDati* table, const QString& date);
    void FromPreviousColumnsAmounts(const QString& date);

    // Budget lines of a file with a Budget table, each step on the caller's
    // copy of its rows, in this order: the Budget columns join `columns`,
    // the rows outside the variant selection go, the repetitions unfold
    // into `budgetLines`, and the formulas resolve and post every line.
    void BudgetAddColumns(RigaList& rows);
    void BudgetFilterScenaries(int tableId, QString tableName, RigaList& rows);
    void BudgetRepetition(RigaList& rows);
    // The formula steps are made with the script objects (kivapp/filtri).
    void Budget_RisolviFormule();
    void Budget_RisolviFormule(QScriptEngine& engine);
    bool Budget_RisolviFormule_GetAmount(QScriptEngine& engine, QString formula, TipoRiga& row,
        QSet<QString>& reported, bool refuseNegative, int formulaColumn, int targetColumn);
    // Each evaluation has 2 s; all the formulas of one build together 10 s
    // (a formula the limit stopped is not run again in the build). Tests set
    // a shorter total; 0 puts the usual one back.
    static void SetBudgetFormulasTotalTimeLimit(int ms);
    // Budget lines of a file without Budget table: each account's yearly
    // Budget spread over the months of the accounting period.
    void FromBudgetAmountsTabAccounts();
    void FromBudgetAmountsTabAccounts(KDTabDati* table);

    // The ids the lines use (accounts and segments) that `known` lacks.
    bool TrovaContiDaAggiungere(const QSet<QString>& known, std::set<QString>& missing) const;

    JournalTransactions& journal;
    ContBase* contBase;
    // A journal of the series' columns gets its lines in seriesLines, but
    // where budget formulas or the balance check read them as rows.
    RigaList lines;
    JournalTransactions::SeriesLines seriesLines;
    int LineCount() const { return lines.count() + int(seriesLines.size()); }
    ColonnaList columns;
    RigaList budgetLines;
    QString fileCode;
    bool undatedMovementAmounts = false;
    // The earliest and latest date of the transactions, as the accounting
    // period takes them, where the pass over them read every row and
    // nothing changed the rows meanwhile.
    bool transactionDatesTaken = false;
    QString firstTransactionDate;
    QString lastTransactionDate;
    // When set, each line is made with its account columns.
    JournalTransactions::AccountColumns* accountColumns = nullptr;

private:
    // The columns of the posting being added.
    PostingColumns posting;
    // Appends a copy of `line` with the columns of `posting` written over
    // its own, completed with JDate, JOriginFile and the transaction-currency
    // columns when they are made here; the amounts and account currency are
    // the line's as the copy will hold them.
    void appendLine(const WorkingLine& line, const QString& amount, const QString& amountCurrency,
        const QString& accountCurrency);
    // The copy itself: the line's fields with the columns of `posting` over
    // them, with room for `spare` more.
    void appendCopy(const WorkingLine& line, int spare);
    // The same as a series line, made in place from the columns the copy
    // would hold: the posting's account and amounts, the segments of its
    // complete id (empty where it has none) and the line's own texts.
    // `amountCurrency` is null where the amount in the account's currency is
    // the amount itself.
    void appendSeriesLine(const WorkingLine& line, const QString& account, QString amount,
        QString* amountCurrency, const QString (&segments)[JournalTransactions::MAX_SEGMENTS]);
    // The segments of a complete account id, as the journal columns take
    // them; returns its part count, the account's own included, 0 where the
    // journal takes no segments.
    int accountSegments(
        const QString& accountComplete, QString (&segments)[JournalTransactions::MAX_SEGMENTS]);
    // The transaction currency, amount and rate of a line, each naming a
    // text where it lies (the texts given included: they must outlive it)
    // or one made for the line here.
    struct TransactionCurrency
    {
        const QString* currency = nullptr;
        const QString* amount = nullptr;
        const QString* rate = nullptr;
        QString madeCurrency;
        QString madeAmount;
        QString madeRate;
    };
    // Those of a line (a row or a working line) with these amount and
    // account-currency columns; needs the engine.
    template <class Line>
    void transactionCurrency(const Line& line, const QString& amount,
        const QString& accountCurrency, const QString& amountAccountCurrency,
        TransactionCurrency& out);

    // The transaction-currency columns are written as each line is added,
    // not in a pass over all lines at the end.
    bool currencyInCopies = false;
    // Lines are made as series lines, but where budget formulas or the
    // balance check read them as rows before the journal takes them.
    bool soloSerie = false;
    bool currencyRulesReady = false;
    CArrotonda arrotondaImporto;
    CArrotonda arrotondaCambio;
    QString cambioUno;
    // The last posted amount that was a plain positive number.
    QString ultimoDare;
    // The account segments of the line being added, kept from line to line
    // so that the many accounts without segments make no texts for them:
    // the first segmentiScritti are the last line's.
    QString segmentiConto[JournalTransactions::MAX_SEGMENTS];
    int segmentiScritti = 0;

    // The grouping of a pass over transaction rows, kept from row to row.
    struct Grouping
    {
        CDecimal total;
        QString previousDate;
        QString groupNumber;
        QString contraAccount;
        int contraKind = 0;
        bool previousComplete = false;
    };

    // Table id and name written into JTableOrigin by a pass of that origin.
    void originTable(JournalTransactions::OriginType origin, int& tableId, QString& name) const;
    // The VAT line of a parsed row, shared by both engines.
    void addVatLine(WorkingLine& line, const TipoMovBase& mov, const QString& first,
        const QString& second, const Grouping& group, const QString& description,
        const QString& prefix);
    // The same from the VAT account's id, currency, complete id and the
    // amounts it posts.
    void addVatLine(WorkingLine& line, QString account, const QString& currency,
        const QString& accountComplete, QString amount, QString amountCurrency,
        const QString& first, const QString& second, const Grouping& group,
        const QString& description, const QString& prefix);
    void addCostCentreLines(WorkingLine& line, const TipoMovBase& mov);
    void writeCostCentreColumns(WorkingLine& line, const TipoMovBase& mov);
    // The Prior amount in account currency of a double-entry account in a
    // foreign currency, at its opening rate; `prior` itself otherwise.
    QString priorInAccountCurrency_Doppia(const TipoRiga& row, const QString& prior);
};

// The base of a module's pass: it names the builder's members as the
// builder does, so that the pass reads as the builder's own operation. Made
// for one call on the builder it is given.
class JTransactionsCreaSingleFile::Pass
{
public:
    explicit Pass(JTransactionsCreaSingleFile& builder)
        : builder(builder)
    {
    }

protected:
    using Grouping = JTransactionsCreaSingleFile::Grouping;
    using WorkingLine = JTransactionsCreaSingleFile::WorkingLine;

    JTransactionsCreaSingleFile& builder;
    ContBase*& contBase = builder.contBase;
    JournalTransactions& journal = builder.journal;
    RigaList& lines = builder.lines;
    RigaList& budgetLines = builder.budgetLines;
    ColonnaList& columns = builder.columns;
    const bool& soloSerie = builder.soloSerie;
    bool& transactionDatesTaken = builder.transactionDatesTaken;
    QString& firstTransactionDate = builder.firstTransactionDate;
    QString& lastTransactionDate = builder.lastTransactionDate;

    int LineCount() const { return builder.LineCount(); }
    template <class... A> void AddJournalLine(A&&... a)
    {
        builder.AddJournalLine(std::forward<A>(a)...);
    }
    template <class... A> void FromTransaction_Doppia(A&&... a)
    {
        builder.FromTransaction_Doppia(std::forward<A>(a)...);
    }
    template <class... A> void FromTransaction_Cassa(A&&... a)
    {
        builder.FromTransaction_Cassa(std::forward<A>(a)...);
    }
    template <class... A> void FromTransaction_VatInfo(A&&... a)
    {
        builder.FromTransaction_VatInfo(std::forward<A>(a)...);
    }
    template <class... A> void originTable(A&&... a) const
    {
        builder.originTable(std::forward<A>(a)...);
    }
    template <class... A> int accountSegments(A&&... a)
    {
        return builder.accountSegments(std::forward<A>(a)...);
    }
    template <class... A> void addVatLine(A&&... a) { builder.addVatLine(std::forward<A>(a)...); }
    template <class... A> void addCostCentreLines(A&&... a)
    {
        builder.addCostCentreLines(std::forward<A>(a)...);
    }
    template <class... A> void writeCostCentreColumns(A&&... a)
    {
        builder.writeCostCentreColumns(std::forward<A>(a)...);
    }
};
