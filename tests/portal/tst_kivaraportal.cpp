/*
 * Runs the portal client against deployment settings written by the tests and against an HTTPS
 * server on the loopback address. The address tests set PortalAddress and compare the URLs that
 * the static functions build from it. The update tests hand a server address to LocalPortal, start
 * an update, wait for its signal, then read the result back. Channel results come from cache files
 * through static getters, so the files are state that the tests share, and the channel tests
 * remove what they stored. A signal spy has to exist before its update starts, and the event loop
 * has to run for an answer to arrive.
 */
#include "base/services/cprogrversion.h"
#include "devtools/testregistry.h"
#include "platform/objcbridge.h"
#include "portal/kivaraportal.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// The real client with an address of the test's choice.
class LocalPortal : public KivaraPortal
{
public:
    // The address goes straight to the base class, so a client can point at a server whose port is
    // known only at run time, without a PortalAddress setting.
    explicit LocalPortal(const QUrl& address)
        : KivaraPortal(address)
    {
    }
};

QByteArray httpReply(
    const QByteArray& status, const QByteArray& body, const QByteArray& headers = QByteArray())
{
    return LocalHttpsServer::httpReply(status, body, headers);
}

// QDesktopServices calls a handler by method name through the meta-object system, so this has to
// be a QObject with a real slot. That in turn is why the moc output is included at the end of the
// source.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    // The name has to match the string given to setUrlHandler, which is looked up at run time and
    // not checked by the compiler.
    void open(const QUrl& url) { urls << url; }

public:
    // Kept in the order of the calls; the test picks addresses by position.
    QList<QUrl> urls;
};

// The title goes in unescaped. The entities case relies on this: its "&b;" stays a reference and
// does not turn into literal text.
QByteArray rss(const QByteArray& title)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item><title>" + title
        + "</title></item></channel></rss>";
}

// Raw bytes of the cache file, before any parsing. A file that is absent and one that is empty
// both give an empty array.
QByteArray cached(const QString& channel)
{
    QFile file(KivaraPortal::ChannelCacheFile(channel));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The portal client's address rule and the version texts it accepts. The
// network is never reached: the address is only read, never requested.
class KivaraPortalTest : public QObject
{
    Q_OBJECT

private slots:
    void portalAddress_data();
    void portalAddress();
    void versionChannelStoresEverySuccessfulAnswer_data();
    void versionChannelStoresEverySuccessfulAnswer();
    void channelsStoreEverySuccessfulAnswer_data();
    void channelsStoreEverySuccessfulAnswer();
    void channelRequestUnderWayAnswersFurtherCalls();
    void channelCacheReadWithoutPortal();
    void helpTopicAddress_data();
    void helpTopicAddress();
    void addressesBelowThePortal();
    void helpTopicOpensWithDocumentTypeOnlyWhenGiven();
    void nothingWithoutPortal();
};

void KivaraPortalTest::portalAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");

    // An empty setting is not written at all, so this row covers the absent key. An empty
    // expectation means that there is no portal.
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("https") << "https://portal.example/"
                           << "https://portal.example/";
    QTest::newRow("https with path") << "https://portal.example/k/"
                                     << "https://portal.example/k/";
    QTest::newRow("plain http") << "http://portal.example/"
                                << "http://portal.example/";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("no host") << "https:///x"
                             << "";
    QTest::newRow("not an address") << "portal example"
                                    << "";
}

