/*
 * Maps the path of an HTTP request to a handler and gives the handlers their shared tools: readers
 * of the request, URL helpers, journal queries, cached statistics and writers of answers. A
 * request enters at service(), which checks it, resets the per-request state and calls the first
 * route that matches. Balance queries go from getAccountBalances() and its siblings through
 * queryRows() and filterJournalTransactions() to filterRows(), so the dates are set first, then
 * journal rows are chosen, then the script filter thins them. The check and read helpers that take
 * a response write the error answer themselves, so a caller that gets false or null from them must
 * return without writing. The busy flag, the filter time and the token live in the object, which
 * therefore serves one request at a time.
 */
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "kivapp/http/httpdocreference.h"
#include "kivapp/http/httpurl.h"
#include "system/cdate.h"
#include "system/cperiod.h"
#include "system/cstringconversione.h"
#include "system/scriptevaluationthread.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScriptEngine>
#include <QSignalMapper>

#include <memory>

// Both balance answers and insertPeriod() take the period's text from here, so the wording for the
// same two dates stays the same.
QString httpPeriodText(const QString& start, const QString& end)
{
    return CPeriod(start, end).CreaString_PeriodoEsatto(true, nullptr);
}

ContBase* httpEngineOf(KivCartella* document)
{
    // The cast covers two cases in one: no action on the document, and an action of another kind,
    // both give null.
    return document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
}

QString httpItemAfter(const QString& item, const QString& prefix)
{
    // The prefix must open the item, but is then removed wherever it occurs: with "Gr=", the item
    // "Gr=10|Gr=20" gives "10|20", while "1000" gives an empty text.
    if (!item.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    QString rest = item;
    return rest.remove(prefix, Qt::CaseInsensitive);
}

namespace {

// An internal date of a day the calendar has.
bool isCalendarDay(const QString& date)
{
    // The date is taken apart into year, month and day and built again; it passes when the result
    // equals the input. A 30 February cannot come back as itself. An empty date is refused first,
    // so callers that allow an absent day must test for it before calling.
    return !date.isEmpty()
        && CDate::CreaData(CDate::GetAnno(date), CDate::GetMese(date), CDate::GetGiorno(date))
        == date;
}

// Pairs an anchored path pattern with the member function that answers it. Handlers share one
// signature, so that service() can call whichever one matched.
struct Route
{
    QRegularExpression pattern;
    void (HttpRequestMapperV1::*handler)(HttpRequest&, HttpResponse&);
};

const QList<Route>& routes()
{
    using M = HttpRequestMapperV1;
    // The pattern is put in a group before it is anchored. Without the group, "/?|/help" would
    // become "^/?|/help$", whose first half matches at the start of any path, and the help page
    // would swallow the routes after it.
    const auto route = [](const char* pattern, void (M::*handler)(HttpRequest&, HttpResponse&)) {
        return Route { QRegularExpression(
                           QStringLiteral("^(?:") + QLatin1String(pattern) + QStringLiteral(")$")),
            handler };
    };
    static const QList<Route> list {
        route("/doc/[^/]*/accounts", &M::handlerDocAccountsList),
        route("/doc/[^/]*/groups", &M::handlerDocGroupsList),
        route("/doc/[^/]*/segments", &M::handlerDocSegmentsList),
        route("/doc/[^/]*/vatcodes", &M::handlerDocVatCodesList),
        route("/doc/[^/]*/period($|/.*)", &M::handlerDocPeriod),
        route("/doc/[^/]*/dashboard($|/.*)", &M::handlerDocDashboard),
        route("/doc/[^/]*/charts", &M::handlerDocCharts),
        route("/doc/[^/]*/accreport", &M::handlerDocAccountingReport),
        route("/doc/[^/]*/tables", &M::handlerDocTables),
        route("/doc/[^/]*/table($|/.*)", &M::handlerDocTable),
        route("/doc/([^/]*)/infos", &M::handlerDocInfos),
        route("/doc/([^/]*)/info($|/.*)", &M::handlerDocInfo),
        route("/doc/[^/]*/accountcard($|/.*)", &M::handlerDocAccountCard),
        route("/doc/[^/]*/budgetcard($|/.*)", &M::handlerDocBudgetCard),
        route("/doc/[^/]*/projectioncard($|/.*)", &M::handlerDocProjectionCard),
        route("/doc/[^/]*/balance($|/.*)", &M::handlerDocAccountCurrentBalance),
        route("/doc/[^/]*/interest($|/.*)", &M::handlerDocAccountCurrentInterest),
        route("/doc/[^/]*/budgetinterest($|/.*)", &M::handlerDocAccountBudgetInterest),
        route("/doc/[^/]*/budget($|/.*)", &M::handlerDocAccountBudgetBalance),
        route("/doc/[^/]*/projection($|/.*)", &M::handlerDocAccountProjectionBalance),
        route("/doc/[^/]*/accountdescription($|/.*)", &M::handlerDocAccountDescription),
        route("/doc/[^/]*/vatcard($|/.*)", &M::handlerDocVatCard),
        route("/doc/[^/]*/vatbalance($|/.*)", &M::handlerDocVatCurrentBalance),
        route("/doc/[^/]*/vatbudget($|/.*)", &M::handlerDocVatBudgetBalance),
        route("/doc/[^/]*/vatprojection($|/.*)", &M::handlerDocVatProjectionBalance),
        route("/doc/[^/]*/vatdescription($|/.*)", &M::handlerDocVatDescription),
        route("/doc/[^/]*/vatreport", &M::handlerDocVatReport),
        route("/doc/[^/]*/journal", &M::handlerDocJournal),
        route("/app/info($|/.*)", &M::handlerAppInfo),
        route("/app/settings($|/.*)", &M::handlerAppSettings),
        route("/?|/help", &M::handlerHelp),
        route("/scripts", &M::handlerScripts),
        route("/doc/[^/]*/scripts", &M::handlerScripts),
        route("/doc/[^/]*/messages", &M::handlerDocMessages),
        route("/doc/[^/]*/previousyears", &M::handlerDocPreviousYears),
        route("/doc/?", &M::handlerDocuments),
        route("/doc/[^/]*/?", &M::handlerDoc),
    };
    return list;
}

// Paths begin with a slash, so part 0 is the empty text before it. "/doc/x/balance/1000/total" has
// "doc" at 1, "x" at 2, "balance" at 3, "1000" at 4 and "total" at 5. A part beyond the end reads
// as empty, like one left blank.
QString pathPart(const QString& path, int n)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return n < parts.size() ? parts.at(n) : QString();
}

} // namespace

