/*
 * Drives the /v1/doc accounting routes through a loopback client and compares status, reason,
 * content type and body with fixed expectations. A new book is filled and opened for each test
 * function and each data row, so nothing one case does reaches the next. Tests with a _data()
 * partner take their cases from its table; the others send a chain of requests. A few call
 * HttpRequestMapperV1 directly on the book's engine or document, to check period parsing and the
 * reuse of the journal and the statistics. The expected amounts rest on what fill() posts, so a
 * change to that content changes the figures here.
 */
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/http/httprequest.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/http/httprequestmapperv1.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/http/httpbooks.h"
#include "tests/support/documentfile.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

// Encoding keeps a script inside one query item: a raw '&' or '#' would end the value early. "1 >
// 0" becomes "1%20%3E%200"; the text is taken as UTF-8.
QByteArray enc(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

// A body that is not JSON, or whose top level is an array, gives an empty object, so a wrong
// answer shows up as missing keys or empty values in the comparison that follows.
QJsonObject jsonObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// For mapper methods called without the server: the request goes over no socket, and fields other
// than method and target keep their defaults.
HttpRequest requestFor(const QByteArray& target)
{
    HttpRequest request;
    request.method = "GET";
    request.target = target;
    return request;
}

} // namespace

// The accounting routes of the web server's document API, asked over
// loopback as a client would, on a book made by the program's engine.
class HttpAccountingApiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a test with its table by name alone: the table slot must be the test's name
    // plus "_data", or the test runs without rows and its QFETCH fails.
    void documentAndRequestErrors_data();
    void documentAndRequestErrors();
    void periodsAndProjectionStart_data();
    void periodsAndProjectionStart();
    void periodsAreReadAsTheAccountingReadsThem_data();
    void periodsAreReadAsTheAccountingReadsThem();
    void projectionStartIsReadAsThePeriodIs_data();
    void projectionStartIsReadAsThePeriodIs();
    void balanceValues_data();
    void balanceValues();
    void balanceJsonForPeriods();
    void repeatedQueryItemTakesTheFirstValue();
    void balanceOfClassesAndGroups();
    void filters_data();
    void filters();
    void badInputGetsAClearAnswer_data();
    void badInputGetsAClearAnswer();
    void vatBalances();
    void interestAndDescriptions();
    void notAccountingFile();
    void previousYearsByName();
    void statisticsReusedUntilTheDocumentChanges();
    void busyMainThreadAnswersRetryLater();

private:
    std::unique_ptr<HttpBooks> books;
    // Declared after the book, so that even without cleanup() it would be destroyed first: members
    // go in reverse order of declaration.
    std::unique_ptr<HttpApiClient> client;
};

void HttpAccountingApiTest::init()
{
    // The steps depend on their order: the book must be valid before it is filled, and filled
    // before it is opened. A QVERIFY that fails returns from init() at once, and Qt Test then
    // skips the test function, so no test runs with a null client.
    books = std::make_unique<HttpBooks>();
    QVERIFY(books->valido());
    QVERIFY(books->fill());
    QVERIFY(books->open());
    client = std::make_unique<HttpApiClient>();
    QVERIFY(client->listening());
}

void HttpAccountingApiTest::cleanup()
{
    // The client goes first, while the book it asks about still exists. reset() on an empty
    // pointer does nothing, so this also works after an init() that stopped half way.
    client.reset();
    books.reset();
}

void HttpAccountingApiTest::documentAndRequestErrors_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("body");
    // The document is looked up before the account: the message names the file and says nothing of
    // 1000.
    QTest::newRow("no such file") << QByteArray("/v1/doc/x/balance/1000") << 404
                                  << QByteArray("Not Found")
                                  << QByteArray("404 File not found: 'x'");
    // Two slashes in a row leave an empty part that keeps its place: the name is '' and "balance"
    // is still read as the section.
    QTest::newRow("empty name") << QByteArray("/v1/doc//balance/1000") << 404
                                << QByteArray("Not Found") << QByteArray("404 File not found: ''");
    // The name comes back as it was sent, in a text no browser takes for a page.
    QTest::newRow("markup in the name")
        << QByteArray("/v1/doc/%3Cimg%20src=x%20onerror=alert(1)%3E/journal") << 404
        << QByteArray("Not Found")
        << QByteArray("404 File not found: '<img src=x onerror=alert(1)>'");
    // A name that only contains the open file's name is another file.
    QTest::newRow("longer name") << QByteArray("/v1/doc/abooks.ac2/balance/1000") << 404
                                 << QByteArray("Not Found")
                                 << QByteArray("404 File not found: 'abooks.ac2'");
    // Bodies are compared whole, so punctuation counts: this route ends its text with a full stop,
    // the balance and journal routes do not.
    QTest::newRow("vat report") << QByteArray("/v1/doc/x/vatreport") << 404
                                << QByteArray("Not Found")
                                << QByteArray("404 File not found: 'x'.");
    QTest::newRow("journal") << QByteArray("/v1/doc/x/journal") << 404 << QByteArray("Not Found")
                             << QByteArray("404 File not found: 'x'");
    QTest::newRow("journal with an item") << QByteArray("/v1/doc/books.ac2/journal/x") << 404
                                          << QByteArray("Not Found") << QByteArray("404 Not found");
    // Value names are matched with their case: "balance" gives a figure, "Balance" is unknown.
    QTest::newRow("value capital")
        << QByteArray("/v1/doc/books.ac2/balance/1000/Balance") << 404 << QByteArray("Not Found")
        << QByteArray("404 Value not found: 'Balance'");
    QTest::newRow("value unknown")
        << QByteArray("/v1/doc/books.ac2/balance/1000/foo") << 404 << QByteArray("Not Found")
        << QByteArray("404 Value not found: 'foo'");
    // An account that does not exist is not one with nothing posted.
    QTest::newRow("unknown account")
        << QByteArray("/v1/doc/books.ac2/balance/9999") << 404 << QByteArray("Not Found")
        << QByteArray("404 Account not found: '9999'");
    // The unknown account is reported also when a valid value name follows it, and on the budget
    // route as on the balance route.
    QTest::newRow("unknown account, one value")
        << QByteArray("/v1/doc/books.ac2/budget/9999/balance") << 404 << QByteArray("Not Found")
        << QByteArray("404 Account not found: '9999'");
    // The 367 codes are all M1, so the limit counts the entries as written, not the distinct
    // periods: equal codes would otherwise shrink to one, as "Q1,Q1" does in the JSON answer.
    QTest::newRow("too many periods")
        << "/v1/doc/books.ac2/balance/1000?period=" + QByteArray("M1,").repeated(367) << 400
        << QByteArray("Bad Request") << QByteArray("400 Too many periods");
}

