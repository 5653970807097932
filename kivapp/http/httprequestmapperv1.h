#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ColonnaList;
class QJsonArray;
class ContBase;
class HttpDocReference;
class ContCampo;
class HttpRequest;
class HttpResponse;
class JournalCompute;
class JournalTransactions;
class KDTabDati;
class KivCartella;
class KivDataUnit;
class QSignalMapper;
class QTextStream;
class RigaList;
class StructFaiStatistica;
struct Param_JournalCompute_Balance;

// A period of the "period" parameter: the text as written, its first and
// last day as internal dates (all three empty for an empty period).
struct HttpPeriodEntry
{
    QString text;
    QString start;
    QString end;
    // The text names no period of the book: a day the calendar has not, a
    // range that ends before it begins, or a code the accounting reads to
    // no dates, to a count below one or to days outside its period.
    bool unreadable = false;
};

// The period's name in the program's source language, as the balance
// answers give it in "periodstring".
QString httpPeriodText(const QString& start, const QString& end);

// The item with every prefix removed (any letter case) when it begins with
// it, else empty: the group or classes an item names, for the menus.
QString httpItemAfter(const QString& item, const QString& prefix);

// The accounting engine of a document; null for none or another engine.
ContBase* httpEngineOf(KivCartella* document);

// False, with a 400 answer written, for more periods than the limit or a
// period that names no dates.
bool httpCheckPeriods(
    const QList<HttpPeriodEntry>& entries, HttpResponse& response, int maxPeriods);

// The routes of API version 1 over the open documents: balances, cards,
// interest, VAT totals and cards, descriptions, the journal, the VAT report
// and the accounting report of an accounting file, each as a page with
// menus, as JSON or as one plain value. Every request is answered in the
// main thread, one at a time, and reads the documents without changing
// them: the VAT report is computed into a copy of its table.
//
// Texts of requests and documents reach the pages only escaped, and links
// only percent-encoded; a request's "token" query item stays on every link,
// so that a browser can follow them.
class HttpRequestMapperV1 : public QObject
{
    Q_OBJECT

public:
    // A filter longer than this, or running longer in one request, is refused.
    static constexpr int MaxFilterSize = 4096;
    static constexpr int FilterTimeLimitMs = 2000;
    // More periods in one request are refused.
    static constexpr int MaxPeriods = 366;
    // A longer path part is refused.
    static constexpr int MaxPathPartSize = 1024;

    explicit HttpRequestMapperV1(QObject* parent = nullptr);
    ~HttpRequestMapperV1() override;

    virtual void service(HttpRequest& request, HttpResponse& response);

    // Request readers.
    QString getReqPath(HttpRequest& request) const;
    QString getReqDoc(HttpRequest& request) const;
    QString getReqSection(HttpRequest& request) const;
    QString getReqItem(HttpRequest& request) const;
    QString getReqValue(HttpRequest& request) const;
    QString getReqUrl(HttpRequest& request) const;
    QString getReqFilter(HttpRequest& request) const;
    QString getReqInterest(HttpRequest& request) const;
    QString getReqDataFormat(HttpRequest& request) const;
    bool getReqShowNavigation(HttpRequest& request) const;
    QStringList getReqColumns(HttpRequest& request, KDTabDati* table) const;
    HttpPeriodEntry getReqPeriodDates(const QString& period, ContBase* engine) const;
    HttpPeriodEntry getReqPeriodDates(HttpRequest& request, ContBase* engine) const;
    QList<HttpPeriodEntry> getReqPeriodDatesArray(HttpRequest& request, ContBase* engine) const;
    QString getReqProjectionStartDate(HttpRequest& request, ContBase* engine) const;
    // The "projectionstart" parameter as a one-day entry (start and end the
    // day, empty when it cannot be read or is absent).
    HttpPeriodEntry getReqProjectionStart(HttpRequest& request, ContBase* engine) const;