HttpRequestMapperV1::HttpRequestMapperV1(QObject* parent)
    : QObject(parent)
    , cartellaSignalMapper(new QSignalMapper(this))
{
    // One mapper serves the documents whose statistics are cached. It turns their signals, which
    // reach it without saying who sent them, into cartellaChanged() with the document as argument.
    connect(cartellaSignalMapper, &QSignalMapper::mappedObject, this,
        &HttpRequestMapperV1::cartellaChanged);
}

HttpRequestMapperV1::~HttpRequestMapperV1()
{
    statisticsCache.clear();
}

QString HttpRequestMapperV1::parameter(HttpRequest& request, const char* name)
{
    const QByteArray value = request.getParameter(name);
    // The text ends at the first NUL, cut before decoding, so no later reader sees characters
    // behind it. An absent parameter and an empty one give the same empty text.
    const int end = value.indexOf('\0');
    return QString::fromUtf8(end < 0 ? value : value.left(end));
}

bool HttpRequestMapperV1::checkRequest(HttpRequest& request, HttpResponse& response) const
{
    // Each part is checked as sent: an encoded slash would change what the
    // parts name.
    const QList<QByteArray> parts = request.rawPath().split('/');
    // The split is done on the undecoded path, and each part is decoded on its own. "/doc/a%2Fb"
    // thus has a part "a/b" that is caught below; after decoding the whole path it would look like
    // two ordinary parts.
    for (const QByteArray& raw : parts) {
        const QByteArray part = QByteArray::fromPercentEncoding(raw);
        // The size counts decoded bytes, not characters, so a letter that takes two bytes in UTF-8
        // counts twice.
        if (part.size() > MaxPathPartSize) {
            answer(response, 400, "Bad Request", "text/plain; charset=utf-8",
                QStringLiteral("400 Path part too long"));
            return false;
        }
        if (part.contains('/')) {
            answer(response, 400, "Bad Request", "text/plain; charset=utf-8",
                QStringLiteral("400 Bad path: '%1'").arg(QString::fromUtf8(part)));
            return false;
        }
    }
    // Tested here, ahead of routing, so an overlong filter gets the same 400 on a route that never
    // uses the filter.
    const QString filter = parameter(request, "filter");
    if (filter.size() > MaxFilterSize) {
        answer(response, 400, "Bad Request", "text/plain; charset=utf-8",
            QStringLiteral("400 Filter error: '%1'")
                .arg(QStringLiteral("The filter is longer than %1 characters").arg(MaxFilterSize)));
        return false;
    }
    return true;
}

void HttpRequestMapperV1::service(HttpRequest& request, HttpResponse& response)
{
    if (!checkRequest(request, response))
        return;
    const QString path = getReqPath(request);
    for (const Route& route : routes()) {
        if (route.pattern.match(path).hasMatch()) {
            // What the previous request left must go before the handler runs: a busy flag still
            // set would turn a filter error into a 503, and a spent time budget would stop the new
            // filter at its first row.
            busy = false;
            filterTimeLeftMs = FilterTimeLimitMs;
            requestToken = parameter(request, "token");
            (this->*route.handler)(request, response);
            return;
        }
    }
    answer(response, 404, "404 not found", QByteArray(), QStringLiteral("404 Not found"));
}

// Readers.

QString HttpRequestMapperV1::getReqPath(HttpRequest& request) const
{
    // Strips a leading version, so "/v1/doc/x" and "/doc/x" read alike. The routes and the
    // numbered path parts rely on this.
    static const QRegularExpression version(QStringLiteral("^/v[0-9]+"));
    return QString::fromUtf8(request.getPath()).remove(version);
}

QString HttpRequestMapperV1::getReqDoc(HttpRequest& request) const
{
    return pathPart(getReqPath(request), 2);
}

