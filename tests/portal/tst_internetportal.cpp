/*
 * Tests the portal client from both ends: what it hands to the browser and what it requests
 * itself. Browser links go to a recorder registered as url handler, so nothing is really opened;
 * requests go to local servers on which the tests see what arrives. UpdateData works
 * asynchronously: it starts a request for an id, updateFinished reports the end, and GetData then
 * gives the stored body. Tests therefore put up the spy before they start a request and wait for
 * the signal.
 */
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "portal/internetportal.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/scopedmanagers.h"

#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    // Called by Qt through its name, which initTestCase passes as a string; renaming it would
    // break the link without a compile error.
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// The real client on the stand-in's address.
class LocalClient : public InternetPortal
{
public:
    explicit LocalClient(const QUrl& address)
        : InternetPortal(address, nullptr)
    {
    }
    using InternetPortal::setRequestTimeout;
};

QByteArray ok(const QByteArray& body)
{
    return LocalHttpsServer::httpReply("200 OK", body);
}

} // namespace

// Only http and https links to the web site's host reach the browser, with
// the portal's query items; requests go only to the portal's host and every
// id keeps the body of its last good answer.
class InternetPortalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensOnlyWebSiteLinks_data();
    void opensOnlyWebSiteLinks();
    void baseQuery_data();
    void baseQuery();
    void refreshKeepsLastGoodBodyAndNotifies();
    void refusedAddressesAreNeverRequested_data();
    void refusedAddressesAreNeverRequested();
    void plainHttpOnThePortalHostIsRequested();
    void silentServerEndsTheRequest();
    void workplaceReferenceIsSent_data();
    void workplaceReferenceIsSent();

private:
    BrowserRecorder m_browser;
};

void InternetPortalTest::initTestCase()
{
    // Refused schemes get the recorder too: a link that wrongly got through would be recorded and
    // fail the test instead of starting a program.
    for (const char* scheme : { "https", "http", "file", "javascript", "ftp", "mailto" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
}

void InternetPortalTest::cleanupTestCase()
{
    for (const char* scheme : { "https", "http", "file", "javascript", "ftp", "mailto" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QLocale::setDefault(QLocale::c());
}

void InternetPortalTest::opensOnlyWebSiteLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://www.kivara.org/news/1?id=2" << true;
    QTest::newRow("plain http") << "http://www.kivara.org/" << true;
    QTest::newRow("plain http elsewhere") << "http://example.com/" << false;
    QTest::newRow("upper-case host") << "https://WWW.KIVARA.ORG/x" << true;
    QTest::newRow("other host") << "https://example.com/" << false;
    // Begins with the right host name but belongs to example.com; a comparison of prefixes would
    // let it through.
    QTest::newRow("look-alike host") << "https://www.kivara.org.example.com/" << false;
    QTest::newRow("sub-domain") << "https://news.kivara.org/" << false;
    // What stands before the @ is a user name; the host is example.com.
    QTest::newRow("user info") << "https://www.kivara.org@example.com/" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://www.kivara.org/" << false;
    QTest::newRow("mail") << "mailto:support@kivara.org" << false;
    QTest::newRow("relative") << "news/1" << false;
    QTest::newRow("empty") << "" << false;
}

void InternetPortalTest::opensOnlyWebSiteLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);

    m_browser.urls.clear();
    const QUrl url(link);
    QCOMPARE(InternetPortal::OpenInBrowser(url), opened);
    QCOMPARE(m_browser.urls.size(), opened ? 1 : 0);
    if (!opened)
        return;
    const QUrl sent = m_browser.urls.first();
    // The portal adds its items to the query, so scheme, host and path are compared without it.
    QCOMPARE(sent.adjusted(QUrl::RemoveQuery), url.adjusted(QUrl::RemoveQuery));
    const QUrlQuery query(sent);
    QCOMPARE(query.queryItemValue(QStringLiteral("app")), CProgrVersion::GetAppFullName());
    // The link's own query stays.
    if (QUrlQuery(url).hasQueryItem(QStringLiteral("id")))
        QCOMPARE(query.queryItemValue(QStringLiteral("id")), QStringLiteral("2"));
}

void InternetPortalTest::baseQuery_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");

    QTest::newRow("swiss german") << "de_CH"
                                  << "https://www.kivara.org/p"
                                  << "CH"
                                  << "de";
    QTest::newRow("c locale") << "C"
                              << "https://www.kivara.org/p?x=1"
                              << ""
                              << "C";
    // The expected values are filled in by the test, since they depend on the module that is
    // active.
    QTest::newRow("active language module") << "module"
                                            << "https://www.kivara.org/p"
                                            << ""
                                            << "";
    // An address that carries "app" already is left as it is.
    QTest::newRow("app present") << "de_CH"
                                 << "https://www.kivara.org/p?app=mine&x=%26"
                                 << "-"
                                 << "-";
}