void HttpAccountingApiTest::documentAndRequestErrors()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    const HttpAnswer answer = client->get(target);
    // Checked first, so that a request that got no answer fails with its own message and not as a
    // puzzling wrong status.
    QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
    QCOMPARE(answer.status, status);
    // QTEST compares with the named column of the current row, which is why reason and body are
    // not fetched above.
    QTEST(answer.reason, "reason");
    QTEST(answer.body, "body");
    // Error texts are plain text: an echoed name is never read as markup.
    QCOMPARE(answer.contentType, QByteArray("text/plain; charset=utf-8"));
}

void HttpAccountingApiTest::periodsAndProjectionStart_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QStringList>("entries");
    // An entry is written "text|start|end". Without a period item the list is not empty: it holds
    // one entry with no text and no dates.
    QTest::newRow("absent") << QByteArray() << QStringList { "||" };
    QTest::newRow("ALL") << QByteArray("period=ALL") << QStringList { "ALL|20140101|20141231" };
    QTest::newRow("all") << QByteArray("period=all") << QStringList { "all|20140101|20141231" };
    QTest::newRow("dates") << QByteArray("period=2014-01-01/2014-06-30")
                           << QStringList { "2014-01-01/2014-06-30|20140101|20140630" };
    // The first two dates make the range and the third is ignored, while the entry's text keeps
    // all that was sent.
    QTest::newRow("dates and more")
        << QByteArray("period=2014-01-01/2014-06-30/2015-01-01")
        << QStringList { "2014-01-01/2014-06-30/2015-01-01|20140101|20140630" };
    // An empty element keeps its place: "Q1,,Q2" gives three entries, the middle one without
    // dates, so positions still match the request.
    QTest::newRow("three with an empty one") << QByteArray(
        "period=Q1,,Q2") << QStringList { "Q1|20140101|20140331", "||", "Q2|20140401|20140630" };
    // %5B and %5D are the square brackets. They are taken off before the list is split, and the
    // space after a comma is dropped: "[Q1, Q2]" gives the texts "Q1" and "Q2".
    QTest::newRow("brackets one") << QByteArray("period=%5BQ1%5D")
                                  << QStringList { "Q1|20140101|20140331" };
    QTest::newRow("brackets two") << QByteArray("period=%5BQ1,%20Q2%5D")
                                  << QStringList { "Q1|20140101|20140331", "Q2|20140401|20140630" };
}

void HttpAccountingApiTest::periodsAndProjectionStart()
{
    QFETCH(QByteArray, query);
    HttpRequestMapperV1 mapper;
    HttpRequest request = requestFor("/v1/doc/books.ac2/balance?" + query);
    QStringList entries;
    // The engine is passed along because a code has no year of its own: Q1 becomes 20140101 to
    // 20140331 through the book's year.
    for (const HttpPeriodEntry& entry : mapper.getReqPeriodDatesArray(request, books->motore))
        entries << entry.text + QLatin1Char('|') + entry.start + QLatin1Char('|') + entry.end;
    QTEST(entries, "entries");

    // Independent of the row's query. A code gives its first day, M10 being 1 October; an ISO date
    // loses its dashes; an item that is present but empty gives an empty date.
    for (const auto& projection : { qMakePair(QByteArray("M10"), QString("20141001")),
             qMakePair(QByteArray("2014-07-01"), QString("20140701")),
             qMakePair(QByteArray(), QString()) }) {
        HttpRequest r
            = requestFor("/v1/doc/books.ac2/projection?projectionstart=" + projection.first);
        QCOMPARE(mapper.getReqProjectionStartDate(r, books->motore), projection.second);
    }
}

void HttpAccountingApiTest::periodsAreReadAsTheAccountingReadsThem_data()
{
    // The book's year is 2014; empty dates: refused with 400.
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("bimester") << QByteArray("B2") << "20140301"
                              << "20140430";
    // Weeks are counted in sevens from 1 January, whatever the weekday: W2 is days 8 to 14. W53,
    // further down, starts on day 52 * 7 + 1 = 365, which is 31 December, and so runs to 6 January
    // 2015.
    QTest::newRow("week") << QByteArray("W2") << "20140108"
                          << "20140114";
    QTest::newRow("year") << QByteArray("Y1") << "20140101"
                          << "20141231";
    QTest::newRow("day") << QByteArray("D3") << "20140103"
                         << "20140103";
    // The number may stand before the letter: 2Q is the same quarter as Q2.
    QTest::newRow("count first") << QByteArray("2Q") << "20140401"
                                 << "20140630";
    // Ends on the last day of the book's year, not on the day the test runs, so the expected value
    // does not age.
    QTest::newRow("year to date") << QByteArray("YTD") << "20140101"
                                  << "20141231";
    QTest::newRow("last day") << QByteArray("D365") << "20141231"
                              << "20141231";
    QTest::newRow("dates") << QByteArray("2014-02-28/2014-03-31") << "20140228"
                           << "20140331";
    // An empty end is accepted here; the test tells a refused period by its empty start alone.
    QTest::newRow("open end") << QByteArray("2014-03-01/") << "20140301" << QString();
    // Codes counted past the book's year give those days.
    QTest::newRow("month 13") << QByteArray("M13") << "20150101"
                              << "20150131";
    QTest::newRow("quarter 5") << QByteArray("Q5") << "20150101"
                               << "20150331";
    QTest::newRow("semester 3") << QByteArray("S3") << "20150101"
                                << "20150630";
    // Zero is read as one: M0 gives January, not the December before.
    QTest::newRow("month 0") << QByteArray("M0") << "20140101"
                             << "20140131";
    QTest::newRow("week 53 into the next year") << QByteArray("W53") << "20141231"
                                                << "20150106";
    // 2014 has 365 days, so day 366 is 1 January 2015.
    QTest::newRow("day 366") << QByteArray("D366") << "20150101"
                             << "20150101";
    // Letter codes need capitals, although "all" is accepted in both cases.
    QTest::newRow("lower case") << QByteArray("q1") << QString() << QString();
    QTest::newRow("word") << QByteArray("NONSENSE") << QString() << QString();
    QTest::newRow("sign") << QByteArray("M-1") << QString() << QString();
    // The second date is valid, yet one date that does not exist refuses the whole period.
    QTest::newRow("no such day") << QByteArray("2017-02-30/2017-03-31") << QString() << QString();
    // The dates as written: opening up to the later start, no movement.
    QTest::newRow("reversed") << QByteArray("2014-06-30/2014-01-01") << "20140630"
                              << "20140101";
}

