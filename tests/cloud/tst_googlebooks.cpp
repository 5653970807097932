/*
 * Runs GoogleBooks and GoogleBooksLookup against a local HTTPS server and compares the query text,
 * the service address, the signals and the properties left behind. The network tests share one
 * order: trust the test certificate (one data row withholds it), let the server listen, point the
 * Google/BooksAddress setting at its port, then create the client and put a spy on sigResponse
 * before Execute. The server records the paths it was asked for, which lets a test show that
 * nothing was sent.
 */
#include "cloud/google/googlebooks.h"
#include "cloud/google/googlebookslookup.h"
#include "devtools/testregistry.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// QUrl parses a bare path as well as a full address: "/books/v1/volumes?q=isbn%3A1" gives
// "isbn:1". Without a q the result is empty, and a plus sign stays a plus sign.
QString queryOf(const QString& path)
{
    return QUrlQuery(QUrl(path).query()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
}

QByteArray ok(const QByteArray& body)
{
    return LocalHttpsServer::httpReply("200 OK", body, QByteArray(), "application/json");
}

} // namespace

// Qt Test runs the private slots; one ending in _data fills the table for the slot of the same
// name, which then runs once per row. Column names and types must match the QFETCH lines there.
class GoogleBooksTest : public QObject
{
    Q_OBJECT

private slots:
    void queryTerms_data();
    void queryTerms();
    void address_data();
    void address();
    void answersCarryTheirRequest();
    void failedRequests_data();
    void failedRequests();
    void redirectIsNotFollowed();
    void lookupForwardsItsProperties();
};

void GoogleBooksTest::queryTerms_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("query");
    QTest::newRow("isbn") << QList<int> { 5 } << QStringList { "9780306406157" }
                          << "isbn:9780306406157";
    QTest::newRow("two free terms")
        << QList<int> { 0, 0 } << QStringList { "sea", "stones" } << "sea+stones";
    QTest::newRow("kind 4 ignored")
        << QList<int> { 0, 4, 9 } << QStringList { "a", "b", "c" } << "a";
    // The empty value must leave neither a bare "intitle:" nor a plus sign before x.
    QTest::newRow("empty value ignored") << QList<int> { 1, 0 } << QStringList { "", "x" } << "x";
    // Terms with a keyword follow one another without a separator, while the free terms above are
    // joined by a plus sign.
    QTest::newRow("keywords") << QList<int> { 1, 2, 3, 6, 7 }
                              << QStringList { "t", "a", "p", "l", "o" }
                              << "intitle:tinauthor:ainpublisher:plccn:loclc:o";
}

void GoogleBooksTest::queryTerms()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, values);
    QFETCH(QString, query);
    GoogleBooks books(nullptr);
    for (int i = 0; i < kinds.size(); ++i)
        books.AddQuery(kinds[i], values[i]);
    QCOMPARE(books.query, query);
}

void GoogleBooksTest::address_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("volumes");
    QTest::newRow("none") << ""
                          << "https://www.googleapis.com/books/v1/volumes";
    QTest::newRow("base") << "https://books.example"
                          << "https://books.example/books/v1/volumes";
    QTest::newRow("base with path") << "https://books.example/api/"
                                    << "https://books.example/api/books/v1/volumes";
    // An address that already ends in the volumes path is taken as it stands; the path is not
    // added twice.
    QTest::newRow("volumes") << "https://books.example/books/v1/volumes"
                             << "https://books.example/books/v1/volumes";
    // From here on the expected address is empty: a refused setting does not fall back to the
    // public service.
    QTest::newRow("plain http") << "http://books.example/"
                                << "";
    QTest::newRow("with a login") << "https://me:pw@books.example/"
                                  << "";
    QTest::newRow("not an address") << "books example"
                                    << "";
}

void GoogleBooksTest::address()
{
    QFETCH(QString, setting);
    QFETCH(QString, volumes);
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"), setting);
    QCOMPARE(GoogleBooks::BooksAddress().toString(), volumes);
    GoogleBooksLookup lookup(nullptr);
    // For a refused setting QUrl has an empty host, so the lookup has to name none either.
    QCOMPARE(lookup.ServiceHost(), QUrl(volumes).host());
}