void KivaraPortalTest::portalAddress()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);

    // The machine-wide settings of a deployment, in a folder of the test.
    QTemporaryDir machine;
    QVERIFY(machine.isValid());
    // QSettings takes its path when an object is constructed, so this has to come before the
    // object below. The change holds for the whole process.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine.path());
    {
        // The inner scope matters: its end destroys the object, which writes the value to the ini
        // file before PortalAddress() reads it.
        QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
        if (!setting.isEmpty())
            deployment.setValue(QStringLiteral("PortalAddress"), setting);
    }
    const QUrl address = KivaraPortal::PortalAddress();
    const QUrl page = KivaraPortal::GetWebPageUrl(KivaraPortal::Updates);
    // Without a portal no page opens, and nothing else is signalled.
    static int beeps = 0;
    // Being static, the counter needs no capture in the lambda, but it also survives from one data
    // row to the next and has to start again at zero.
    beeps = 0;
    ObjCBridge::setBeep([]() { ++beeps; });
    // The && keeps rows with a valid address from opening a real browser: the call is made only
    // where no portal is expected and the answer should be false.
    const bool opened
        = expected.isEmpty() && KivaraPortal::OpenWebPageInBrowser(KivaraPortal::Home);
    // The hook comes off before the count is compared, because a failing QCOMPARE leaves the
    // function at once.
    ObjCBridge::setBeep(nullptr);
    QCOMPARE(beeps, 0);
    // The temporary folder is deleted when the function returns, so the system scope has to point
    // at the machine's own folder again for later tests.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
        ObjCBridge::getFolderPath(ObjCBridge::localDomain));
    QCOMPARE(address.toString(), expected);
    QVERIFY(!opened);
    if (expected.isEmpty()) {
        QVERIFY(page.isEmpty());
    } else {
        // The redirect page sits at the root of the portal's site.
        QCOMPARE(page.toString(QUrl::RemoveQuery),
            QUrl(expected).scheme() + QStringLiteral("://portal.example/redirect/kivara80.php"));
        QCOMPARE(QUrlQuery(page).queryItemValue(QStringLiteral("cmd")), QStringLiteral("updates"));
    }
}

// The version text is the whole body of the last successful answer; the
// update check reads what it can of it.
void KivaraPortalTest::versionChannelStoresEverySuccessfulAnswer_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("stored");

    // Rows that expect this text are the refused answers: the first answer of the test has to
    // survive them.
    const QString earlier = QStringLiteral("8.0.1\n");
    QTest::newRow("newer version") << httpReply("200 OK", "8.0.8") << "8.0.8";
    QTest::newRow("two versions and a line break")
        << httpReply("200 OK", "8.0.7/8.0.7.2\r\n") << "8.0.7/8.0.7.2\r\n";
    QTest::newRow("not found") << httpReply("404 Not Found", "8.0.9") << earlier;
    // An empty body with status 200 still counts as an answer and replaces the earlier text,
    // unlike the 404 above.
    QTest::newRow("empty") << httpReply("200 OK", "") << "";
    QTest::newRow("letters") << httpReply("200 OK", "<html>8.0.9</html>") << "<html>8.0.9</html>";
    // This row and the next pin the size limit from both sides: 1024 bytes are stored whole, 1025
    // bytes are dropped whole and not cut to fit.
    QTest::newRow("one kibibyte") << httpReply("200 OK", QByteArray(1024, '9'))
                                  << QString(1024, QLatin1Char('9'));
    QTest::newRow("over a kibibyte") << httpReply("200 OK", QByteArray(1025, '9')) << earlier;
    QTest::newRow("a megabyte") << httpReply("200 OK", QByteArray(1 << 20, '9')) << earlier;
    QTest::newRow("redirect to plain http")
        << httpReply("302 Found", "", "Location: http://127.0.0.1:9/version\r\n") << earlier;
}