void HttpAccountingApiTest::periodsAreReadAsTheAccountingReadsThem()
{
    QFETCH(QByteArray, period);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // The start alone decides, since the row with an open end has an empty end and must still
    // answer 200.
    const bool readable = !start.isEmpty();
    const QByteArray query = "period=" + QUrl::toPercentEncoding(period);
    const HttpAnswer balance = client->get("/v1/doc/books.ac2/balance/1000?format=json&" + query);
    QCOMPARE(balance.status, readable ? 200 : 400);
    if (readable) {
        const QJsonObject object = QJsonDocument::fromJson(balance.body).object();
        QCOMPARE(object.value("startdate").toString(), start);
        // toString() gives an empty string for an empty value and for a missing key alike, which
        // fits the open end.
        QCOMPARE(object.value("enddate").toString(), end);
    } else {
        // The refusal echoes the period decoded, as it stands in the table, not in the encoded
        // form that was sent.
        QCOMPARE(balance.body, "400 Bad period: '" + period + "'");
    }
    // Every route that reads one period reads it alike.
    for (const QByteArray route : { QByteArray("accountcard/1000"), QByteArray("vatcard/V80"),
             QByteArray("vatreport"), QByteArray("accreport"), QByteArray("interest/1000"),
             QByteArray("budgetinterest/1000") }) {
        const HttpAnswer answer
            = client->get("/v1/doc/books.ac2/" + route + "?format=json&" + query);
        // The route is given as the message because the loop fails on the same source line
        // whichever route is wrong.
        QVERIFY2(answer.status == (readable ? 200 : 400), route.constData());
    }
    // In a list each period counts on its own.
    const HttpAnswer list = client->get(
        "/v1/doc/books.ac2/balance/1000?period=Q1," + QUrl::toPercentEncoding(period));
    QCOMPARE(list.status, readable ? 200 : 400);
}

void HttpAccountingApiTest::projectionStartIsReadAsThePeriodIs_data()
{
    // The book's year is 2014; an empty date: no day named.
    QTest::addColumn<QByteArray>("projection");
    QTest::addColumn<QString>("date");
    QTest::newRow("month") << QByteArray("M10") << "2014-10-01";
    QTest::newRow("quarter") << QByteArray("Q2") << "2014-04-01";
    QTest::newRow("week") << QByteArray("W2") << "2014-01-08";
    // "all" stands for the whole year, so its start is 1 January.
    QTest::newRow("all") << QByteArray("all") << "2014-01-01";
    QTest::newRow("iso date") << QByteArray("2014-07-01") << "2014-07-01";
    // Codes counted past the book's year give those days, as periods do.
    QTest::newRow("month 13") << QByteArray("M13") << "2015-01-01";
    QTest::newRow("semester 3") << QByteArray("S3") << "2015-01-01";
    QTest::newRow("month 0") << QByteArray("M0") << "2014-01-01";
    QTest::newRow("lower case") << QByteArray("q1") << QString();
    // Not a date the reader converts: computed without it, the figures
    // would be those of the start after the last transaction.
    QTest::newRow("unpadded date") << QByteArray("2014-7-1") << QString();
    QTest::newRow("word") << QByteArray("NONSENSE") << QString();
    QTest::newRow("no such day") << QByteArray("2014-02-30") << QString();
    QTest::newRow("not a date") << QByteArray("2014-xx") << QString();
    // The part before the slash would be the start, and here it is empty, so the text names no day
    // to start from.
    QTest::newRow("range") << QByteArray("/2014-07-01") << QString();
}

void HttpAccountingApiTest::projectionStartIsReadAsThePeriodIs()
{
    QFETCH(QByteArray, projection);
    QFETCH(QString, date);
    const bool readable = !date.isEmpty();
    const QByteArray query = "projectionstart=" + QUrl::toPercentEncoding(projection);
    const QByteArray refused = "400 Bad projection start: '" + projection + "'";
    // This value answers the day with dashes, as 2014-10-01, while startdate in the balance JSON
    // has none, as 20141001.
    const HttpAnswer value
        = client->get("/v1/doc/books.ac2/projection/1000/projectionstart?" + query);
    QCOMPARE(value.status, readable ? 200 : 400);
    QCOMPARE(value.body, readable ? date.toUtf8() : refused);
    // Every balance route that reads a projection start reads it alike.
    for (const QByteArray route : { QByteArray("projection/1000"),
             QByteArray("projection/1000/balance"), QByteArray("vatprojection/V80"),
             QByteArray("vatprojection/V80/amount") }) {
        // Both formats are asked because the refusal must be the same text whichever one the
        // client wanted.
        for (const QByteArray format : { QByteArray("json"), QByteArray("html") }) {
            const HttpAnswer answer
                = client->get("/v1/doc/books.ac2/" + route + "?format=" + format + "&" + query);
            QVERIFY2(answer.status == (readable ? 200 : 400), route.constData());
            if (!readable)
                QCOMPARE(answer.body, refused);
        }
    }
    // The projection card of a start that names no day is empty.
    const QByteArray card = "/v1/doc/books.ac2/projectioncard/1000?" + query;
    // Unlike the routes above, the card answers 200 for an unreadable start too. What differs is
    // the content: rows in the JSON array when the start is readable, an empty array when it is
    // not.
    HttpAnswer answer = client->get(card + "&format=json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(QJsonDocument::fromJson(answer.body).array().isEmpty(), !readable);
    answer = client->get(card + "&navigation=true");
    QCOMPARE(answer.status, 200);
    // The card's title is on the page only when there is a start to compute from.
    QCOMPARE(answer.body.contains("<title>ProjectionCard</title>"), readable);
    // The menus up to the projection start's own are there all the same.
    QVERIFY(answer.body.contains("<strong>Projection start: </strong>"));
    // The other routes do not read it.
    QCOMPARE(client->get("/v1/doc/books.ac2/balance/1000/balance?" + query).status, 200);
    QCOMPARE(client->get("/v1/doc/books.ac2/accountcard/1000?" + query).status, 200);
}

void HttpAccountingApiTest::balanceValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    // The figures hang together: debit 1389003.25 less credit 12078.00 is the total 1376925.25,
    // and with the opening 240.00 that makes the balance 1377165.25.
    QTest::newRow("opening") << QByteArray("opening") << QByteArray("240.00");
    QTest::newRow("debit") << QByteArray("debit") << QByteArray("1389003.25");
    QTest::newRow("credit") << QByteArray("credit") << QByteArray("12078.00");
    QTest::newRow("total") << QByteArray("total") << QByteArray("1376925.25");
    QTest::newRow("balance") << QByteArray("balance") << QByteArray("1377165.25");
    QTest::newRow("rowcount") << QByteArray("rowcount") << QByteArray("2");
    QTest::newRow("bclass") << QByteArray("bclass") << QByteArray("1");
    // Set only on the projection route: empty, not an error.
    QTest::newRow("projectionstart") << QByteArray("projectionstart") << QByteArray();
    // An amount of zero is written as empty text, not as 0.00; later tests rely on this when they
    // expect an empty body.
    QTest::newRow("zero currency") << QByteArray("debitcurrency") << QByteArray();
}