void GoogleBooksTest::answersCarryTheirRequest()
{
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Answers by query, not by order of arrival. The length 7 below is needed because a plain C
    // string would end at the NUL: quote, brace, NUL and the four letters of "tail".
    server.answer = [](const QString& path) {
        const QString q = queryOf(path);
        // A failed answer hands on its body, also a small one.
        if (q == QLatin1String("isbn:1"))
            return LocalHttpsServer::httpReply("404 Not Found", "{\"error\":404}");
        // The body ends at its first NUL byte.
        return ok("{\"q\":\"" + q.toUtf8() + QByteArray("\"}\0tail", 7));
    };
    // The first answer comes last.
    server.delay = [](const QString& path) { return queryOf(path) == "isbn:2" ? 400 : 0; };
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"),
        QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    GoogleBooks books(nullptr);
    QSignalSpy answers(&books, &GoogleBooks::sigResponse);
    QStringList seen;
    // Reads the properties while the signal is delivered, when they must describe the request the
    // body belongs to, not the one sent last. Isbn 2 went out as row 1, so its text starts with
    // "1|0|isbn:2|".
    connect(&books, &GoogleBooks::sigResponse, this, [&](const QString& body) {
        seen << QStringLiteral("%1|%2|%3|%4")
                    .arg(books.property("nrRiga").toInt())
                    .arg(books.property("error").toInt() != 0)
                    .arg(queryOf(books.property("url").toString()), body);
    });

    // Without a term Execute has to stay silent: no request and no signal.
    books.Execute();
    QTest::qWait(50);
    QVERIFY(server.paths.isEmpty());
    QCOMPARE(answers.count(), 0);

    int row = 0;
    for (const char* isbn : { "2", "1", "3" }) {
        // AddQuery adds to the text already there, so without the clear the second request would
        // ask for isbn 2 and isbn 1 together.
        books.query.clear();
        books.AddQuery(GoogleBooks::Isbn, QString::fromLatin1(isbn));
        books.setProperty("nrRiga", ++row);
        books.Execute();
    }
    QTRY_COMPARE(answers.count(), 3);
    QVERIFY(server.paths.first().startsWith(QLatin1String("/books/v1/volumes?q=")));
    // Isbn 1 and 3 are not delayed and may come back in either order; sorting by the leading row
    // number fixes it.
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen,
        QStringList({ "1|0|isbn:2|{\"q\":\"isbn:2\"}", "2|1|isbn:1|{\"error\":404}",
            "3|0|isbn:3|{\"q\":\"isbn:3\"}" }));
    // The query keeps its terms; the slow answer came last and left "error" 0.
    QCOMPARE(books.query, QStringLiteral("isbn:3"));
    QCOMPARE(books.property("error").toInt(), 0);
    QCOMPARE(books.property("nrRiga").toInt(), 1);
}

void GoogleBooksTest::failedRequests_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("delay");
    QTest::newRow("larger than 1 MB")
        << ok(QByteArray(GoogleBooks::MaxAnswerBytes + 10, ' ')) << true << 0;
    QTest::newRow("certificate not trusted") << ok("{}") << false << 0;
    // The delay of 3000 is well past the 500 given to SetTimeout, so the client has to give up by
    // itself.
    QTest::newRow("no answer in time") << ok("{}") << true << 3000;
}

void GoogleBooksTest::failedRequests()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, trusted);
    QFETCH(int, delay);
    // Held by pointer so that trust can be left out and otherwise lasts until the test ends; an
    // object declared inside the if would be gone before the request.
    std::unique_ptr<LocalHttpsServer::TrustTestCertificate> trust;
    if (trusted)
        trust = std::make_unique<LocalHttpsServer::TrustTestCertificate>();
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = reply;
    if (delay)
        server.delay = [delay](const QString&) { return delay; };
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"),
        QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    GoogleBooks books(nullptr);
    books.SetTimeout(500);
    QSignalSpy answers(&books, &GoogleBooks::sigResponse);
    books.AddQuery(GoogleBooks::Isbn, QStringLiteral("9780306406157"));
    books.Execute();
    // A failure has to signal too, and once. Unlike the 404 above, which hands on its body, it
    // gives an empty text.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 10000);
    QVERIFY(books.property("error").toInt() != 0);
    QCOMPARE(answers.first().first().toString(), QString());
}

// The answer is the redirect itself: its target, off https here, is never asked.
void GoogleBooksTest::redirectIsNotFollowed()
{
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("302 Found", QByteArray(),
        QStringLiteral("Location: http://127.0.0.1:%1/books/v1/volumes\r\n")
            .arg(server.serverPort())
            .toLatin1());
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"),
        QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    GoogleBooks books(nullptr);
    QSignalSpy answers(&books, &GoogleBooks::sigResponse);
    books.AddQuery(GoogleBooks::Isbn, QStringLiteral("9780306406157"));
    books.Execute();
    QTRY_COMPARE(answers.count(), 1);
    // A second request would need a moment to arrive, so the paths are counted after a short wait.
    QTest::qWait(50);
    QCOMPARE(server.paths.size(), 1);
    QCOMPARE(answers.first().first().toString(), QString());
}

void GoogleBooksTest::lookupForwardsItsProperties()
{
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = ok("{\"totalItems\":0}");
    DeploymentSettings deployment(QStringLiteral("Google/BooksAddress"),
        QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    GoogleBooksLookup lookup(nullptr);
    QCOMPARE(lookup.ServiceHost(), QStringLiteral("127.0.0.1"));
    QSignalSpy answers(&lookup, &IBooksLookup::sigResponse);
    lookup.AddQuery(IBooksLookup::Isbn, QStringLiteral("12"));
    lookup.setProperty("isbn", QStringLiteral("12"));
    lookup.Execute();
    // Changed while the answer is still on its way: the lookup has to put back the 12 the request
    // was sent with.
    lookup.setProperty("isbn", QStringLiteral("changed"));
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(lookup.property("isbn").toString(), QStringLiteral("12"));
    QCOMPARE(lookup.property("error").toInt(), 0);
    QCOMPARE(queryOf(lookup.property("url").toString()), QStringLiteral("isbn:12"));
    QCOMPARE(answers.first().first().toString(), QStringLiteral("{\"totalItems\":0}"));
    lookup.ClearQuery();
    lookup.Execute();
    QTest::qWait(50);
    QCOMPARE(server.paths.size(), 1);
}

KIVARA_REGISTER_TEST(GoogleBooksTest)
#include "tst_googlebooks.moc"