QString HttpRequestMapperV1::getReqSection(HttpRequest& request) const
{
    return pathPart(getReqPath(request), 3);
}

QString HttpRequestMapperV1::getReqItem(HttpRequest& request) const
{
    return pathPart(getReqPath(request), 4);
}

QString HttpRequestMapperV1::getReqValue(HttpRequest& request) const
{
    return pathPart(getReqPath(request), 5);
}

// Gives the request as the URL helpers want it. The empty part before the first slash is dropped,
// so positions are one lower than in the readers: the item is part 4 in getReqItem() but part 3 in
// urlSetDir().
QString HttpRequestMapperV1::getReqUrl(HttpRequest& request) const
{
    HttpUrl url;
    url.parts = getReqPath(request).split(QLatin1Char('/'));
    if (!url.parts.isEmpty())
        url.parts.removeFirst();
    url.query = request.getParameters();
    return url.toString();
}

QString HttpRequestMapperV1::getReqFilter(HttpRequest& request) const
{
    return parameter(request, "filter");
}

QString HttpRequestMapperV1::getReqInterest(HttpRequest& request) const
{
    return parameter(request, "rate");
}

QString HttpRequestMapperV1::getReqDataFormat(HttpRequest& request) const
{
    return parameter(request, "format");
}

bool HttpRequestMapperV1::getReqShowNavigation(HttpRequest& request) const
{
    // Exactly "true" turns navigation on; "1" or "True" leave it off.
    return parameter(request, "navigation") == QLatin1String("true");
}

// Chooses the columns in order of precedence: the names written in "columns", else those of the
// view in "view", else the table's whole column list. Names from "columns" are returned as
// written, without a look at the table.
QStringList HttpRequestMapperV1::getReqColumns(HttpRequest& request, KDTabDati* table) const
{
    const QString columns = parameter(request, "columns");
    if (!columns.isEmpty())
        return columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!table)
        return {};
    QStringList names;
    const QString view = parameter(request, "view");
    const ColonneVisteContainer& views = table->GetVisteList();
    // With no view named, columns are taken whether visible or not; the visibility test applies
    // only to a named view.
    if (view.isEmpty()) {
        const ColonnaList& all = views.GetListaCampi();
        for (int i = 0; i < all.length(); ++i)
            names << all.GetColonnaAtPosition(i).GetNomeCampoXML();
        return names;
    }
    // The first visible view whose XML name or plain name equals the text is used, and the search
    // stops there. A name that fits no visible view leaves the list empty, which is not the same
    // as asking for no view.
    for (int i = 0; i < views.CountViste(); ++i) {
        const ColonnaList list = views.GetVistaAt(i);
        if (!list.IsVisibile() || (list.GetNomeVistaXML() != view && list.GetNomeVista() != view))
            continue;
        for (int c = 0; c < list.length(); ++c) {
            const TipoColonna column = list.GetColonnaAtPosition(c);
            if (column.IsVisible())
                names << column.GetNomeCampoXML();
        }
        break;
    }
    return names;
}

// Reads one period in one of four forms: empty, two dates with a slash between them, "all", or a
// code of the accounting. Failure is reported through `unreadable`, not by empty dates, because an
// empty period and a half-open range also lack dates and are accepted.
HttpPeriodEntry HttpRequestMapperV1::getReqPeriodDates(
    const QString& period, ContBase* engine) const
{
    HttpPeriodEntry entry;
    entry.text = period;
    if (period.isEmpty())
        return entry;
    // A slash marks a range, for example "2024-01-01/2024-03-31". The split then yields at least
    // two pieces, so both accesses below are valid; pieces after the second are ignored.
    if (period.contains(QLatin1Char('/'))) {
        const QStringList dates = period.split(QLatin1Char('/'));
        entry.start = CDate::FromIsoDate(dates.at(0));
        entry.end = CDate::FromIsoDate(dates.at(1));
        // A blank side leaves the range open and is no error. A side with text must give a real
        // day: "2024-02-30/" is unreadable, "/2024-03-31" is not.
        const auto unreadable = [](const QString& text, const QString& date) {
            return !text.trimmed().isEmpty() && !isCalendarDay(date);
        };
        // Dates as written, also when the end comes before the start: what
        // precedes the start is opening, and no movement is in the period.
        entry.unreadable
            = unreadable(dates.at(0), entry.start) || unreadable(dates.at(1), entry.end);
        return entry;
    }
    // Codes can only be turned into dates by an engine. Without one the entry keeps its text, has
    // no dates and is not marked unreadable.
    if (!engine)
        return entry;
    // Must come before the code pattern, which does not accept the word "all" and would mark it
    // unreadable.
    if (period.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        entry.start = engine->StartPeriod(QString());
        entry.end = engine->EndPeriod(QString());
        return entry;
    }
    // The accounting's own reading of its period codes. It picks a unit
    // letter and the digits out of any text, so only a code's own form is
    // given to it ("NONSENSE" would be the first semester). A code counted
    // past the book's year (M13, S3) gives those days, as the accounting
    // reads it.
    static const QRegularExpression code(QStringLiteral("^(?:YTD|[0-9]*[MBQSYWD][0-9]*)$"));
    entry.start = engine->StartPeriod(period);
    entry.end = engine->EndPeriod(period);
    // The conditions run from left to right, so the two dates are compared only once both are
    // known to be real days. The pattern takes capital letters only: "Q1" fits, "q1" does not.
    entry.unreadable = !code.match(period.trimmed()).hasMatch() || !isCalendarDay(entry.start)
        || !isCalendarDay(entry.end) || entry.start > entry.end;
    return entry;
}