// Each row makes two rounds with one client. The first stores a known text, the second sends the
// reply of the row, so a refused reply shows up as the first text still in place.
void KivaraPortalTest::versionChannelStoresEverySuccessfulAnswer()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, stored);

    QVERIFY(QSslSocket::supportsSsl());
    // A named object lives until the function returns and so covers both requests; an unnamed
    // temporary would be gone after this line.
    const LocalHttpsServer::TrustTestCertificate trust;

    LocalHttpsServer server;
    // The port in the portal address comes from serverPort(), which has a value only once
    // listening has begun.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    LocalPortal portal(
        QUrl(QStringLiteral("https://127.0.0.1:%1/kivara/").arg(server.serverPort())));
    QSignalSpy answered(&portal, &KivaraPortal::lastProgramVersionUpdated);

    // An earlier answer, then the reply of the case.
    server.reply = httpReply("200 OK", "8.0.1\n");
    // The request finishes in the event loop, which wait() below runs for at most ten seconds.
    portal.UpdateLastAppVersion();
    QVERIFY(answered.wait(10000));
    QCOMPARE(portal.GetLastAppVersion(), QStringLiteral("8.0.1\n"));
    server.reply = reply;
    portal.UpdateLastAppVersion();
    QVERIFY(answered.wait(10000));
    // The signal also follows a refused answer. The 404 row, for example, counts two signals as
    // well, so the signal says that a request ended and not that the text changed.
    QCOMPARE(answered.size(), 2);
    QCOMPARE(portal.GetLastAppVersion(), stored);
    QCOMPARE(
        server.paths.value(1).section(QLatin1Char('?'), 0, 0), QStringLiteral("/kivara/version"));
}