void InternetPortalTest::baseQuery()
{
    QFETCH(QString, locale);
    QFETCH(QString, address);
    QFETCH(QString, country);
    QFETCH(QString, language);

    // Without a language module the values come from the default locale.
    LanguageDll* languages = LanguageDll::GetInstance();
    QVERIFY(languages);
    LangModule* active = languages->GetActiveLanguageModule();
    // Both branches below change process-wide language state; the guard puts the module back even
    // when a check returns early. The default locale is put back in cleanupTestCase only.
    const auto restore
        = qScopeGuard([languages, active]() { languages->SetActiveLanguage(active); });
    if (locale == QLatin1String("module")) {
        QVERIFY(active);
        // A locale name such as "de_CH" gives "CH" from position 3 and "de" from the start.
        country = active->LocaleName().mid(3, 2);
        language = active->LocaleName().left(2);
        // With ja_JP as default, values taken from the locale instead of the module would be
        // noticed.
        QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    } else {
        languages->SetActiveLanguage(static_cast<const LangModule*>(nullptr));
        QLocale::setDefault(QLocale(locale));
    }
    QUrl url(address);
    const QUrl before = url;
    // The address is changed in place and the same object is returned, which allows both this use
    // and nesting in a call.
    QUrl& same = InternetPortal::AddPortalBaseQuery(url, false);
    QCOMPARE(&same, &url);
    if (country == QLatin1String("-")) {
        QCOMPARE(url, before);
        return;
    }
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("x")), QUrlQuery(before).queryItemValue("x"));
    QCOMPARE(query.queryItemValue(QStringLiteral("app")), CProgrVersion::GetAppFullName());
    QCOMPARE(query.queryItemValue(QStringLiteral("vno")), CProgrVersion::GetCurrentVersionString());
    // The C locale has no country, so the value is empty; queryItemValue is empty for a missing
    // item as well, and only this check tells the two apart.
    QVERIFY(query.hasQueryItem(QStringLiteral("cty")));
    QCOMPARE(query.queryItemValue(QStringLiteral("cty")), country);
    QCOMPARE(query.queryItemValue(QStringLiteral("lng")), language);
    QVERIFY(!query.queryItemValue(QStringLiteral("osd")).isEmpty());
    QVERIFY(!query.hasQueryItem(QStringLiteral("sno")));
    // Twice adds nothing.
    QUrl again = url;
    QCOMPARE(InternetPortal::AddPortalBaseQuery(again, false), url);
}