HttpPeriodEntry HttpRequestMapperV1::getReqPeriodDates(HttpRequest& request, ContBase* engine) const
{
    return getReqPeriodDates(parameter(request, "period"), engine);
}

QList<HttpPeriodEntry> HttpRequestMapperV1::getReqPeriodDatesArray(
    HttpRequest& request, ContBase* engine) const
{
    QString period = parameter(request, "period");
    // A text with neither a bracket nor a comma is a single period. It goes on unchanged, with its
    // spaces, and yields a list of one, so callers need no separate case.
    if (!period.contains(QLatin1Char('[')) && !period.contains(QLatin1Char(',')))
        return { getReqPeriodDates(period, engine) };
    // Brackets and spaces are dropped before the split: "[2024-01-01/2024-01-31, Q2]" becomes two
    // entries. Empty pieces are kept, so "Q1,,Q2" gives three, the middle one an empty period, and
    // answers stay in step with the list as written.
    period.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(' '));
    QList<HttpPeriodEntry> entries;
    for (const QString& piece : period.split(QLatin1Char(','))) {
        // The list is cut one past the limit, which the handlers refuse.
        if (entries.size() > MaxPeriods)
            break;
        entries << getReqPeriodDates(piece, engine);
    }
    return entries;
}

HttpPeriodEntry HttpRequestMapperV1::getReqProjectionStart(
    HttpRequest& request, ContBase* engine) const
{
    HttpPeriodEntry entry;
    entry.text = parameter(request, "projectionstart");
    // An absent parameter, or no engine, gives an entry without a day that still counts as
    // readable, so the caller goes on with no projection start.
    if (entry.text.isEmpty() || !engine)
        return entry;
    // The first character decides: a digit means an ISO date, anything else is read as a period
    // whose first day is used. A code that begins with a digit is therefore taken as a date here,
    // unlike in a period.
    if (entry.text.at(0).isDigit()) {
        entry.start = CDate::FromIsoDate(entry.text);
        entry.unreadable = !isCalendarDay(entry.start);
    } else {
        // Read as a period is: a code counted past the book's year gives
        // that day; a text the accounting would misread, or a range, gives
        // no day to start from.
        const HttpPeriodEntry period = getReqPeriodDates(entry.text, engine);
        entry.start = period.start;
        // The day is tested again because a period may be valid without a first day: "/2024-03-31"
        // is a readable range, yet it offers nothing to start from.
        entry.unreadable = period.unreadable || !isCalendarDay(entry.start);
    }
    // An unreadable start is emptied, so callers that take only the date, as
    // getReqProjectionStartDate() does, never compute with a day that does not exist.
    if (entry.unreadable)
        entry.start.clear();
    entry.end = entry.start;
    return entry;
}

QString HttpRequestMapperV1::getReqProjectionStartDate(HttpRequest& request, ContBase* engine) const
{
    return getReqProjectionStart(request, engine).start;
}

bool HttpRequestMapperV1::readProjectionStart(
    HttpRequest& request, ContBase* engine, HttpResponse& response, QString& date) const
{
    const HttpPeriodEntry entry = getReqProjectionStart(request, engine);
    date = entry.start;
    if (!entry.unreadable)
        return true;
    // Computed without it, the figures would be those of another start:
    // the one after the last transaction, or a day the calendar has not.
    answer(response, 400, "Bad Request", "text/plain; charset=utf-8",
        QStringLiteral("400 Bad projection start: '%1'").arg(entry.text));
    return false;
}

// URL helpers.

QString HttpRequestMapperV1::urlStartDir(const QString& url, int n, bool keepQuery) const
{
    HttpUrl parsed = HttpUrl::fromString(url);
    // Parts are dropped from the end until n are left; a negative n counts as 0. A URL that is
    // already shorter stays as it is.
    while (parsed.parts.size() > qMax(0, n))
        parsed.parts.removeLast();
    // Even when the query is dropped the token stays, otherwise the link could not be followed.
    if (!keepQuery)
        parsed.keepOnlyToken();
    return parsed.toString();
}

QString HttpRequestMapperV1::urlSetDir(const QString& url, int n, const QString& value) const
{
    if (n < 0)
        return url;
    HttpUrl parsed = HttpUrl::fromString(url);
    // A URL too short for position n is filled with empty parts, so the index below exists:
    // setting part 3 of "doc/x" first adds parts 2 and 3.
    while (parsed.parts.size() <= n)
        parsed.parts << QString();
    parsed.parts[n] = value;
    return parsed.toString();
}