// A successful answer replaces the cached channel, also one that is no RSS
// document: the channel then reads as an empty feed.
void KivaraPortalTest::channelsStoreEverySuccessfulAnswer_data()
{
    // "title" is what a reader of the channel gets, "stored" whether the cache holds the body of
    // the reply byte for byte. They differ on purpose: "not xml" is stored yet reads as an empty
    // title.
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("stored");

    const QByteArray newer = rss("newer");
    QTest::newRow("news") << "news" << httpReply("200 OK", newer) << "newer" << true;
    QTest::newRow("highlights") << "highlights" << httpReply("200 OK", newer) << "newer" << true;
    QTest::newRow("ads") << "ads" << httpReply("200 OK", newer) << "newer" << true;
    // The body is a valid feed, so only the status can be the reason for keeping the older one.
    QTest::newRow("not found") << "news" << httpReply("404 Not Found", newer) << "older" << false;
    QTest::newRow("empty") << "highlights" << httpReply("200 OK", "") << "" << true;
    QTest::newRow("not xml") << "news" << httpReply("200 OK", "<html><p>down") << "" << true;
    QTest::newRow("not rss") << "news" << httpReply("200 OK", "<feed><entry/></feed>") << ""
                             << true;
    // Fully expanded, "&b;" would be four times ten letters, 40 in all. The expected title is
    // empty, although the document itself is still written to the cache.
    QTest::newRow("entities")
        << "news"
        << httpReply("200 OK",
               "<!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                   + rss("&b;"))
        << "" << true;
    // The title alone is 3 << 20 = 3145728 bytes. Too large an answer leaves the cache as it was,
    // with no shortened copy in it.
    QTest::newRow("three megabytes")
        << "highlights" << httpReply("200 OK", rss(QByteArray(3 << 20, 'x'))) << "older" << false;
    QTest::newRow("redirect to plain http")
        << "news" << httpReply("302 Found", "", "Location: http://127.0.0.1:9/channel/news\r\n")
        << "older" << false;
}

void KivaraPortalTest::channelsStoreEverySuccessfulAnswer()
{
    QFETCH(QString, channel);
    QFETCH(QByteArray, reply);
    QFETCH(QString, title);
    QFETCH(bool, stored);

    QVERIFY(QSslSocket::supportsSsl());
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    LocalPortal portal(
        QUrl(QStringLiteral("https://127.0.0.1:%1/kivara/").arg(server.serverPort())));
    const bool news = channel == QLatin1String("news");
    const bool ads = channel == QLatin1String("ads");
    QSignalSpy answered(&portal,
        ads ? &KivaraPortal::adsUpdated
            : (news ? &KivaraPortal::newsUpdated : &KivaraPortal::highlightsUpdated));
    // Watches a channel that was not asked for: highlights during a news update, news during an
    // update of highlights or ads. It has to stay silent.
    QSignalSpy other(&portal, news ? &KivaraPortal::highlightsUpdated : &KivaraPortal::newsUpdated);
    QSignalSpy generic(&portal, &KivaraPortal::updateFinished);
    auto update = [&portal, news, ads]() {
        ads ? portal.UpdateAds() : (news ? portal.UpdateNews() : portal.UpdateHighlight());
    };
    // The getters are static and read the cache file, not the client object. value(0) gives a
    // default item for an empty list, so a feed without items yields an empty title and no
    // out-of-range access.
    auto storedTitle = [news, ads]() {
        const Rss2File file = ads ? KivaraPortal::GetAds()
                                  : (news ? KivaraPortal::GetNews() : KivaraPortal::GetHighlight());
        return file.GetChannel().GetItemList().value(0).GetTitle();
    };

    // Fills the cache first, so that a refused second reply has something to leave untouched.
    server.reply = httpReply("200 OK", rss("older"));
    update();
    QVERIFY(answered.wait(10000));
    QCOMPARE(storedTitle(), QStringLiteral("older"));
    server.reply = reply;
    update();
    QVERIFY(answered.wait(10000));
    // One signal for each round, also when the reply was refused, and none on the general
    // updateFinished.
    QCOMPARE(answered.size(), 2);
    QCOMPARE(other.size(), 0);
    QCOMPARE(generic.size(), 0);
    QCOMPARE(storedTitle(), title);
    // The body starts four bytes after the position of the first "\r\n\r\n". For the 302 row the
    // body is empty while the cache still holds the older feed, so the comparison is false, as the
    // row expects.
    QCOMPARE(cached(channel) == reply.mid(reply.indexOf("\r\n\r\n") + 4), stored);

    // The server records path and query together; with a scheme and host in front, QUrl can split
    // them. Index 1 is the second request.
    const QUrl asked(QStringLiteral("https://127.0.0.1") + server.paths.value(1));
    QCOMPARE(asked.path(), QStringLiteral("/kivara/channel/") + channel);
    const QUrlQuery query(asked);
    QCOMPARE(query.queryItemValue(QStringLiteral("app")), CProgrVersion::GetAppFullName());
    // The serial number goes along with web pages opened in the browser, but not with channel
    // requests.
    QVERIFY(!query.hasQueryItem(QStringLiteral("sno")));
    QVERIFY(server.heads.value(1).contains(
        "\r\nUser-Agent: " + KivaraPortal::GetUserAngent().toLatin1()));
    // The cache outlives the client, so a file left here would be read by later tests.
    QFile::remove(KivaraPortal::ChannelCacheFile(channel));
}

// Three calls lead to two requests: the second UpdateNews() finds the first still running and adds
// neither a request nor a signal, while highlights run on their own beside it.
void KivaraPortalTest::channelRequestUnderWayAnswersFurtherCalls()
{
    QVERIFY(QSslSocket::supportsSsl());
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = httpReply("200 OK", rss("one"));
    LocalPortal portal(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort())));
    QSignalSpy news(&portal, &KivaraPortal::newsUpdated);
    QSignalSpy highlights(&portal, &KivaraPortal::highlightsUpdated);
    portal.UpdateNews();
    portal.UpdateNews();
    portal.UpdateHighlight();
    QTRY_COMPARE_WITH_TIMEOUT(news.size() + highlights.size(), 2, 10000);
    // The sum can reach two before a surplus signal arrives. The extra 200 ms give such a signal
    // time to be counted below.
    QTest::qWait(200);
    QCOMPARE(news.size(), 1);
    QCOMPARE(highlights.size(), 1);
    QCOMPARE(server.paths.size(), 2);

    // A client on a plain http address asks over http; the https stand-in
    // serves nothing of it, and the notification comes all the same.
    LocalPortal plain(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
    QSignalSpy plainNews(&plain, &KivaraPortal::newsUpdated);
    plain.UpdateNews();
    QTRY_COMPARE_WITH_TIMEOUT(plainNews.size(), 1, 10000);
    // Still the two requests from before: the plain http attempt never became a readable request,
    // yet newsUpdated was sent, so callers waiting for it do not hang on a failure.
    QCOMPARE(server.paths.size(), 2);
    QFile::remove(KivaraPortal::ChannelCacheFile(QStringLiteral("news")));
    QFile::remove(KivaraPortal::ChannelCacheFile(QStringLiteral("highlights")));
}