void HttpAccountingApiTest::balanceValues()
{
    QFETCH(QByteArray, value);
    // No period is given, so the figures cover both movements of the account, the debit and the
    // credit.
    const HttpAnswer answer = client->get("/v1/doc/books.ac2/balance/1000/" + value);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.reason, QByteArray("OK"));
    QCOMPARE(answer.contentType, QByteArray("text/plain; charset=utf-8"));
    QTEST(answer.body, "expected");
}

void HttpAccountingApiTest::balanceJsonForPeriods()
{
    // A list of periods answers JSON without format=json.
    HttpAnswer answer = client->get("/v1/doc/books.ac2/balance/1000?period=Q1,Q2");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QJsonObject outer = jsonObject(answer.body);
    // Each period's text is its key in the outer object. QJsonObject returns its keys sorted, so
    // the lists expected in this test must be in alphabetical order.
    QCOMPARE(outer.keys(), (QStringList { "Q1", "Q2" }));
    const QStringList all { "amount", "amountcurrency", "balance", "balancecurrency", "bclass",
        "credit", "creditcurrency", "debit", "debitcurrency", "enddate", "opening",
        "openingcurrency", "periodstring", "rowcount", "startdate", "total", "totalcurrency" };
    QCOMPARE(outer.value("Q1").toObject().keys(), all);
    QCOMPARE(outer.value("Q1").toObject().value("debit").toString(), QString("1389003.25"));
    // The opening of Q2 carries the first quarter forward: 240.00 + 1389003.25 = 1389243.25.
    QCOMPARE(outer.value("Q2").toObject().value("opening").toString(), QString("1389243.25"));
    QCOMPARE(outer.value("Q2").toObject().value("credit").toString(), QString("12078.00"));
    QCOMPARE(outer.value("Q2").toObject().value("startdate").toString(), QString("20140401"));
    // The wording of the period is left open; it must only not be empty.
    QVERIFY(!outer.value("Q2").toObject().value("periodstring").toString().isEmpty());
    // Indented, keys in order, every value a string.
    QVERIFY(answer.body.contains("\n        \"amount\": \""));
    // A range that ends before it starts is computed with its dates: all
    // before the start is opening, and nothing moves.
    answer = client->get("/v1/doc/books.ac2/balance/1000?period=2014-04-01/2014-01-01&format=json");
    QCOMPARE(answer.status, 200);
    const QJsonObject reversed = jsonObject(answer.body);
    // The later date, 1 April, is the one the opening runs up to, so it equals the opening of Q2
    // above. With no movement, the balance is the same sum and the movement values are empty.
    QCOMPARE(reversed.value("opening").toString(), QString("1389243.25"));
    QCOMPARE(reversed.value("balance").toString(), QString("1389243.25"));
    QCOMPARE(reversed.value("debit").toString(), QString());
    QCOMPARE(reversed.value("credit").toString(), QString());
    QCOMPARE(reversed.value("rowcount").toString(), QString());

    // Periods are keys of an object, so the same code given twice leaves one entry.
    answer = client->get("/v1/doc/books.ac2/balance/1000?period=Q1,Q1");
    QCOMPARE(jsonObject(answer.body).keys(), QStringList { "Q1" });
    answer = client->get("/v1/doc/books.ac2/balance/1000/debit?period=M4,M5");
    outer = jsonObject(answer.body);
    // When the path names one value, each period holds that value with its dates and text, and
    // none of the other figures.
    QCOMPARE(outer.value("M5").toObject().keys(),
        (QStringList { "debit", "enddate", "periodstring", "startdate" }));
    // One period in brackets is one period: the single-period forms.
    answer = client->get("/v1/doc/books.ac2/balance/1000/debit?period=%5BQ1%5D");
    QCOMPARE(answer.body, QByteArray("1389003.25"));
    answer = client->get("/v1/doc/books.ac2/balance/1000?period=Q1&format=json");
    // With one period the values are at the top level: there is no outer object keyed by the
    // period.
    QCOMPARE(jsonObject(answer.body).keys(), all);
    // No item: every value empty.
    answer = client->get("/v1/doc/books.ac2/balance?format=json");
    outer = jsonObject(answer.body);
    QCOMPARE(outer.value("balance").toString(), QString());
    QCOMPARE(outer.value("rowcount").toString(), QString());
    // format=JSON is not json.
    answer = client->get("/v1/doc/books.ac2/balance/1000?format=JSON");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
}

void HttpAccountingApiTest::repeatedQueryItemTakesTheFirstValue()
{
    // The first credit of the account is in the second quarter.
    const QByteArray path = "/v1/doc/books.ac2/balance/1000/credit?";
    // These two answers differ, 12078.00 against nothing, so the body below tells which of the two
    // periods was used. Both orders are tried, or a rule that prefers Q2 wherever it stands would
    // pass too.
    QCOMPARE(client->get(path + "period=Q2").body, QByteArray("12078.00"));
    QCOMPARE(client->get(path + "period=Q1").body, QByteArray());
    HttpAnswer answer = client->get(path + "period=Q2&period=Q1");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray("12078.00"));
    answer = client->get(path + "period=Q1&period=Q2");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray());
    // Any item, on any route.
    answer = client->get("/v1/doc/books.ac2/accountcard/1000?format=json&format=html");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
}

