#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"

#include "system/carrotonda.h"
#include "system/prefetch.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVector>

#include <array>
#include <deque>
#include <memory>

class CPeriod;
class ContBase;
class JournalAccountIndex;
class KDTabDati;

// One file read into a journal: the current file "C" or a previous year
// "P1", "P2" ...
struct JTransactionsSingleYearInfo
{
    QString fileName;
    QString fileCode;
    DatiSelezionaPeriodo accountingPeriod;
    // The parameters' budget period for the current file only.
    DatiSelezionaPeriodo budgetPeriod;
    int depth = 0;
    // First field number of the year's balance-check block in the account rows.
    int columnBase = 0;
    // A movement line without a date but with amounts was added.
    bool undatedMovementAmounts = false;
};

// What the journal knows of an account, group or category.
struct AccountInfo
{
    QString description;
    QString gr;
    QString grDescription;
    // "A/B/C/": the group, then each group it sums into.
    QString grPath;
    QString bClass;
    QString section;
    QString sectionClass;
    int tableId = 0;
};

// The computed journal of an accounting file: one line per posting on one
// account of the current file and, when asked, of its previous years, with
// opening amounts and account information. Filled once by JTransactionsCrea
// on the GUI thread and read-only afterwards, so finished journals are shared
// through QSharedPointer and read without locks. A build that was cancelled
// says so (IsInterrupted); such a journal must not be kept as complete.
class JournalTransactions
{
public:
    // Journal columns (field numbers of the lines).
    enum Colonna {
        JDate = 2000,
        JDescription = 2002,
        JTableOrigin = 2003,
        JRowOrigin = 2004,
        JGroup = 2005,
        JGr = 2006,
        JAccountType = 2007,
        JOriginType = 2008,
        JRepeatNumber = 2009,
        JOperationType = 2010,
        JOriginFile = 2011,
        JCC1 = 2012,
        JCC2 = 2013,
        JCC3 = 2014,
        JAccount = 2015,
        JAccountComplete = 2016,
        JAccountCurrency = 2017,
        JAccountDescription = 2018,
        JAccountClass = 2019,
        JAccountSection = 2020,
        JAccountGr = 2021,
        JAccountGrDescription = 2022,
        JAccountGrPath = 2023,
        JAmount = 2024,
        JAmountSection = 2025,
        JContraAccount = 2026,
        JCContraAccountDes = 2027,
        JContraAccountType = 2028,
        JContraAccountGroup = 2029,
        JDebitAmount = 2030,
        JCreditAmount = 2031,
        JBalance = 2034,
        JAmountAccountCurrency = 2035,
        JDebitAmountAccountCurrency = 2036,
        JCreditAmountAccountCurrency = 2037,
        JBalanceAccountCurrency = 2038,
        JTransactionCurrency = 2040,
        JAmountTransactionCurrency = 2041,
        JTransactionCurrencyConversionRate = 2042,
        JInvoiceStatus = 2050,
        JInvoiceDueDate = 2051,
        JInvoiceDaysPastDue = 2052,
        JInvoiceLastReminder = 2053,
        JInvoiceLastReminderDate = 2054,
        JInvoiceIssueDate = 2055,
        JInvoicePaymentDate = 2056,
        JInvoiceDuePeriod = 2057,
        JInvoiceRowCustomerSupplier = 2058,
        JInvoiceExpectedDate = 2059,
        JInvoiceDocType = 2060,
        JInvoiceAccountId = 2061,
        JInvoiceCurrency = 2062,
        JSegment1 = 2070,
        JSegment10 = 2079,
        JVatIsVatOperation = 2100,
        JVatCodeWithoutSign = 2101,
        JVatCodeDescription = 2102,
        JVatCodeWithMinus = 2103,
        JVatNegative = 2105,
        JVatTaxable = 2106,
    };