void KivaraPortalTest::channelCacheReadWithoutPortal()
{
    // The first check needs a missing file, whatever earlier tests left behind.
    QFile::remove(KivaraPortal::ChannelCacheFile(QStringLiteral("news")));
    QVERIFY(!KivaraPortal::GetNews().IsValid());
    const QString path = KivaraPortal::ChannelCacheFile(QStringLiteral("news"));
    // QFile creates a file but no folders, so the cache folder has to exist before the write.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rss("cached"));
    // Closing flushes the buffer; GetNews() opens the file anew and would otherwise find it
    // incomplete.
    file.close();
    QCOMPARE(KivaraPortal::GetNews().GetChannel().GetItemList().value(0).GetTitle(),
        QStringLiteral("cached"));
    // Highlights may have a file of their own, so this only demands that they are not valid
    // without one; the news file must not answer for them.
    QVERIFY(!KivaraPortal::GetHighlight().IsValid()
        || QFile::exists(KivaraPortal::ChannelCacheFile(QStringLiteral("highlights"))));
    QFile::remove(path);
}

// "segment" is the percent-encoded last part of the path, "hds" the decoded query value. Both are
// expected in lower case: "Abc" gives "abc", "My Page" gives "my page".
void KivaraPortalTest::helpTopicAddress_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("hds");

    QTest::newRow("plain") << "Abc"
                           << ""
                           << "abc"
                           << "";
    QTest::newRow("dialog page") << "DlgX::PageY"
                                 << "My Page"
                                 << "dlgx::pagey"
                                 << "my page";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    // A topic is one segment: nothing in it reaches another page.
    QTest::newRow("slashes") << "../../Admin/x"
                             << ""
                             << "..%2F..%2Fadmin%2Fx"
                             << "";
    // Unescaped, "?" would start a query and "#" a fragment, and the topic would end after "a".
    QTest::newRow("query and fragment") << "a?b=1#c"
                                        << ""
                                        << "a%3Fb%3D1%23c"
                                        << "";
    // A bare ".." holds nothing to encode and would step up one level in the path, so it counts as
    // an empty topic.
    QTest::newRow("dots only") << ".."
                               << ""
                               << ""
                               << "";
    // A literal percent sign becomes "%25" and is not taken for the start of an escape. The "&" in
    // the description has to be encoded too, or the value would end after "50% ".
    QTest::newRow("percent") << "100%"
                             << "50% & more"
                             << "100%25"
                             << "50% & more";
    // A full address is treated as a topic name like any other: its slashes turn into %2F, the
    // colon stays, and the host remains that of the portal.
    QTest::newRow("link as topic") << "https://x.example/A"
                                   << ""
                                   << "https:%2F%2Fx.example%2Fa"
                                   << "";
}

void KivaraPortalTest::helpTopicAddress()
{
    QFETCH(QString, topic);
    QFETCH(QString, description);
    QFETCH(QString, segment);
    QFETCH(QString, hds);

    const DeploymentSettings deployment(
        QStringLiteral("PortalAddress"), QStringLiteral("https://Portal.Example/Kivara/"));
    const QUrl url = KivaraPortal::GetHelpTopicUrl(topic, description);
    // QUrl puts host names in lower case, so "Portal.Example" from the setting compares equal
    // here.
    QCOMPARE(url.host(), QStringLiteral("portal.example"));
    // The portal's own path keeps its case.
    QCOMPARE(url.path(QUrl::FullyEncoded),
        QStringLiteral("/Kivara/help/") + CProgrVersion::GetAppFullName().toLower()
            + QStringLiteral("/topic/") + segment);
    // Normalizing must change nothing, which shows that no "." or ".." segment is left for a
    // browser to resolve into another page.
    QCOMPARE(url.adjusted(QUrl::NormalizePathSegments), url);
    QVERIFY(!url.hasFragment());
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("hds"), QUrl::FullyDecoded), hds);
    // Without a description the query is absent altogether, with no empty "hds=" left over.
    QCOMPARE(url.hasQuery(), !hds.isEmpty());
}