void HttpAccountingApiTest::balanceOfClassesAndGroups()
{
    // A liability shows its balance as a positive amount, a revenue its
    // total with the sign reversed, an expense its total.
    const auto value = [&](const QByteArray& path) {
        return client->get("/v1/doc/books.ac2/balance/" + path).body;
    };
    QCOMPARE(value("2000/balance"), QByteArray("-740.00"));
    QCOMPARE(value("2000/amount"), QByteArray("740.00"));
    const QByteArray salesTotal = value("3000/total");
    QVERIFY(salesTotal.startsWith('-'));
    // mid(1) cuts the minus sign off, so the texts are compared digit by digit, without rounding
    // through a double.
    QCOMPARE(value("3000/amount"), salesTotal.mid(1));
    QCOMPARE(value("4000/amount"), value("4000/total"));
    QCOMPARE(value("4000/total"), QByteArray("12078.00"));
    QCOMPARE(value("Gr=20/balance"),
        value("2000/balance").toDouble() + value("2200/balance").toDouble() == 0
            ? QByteArray()
            : QByteArray::number(
                value("2000/balance").toDouble() + value("2200/balance").toDouble(), 'f', 2));
    // %7C is '|': the classes 3 and 4 together, so the result is the revenue total, which is
    // negative, plus the expense total.
    QCOMPARE(value("BClass=3%7C4/total"),
        QByteArray::number(
            value("3000/total").toDouble() + value("4000/total").toDouble(), 'f', 2));
    QCOMPARE(value("Gr=10/balance"),
        QByteArray::number(
            value("1000/balance").toDouble() + value("1020/balance").toDouble(), 'f', 2));
}

void HttpAccountingApiTest::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("rowcount");
    // The filter is a script run on the journal rows of the query; the value of its last
    // expression decides whether a row stays. Account 1000 has two rows, so "2" means that both
    // stayed.
    QTest::newRow("description") << "row.value('Description')==='Marzo'" << 200 << QByteArray("1");
    QTest::newRow("false keeps none") << "false" << 200 << QByteArray();
    // The result is taken as JavaScript takes a condition, so a number other than zero counts as
    // true.
    QTest::newRow("a number keeps all") << "1" << 200 << QByteArray("2");
    QTest::newRow("the index") << "rowNr >= 0 && table.row(rowNr) !== undefined" << 200
                               << QByteArray("2");
    // Dates reach the script as ISO text with dashes, which is why a plain string comparison
    // works.
    QTest::newRow("date") << "row.value('Date')==='2014-05-15'" << 200 << QByteArray("1");
    QTest::newRow("undefined name") << "nothing.here" << 400 << QByteArray();
    QTest::newRow("no script api") << "Kivara.application" << 400 << QByteArray();
    QTest::newRow("syntax") << "row.value(" << 400 << QByteArray();
    // The script has to be stopped from outside: the request ends with 400 within the time the
    // test allows, instead of holding up the server.
    QTest::newRow("endless loop") << "while (true) {}" << 400 << QByteArray();
    QTest::newRow("recursion") << "function f(n) { return f(n + 1); } f(0)" << 400 << QByteArray();
    // The whole journal, not the candidates only.
    QTest::newRow("the whole journal") << "table.rowCount > 5" << 200 << QByteArray("2");
    QTest::newRow("a row changed in the script")
        << "row.extra = 1; row.rowNr >= 0" << 200 << QByteArray("2");
    // Twenty doublings make a string of 2^20 = 1048576 characters, which must still be within what
    // a filter may use.
    QTest::newRow("a long string")
        << "var s = 'x'; for (var i = 0; i < 20; ++i) s += s; s.length > 0" << 200
        << QByteArray("2");
}