    enum OriginType { ORIGINTYPE_CURRENT = 1, ORIGINTYPE_BUDGET = 2, ORIGINTYPE_PROJECTION = 3 };
    enum OperationType {
        OPERATIONTYPE_OPENING = 1,
        OPERATIONTYPE_CARRYFORWARD = 2,
        OPERATIONTYPE_TRANSACTION = 3,
        OPERATIONTYPE_CLOSING = 20,
    };
    enum AccountType {
        ACCOUNTTYPE_NORMAL = 1,
        ACCOUNTTYPE_CC1 = 2,
        ACCOUNTTYPE_CC2 = 4,
        ACCOUNTTYPE_CC3 = 8,
        ACCOUNTTYPE_CC = 14,
        ACCOUNTTYPE_DESCRIPTION = 16,
        ACCOUNTTYPE_COMMENTED = 256,
    };
    enum ContraAccountType {
        CONTRAACCOUNTTYPE_NONE = 0,
        CONTRAACCOUNTTYPE_DIRECT = 1,
        CONTRAACCOUNTTYPE_MULTIPLEFIRS = 2,
        CONTRAACCOUNTTYPE_MULTIPLEFOLLOW = 4,
        CONTRAACCOUNTTYPE_VAT = 8,
    };

    // Id of the journal's table form in the document.
    static constexpr int TABLE_ID = 161;
    // Segment columns the journal has; further segments are dropped.
    static constexpr int MAX_SEGMENTS = 10;

    explicit JournalTransactions(ContBase* contBase);
    JournalTransactions(const JournalTransactions&) = delete;
    JournalTransactions& operator=(const JournalTransactions&) = delete;
    virtual ~JournalTransactions();

    // The document's journal table (161), emptied or created, showing
    // copies of the rows, which are marked protected first.
    virtual KDTabDati* CreateDataUnit(RigaList& rows);
    virtual KDTabDati* CreateDataUnitFromJournal();

    // The rounding of the file's amounts; the default one without a file.
    CArrotonda AmountRounding() const;
    // The rounding of the lines' account-currency figures: a single-currency
    // file's account currency is its base currency, whose rounding it takes;
    // the currency rounding such a file keeps is never used for its amounts
    // (a file without its key reads it as whole units) and would cut them.
    CArrotonda AccountCurrencyRounding() const;

    // The account columns lines get from accountInfo, made once per
    // account. Accounts are looked up by where their text is kept: the
    // texts looked up must stay in lines for as long as this lives.
    class AccountColumns
    {
    public:
        // Columns a line can get: six of the account, the amount by its
        // section and the contra account's description.
        static constexpr int Max = 8;

        explicit AccountColumns(const QMap<QString, AccountInfo>& info);
        // The columns of a line with these account, amount and contra
        // account (each null when absent), in field order from `out`; an
        // empty one removes the line's field. The amount by section names
        // `amount` or, where it is made, `section`. Returns the end.
        ContCampo::Rif* Get(const QString* account, const QString* amount, const QString* contra,
            ContCampo::Campo& section, ContCampo::Rif* out);

    private:
        struct Colonne
        {
            ContCampo::Campo campi[6];
            ContCampo::Campo contro;
            bool invertita = false;
        };
        const Colonne* find(const QString& account);

        QHash<QString, Colonne> perConto;
        QHash<const QChar*, const Colonne*> perTesto;
        // The last two found: a row's lines look up its two accounts in turn.
        struct Recente
        {
            const QChar* testo = nullptr;
            const Colonne* colonne = nullptr;
        };
        Recente recenti[2];
    };

    // Account information of every line, from the account rows.
    void CompletaAccountInfo();
    // The same where the first `finalLines` lines were made with `prepared`,
    // made by PrepareAccountColumns from the same account rows: those lines
    // have their columns already.
    void CompletaAccountInfo(AccountColumns* prepared, int finalLines);
    // accountInfo made anew from the account rows, and the lines' columns.
    std::unique_ptr<AccountColumns> PrepareAccountColumns();
    void CreaMapAccountInfo(RigaList& rows, bool categories);
    void CreaMapAccountInfo_Sezioni(RigaList& rows, bool categories);
    void CreaMapAccountInfo_BClass(RigaList& rows);
    // Balance class 0 to 4 of a query term: kind 1 account, 2 group of the
    // accounts table, 3 group of the categories table, 4 class number.
    int GetBClasse(const QString& id, int kind) const;