QString HttpRequestMapperV1::urlDocSectionItem(const QString& url, const QString& item) const
{
    // Cutting to three parts before setting the fourth removes what follows the old item. From
    // "doc/x/balance/1000/total" and "2000" comes "doc/x/balance/2000"; setting the part alone
    // would keep "total". The query is kept, so period and filter carry over to the new item.
    return urlSetDir(urlStartDir(url, 3, true), 3, item);
}

QString HttpRequestMapperV1::urlRemoveQueryItem(const QString& url, const QString& name) const
{
    HttpUrl parsed = HttpUrl::fromString(url);
    parsed.setQueryItem(name, QString());
    return parsed.toString();
}

QString HttpRequestMapperV1::urlSetQueryItem(
    const QString& url, const QString& name, const QString& value) const
{
    HttpUrl parsed = HttpUrl::fromString(url);
    parsed.setQueryItem(name, value);
    return parsed.toString();
}

// The journal and its queries.

QSharedPointer<JournalTransactions> HttpRequestMapperV1::getJournalTransactions(
    ContBase* engine) const
{
    if (!engine)
        return {};
    // The parameters are the same at every call, and must be. queryRows() and
    // filterJournalTransactions() each fetch the journal, and row numbers found through the one
    // are used as positions in the other.
    JournalTransactionsParam param;
    param.addTransactions = true;
    param.addOpeningAmounts = true;
    param.addBudget = true;
    param.addSegmenti = true;
    param.addSeparateLineForCostCenters = true;
    param.addAccountInfo = true;
    param.addVatInfo = true;
    param.includiAnnoPrecedente = false;
    param.maxNrAnniPrecedenti = 0;
    return engine->GetJournalTransactions(param, false);
}

bool HttpRequestMapperV1::journalBusy(ContBase*, QSharedPointer<JournalTransactions>& journal)
{
    // A null journal is not busy; callers test for it separately.
    return journal && journal->IsInterrupted();
}

bool HttpRequestMapperV1::filterJournalTransactions(ContBase* engine, JournalCompute& compute,
    Param_JournalCompute_Balance& query, bool vat, QList<int>& rows, const QString& filter,
    QString* error)
{
    if (!engine)
        return false;
    QSharedPointer<JournalTransactions> journal = getJournalTransactions(engine);
    if (!journal)
        return false;
    // Tested before any row is read, since an interrupted journal would give figures of a part of
    // the book. The flag lets answerQueryError() tell this false from that of a failed filter, as
    // `error` stays untouched here.
    if (journalBusy(engine, journal)) {
        busy = true;
        return false;
    }
    // The query narrows the journal first, by account or VAT code, so the slower script filter
    // runs over the rows it picked and not over the whole journal.
    if (vat)
        compute.FilterVatTransactions(query, rows);
    else
        compute.FilterAccountTransactions(query, rows);
    return filterRows(engine, journal, rows, filter, error);
}

// Runs the filter as a script once for each candidate row, with `table`, `row` and `rowNr` as its
// globals, and keeps the row numbers in their order. On failure `rows` is left as it came and
// `error` holds the text.
bool HttpRequestMapperV1::filterRows(ContBase* engine,
    const QSharedPointer<JournalTransactions>& journal, QList<int>& rows, const QString& filter,
    QString* error)
{
    if (filter.isEmpty())
        return true;
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // checkRequest() refuses such a filter earlier; the test here covers the public query methods
    // when they are called with a filter from elsewhere.
    if (filter.size() > MaxFilterSize)
        return fail(QStringLiteral("The filter is longer than %1 characters").arg(MaxFilterSize));

    // No candidate asks the filter nothing.
    if (rows.isEmpty())
        return true;
    // A bare engine: the language's own objects and the three names only.
    QScriptEngine script;
    // Checked once, ahead of the loop, so a broken filter is reported as a syntax error and not as
    // an exception of the first row. An incomplete text, such as one with an open bracket, is
    // refused too.
    const QScriptSyntaxCheckResult syntax = QScriptEngine::checkSyntax(filter);
    if (syntax.state() != QScriptSyntaxCheckResult::Valid)
        return fail(QStringLiteral("SyntaxError: %1").arg(syntax.errorMessage()));
    // The filter reads the journal's rows in place, not a copy of them: a
    // large journal would otherwise be held twice for each request. They go
    // back to the journal with the engine, at the end of this call, before
    // anything else can look at the journal.
    auto* table = new ScriptObjects::Table(engine->GetCartella(), QStringLiteral("jornalcalc"),
        journal->columns, &journal->lines, &script);
    QScriptValue global = script.globalObject();
    global.setProperty(QStringLiteral("table"), script.newQObject(table));
    ScriptEvaluationThread evaluation;
    QElapsedTimer clock;
    clock.start();
    // The budget belongs to the request, not to this call. If the first of several periods uses
    // 600 of the 2000 ms, the next call starts with 1400. The guard writes the rest back on every
    // way out, failures included.
    const qint64 budget = filterTimeLeftMs;
    const auto spend
        = qScopeGuard([&]() { filterTimeLeftMs = qMax<qint64>(0, budget - clock.elapsed()); });
    QList<int> kept;
    for (const int index : qAsConst(rows)) {
        global.setProperty(QStringLiteral("row"), table->row(index));
        global.setProperty(QStringLiteral("rowNr"), QScriptValue(index));
        // A row may use all the time still left, so a single endless row is stopped as surely as
        // many slow ones. With nothing left the script is not started at all.
        const qint64 left = budget - clock.elapsed();
        bool stopped = false;
        const QScriptValue result = left > 0
            ? evaluation.Evaluate(script, filter, QString(), 1, int(left), &stopped)
            : QScriptValue();
        // Comes before the exception test, so a run that was stopped is reported as out of time
        // whatever state it leaves in the script engine. The message names the full limit, not the
        // share this call had.
        if (left <= 0 || stopped)
            return fail(QStringLiteral("The filter ran longer than %1 ms").arg(FilterTimeLimitMs));
        if (script.hasUncaughtException()) {
            const QString text = script.uncaughtException().toString();
            script.clearExceptions();
            return fail(text);
        }
        // Only a boolean false drops a row. A filter that yields 0, an empty string or undefined,
        // for instance one ending in an assignment of a number, keeps it.
        if (!(result.isBool() && !result.toBool()))
            kept << index;
        // The row objects of a long journal are not kept to the end.
        if (QObject* rowObject = global.property(QStringLiteral("row")).toQObject()) {
            // The global is cleared before the object is deleted, so the script engine holds no
            // name for a dead object between two rows.
            global.setProperty(QStringLiteral("row"), QScriptValue());
            delete rowObject;
        }
    }
    // Assigned after the loop has ended, so a filter that fails halfway never leaves a partly
    // thinned list.
    rows = kept;
    return true;
}