void HttpAccountingApiTest::filters()
{
    QFETCH(QString, filter);
    QFETCH(int, status);
    // The filter reads the computed journal's rows where they are: they are
    // all back, the same rows, after it, whatever it did.
    HttpRequestMapperV1 mapper;
    // Fetched before the request and held to the end, so the same journal can be compared
    // afterwards and its rows stay alive as long as they are looked at.
    const QSharedPointer<JournalTransactions> journal
        = mapper.getJournalTransactions(books->motore);
    QVERIFY(journal);
    // Addresses are kept, not copies: a row replaced by an equal one, or rows in another order,
    // would be noticed.
    QVector<const TipoRiga*> before;
    for (int i = 0; i < journal->lines.count(); ++i)
        before << journal->lines.at(i);
    const int type = journal->lines.tipoLista;
    QElapsedTimer clock;
    // Started after the journal was obtained above, so that call is not counted in the limit
    // below.
    clock.start();
    const HttpAnswer answer
        = client->get("/v1/doc/books.ac2/balance/1000/rowcount?filter=" + enc(filter));
    // The state of the journal is checked before the answer, so that a row lost during a failed
    // script is reported even when the status is wrong as well.
    QCOMPARE(mapper.getJournalTransactions(books->motore), journal);
    QCOMPARE(journal->lines.count(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY(journal->lines.at(i) == before.at(i));
    QCOMPARE(journal->lines.tipoLista, type);
    QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
    QCOMPARE(answer.status, status);
    // Bounded: the time limit of one request and a margin.
    QVERIFY(clock.elapsed() < 15000);
    if (status == 200) {
        QTEST(answer.body, "rowcount");
    } else {
        QCOMPARE(answer.reason, QByteArray("Bad Request"));
        // The prefix is 19 bytes long, so a size above 21 asks for at least three more: the
        // error's own text must be there, not just an empty pair of quotes.
        QVERIFY2(answer.body.startsWith("400 Filter error: '") && answer.body.size() > 21,
            answer.body.constData());
    }
    QVERIFY(!books->document->IsModified());
    // A query that selects no row asks the filter nothing.
    const HttpAnswer none
        = client->get("/v1/doc/books.ac2/balance/Gr=NONE/rowcount?filter=" + enc(filter));
    QVERIFY2(none.status == 200, none.body.constData());
    QCOMPARE(none.body, QByteArray());
    // A filter error wins over a wrong value name.
    if (status == 400) {
        // Without a filter "foo" gives 404; here the 400 shows that the filter is evaluated before
        // the value name is looked up.
        const HttpAnswer wrong
            = client->get("/v1/doc/books.ac2/balance/1000/foo?filter=" + enc(filter));
        QCOMPARE(wrong.status, 400);
    }
}

void HttpAccountingApiTest::badInputGetsAClearAnswer_data()
{
    QTest::addColumn<QByteArray>("target");
    // The status is written with the space that follows it in the status line, so that the
    // comparison takes in the whole code.
    QTest::addColumn<QByteArray>("status");
    // Parts are names: one no open book has is not found; a name holding
    // a NUL is looked up as the other names are.
    QTest::newRow("dot dot") << QByteArray("/v1/doc/../balance/1000") << QByteArray("404 ");
    QTest::newRow("encoded dot dot")
        << QByteArray("/v1/doc/%2E%2E/balance/1000") << QByteArray("404 ");
    QTest::newRow("nul") << QByteArray("/v1/doc/books.ac2%00/balance/1000") << QByteArray("200 ");
    // An encoded slash does not split the path into two parts; the name that holds it is refused
    // with 400 and not looked up.
    QTest::newRow("encoded slash")
        << QByteArray("/v1/doc/books.ac2%2Fx/balance") << QByteArray("400 ");
    QTest::newRow("long part") << "/v1/doc/" + QByteArray(5000, 'a') + "/balance"
                               << QByteArray("400 ");
    // FF and FE cannot occur in UTF-8. The name is not refused for that; it just matches no open
    // book.
    QTest::newRow("bad utf-8") << QByteArray("/v1/doc/%FF%FE/balance") << QByteArray("404 ");
    QTest::newRow("bad date") << QByteArray("/v1/doc/books.ac2/balance/1000?period=2014-13-45/x")
                              << QByteArray("400 ");
    QTest::newRow("unknown code") << QByteArray(
        "/v1/doc/books.ac2/accountcard/1000?period=nonsense")
                                  << QByteArray("400 ");
    QTest::newRow("brackets") << QByteArray("/v1/doc/books.ac2/balance/1000?period=%5B%5B%5B")
                              << QByteArray("200 ");
    QTest::newRow("repeated item")
        << QByteArray("/v1/doc/books.ac2/balance/1000?period=Q1&period=Q2") << QByteArray("200 ");
    // A value is read up to its first NUL.
    QTest::newRow("nul in a value")
        << QByteArray("/v1/doc/books.ac2/balance/1000?period=Q1%00x") << QByteArray("200 ");
    // A filter of one "1" is accepted in the filter test, so it is the length that is refused
    // here, not the script.
    QTest::newRow("long filter") << "/v1/doc/books.ac2/balance/1000?filter=" + QByteArray(5000, '1')
                                 << QByteArray("400 ");
    // Selecting by group finds nothing and still answers 200 with a page, so this text ends up in
    // HTML. The same text as an account, in the last row, ends up in a plain 404.
    QTest::newRow("script item") << QByteArray("/v1/doc/books.ac2/balance/Gr=%3Cscript%3E%22'")
                                 << QByteArray("200 ");
    // No such account: the interest page, with the item in its title and links.
    QTest::newRow("script interest account")
        << QByteArray("/v1/doc/books.ac2/interest/%3Cscript%3E%22'?period=Q1")
        << QByteArray("200 ");
    // Echoed as plain text that no browser takes for a page.
    QTest::newRow("script account")
        << QByteArray("/v1/doc/books.ac2/balance/%3Cscript%3E%22'") << QByteArray("404 ");
}

void HttpAccountingApiTest::badInputGetsAClearAnswer()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, status);
    // raw() gives the answer as received, status line and headers included, which the checks below
    // need.
    const QByteArray answer = client->raw(target);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(200).constData());
    QVERIFY(!books->document->IsModified());
    if (answer.startsWith("HTTP/1.1 404 ")) {
        QVERIFY(answer.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
        // nosniff keeps a browser from guessing HTML out of a plain text that echoes markup.
        QVERIFY(answer.contains("\r\nX-Content-Type-Options: nosniff\r\n"));
    } else if (target.contains("script")) {
        // The item goes into the page escaped and into links encoded.
        QVERIFY(!answer.contains("<script>"));
        // The blank line ends the headers; its four bytes are skipped to reach the page. Parsing
        // it as XML is a strict check: an unescaped '<' in the text, or a quote that closes an
        // attribute early, makes setContent() fail.
        const int body = answer.indexOf("\r\n\r\n");
        QDomDocument page;
        QString error;
        QVERIFY2(page.setContent(answer.mid(body + 4), &error), qPrintable(error));
    }
}

void HttpAccountingApiTest::vatBalances()
{
    // V80 and v80 alike; -V80 rows count with V80.
    const QByteArray taxable = client->get("/v1/doc/books.ac2/vatbalance/V80/taxable").body;
    QVERIFY(!taxable.isEmpty());
    QCOMPARE(client->get("/v1/doc/books.ac2/vatbalance/v80/taxable").body, taxable);
    // Three rows for V80 with those of -V80 among them.
    QCOMPARE(client->get("/v1/doc/books.ac2/vatbalance/V80/rowcount").body, QByteArray("3"));
    // No rows: an empty count, not 0; an unknown value: 200 and empty.
    HttpAnswer answer = client->get("/v1/doc/books.ac2/vatbalance/V99/rowcount");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray());
    // "balance" is no value of a VAT code. This route answers empty, where the account route would
    // answer 404.
    answer = client->get("/v1/doc/books.ac2/vatbalance/V80/balance");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray());
    answer = client->get("/v1/doc/books.ac2/vatbalance/V80?format=json");
    // Without a period there are no date keys; in the list below each period brings its dates and
    // its text.
    QCOMPARE(jsonObject(answer.body).keys(),
        (QStringList { "amount", "notdeductible", "posted", "rowcount", "taxable" }));
    // The JSON holds the very text of the single value, so both forms are formatted alike.
    QCOMPARE(jsonObject(answer.body).value("taxable").toString().toUtf8(), taxable);
    answer = client->get("/v1/doc/books.ac2/vatbalance/V80/amount?period=Q1,Q2");
    const QJsonObject outer = jsonObject(answer.body);
    QCOMPARE(outer.keys(), (QStringList { "Q1", "Q2" }));
    QCOMPARE(outer.value("Q1").toObject().keys(),
        (QStringList { "amount", "enddate", "periodstring", "startdate" }));
    // The page's table links keep the period and drop navigation.
    answer = client->get("/v1/doc/books.ac2/vatbalance/V80?period=Q1&navigation=true");
    QVERIFY(answer.body.contains("href=\"/v1/doc/books.ac2/vatbalance/V80/taxable?period=Q1\""));
}