void InternetPortalTest::refreshKeepsLastGoodBodyAndNotifies()
{
    QVERIFY(QSslSocket::supportsSsl());
    // Has to live as long as requests are made; it makes the local server's certificate acceptable
    // to the client.
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    LocalClient client(QUrl(QStringLiteral("https://127.0.0.1:%1/p/").arg(server.serverPort())));
    const QString id = QStringLiteral("testdata");
    // Bodies are kept by id, so one left by an earlier run would spoil the checks below.
    QVERIFY(client.ClearData(id));
    QSignalSpy finished(&client, &InternetPortal::updateFinished);
    const QUrl address(QStringLiteral("https://127.0.0.1:%1/p/data").arg(server.serverPort()));

    // One request per id while it runs.
    server.reply = ok("first body");
    // The delay keeps the first request open while the second UpdateData for the same id arrives;
    // that one is dropped, and the pause of 300 after the signal gives a second answer time to
    // show.
    server.delay = [](const QString&) { return 200; };
    client.UpdateData(id, address);
    client.UpdateData(id, address);
    QVERIFY(finished.wait(10000));
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), id);
    QCOMPARE(server.paths.size(), 1);
    QCOMPARE(client.GetData(id), QByteArray("first body"));
    // The line breaks on both sides make sure that the whole header line matches and not just a
    // part.
    QVERIFY(server.heads.first().contains(
        "\r\nUser-Agent: " + InternetPortal::GetUserAngent().toLatin1() + "\r\n"));
    // The server records path and query only; a made-up scheme and host turn them into a complete
    // url.
    QCOMPARE(QUrlQuery(QUrl(QStringLiteral("https://h") + server.paths.first()))
                 .queryItemValue(QStringLiteral("app")),
        CProgrVersion::GetAppFullName());

    // A failure of each kind keeps the body and still notifies.
    const QList<QByteArray> failures = {
        LocalHttpsServer::httpReply("500 Internal Server Error", "broken"),
        LocalHttpsServer::httpReply("302 Found", "",
            QStringLiteral("Location: https://localhost:%1/p/data\r\n")
                .arg(server.serverPort())
                .toLatin1()),
        LocalHttpsServer::httpReply("302 Found", "",
            QStringLiteral("Location: http://127.0.0.1:%1/p/data\r\n")
                .arg(server.serverPort())
                .toLatin1()),
        ok(QByteArray(InternetPortal::MaxDataBytes + 1, 'x')),
    };
    server.delay = nullptr;
    // Exactly one more path per round: the redirect to localhost, the same server under another
    // host name, is not followed. The last body is a single byte over MaxDataBytes, the smallest
    // size that has to be refused.
    for (const QByteArray& failure : failures) {
        server.reply = failure;
        const int asked = server.paths.size();
        client.UpdateData(id, address);
        QVERIFY(finished.wait(10000));
        QCOMPARE(server.paths.size(), asked + 1);
        QCOMPARE(client.GetData(id), QByteArray("first body"));
    }
    QCOMPARE(finished.size(), 1 + failures.size());
    QVERIFY(client.ClearData(id));
    QVERIFY(client.GetData(id).isEmpty());
    // Clearing an id that has no body succeeds as well.
    QVERIFY(client.ClearData(id));
}

void InternetPortalTest::refusedAddressesAreNeverRequested_data()
{
    QTest::addColumn<QString>("address");

    // %1 stands for the port of the running server and is filled in by the test; rows without it
    // are taken as they are.
    QTest::newRow("other host") << "https://localhost:%1/p/data";
    QTest::newRow("plain http on another host") << "http://localhost:%1/p/data";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("not an address") << "";
}

void InternetPortalTest::refusedAddressesAreNeverRequested()
{
    QFETCH(QString, address);

    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = ok("body");
    LocalClient client(QUrl(QStringLiteral("https://127.0.0.1:%1/p/").arg(server.serverPort())));
    QSignalSpy finished(&client, &InternetPortal::updateFinished);
    const QUrl url(
        address.contains(QLatin1String("%1")) ? address.arg(server.serverPort()) : address);
    // A refused address gives null at once, and UpdateData for it does not emit updateFinished, so
    // a caller cannot count on the signal for each call.
    QVERIFY(!client.RequestData(url));
    client.UpdateData(QStringLiteral("refused"), url);
    m_browser.urls.clear();
    QVERIFY(!InternetPortal::OpenInBrowser(url));
    QTest::qWait(200);
    QVERIFY(server.paths.isEmpty());
    QVERIFY(finished.isEmpty());
    QVERIFY(m_browser.urls.isEmpty());
    QVERIFY(client.GetData(QStringLiteral("refused")).isEmpty());
}