    // The code of the file whose year contains the period, or empty.
    QString GetSiglaFilePeriod(const CPeriod& period) const;
    // Null for a code that was not read.
    JTransactionsSingleYearInfo* GetJournalList(const QString& fileCode);

    void Clear();

    // The lines by file, account type and account, made on first use and
    // again once lines were added; queries use it in place of a full pass.
    // A line list swapped for another must be followed by DropAccountIndex.
    std::shared_ptr<const JournalAccountIndex> AccountIndex() const;
    void DropAccountIndex();

    // The build stopped before it was complete (cancelled by the user).
    bool IsInterrupted() const { return interrupted; }
    void SetInterrupted(bool value) { interrupted = value; }

    // The lines of a journal made with the series' columns only
    // (JournalTransactionsParam::soloCampiSerie), the columns balances by
    // period, file and segment are summed from: those texts and nothing
    // else. A large journal holds hundreds of thousands of lines but few
    // dates, accounts, kinds, file codes and segments: those are kept once
    // and a line names them by number, 24 bytes a line with its amount.
    class SeriesLines
    {
    public:
        size_t size() const { return lines.size(); }
        bool empty() const { return lines.empty(); }
        void clear();
        // `segments` holds JSegment1 onwards, empty where a segment is
        // absent.
        void Append(const QString& date, const QString& originType, const QString& operationType,
            const QString& originFile, const QString& account, QString amount,
            QString amountAccountCurrency, const QString (&segments)[MAX_SEGMENTS]);
        // The same where the amount in the account's currency is the amount.
        void Append(const QString& date, const QString& originType, const QString& operationType,
            const QString& originFile, const QString& account, QString amount,
            const QString (&segments)[MAX_SEGMENTS]);
        // A whole line's series columns; the other columns are not kept.
        void AppendRow(const TipoRiga& row);
        // Appends the lines of `other` in order and empties it.
        void Take(SeriesLines& other);
        // Null where the column is empty or no series column.
        const QString* Find(size_t line, int ncd) const;
        QString Text(size_t line, int ncd) const
        {
            const QString* testo = Find(line, ncd);
            return testo ? *testo : QString();
        }
        bool HasSegments(size_t line) const { return KindsHaveSegments(lines[line].kinds); }

        // The numbers a line names its date, account and kinds by: the same
        // number in two lines is the same text, so that a reader of every
        // line works out what a text means once per number.
        struct Numbers
        {
            quint32 date;
            quint32 account;
            quint32 kinds;
        };
        // f(line, numbers, amount) for every line in order; where the pass
        // reads the amounts, each one's text, which lies apart from the
        // lines where its row put it, is asked for a few lines ahead.
        template <class F> void ForEachNumbers(bool readsAmounts, F&& f) const
        {
            constexpr size_t ahead = 8;
            size_t n = 0;
            auto avanti = lines.begin();
            for (size_t k = 0; readsAmounts && k < ahead && avanti != lines.end(); ++k)
                ++avanti;
            for (const Line& linea : lines) {
                if (readsAmounts && avanti != lines.end())
                    prefetchKept(const_cast<QString&>((avanti++)->amount).data_ptr());
                f(n++, Numbers { linea.date, linea.account, linea.kinds }, linea.amount);
            }
        }
        // Date and account numbers run below NumberCount, kinds numbers
        // below KindsCount.
        quint32 NumberCount() const { return quint32(texts.size()); }
        quint32 KindsCount() const { return quint32(tuples.size()); }
        // Null for number 0, the empty text.
        const QString* NumberText(quint32 number) const { return textOf(number); }
        // The origin type, operation type, file code or a segment (by its
        // column) of a kinds number; null where empty.
        const QString* KindsText(quint32 kinds, int ncd) const;
        bool KindsHaveSegments(quint32 kinds) const
        {
            return tuples[int(kinds)].size() > firstSegment;
        }