// Common frame of the balance and interest queries. `result` runs only when the rows were
// selected, and before this call returns, so the callbacks may capture their caller's variables by
// reference.
bool HttpRequestMapperV1::queryRows(ContBase* engine, Param_JournalCompute_Balance& query,
    const QString& start, const QString& end, bool vat, const QString& filter, QString* error,
    const std::function<void(JournalCompute&, QList<int>&)>& result)
{
    QSharedPointer<JournalTransactions> journal = getJournalTransactions(engine);
    if (!journal)
        return false;
    JournalCompute compute(journal);
    // The dates go into the query before the rows are chosen; set later, they would not take part
    // in the selection.
    query.SetDate(engine, start, end);
    QList<int> rows;
    if (!filterJournalTransactions(engine, compute, query, vat, rows, filter, error))
        return false;
    result(compute, rows);
    return true;
}

bool HttpRequestMapperV1::getAccountBalances(ContCampo& out, ContBase* engine, int originType,
    const QString& account, const QString& start, const QString& end,
    const QString& projectionStart, const QString& filter, QString* error)
{
    // Emptied first, so that after a false the caller does not find the figures of an earlier
    // period in it.
    out = ContCampo();
    Param_JournalCompute_Balance query;
    query.originType = originType;
    query.query = account;
    query.projectionStart = projectionStart;
    query.bClass = 0;
    return queryRows(engine, query, start, end, false, filter, error,
        [&](JournalCompute& compute, QList<int>& rows) {
            out = compute.Get_AccountBalance(query, rows);
        });
}

bool HttpRequestMapperV1::getAccountInterest(QString& out, ContBase* engine, int originType,
    const QString& account, const QString& start, const QString& end, const QString& rate,
    const QString& filter, QString* error)
{
    // The rate goes on as the text of the request and is not read here; there is no projection
    // start in this query.
    out.clear();
    Param_JournalCompute_Balance query;
    query.originType = originType;
    query.query = account;
    return queryRows(engine, query, start, end, false, filter, error,
        [&](JournalCompute& compute, QList<int>& rows) {
            out = compute.Get_AccountInterest(query, rows, rate);
        });
}

bool HttpRequestMapperV1::getVatBalances(ContCampo& out, ContBase* engine, int originType,
    const QString& vatQuery, const QString& start, const QString& end,
    const QString& projectionStart, const QString& filter, QString* error)
{
    out = ContCampo();
    Param_JournalCompute_Balance query;
    query.originType = originType;
    query.query = vatQuery;
    query.projectionStart = projectionStart;
    // The `true` selects VAT rows instead of account rows; apart from this the steps are those of
    // the account balances.
    return queryRows(engine, query, start, end, true, filter, error,
        [&](JournalCompute& compute, QList<int>& rows) {
            out = compute.Get_VatBalance(query, rows);
        });
}

// Statistics.