void InternetPortalTest::plainHttpOnThePortalHostIsRequested()
{
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    // The portal address is https, the request plain http on the same host and port: the host is
    // what counts here, not the scheme.
    LocalClient client(QUrl(QStringLiteral("https://127.0.0.1:%1/p/").arg(plain.serverPort())));
    QNetworkReply* reply = client.RequestData(
        QUrl(QStringLiteral("http://127.0.0.1:%1/p/data").arg(plain.serverPort())));
    QVERIFY(reply);
    QVERIFY(QTest::qWaitFor([&plain] { return plain.hasPendingConnections(); }, 10000));
    QTcpSocket* socket = plain.nextPendingConnection();
    QVERIFY(socket);
    QVERIFY(QTest::qWaitFor([socket] { return socket->bytesAvailable() > 0; }, 10000));
    const QByteArray head = socket->readAll();
    // The request line shows that RequestData adds the base query, starting with app.
    QVERIFY2(head.startsWith("GET /p/data?app="), head.constData());
    // No answer is sent; both ends are cut so that no request is still open when the client goes.
    socket->abort();
    reply->abort();
}

// A server that takes the request and never answers: the request ends as a
// failure, the id is notified and may be asked for again.
void InternetPortalTest::silentServerEndsTheRequest()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    LocalClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/p/").arg(silent.serverPort())));
    // A limit far below the 5 seconds waited for the signal, set before the first request goes
    // out.
    client.setRequestTimeout(300);
    const QString id = QStringLiteral("silentdata");
    QVERIFY(client.ClearData(id));
    QSignalSpy finished(&client, &InternetPortal::updateFinished);
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/p/data").arg(silent.serverPort()));
    // The second round shows that the timeout also ends the id's running state; otherwise
    // UpdateData would drop the call and no connection would come.
    for (int round = 1; round <= 2; ++round) {
        client.UpdateData(id, address);
        QVERIFY(QTest::qWaitFor([&silent] { return silent.hasPendingConnections(); }, 10000));
        // Taken off the queue so that in the next round hasPendingConnections means a new
        // connection.
        QTcpSocket* socket = silent.nextPendingConnection();
        QVERIFY(socket);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), round);
        QCOMPARE(finished.last().first().toString(), id);
        QVERIFY(client.GetData(id).isEmpty());
        socket->abort();
    }
}

void InternetPortalTest::workplaceReferenceIsSent_data()
{
    QTest::addColumn<QString>("workplace");
    QTest::addColumn<bool>("flag");
    // flag goes to AddPortalBaseQuery as its second argument; true leaves the reference out even
    // when there is one.
    QTest::addColumn<bool>("sent");
    QTest::newRow("reference") << "0f8fad5b-d9cb-469f-a165-70867728950e" << false << true;
    QTest::newRow("left out by the flag")
        << "0f8fad5b-d9cb-469f-a165-70867728950e" << true << false;
    QTest::newRow("none") << "" << false << false;
}

void InternetPortalTest::workplaceReferenceIsSent()
{
    QFETCH(QString, workplace);
    QFETCH(bool, flag);
    QFETCH(bool, sent);
    // Declared before managers and therefore destroyed after it, so the pointer passed to managers
    // stays valid.
    ImpostazioniBase settings;
    settings.Workplace = workplace;
    ScopedManagers managers;
    managers.set(&settings);
    QUrl url(QStringLiteral("https://www.kivara.org/p"));
    const QUrlQuery query(InternetPortal::AddPortalBaseQuery(url, flag));
    QCOMPARE(query.hasQueryItem(QStringLiteral("wky")), sent);
    if (sent)
        QCOMPARE(query.queryItemValue(QStringLiteral("wky")), workplace);
    // After the operating system, the last item.
    QCOMPARE(query.queryItems().last().first, sent ? QStringLiteral("wky") : QStringLiteral("osd"));
}

KIVARA_REGISTER_TEST(InternetPortalTest)

#include "tst_internetportal.moc"