    // URL helpers; URL texts are without "/v1", path parts counted from
    // "doc" as part 0.
    QString urlStartDir(const QString& url, int n, bool keepQuery) const;
    QString urlSetDir(const QString& url, int n, const QString& value) const;
    QString urlDocSectionItem(const QString& url, const QString& item) const;
    QString urlRemoveQueryItem(const QString& url, const QString& name) const;
    // The URL with the query item set (an empty value removes it).
    QString urlSetQueryItem(const QString& url, const QString& name, const QString& value) const;

    // Pages and menus.
    QString htmlTemplatePage(QString title, QString body, bool navigation) const;
    QString htmlLink(const QString& url, const QString& text) const;
    QString htmlTemplateMenuDoc(KivCartella* document, QString section, QString url) const;
    QString htmlTemplateMenuDocAccountsList(
        KivCartella* document, QString current, QString pattern) const;
    QString htmlTemplateMenuDocSegmentsList(
        KivCartella* document, QString current, QString pattern) const;
    QString htmlTemplateMenuDocGroupsList(
        KivCartella* document, QString current, QString pattern) const;
    QString htmlTemplateMenuDocClassList(
        KivCartella* document, QString current, QString pattern) const;
    QString htmlTemplateMenuDocVatCodesList(
        KivCartella* document, QString current, QString pattern) const;
    QString htmlTemplateMenuPeriod(KivCartella* document, QString current, QString url) const;
    QString htmlTemplateMenuPeriodWithSequences(
        KivCartella* document, QString current, QString url) const;
    QString htmlTemplateMenuProjectionStart(
        KivCartella* document, QString current, QString url) const;
    QString htmlTemplateMenuInterestRates(QString current, QString url) const;
    QString htmlTemplateMenuSubdivision(KivCartella* document, QString current, QString url) const;
    QString htmlTemplateMenuJournalViews(KivCartella* document, QString current, QString url) const;
    QString htmlTemplateMenuTableViews(KivDataUnit* table, QString current, QString url) const;
    QString htmlTemplateMenuTableDataFormatsLinks(QString url) const;

    // Table writers over a temporary table of the document (never added to
    // it) or over a table's main rows. The HTML is the table's own page, as
    // the script tables give it, which a page body carries unchanged.
    QString tableToJSON(KivCartella* document, const QString& name, const ColonnaList& columns,
        RigaList* rows, const QStringList& shown, bool keepEmpty) const;
    QString tableToJSON(KDTabDati* table, QStringList columns, bool keepEmpty) const;
    QString tableToHtml(KivCartella* document, const QString& name, const ColonnaList& columns,
        RigaList* rows, const QStringList& shown) const;
    QString tableToHtml(KDTabDati* table, QStringList columns) const;

    // Shared computations over the engine's computed journal.
    QSharedPointer<JournalTransactions> getJournalTransactions(ContBase* engine) const;
    bool filterJournalTransactions(ContBase* engine, JournalCompute& compute,
        Param_JournalCompute_Balance& query, bool vat, QList<int>& rows, const QString& filter,
        QString* error);
    bool getAccountBalances(ContCampo& out, ContBase* engine, int originType,
        const QString& account, const QString& start, const QString& end,
        const QString& projectionStart, const QString& filter, QString* error);
    bool getAccountInterest(QString& out, ContBase* engine, int originType, const QString& account,
        const QString& start, const QString& end, const QString& rate, const QString& filter,
        QString* error);
    bool getVatBalances(ContCampo& out, ContBase* engine, int originType, const QString& vatQuery,
        const QString& start, const QString& end, const QString& projectionStart,
        const QString& filter, QString* error);
    QSharedPointer<StructFaiStatistica> getStatistics(KivCartella* document);

    // Balance values.
    static bool getBalanceValue(ContCampo& balances, const QString& name, QString& out);
    static QJsonObject getBalancesJSON(ContCampo& balances);
    void printBalancesTable(QTextStream& out, const ContCampo& balances, const QString& url) const;
    static QJsonObject getVatBalancesJSON(ContCampo& fields);
    static bool getVatBalanceValue(ContCampo& fields, const QString& name, QString& value);
    void printVatBalancesTable(QTextStream& out, const ContCampo& fields, const QString& url) const;

