#include "base/app/cprogrversion.h"
#include "devtools/testregistry.h"
#include "portal/internetportal.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

} // namespace

// Only links to the web site's host reach the browser, with the portal's
// query items; every other link is ignored.
class InternetPortalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensOnlyWebSiteLinks_data();
    void opensOnlyWebSiteLinks();

private:
    BrowserRecorder m_browser;
};

void InternetPortalTest::initTestCase()
{
    for (const char* scheme : { "https", "http", "file", "javascript", "ftp", "mailto" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
}

void InternetPortalTest::cleanupTestCase()
{
    for (const char* scheme : { "https", "http", "file", "javascript", "ftp", "mailto" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void InternetPortalTest::opensOnlyWebSiteLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://www.kivara.org/news/1?id=2" << true;
    QTest::newRow("http") << "http://www.kivara.org/" << true;
    QTest::newRow("upper-case host") << "https://WWW.KIVARA.ORG/x" << true;
    QTest::newRow("other host") << "https://example.com/" << false;
    QTest::newRow("look-alike host") << "https://www.kivara.org.example.com/" << false;
    QTest::newRow("sub-domain") << "https://news.kivara.org/" << false;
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
    QCOMPARE(sent.adjusted(QUrl::RemoveQuery), url.adjusted(QUrl::RemoveQuery));
    const QUrlQuery query(sent);
    QCOMPARE(query.queryItemValue(QStringLiteral("sno")), CProgrVersion::GetSerialNumber());
    // The link's own query stays.
    if (QUrlQuery(url).hasQueryItem(QStringLiteral("id")))
        QCOMPARE(query.queryItemValue(QStringLiteral("id")), QStringLiteral("2"));
}

KIVARA_REGISTER_TEST(InternetPortalTest)

#include "tst_internetportal.moc"