QSharedPointer<StructFaiStatistica> HttpRequestMapperV1::getStatistics(KivCartella* document)
{
    // The caller shares ownership with the cache: when a change of the document drops the entry,
    // figures already handed out stay valid. A null document is never inserted, so it falls
    // through to the test below.
    const auto found = statisticsCache.constFind(document);
    if (found != statisticsCache.cend())
        return found.value();
    if (!document)
        return {};
    auto statistics = QSharedPointer<StructFaiStatistica>::create(document);
    // These must be set before FaiStatistica() is given the structure.
    statistics->ricalcolaPrima = false;
    statistics->chiediRicalcolo = false;
    statistics->mostraTabella = false;
    document->FaiStatistica(*statistics);
    statisticsCache.insert(document, statistics);
    // The connections outlive the cache entry, since cartellaChanged() removes only the entry.
    // Without taking them off first, each new count after a change would add another pair, and one
    // change would call the slot many times.
    disconnect(document, &KivCartella::CartellaModified, cartellaSignalMapper, nullptr);
    disconnect(document, &KivCartella::CartellaDeleted, cartellaSignalMapper, nullptr);
    cartellaSignalMapper->removeMappings(document);
    connect(document, &KivCartella::CartellaModified, cartellaSignalMapper,
        QOverload<>::of(&QSignalMapper::map));
    // Deletion must drop the entry as well: the key is an address, and a document opened later at
    // the same address would otherwise be given the figures of the old one.
    connect(document, &KivCartella::CartellaDeleted, cartellaSignalMapper,
        QOverload<>::of(&QSignalMapper::map));
    cartellaSignalMapper->setMapping(document, document);
    return statistics;
}

void HttpRequestMapperV1::cartellaChanged(QObject* object)
{
    // The pointer is only a key: a document being deleted is not read.
    for (auto it = statisticsCache.begin(); it != statisticsCache.end(); ++it) {
        if (static_cast<QObject*>(it.key()) == object) {
            statisticsCache.erase(it);
            return;
        }
    }
}

// Answers.

void HttpRequestMapperV1::answer(HttpResponse& response, int status, const QByteArray& reason,
    const QByteArray& contentType, const QString& body)
{
    response.setStatus(status, reason);
    // Error texts echo the request: named as plain text, a browser never
    // reads them as a page.
    response.setHeader("Content-Type",
        contentType.isEmpty() ? QByteArray("text/plain; charset=utf-8") : contentType);
    response.write(body.toUtf8(), true);
}

void HttpRequestMapperV1::answerHtml(HttpResponse& response, const QString& page)
{
    // The pages are XHTML: a cell, a title or a name holding what XML
    // forbids (controls, a lone surrogate) would make the whole page unreadable.
    answer(response, 200, "ok", "text/html; charset=utf-8", CStringConversione::XMLCharsOnly(page));
}