    // Handlers.
    void handlerDocAccountCurrentBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountBudgetBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountProjectionBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountCard(HttpRequest& request, HttpResponse& response);
    void handlerDocBudgetCard(HttpRequest& request, HttpResponse& response);
    void handlerDocProjectionCard(HttpRequest& request, HttpResponse& response);
    void handlerDocVatCurrentBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocVatBudgetBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocVatProjectionBalance(HttpRequest& request, HttpResponse& response);
    void handlerDocVatCard(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountingReport(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountCurrentInterest(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountBudgetInterest(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountDescription(HttpRequest& request, HttpResponse& response);
    void handlerDocVatDescription(HttpRequest& request, HttpResponse& response);
    void handlerDocVatReport(HttpRequest& request, HttpResponse& response);
    void handlerDocJournal(HttpRequest& request, HttpResponse& response);
    void handlerDocuments(HttpRequest& request, HttpResponse& response);
    void handlerDoc(HttpRequest& request, HttpResponse& response);
    void handlerDocTables(HttpRequest& request, HttpResponse& response);
    void handlerDocTable(HttpRequest& request, HttpResponse& response);
    void handlerDocInfos(HttpRequest& request, HttpResponse& response);
    void handlerDocInfo(HttpRequest& request, HttpResponse& response);
    void handlerDocMessages(HttpRequest& request, HttpResponse& response);
    void handlerDocPreviousYears(HttpRequest& request, HttpResponse& response);
    void handlerDocPeriod(HttpRequest& request, HttpResponse& response);
    void handlerDocAccountsList(HttpRequest& request, HttpResponse& response);
    void handlerDocGroupsList(HttpRequest& request, HttpResponse& response);
    void handlerDocSegmentsList(HttpRequest& request, HttpResponse& response);
    void handlerDocVatCodesList(HttpRequest& request, HttpResponse& response);
    void handlerAppInfo(HttpRequest& request, HttpResponse& response);
    void handlerAppSettings(HttpRequest& request, HttpResponse& response);
    void handlerHelp(HttpRequest& request, HttpResponse& response);
    void handlerScripts(HttpRequest& request, HttpResponse& response);
    void handlerDocDashboard(HttpRequest& request, HttpResponse& response);
    void handlerDocCharts(HttpRequest& request, HttpResponse& response);

protected slots:
    void cartellaChanged(QObject* object);

private:
    // The ids and descriptions of a list of an accounting document, as its
    // menu and its page give them.
    enum class DocList { Accounts, Segments, Groups, VatCodes };
    struct DocListEntry
    {
        QString id;
        QString description;
    };
    QList<DocListEntry> docListEntries(KivCartella* document, DocList list) const;
    void answerDocList(HttpRequest& request, HttpResponse& response, DocList list);
    // One menu line of a list, its entries linked by the pattern.
    QString htmlMenuDocList(KivCartella* document, DocList list, const QString& label,
        const QString& current, const QString& pattern) const;
    // The page of a document route: with navigation the document menu
    // before the body.
    void answerDocPage(HttpRequest& request, HttpResponse& response, KivCartella* document,
        const QString& section, const QString& title, const QString& body);
    // Named values as a page, a JSON object or, named by the path's third
    // part, one plain value: the application's information and settings.
    void answerValues(HttpRequest& request, HttpResponse& response, const QString& title,
        const QList<QPair<QString, QString>>& values);
    // The dashboard's figures of the period: the amounts of the four
    // classes, the result, the transaction count. False with the error
    // answer written.
    bool dashboardFigures(ContBase* engine, const HttpPeriodEntry& period,
        QList<QPair<QString, QString>>& figures, HttpResponse& response);
    // Rows as a JSON array with "format=json", else the document page.
    void answerDocRows(HttpRequest& request, HttpResponse& response, KivCartella* document,
        const QJsonArray& rows, const QString& section, const QString& title, const QString& body);
    // Keeps of the journal's rows those for which the filter is not false;
    // false, with the error, when the filter fails.
    bool filterRows(ContBase* engine, const QSharedPointer<JournalTransactions>& journal,
        QList<int>& rows, const QString& filter, QString* error);
    // A balance query that failed: 503 while the journal is busy, else the
    // filter's error.
    void answerQueryError(HttpResponse& response, const QString& error) const;
    // The tables a request may read: the visible ones, never the system keys.
    static QList<KDTabDati*> servedTables(KivCartella* document);

    // What the account and the VAT balance routes do their own way.
    struct BalanceKind
    {
        bool (HttpRequestMapperV1::*compute)(ContCampo& out, ContBase* engine, int originType,
            const QString& query, const QString& start, const QString& end,
            const QString& projectionStart, const QString& filter, QString* error);
        bool (*value)(ContCampo& fields, const QString& name, QString& out);
        QJsonObject (*json)(ContCampo& fields);
        void (HttpRequestMapperV1::*table)(
            QTextStream& out, const ContCampo& fields, const QString& url) const;
        // The item's menus of the page.
        QString (HttpRequestMapperV1::*menus)(
            KivCartella* document, const QString& item, const QString& url) const;
        // An account that does not exist is refused (404).
        bool checksAccount;
        // The projection start is read, and refused, before the periods.
        bool projectionStartFirst;
        // The JSON of one period names its dates.
        bool datedJson;
    };
    static const BalanceKind AccountBalances;
    static const BalanceKind VatBalances;

    // What a handler of the balance, card and interest routes varies.
    void answerBalance(HttpRequest& request, HttpResponse& response, const BalanceKind& kind,
        int originType, const QString& section, const QString& title);
    // The plain value or JSON of the balances; false, with `fields` the
    // balances of the one period, when the page is to be written.
    bool answerBalanceData(HttpRequest& request, HttpResponse& response, const BalanceKind& kind,
        ContBase* engine, int originType, const QList<HttpPeriodEntry>& periods,
        const QString& projectionStart, ContCampo& fields);
    // A report's table as JSON (an empty body when it was not made) or as
    // its page: with navigation the document menu and, when made, the period
    // menu, `menu`, the views and the data formats; then the table.
    void answerReport(HttpRequest& request, HttpResponse& response, KivCartella* document,
        bool made, KDTabDati* table, const QString& section, const QString& menu,
        const QString& title, bool pageNavigation);
    // The account, budget, projection and VAT cards.
    void answerCard(HttpRequest& request, HttpResponse& response, bool vat, int originType,
        const QString& section, const QString& tableName, const QString& title);
    void answerInterest(
        HttpRequest& request, HttpResponse& response, int originType, const QString& section);
    void answerDescription(HttpRequest& request, HttpResponse& response, bool vat);

    // The accounting engine of the document, or null with the answer of a
    // document not served or of one that is no accounting file written.
    ContBase* checkAccountingDocument(
        const HttpDocReference& reference, HttpResponse& response, const QByteArray& reason) const;
    // The period of the text, or of the request's "period", or its list;
    // false with the 400 answer written when it names no period.
    bool readPeriod(const QString& text, ContBase* engine, HttpResponse& response,
        HttpPeriodEntry& period) const;
    bool readPeriod(HttpRequest& request, ContBase* engine, HttpResponse& response,
        HttpPeriodEntry& period) const;
    bool readPeriods(HttpRequest& request, ContBase* engine, HttpResponse& response,
        QList<HttpPeriodEntry>& periods) const;
    // "startdate", "enddate" and "periodstring" of the period.
    static void insertPeriod(QJsonObject& object, const HttpPeriodEntry& period);
    // The journal rows that the query over the dates and the filter select,
    // given to `result` with the computation over them; false as
    // filterJournalTransactions.
    bool queryRows(ContBase* engine, Param_JournalCompute_Balance& query, const QString& start,
        const QString& end, bool vat, const QString& filter, QString* error,
        const std::function<void(JournalCompute&, QList<int>&)>& result);
    // The computed journal into `journal`; false, with 503 written, while it
    // is being rebuilt.
    bool readJournal(ContBase* engine, HttpResponse& response,
        QSharedPointer<JournalTransactions>& journal) const;
    // The lines of a card: the query dated by the period, the rows the
    // request's filter keeps, the carry-forward and totals rows asked for.
    // False with the error answer written.
    bool selectCardLines(HttpRequest& request, HttpResponse& response, ContBase* engine,
        JournalCompute& compute, Param_JournalCompute_Balance& query, bool vat,
        const HttpPeriodEntry& period, QList<int>& lines);
    // The menus of an account item: accounts, segments, groups, classes;
    // of a VAT item: the VAT codes.
    QString htmlMenusDocAccount(
        KivCartella* document, const QString& item, const QString& url) const;
    QString htmlMenusDocVat(KivCartella* document, const QString& item, const QString& url) const;

    // A query parameter decoded as UTF-8, up to its first NUL; empty when
    // absent.
    static QString parameter(HttpRequest& request, const char* name);
    // Checks of the request that every route shares; false when an error
    // answer was written.
    bool checkRequest(HttpRequest& request, HttpResponse& response) const;
    // The document of the request or an error answer written (false).
    bool checkDocument(const HttpDocReference& reference, HttpResponse& response,
        const QByteArray& reason, const QString& suffix = QString()) const;
    // False, with 404 naming it, for an item that is a plain account, cost
    // centre or segment id that no row of the accounts or categories has;
    // groups, classes and combined queries are taken as they are. The cards
    // do not ask: a card that selects no line is its totals row alone.
    bool checkAccount(ContBase* engine, const QString& item, HttpResponse& response) const;
    // The projection start into `date`; false, with 400 naming it, for a
    // parameter that names no day (the balance routes: the cards are
    // empty instead).
    bool readProjectionStart(
        HttpRequest& request, ContBase* engine, HttpResponse& response, QString& date) const;
    // The computed journal is being rebuilt or was cut short: 503.
    static bool journalBusy(ContBase* engine, QSharedPointer<JournalTransactions>& journal);

    static void answer(HttpResponse& response, int status, const QByteArray& reason,
        const QByteArray& contentType, const QString& body);
    static void answerHtml(HttpResponse& response, const QString& page);
    static void answerJson(HttpResponse& response, const QJsonObject& object);
    static void answerJsonText(HttpResponse& response, const QString& json);
    // The journal's rows as the JSON array of tableToJSON, made while it is
    // sent: the text of a large journal is never held whole. The journal
    // (null: no rows) is kept alive until the last row has gone out.
    void answerJournalJson(HttpResponse& response, KivCartella* document,
        const QSharedPointer<JournalTransactions>& journal, const QStringList& shown) const;
    // The journal page the same way: the page with its menus, the table made
    // while it is sent, the end of the page. False, with nothing written, when
    // the named columns leave the table without any.
    bool answerJournalHtml(HttpResponse& response, KivCartella* document,
        const QSharedPointer<JournalTransactions>& journal, const QStringList& shown,
        const QString& title, const QString& menus, bool navigation) const;
    static void answerText(HttpResponse& response, const QString& text);
    // The value of that name as plain text, or 404 naming it.
    static void answerNamedValue(
        HttpResponse& response, const QList<QPair<QString, QString>>& values, const QString& name);
    static void answerBusy(HttpResponse& response);
    static void answerNotAccounting(HttpResponse& response, const QString& name);
    static void answerFilterError(HttpResponse& response, const QString& error);

    QMap<KivCartella*, QSharedPointer<StructFaiStatistica>> statisticsCache;
    // The "token" query item of the request being answered, for the links
    // of the page's top line.
    QString requestToken;
    QSignalMapper* cartellaSignalMapper;
    // Set while a filter found the journal busy: the answer is 503.
    bool busy = false;
    // What is left of the request's filter time: a list of periods filters
    // once per period.
    qint64 filterTimeLeftMs = FilterTimeLimitMs;
};