void HttpAccountingApiTest::interestAndDescriptions()
{
    // The sign of the rate picks the side: a positive one computes on debit balances, a negative
    // one on credit balances, and both results are positive. Account 1000 is in debit, so with -10
    // it gives zero.
    const QByteArray debit = client->get("/v1/doc/books.ac2/interest/1000?rate=10").body;
    const QByteArray credit = client->get("/v1/doc/books.ac2/interest/2000?rate=-10").body;
    QVERIFY(debit.toDouble() > 0);
    QVERIFY(credit.toDouble() > 0);
    QVERIFY(client->get("/v1/doc/books.ac2/interest/1000?rate=-10").body.toDouble() == 0);
    // Kept as text, so that the unknown account below can be compared with it without fixing here
    // how a zero interest is written.
    const QByteArray zero = client->get("/v1/doc/books.ac2/interest/1000?rate=0").body;
    QVERIFY(zero.toDouble() == 0);
    // An account that does not exist has no rows, so no interest either.
    for (const QByteArray route : { "interest", "budgetinterest" }) {
        const HttpAnswer unknown = client->get("/v1/doc/books.ac2/" + route + "/9999?rate=5");
        QCOMPARE(unknown.status, 200);
        QCOMPARE(unknown.contentType, QByteArray("text/plain; charset=utf-8"));
        QCOMPARE(unknown.body, zero);
        // Over days past the book's year: those days, as the dates give them.
        const QByteArray path = "/v1/doc/books.ac2/" + route + "/1000?rate=10&period=";
        // M13 is January 2015. Comparing it with the same days written as dates checks the code
        // without fixing an amount.
        const HttpAnswer later = client->get(path + "M13");
        QCOMPARE(later.status, 200);
        QCOMPARE(later.body, client->get(path + "2015-01-01/2015-01-31").body);
    }
    // Without a rate the page, no preset marked.
    HttpAnswer answer = client->get("/v1/doc/books.ac2/interest/1000");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    // A preset that can still be chosen is a link, hence the closing tag; the one in use, as in
    // the next request, is plain text between the separators.
    QVERIFY(answer.body.contains("Debit 10%</a>"));
    answer = client->get("/v1/doc/books.ac2/interest?rate=10");
    QVERIFY(answer.body.contains(" | Debit 10% | "));
    // Without an account in the path the page leaves out the period menu.
    QVERIFY(!answer.body.contains("<strong>Period: </strong>"));

    // Returns the whole answer and not just the body, because status and content type are compared
    // too.
    const auto text
        = [&](const QByteArray& path) { return client->get("/v1/doc/books.ac2/" + path); };
    QCOMPARE(text("accountdescription/1000").body, QByteArray("Cash"));
    // A third part names the column to read in place of the description: account 1000 belongs to
    // group 10.
    QCOMPARE(text("accountdescription/1000/Gr").body, QByteArray("10"));
    QCOMPARE(text("accountdescription/Gr=20").body, QByteArray("Debts"));
    QCOMPARE(text("accountdescription/9999").body, QByteArray());
    QCOMPARE(text("accountdescription/1000/NoSuchColumn").status, 200);
    // Two classes at once have no single description, so the answer is empty.
    QCOMPARE(text("accountdescription/BClass=3%7C4").body, QByteArray());
    QCOMPARE(text("accountdescription/BClass=1").status, 200);
    QCOMPARE(text("vatdescription/V80").body, QByteArray("Sales 8%"));
    QCOMPARE(text("vatdescription/V80").contentType, QByteArray("text/plain; charset=utf-8"));
    answer = text("vatdescription?navigation=true&x=1");
    // The links take over the query without navigation; an item the route does not know, such as
    // x=1, is kept.
    QVERIFY(answer.body.contains("href=\"/v1/doc/books.ac2/vatdescription/V80?x=1\""));
    answer = text("accountdescription");
    // Texts of the document are escaped on the page.
    QVERIFY(answer.body.contains("href=\"/v1/doc/books.ac2/accountdescription/Gr=10\""));
}

void HttpAccountingApiTest::notAccountingFile()
{
    // A document of no accounting kind, listed under a name of its own.
    QTemporaryDir folder;
    // release() gives up the builder's ownership, since the document is handed to the manager
    // below. The reference added after that is matched by RilasciaKivCartella() at the end of the
    // section, and the other two documents follow the same pattern.
    KivCartella* plain = DocumentBuilder(CartellaAppDes(600, 100, 100)).build().release();
    QVERIFY(plain);
    // The name must be set before the requests: the server finds an open document by its file
    // name, not by its folder.
    QVERIFY(plain->GetTipoFile().SetNomeFile(folder.filePath("plain.ac2")));
    QVERIFY(books->manager.AddKivCartella(plain));
    plain->ReferenceAdd();
    for (const QByteArray section :
        { "balance/1000", "vatbalance/V80", "interest/1000", "accountdescription/1000" }) {
        const HttpAnswer answer = client->get("/v1/doc/plain.ac2/" + section);
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.body, QByteArray("404 Not an accounting file: 'plain.ac2'"));
    }
    // Asked as JSON the report is refused; asked as a page, further down, the same route answers
    // 200 without a report.
    HttpAnswer answer = client->get("/v1/doc/plain.ac2/accreport?format=json");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.body, QByteArray("404 Not a double-entry file: 'plain.ac2'"));
    // No VAT report made: JSON with an empty body.
    answer = client->get("/v1/doc/plain.ac2/vatreport?format=json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QCOMPARE(answer.body, QByteArray());
    // The pages of the table routes stay: an empty card, no report.
    answer = client->get("/v1/doc/plain.ac2/accountcard/1000");
    QCOMPARE(answer.status, 200);
    answer = client->get("/v1/doc/plain.ac2/accreport");
    QCOMPARE(answer.status, 200);
    books->manager.RilasciaKivCartella(plain, false);

    // An income-and-expense book has balances but no accounting report.
    KivCartella* cash
        = DocumentBuilder(JournalBooks::opzioniEntrateUscite()).programEngine().build().release();
    QVERIFY(cash);
    QVERIFY(cash->GetTipoFile().SetNomeFile(folder.filePath("cash.ac2")));
    QVERIFY(books->manager.AddKivCartella(cash));
    cash->ReferenceAdd();
    answer = client->get("/v1/doc/cash.ac2/accreport?format=json");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.body, QByteArray("404 Not a double-entry file: 'cash.ac2'"));
    answer = client->get("/v1/doc/cash.ac2/accreport?navigation=true");
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.body.contains("Document: cash.ac2 - Accounting Report"));
    QVERIFY(!answer.body.contains("<strong>Subdivision: </strong>"));
    QCOMPARE(client->get("/v1/doc/cash.ac2/balance?format=json").status, 200);
    // The book does have balances, so the message is about the account, which this new book lacks,
    // and not about the kind of file.
    answer = client->get("/v1/doc/cash.ac2/balance/1000?format=json");
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.body, QByteArray("404 Account not found: '1000'"));
    books->manager.RilasciaKivCartella(cash, false);

    // Two open files of one name: neither is taken.
    QTemporaryDir otherFolder;
    KivCartella* twin
        = DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine().build().release();
    QVERIFY(twin);
    // Same file name in another folder: the paths differ, but a request carries just the name and
    // cannot tell the two apart.
    QVERIFY(twin->GetTipoFile().SetNomeFile(otherFolder.filePath("books.ac2")));
    QVERIFY(books->manager.AddKivCartella(twin));
    twin->ReferenceAdd();
    answer = client->get("/v1/doc/books.ac2/balance/1000/balance");
    QCOMPARE(answer.status, 409);
    QCOMPARE(answer.body, QByteArray("409 Document name not unique: 'books.ac2'"));
    // Once the twin is released the name is unique again, and the first book answers as before.
    books->manager.RilasciaKivCartella(twin, false);
    QCOMPARE(client->get("/v1/doc/books.ac2/balance/1000/balance").status, 200);
}