void HttpRequestMapperV1::answerJson(HttpResponse& response, const QJsonObject& object)
{
    answerJsonText(
        response, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

void HttpRequestMapperV1::answerJsonText(HttpResponse& response, const QString& json)
{
    answer(response, 200, "ok", "application/json; charset=utf-8", json);
}

void HttpRequestMapperV1::answerText(HttpResponse& response, const QString& text)
{
    answer(response, 200, "ok", "text/plain; charset=utf-8", text);
}

void HttpRequestMapperV1::answerNamedValue(
    HttpResponse& response, const QList<QPair<QString, QString>>& values, const QString& name)
{
    // Names are compared exactly, upper and lower case included, and the first match wins.
    for (const auto& value : values) {
        if (value.first == name) {
            answerText(response, value.second);
            return;
        }
    }
    answer(response, 404, "404 not found", QByteArray(),
        QStringLiteral("404 Value not found: '%1'").arg(name));
}

void HttpRequestMapperV1::answerBusy(HttpResponse& response)
{
    // Retry-After is in seconds. The state passes once the journal has been computed, so the
    // client is asked to come back instead of being told that its request was wrong.
    response.setStatus(503, "Service Unavailable");
    response.setHeader("Retry-After", "1");
    response.setHeader("Content-Type", "text/plain; charset=utf-8");
    response.write("503 The document is being recalculated, try again", true);
}

void HttpRequestMapperV1::answerNotAccounting(HttpResponse& response, const QString& name)
{
    answer(response, 404, "404 not found", QByteArray(),
        QStringLiteral("404 Not an accounting file: '%1'").arg(name));
}

void HttpRequestMapperV1::answerFilterError(HttpResponse& response, const QString& error)
{
    answer(response, 400, "Bad Request", QByteArray(),
        QStringLiteral("400 Filter error: '%1'").arg(error));
}

bool HttpRequestMapperV1::checkAccount(
    ContBase* engine, const QString& item, HttpResponse& response) const
{
    // Combined queries and an empty item go through without a lookup, since no single id could be
    // sought for them.
    if (!engine || item.isEmpty() || item.contains(QLatin1String("&&"))
        || item.contains(QLatin1Char('|')))
        return true;
    QString id;
    // The listed input types are those whose `id`, filled in by the call, is looked up below. Any
    // other type is accepted as it is.
    switch (JournalCompute::FilterAccountTransactions_GetCardInputType(item, id)) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
        break;
    default:
        return true;
    }
    int table = 0;
    int row = -1;
    if (engine->TrovaContoTabContoID(id, table, row))
        return true;
    // Without this an account that does not exist would read as one with
    // nothing posted: zero balances, an empty card.
    answer(response, 404, "404 not found", QByteArray(),
        QStringLiteral("404 Account not found: '%1'").arg(item));
    return false;
}

bool HttpRequestMapperV1::checkDocument(const HttpDocReference& reference, HttpResponse& response,
    const QByteArray& reason, const QString& suffix) const
{
    // The order settles which status is given when several conditions hold: an ambiguous name or a
    // locked year is reported as such, and the plain 404 is left for a reference without a
    // document. `reason` and `suffix` affect only that 404.
    if (reference.isAmbiguous()) {
        answer(response, 409, "Conflict", QByteArray(),
            QStringLiteral("409 Document name not unique: '%1'").arg(reference.fileName()));
        return false;
    }
    // Nobody at the screen is asked for the password of a previous year.
    if (reference.isLocked()) {
        answer(response, 403, "Forbidden", QByteArray(),
            QStringLiteral("403 Previous year protected by a password: '%1'")
                .arg(reference.fileName()));
        return false;
    }
    if (!reference.document()) {
        answer(response, 404, reason, QByteArray(),
            QStringLiteral("404 File not found: '%1'").arg(reference.fileName()) + suffix);
        return false;
    }
    return true;
}

ContBase* HttpRequestMapperV1::checkAccountingDocument(
    const HttpDocReference& reference, HttpResponse& response, const QByteArray& reason) const
{
    if (!checkDocument(reference, response, reason))
        return nullptr;
    ContBase* engine = httpEngineOf(reference.document());
    // Two different 404 answers lead to a null here: no such document, written by checkDocument(),
    // and a document without an accounting engine.
    if (!engine)
        answerNotAccounting(response, reference.fileName());
    return engine;
}

bool HttpRequestMapperV1::readPeriod(
    const QString& text, ContBase* engine, HttpResponse& response, HttpPeriodEntry& period) const
{
    period = getReqPeriodDates(text, engine);
    // A single period passes through the same check as a list, so both are refused with the same
    // answer.
    return httpCheckPeriods({ period }, response, MaxPeriods);
}

bool HttpRequestMapperV1::readPeriod(
    HttpRequest& request, ContBase* engine, HttpResponse& response, HttpPeriodEntry& period) const
{
    return readPeriod(parameter(request, "period"), engine, response, period);
}

bool HttpRequestMapperV1::readPeriods(HttpRequest& request, ContBase* engine,
    HttpResponse& response, QList<HttpPeriodEntry>& periods) const
{
    periods = getReqPeriodDatesArray(request, engine);
    return httpCheckPeriods(periods, response, MaxPeriods);
}

void HttpRequestMapperV1::insertPeriod(QJsonObject& object, const HttpPeriodEntry& period)
{
    object.insert(QStringLiteral("startdate"), period.start);
    object.insert(QStringLiteral("enddate"), period.end);
    object.insert(QStringLiteral("periodstring"), httpPeriodText(period.start, period.end));
}

bool HttpRequestMapperV1::readJournal(
    ContBase* engine, HttpResponse& response, QSharedPointer<JournalTransactions>& journal) const
{
    journal = getJournalTransactions(engine);
    // True means not busy, not that there is a journal: `journal` may be null, and the caller has
    // to allow for it.
    if (!journalBusy(engine, journal))
        return true;
    answerBusy(response);
    return false;
}

bool HttpRequestMapperV1::selectCardLines(HttpRequest& request, HttpResponse& response,
    ContBase* engine, JournalCompute& compute, Param_JournalCompute_Balance& query, bool vat,
    const HttpPeriodEntry& period, QList<int>& lines)
{
    // With neither date the query is left undated. One date is enough to set both, the missing one
    // as an empty text.
    if (!period.start.isEmpty() || !period.end.isEmpty())
        query.SetDate(engine, period.start, period.end);
    QString error;
    if (!filterJournalTransactions(
            engine, compute, query, vat, lines, getReqFilter(request), &error)) {
        answerQueryError(response, error);
        return false;
    }
    // Asked for after the rows are selected, so the selection and the filter work on journal lines
    // alone; the extra rows are for the card made from this query later.
    query.addCarryForwardRow = true;
    query.addTotalsRow = true;
    return true;
}

void HttpRequestMapperV1::answerQueryError(HttpResponse& response, const QString& error) const
{
    if (busy)
        answerBusy(response);
    else
        answerFilterError(response, error);
}

QString HttpRequestMapperV1::htmlMenusDocAccount(
    KivCartella* document, const QString& item, const QString& url) const
{
    // The account and segment menus get the item whole, the other two only what follows their
    // prefix, and their link patterns put the prefix back. For "Gr=10" the group menu has "10" as
    // current and links to "Gr=$1", while the class menu has no current entry.
    return htmlTemplateMenuDocAccountsList(
               document, item, urlDocSectionItem(url, QStringLiteral("$1")))
        + htmlTemplateMenuDocSegmentsList(
            document, item, urlDocSectionItem(url, QStringLiteral("$1")))
        + htmlTemplateMenuDocGroupsList(document, httpItemAfter(item, QStringLiteral("Gr=")),
            urlDocSectionItem(url, QStringLiteral("Gr=$1")))
        + htmlTemplateMenuDocClassList(document, httpItemAfter(item, QStringLiteral("BClass=")),
            urlDocSectionItem(url, QStringLiteral("BClass=$1")));
}

QString HttpRequestMapperV1::htmlMenusDocVat(
    KivCartella* document, const QString& item, const QString& url) const
{
    return htmlTemplateMenuDocVatCodesList(
        document, item, urlDocSectionItem(url, QStringLiteral("$1")));
}