    private:
        struct Line
        {
            QString amount;
            quint32 date = 0;
            quint32 account = 0;
            // Origin type, operation type, file code and the segments as
            // one tuple.
            quint32 kinds = 0;
            // 0 where it is the amount itself, as in a book of one
            // currency; else its place in otherAmounts, plus 1.
            quint32 amountAccountCurrency = 0;
        };
        static constexpr int firstSegment = 3;
        // Number 0 is the empty text and the empty tuple. A text that is
        // mostly a row's own copy (a date) is not remembered `byPlace`,
        // where it would only take the places of the texts that are.
        quint32 textNumber(const QString& text, bool byPlace = true);
        quint32 tupleNumber(const quint32* tuple, int size);
        const QString* textOf(quint32 number) const
        {
            return number == 0 ? nullptr : &texts[int(number)];
        }
        const QString* tupleText(quint32 tuple, int at) const;

        // In blocks: a large journal grows without copying its lines over
        // to a list twice the size, the peak of its build.
        std::deque<Line> lines;
        std::deque<QString> otherAmounts;
        QVector<QString> texts { QString() };
        QHash<QString, quint32> textNumbers;
        QVector<QVector<quint32>> tuples { QVector<quint32>() };
        QHash<QVector<quint32>, quint32> tupleNumbers;
        // The numbers of texts met lately, by where the text kept in `texts`
        // lies: the lines of a book mostly repeat the very texts of lines
        // before (their account and kinds), which so take their number
        // without hashing the characters. Slots enough that the few hundred
        // texts of a book, which lie close together, mostly keep their own.
        struct RecentText
        {
            const void* data = nullptr;
            quint32 number = 0;
        };
        std::array<RecentText, 2048> recentTexts {};
        // Other copies of those texts (each row keeps its own date and
        // account texts) find their number by a slot of their characters,
        // checked against the text kept, before the hash of all texts.
        std::array<quint32, 4096> numbersByCharacters {};
        // Most lines are of the kinds of the line before.
        QVector<quint32> lastTuple;
        quint32 lastTupleNumber = 0;
        // The date of the line before, held so that its place stays its
        // own: the lines of a row share its date's text, and rows in date
        // order mostly repeat the date of the row before in a text of their
        // own; neither is looked up again.
        QString lastDate;
        quint32 lastDateNumber = 0;
        // The same for the kinds of the last line without segments: its
        // origin type, operation type and file code, held as they were given.
        QString lastKinds[firstSegment];
        quint32 lastKindsNumber = 0;
    };

    // Of whole lines or of series lines, whichever the journal holds.
    int LineCount() const { return lines.count() + int(seriesLines.size()); }
    QString LineText(int line, int ncd) const;

    static bool isAccountTypeConto(int type);
    static int GetAccountTypeCommented(int type);
    static bool isAccountTypeDescription(int type);

    ContBase* contBase;
    // A journal of the series' columns keeps its lines in seriesLines
    // instead.
    RigaList lines;
    SeriesLines seriesLines;
    ColonnaList columns;
    RigaList budgetLines;
    RigaList accountRows;
    RigaList categoryRows;
    QSet<QString> accountIds;
    QMap<QString, AccountInfo> accountInfo;
    QMap<QString, AccountInfo> groupInfo;
    QMap<QString, AccountInfo> categoryGroupInfo;
    QMap<QString, JTransactionsSingleYearInfo> yearInfo;
    int maxSegmentLevel = 0;
    JournalTransactionsParam param;
    // When set, a build counts each account's lines here and keeps none:
    // what the account cards will hold, before they are made.
    QHash<QString, int>* lineCounts = nullptr;

private:
    bool interrupted = false;
    mutable QMutex accountIndexMutex;
    mutable std::shared_ptr<JournalAccountIndex> accountIndex;
};