void HttpAccountingApiTest::previousYearsByName()
{
    // The year before, saved beside the book and named in its base data.
    {
        // This scope ends before the requests, so the 2013 book is no longer in memory and must be
        // opened from its file.
        JournalBooks before;
        QVERIFY(fillHttpBooks(before.motore));
        KDTabDati* accounts = before.motore->tabConti;
        // Row 0 of the accounts is 1000, which fillHttpBooks() describes as "Cash" in both books.
        // The new text lets an answer show which year it came from.
        accounts->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(0, accounts->GetVisteList().FindNcd("Description", true, false),
                QStringLiteral("Cash of 2013"));
        before.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*before.cartella, books->folder.filePath("books2013.ac2")));
    }
    // Just a file name, without a folder: it is found because the file was written to the folder
    // of the book itself.
    books->motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("books2013.ac2");
    for (const QByteArray name : { "books.ac2_previous", "books.ac2_p1" }) {
        const HttpAnswer answer = client->get("/v1/doc/" + name + "/accountdescription/1000");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("Cash of 2013"));
    }
    QCOMPARE(client->get("/v1/doc/books.ac2/accountdescription/1000").body, QByteArray("Cash"));
    // Without its extension the book is found by the manager's looser match.
    QCOMPARE(client->get("/v1/doc/books/accountdescription/1000").body, QByteArray("Cash"));
    // Two years back there is none.
    QCOMPARE(client->get("/v1/doc/books.ac2_p2/accountdescription/1000").status, 404);
    // The book keeps the previous year open, once.
    QCOMPARE(books->manager.GetKivCartellaCount(), 2);
    KivCartella* previous = books->manager.GetKivCartellaInSequenza(0);
    QVERIFY(previous->GetNomeFile().endsWith(QLatin1String("books2013.ac2")));
    QCOMPARE(previous->ReferenceCount(), 1);
}

void HttpAccountingApiTest::statisticsReusedUntilTheDocumentChanges()
{
    HttpRequestMapperV1 mapper;
    const QSharedPointer<StructFaiStatistica> first = mapper.getStatistics(books->document);
    QVERIFY(first);
    QVERIFY(first->righe.count() > 0);
    // With no change in between, the mapper must hand out the very same object, not an equal one.
    QCOMPARE(mapper.getStatistics(books->document), first);
    // Marking the document as modified is enough to make the mapper compute again; no data is
    // changed here.
    books->document->SetModified(true);
    const QSharedPointer<StructFaiStatistica> second = mapper.getStatistics(books->document);
    QVERIFY(second);
    // Comparing pointers is sound because "first" still holds the old object, so its memory cannot
    // have been given to the new one.
    QVERIFY(second != first);
    QCOMPARE(mapper.getStatistics(books->document), second);
    QVERIFY(!mapper.getStatistics(nullptr));
}

void HttpAccountingApiTest::busyMainThreadAnswersRetryLater()
{
    // A request arriving while the main thread runs a nested event loop
    // (a modal dialog) waits for nothing and gets 503.
    HttpAnswer answer;
    // Neither lambda runs yet: the outer one fires when the wait below starts to process events.
    // It then opens the nested loop, and the inner timer sends the request from within it, so the
    // main thread is busy just as it is under a modal dialog.
    QTimer::singleShot(0, [&]() {
        QEventLoop nested;
        QTimer::singleShot(0, [&]() {
            answer = client->get("/v1/doc/books.ac2/balance/1000/balance");
            nested.quit();
        });
        nested.exec();
    });
    // Status 0 with no error means that no answer has come yet; a status or an error ends the
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(answer.status != 0 || !answer.error.isEmpty(), 20000);
    QCOMPARE(answer.status, 503);
    QCOMPARE(answer.retryAfter, QByteArray("1"));
    // The nested loop has ended, so the same request now gets its answer.
    QCOMPARE(client->get("/v1/doc/books.ac2/balance/1000/balance").status, 200);
    // Only GET and HEAD.
    answer = client->get("/v1/doc/books.ac2/balance/1000/balance", true, "POST");
    QCOMPARE(answer.status, 405);
    answer = client->get("/v1/doc/books.ac2/balance/1000/balance", true, "HEAD");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray());
    // The flag is true in the two calls above; with false the request is not authorised and gets
    // 401.
    QCOMPARE(client->get("/v1/doc/books.ac2/balance/1000/balance", false).status, 401);
}

// The include that follows is needed because a class with Q_OBJECT is defined in a .cpp file:
// without it the meta-object code is not compiled and the link fails.
KIVARA_REGISTER_TEST(HttpAccountingApiTest)
#include "tst_httpaccountingapi.moc"