void KivaraPortalTest::addressesBelowThePortal()
{
    // No slash at the end, on purpose: plain URL resolution would replace "k" and give
    // /channel/news, while the portal has to keep its path and give /k/channel/news.
    const DeploymentSettings deployment(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.example/k"));
    QCOMPARE(KivaraPortal::GetChannelUrl(QStringLiteral("news")).toString(),
        QStringLiteral("https://portal.example/k/channel/news"));
    QCOMPARE(KivaraPortal::GetAddOnsUrl().toString(),
        QStringLiteral("https://portal.example/k/apps/apps"));
    QCOMPARE(KivaraPortal::GetFiltersUrl().toString(),
        QStringLiteral("https://portal.example/k/apps/filters"));
    // The slash in the identifier is encoded, so "a/b" stays one segment below "ads".
    QCOMPARE(KivaraPortal::GetResourceUrl(QStringLiteral("ads"), QStringLiteral("a/b")).toString(),
        QStringLiteral("https://portal.example/k/ads/a%2Fb"));

    // The page is held as an int so that the table can carry 5, -1 and 77, which are expected to
    // fall back to the home page.
    struct Page
    {
        int page;
        const char* command;
    };
    const Page pages[] = { { KivaraPortal::Home, "home" }, { KivaraPortal::Support, "support" },
        { KivaraPortal::Manual, "manual" }, { KivaraPortal::Download, "download" },
        { KivaraPortal::ContactForm, "contactform" }, { KivaraPortal::Templates, "templates" },
        { KivaraPortal::Updates, "updates" }, { 5, "home" }, { -1, "home" }, { 77, "home" } };
    for (const Page& page : pages) {
        const QUrl url = KivaraPortal::GetWebPageUrl(KivaraPortal::WebPage(page.page));
        QCOMPARE(url.toString(QUrl::RemoveQuery),
            QStringLiteral("https://portal.example/redirect/kivara80.php"));
        const QUrlQuery query(url);
        // The position is checked as well as the value: "cmd" has to be the first item of the
        // query.
        QCOMPARE(query.queryItems().value(0).first, QStringLiteral("cmd"));
        QCOMPARE(query.queryItemValue(QStringLiteral("cmd")), QLatin1String(page.command));
        QCOMPARE(query.queryItemValue(QStringLiteral("sno")), CProgrVersion::GetSerialNumber());
    }
    QCOMPARE(KivaraPortal::GetHelpIndexUrl(), KivaraPortal::GetWebPageUrl(KivaraPortal::Manual));

    // The address already has a query, which has to survive the added items. Comparing pointers
    // shows that the function changes its argument and returns that same object.
    QUrl stat(QStringLiteral("https://portal.example/k/ads/7?x=1"));
    QCOMPARE(&KivaraPortal::AddStatQuery(stat, QStringLiteral("7&8"), 3, 12), &stat);
    const QUrlQuery query(stat);
    QCOMPARE(query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
    // If the "&" were not encoded, "7&8" would end as "7", with a stray item named "8" after it.
    QCOMPARE(
        query.queryItemValue(QStringLiteral("sid"), QUrl::FullyDecoded), QStringLiteral("7&8"));
    QCOMPARE(query.queryItemValue(QStringLiteral("ssc")), QStringLiteral("3"));
    QCOMPARE(query.queryItemValue(QStringLiteral("sst")), QStringLiteral("12"));
}

void KivaraPortalTest::helpTopicOpensWithDocumentTypeOnlyWhenGiven()
{
    const DeploymentSettings deployment(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.example/k/"));
    BrowserRecorder browser;
    // From here on https addresses go to the recorder and no browser starts. The handler holds for
    // the whole process until it is unset.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    LocalPortal portal(KivaraPortal::PortalAddress());
    // The last argument is the document type; the empty one here and "100.110" in the next call
    // form the pair compared below.
    QVERIFY(portal.OpenHelpTopicInBrowser(QStringLiteral("Topic"), QString(), QString()));
    QVERIFY(portal.OpenHelpTopicInBrowser(
        QStringLiteral("Topic"), QString(), QStringLiteral("100.110")));
    QVERIFY(portal.OpenAdsInBrowser(QStringLiteral("9"), 2, 30));
    QVERIFY(KivaraPortal::OpenWebPageInBrowser(KivaraPortal::Support));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // The positions follow the calls above: two help topics, the ads page, then the support page.
    QCOMPARE(browser.urls.size(), 4);
    const QUrlQuery plain(browser.urls.at(0));
    QVERIFY(!plain.hasQueryItem(QStringLiteral("dtp")));
    QCOMPARE(plain.queryItemValue(QStringLiteral("app")), CProgrVersion::GetAppFullName());
    QCOMPARE(QUrlQuery(browser.urls.at(1)).queryItemValue(QStringLiteral("dtp")),
        QStringLiteral("100.110"));
    QCOMPARE(browser.urls.at(2).path(), QStringLiteral("/k/ads/9"));
    QCOMPARE(
        QUrlQuery(browser.urls.at(2)).queryItemValue(QStringLiteral("ssc")), QStringLiteral("2"));
    const QUrlQuery page(browser.urls.at(3));
    // Collects the keys in the order of the query, since the order of the first four is part of
    // what is checked. The lambda runs at once, so the list can be const.
    const QStringList keys = [&page]() {
        QStringList list;
        for (const auto& item : page.queryItems())
            list << item.first;
        return list;
    }();
    QCOMPARE(keys.mid(0, 4),
        QStringList({ QStringLiteral("cmd"), QStringLiteral("sno"), QStringLiteral("app"),
            QStringLiteral("vno") }));
}

void KivaraPortalTest::nothingWithoutPortal()
{
    const DeploymentSettings deployment(QStringLiteral("PortalAddress"), QString());
    // Earlier tests may have left cache files, and the getters read them even without a portal, so
    // the invalid results below need a clean start.
    for (const char* id : { "news", "highlights", "ads", "version" })
        QFile::remove(KivaraPortal::ChannelCacheFile(QLatin1String(id)));
    QVERIFY(!KivaraPortal::Instance());
    // With no cache files present, clearing still reports success.
    QVERIFY(KivaraPortal::ClearPortalData());
    QVERIFY(!KivaraPortal::GetNews().IsValid());
    QVERIFY(!KivaraPortal::GetAds().IsValid());
    QVERIFY(KivaraPortal::GetChannelUrl(QStringLiteral("news")).isEmpty());
    QVERIFY(KivaraPortal::GetAddOnsUrl().isEmpty());
    QVERIFY(KivaraPortal::GetHelpTopicUrl(QStringLiteral("x"), QString()).isEmpty());
    QVERIFY(!KivaraPortal::OpenHelpIndexInBrowser());

    // The cache files go, and a cleared channel reads empty.
    const QString path = KivaraPortal::ChannelCacheFile(QStringLiteral("ads"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rss("cached"));
    file.close();
    // The valid result comes first, as proof that the file was readable; otherwise the invalid one
    // after clearing would show nothing.
    QVERIFY(KivaraPortal::GetAds().IsValid());
    QVERIFY(KivaraPortal::ClearPortalData());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!KivaraPortal::GetAds().IsValid());
}

KIVARA_REGISTER_TEST(KivaraPortalTest)

#include "tst_kivaraportal.moc"
