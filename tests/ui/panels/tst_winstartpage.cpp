/*
 * Tests the start page against the program's real settings object, the portal client and, in the
 * later tests, the main window. Feeds reach the page along two roads: most tests write the channel
 * cache files and then build a page or emit the portal's signals, while the refresh test lets the
 * portal fetch them from a local HTTPS server. The file lists live in the shared settings, index 0
 * for recent files and 2 for favorites, and the page rebuilds from them through the event queue,
 * which is why many checks wait with QTRY_COMPARE. The fixture is set up once and shared by the
 * tests, so init() must put settings, caches, date and records back before each.
 */
#include "base/app/pr2app.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "portal/kivaraportal.h"
#include "portal/rss2file.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/modalanswer.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/panels/dlgfileslist.h"
#include "ui/panels/winstartpage.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Receives the addresses that QDesktopServices is asked to open and keeps them in order.
// QDesktopServices calls the slot by name with a QUrl, so "open" here must match the string given
// to setUrlHandler().
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

struct FeedItem
{
    QString title;
    QString link;
    QString description;
    QString pubDate;
};

// Builds an RSS document in memory. Title, link and description are escaped once for XML, so
// markup in them survives parsing and reaches the page's code as the feed's author wrote it. The
// date is inserted as given, and an empty one leaves the element out.
QByteArray feed(const QList<FeedItem>& items)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>");
    for (const FeedItem& item : items) {
        xml += "<item><title>" + item.title.toHtmlEscaped().toUtf8() + "</title><link>"
            + item.link.toHtmlEscaped().toUtf8() + "</link><description>"
            + item.description.toHtmlEscaped().toUtf8() + "</description>";
        if (!item.pubDate.isEmpty())
            xml += "<pubDate>" + item.pubDate.toUtf8() + "</pubDate>";
        xml += "</item>";
    }
    return xml + "</channel></rss>";
}

// Makes items numbered from 1 with two digits: prefix "N" and count 12 give N01 to N12. The
// padding keeps a search for one number from matching another, as "N1" would match inside "N10".
QByteArray numberedFeed(const char* prefix, int count)
{
    QList<FeedItem> items;
    for (int i = 1; i <= count; ++i) {
        const QString name
            = QLatin1String(prefix) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        items << FeedItem { name, QStringLiteral("https://www.kivara.org/") + name,
            name + QStringLiteral(" text"), QString() };
    }
    return feed(items);
}

// Puts data where the portal client looks for a channel's last download. Opening with WriteOnly
// truncates, so a short feed fully replaces a longer one. A page already on screen learns of it
// only through the portal's signal.
void writeCache(const QString& channel, const QByteArray& data)
{
    const QString path = KivaraPortal::ChannelCacheFile(channel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

// Finds the first action of a widget by its exact text, mnemonic sign included, or returns
// nullptr. Callers use the result directly, so a changed text in the program ends the test there.
QAction* actionText(const QWidget* widget, const QString& text)
{
    for (QAction* action : widget->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QToolBar* fileBar(const WinStartPage& page)
{
    return page.findChild<QToolBar*>(QStringLiteral("fileBar"));
}

QAction* barAction(const WinStartPage& page, const QString& text)
{
    return actionText(fileBar(page), text);
}

QListWidget* list(const WinStartPage& page, const char* name)
{
    return page.findChild<QListWidget*>(QLatin1String(name));
}

QTextBrowser* browser(const WinStartPage& page, const char* name)
{
    return page.findChild<QTextBrowser*>(QLatin1String(name));
}

// Reads the full path from the item's user data, because the visible text is only the file name.
QStringList paths(const QListWidget* widget)
{
    QStringList result;
    for (int i = 0; i < widget->count(); ++i)
        result << widget->item(i)->data(Qt::UserRole).toString();
    return result;
}

// Presses through the window, as the system would: the application's
// button state and the context menu follow.
void pressAt(QWidget* widget, const QPoint& point, Qt::MouseButton button)
{
    // The native window exists only once the widget has been shown, so callers show their window
    // and wait for it first. The point is given in the widget's coordinates and must be mapped to
    // those of the window.
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), point);
    QTest::mousePress(window, button, Qt::NoModifier, at);
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

// A command of the main window's menus.
QAction* windowAction(const kiv80& window, const QString& text)
{
    // Only actions owned directly by the main window are searched. This keeps apart the actions of
    // nested widgets, such as the start page's own commands.
    const QList<QAction*> actions
        = window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The files of File > Recent files, as the menu lists them when it opens.
QStringList recentMenuFiles(const kiv80& window)
{
    QStringList files;
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        if (menu->title() != QLatin1String("Recent files"))
            continue;
        // The menu fills itself on this signal. Emitting it brings the list up to date without
        // opening a popup that would then have to be closed.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            // What is left after taking out separators and the clearing command are the files
            // themselves, in menu order.
            if (!action->isSeparator()
                && action->text() != QLatin1String("&Clear list recent files"))
                files << action->text();
        }
    }
    return files;
}

// Saves a small generated document under the given path. The result is false when either the build
// or the write fails, so one QVERIFY covers both.
bool writeBook(const QString& path)
{
    const auto doc = DocumentBuilder().programEngine().build();
    return doc && writeDocumentFile(*doc, path);
}

} // namespace

// The start page, offscreen, on the real settings and on a portal client
// whose address is a stand-in server on the loopback address.
class WinStartPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void settingAtConstruction_data();
    void settingAtConstruction();
    void listButtonsBehaveAsRadioPair();
    void feedItemLimits();
    void dateShownOnlyWithATime();
    void hostileFeedGivesOnlyEscapedParagraphsAndPortalLinks();
    void badCachesKeepThePanes_data();
    void badCachesKeepThePanes();
    void listsShowStoredPathsUnlessRecentListIsOff();
    void contextCommands();
    void leftPressOpensOnceRightPressOpensTheMenu();
    void refreshAtMostOnceADayAndAfterALanguageChange();
    void sessionListsSurviveARestartOfTheSettings();
    void recentListFollowsOpenSaveAsAndClose();
    void listsFollowTheRecentFilesOption();

private:
    // Held by pointer so that initTestCase() decides when it comes up and cleanupTestCase() when
    // it goes, instead of the test object's own construction and destruction.
    std::unique_ptr<Pr2App> m_app;
    std::unique_ptr<LocalHttpsServer::TrustTestCertificate> m_trust;
    LocalHttpsServer m_server;
    QTemporaryDir m_machine;
    BrowserRecorder m_browser;
    // These bodies are read when a request comes in, so a test can change one between two
    // refreshes and the next download gets the new feed.
    QByteArray m_newsReply;
    QByteArray m_highlightsReply;
};

void WinStartPageTest::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    m_app = std::make_unique<Pr2App>();
    m_trust = std::make_unique<LocalHttpsServer::TrustTestCertificate>();
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
    // Every request whose path does not contain "/channel/news" is answered with the highlights
    // feed. The lambda reads members through this, so it must not be called once the test object
    // is gone.
    m_server.answer = [this](const QString& path) {
        const QByteArray& body
            = path.contains(QLatin1String("/channel/news")) ? m_newsReply : m_highlightsReply;
        return LocalHttpsServer::httpReply("200 OK", body, QByteArray(), "application/rss+xml");
    };
    QVERIFY(m_machine.isValid());
    // Sends machine-wide INI settings to a temporary folder, so the address written below never
    // touches the configuration of the computer running the tests.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_machine.path());
    {
        // The scope matters: QSettings writes its changes out when it is destroyed, so the
        // portal's address is on disk before KivaraPortal::Instance() is called below.
        QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
        deployment.setValue(QStringLiteral("PortalAddress"),
            QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()));
    }
    QVERIFY(KivaraPortal::Instance());
    // The file and javascript schemes are caught as well as the web ones, so a link that wrongly
    // gets past the page is recorded and fails a comparison instead of being opened on the
    // desktop.
    for (const char* scheme : { "https", "http", "file", "javascript" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
}

void WinStartPageTest::cleanupTestCase()
{
    for (const char* scheme : { "https", "http", "file", "javascript" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    CDate::SetTodayForTest(QDate());
    // Taken down in the reverse order of creation: the test certificate stays trusted until the
    // application object is gone.
    m_app.reset();
    m_trust.reset();
}

void WinStartPageTest::init()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    QVERIFY(settings);
    // Fixes today's date, so that the dates stored by the tests, such as 20261218 for yesterday,
    // keep their meaning on whatever day they run. It must come before the DataOggi() call below,
    // which reads it.
    CDate::SetTodayForTest(QDate(2026, 12, 19));
    settings->StartPageSettings.clear();
    settings->RecentUsedFileList = true;
    // No refresh of its own unless a test asks for one.
    settings->DateLastChannelsUpdate = CDate::DataOggi();
    settings->ListaFileUltimiUsati_Clear(0);
    settings->ListaFileUltimiUsati_Clear(2);
    // Without the files of an earlier test a new page starts with no cached feed, and the text
    // found in its panes comes from the running test.
    QFile::remove(KivaraPortal::ChannelCacheFile(QStringLiteral("news")));
    QFile::remove(KivaraPortal::ChannelCacheFile(QStringLiteral("highlights")));
    m_server.paths.clear();
    m_browser.urls.clear();
    // The refresh test checks that this entry appears and goes away again, so none may be left
    // from before.
    m_app->GetRunningProcessLog()->remove(QStringLiteral("downloadNews"));
    // Runs what earlier steps left in the event queue, such as list changes signalled by the
    // clearing above, before the test body starts.
    QCoreApplication::processEvents();
}

// The setting is a row of fields separated by spaces, and the first one chooses the list: "1" for
// favorites, anything else for recent files. Building a page also tidies the row: an unknown first
// field becomes "0", and zeros and empty fields at the end are cut. So "2 1" turns into "0 1", "1
// 0 " into "1" and "0 0 0" into an empty string.
void WinStartPageTest::settingAtConstruction_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("favorites");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("zero") << "0" << false << "";
    QTest::newRow("favorites with more") << "1 x" << true << "1 x";
    QTest::newRow("favorites, trailing zero and empty") << "1 0 " << true << "1";
    QTest::newRow("other value") << "2 1" << false << "0 1";
    QTest::newRow("zeros") << "0 0 0" << false << "";
}

void WinStartPageTest::settingAtConstruction()
{
    QFETCH(QString, stored);
    QFETCH(bool, favorites);
    QFETCH(QString, after);

    ToolMgr::impostazioniBase->StartPageSettings = stored;
    WinStartPage page;
    QCOMPARE(page.findChild<QStackedWidget*>(QStringLiteral("fileLists"))->currentWidget(),
        static_cast<QWidget*>(list(page, favorites ? "favoriteFiles" : "recentFiles")));
    QCOMPARE(barAction(page, QStringLiteral("Favorites"))->isChecked(), favorites);
    QCOMPARE(barAction(page, QStringLiteral("Recent files"))->isChecked(), !favorites);
    // Nothing has been clicked yet, so the constructor alone must have written the tidied value
    // back.
    QCOMPARE(ToolMgr::impostazioniBase->StartPageSettings, after);
    // For "0 1" the first field is "0", and for an empty setting it is empty. An index below zero
    // or past the end gives an empty string too.
    QCOMPARE(page.GetSetting(0), after.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(page.GetSetting(-1), QString());
    QCOMPARE(page.GetSetting(7), QString());
}

void WinStartPageTest::listButtonsBehaveAsRadioPair()
{
    WinStartPage page;
    auto* favorites
        = qobject_cast<QToolButton*>(fileBar(page)->widgetForAction(barAction(page, "Favorites")));
    auto* recent = qobject_cast<QToolButton*>(
        fileBar(page)->widgetForAction(barAction(page, "Recent files")));
    QVERIFY(favorites && recent);
    QCOMPARE(fileBar(page)->property("winStart").toBool(), true);
    QCOMPARE(fileBar(page)->property("winStartActive").toBool(), true);
    // The second round clicks a button that is already down. A plain checkable button would pop up
    // again, while one of a radio pair stays down and leaves the setting as it was.
    for (int round = 0; round < 2; ++round) {
        favorites->click();
        QVERIFY(favorites->isChecked());
        QVERIFY(!recent->isChecked());
        QCOMPARE(ToolMgr::impostazioniBase->StartPageSettings, QStringLiteral("1"));
    }
    for (int round = 0; round < 2; ++round) {
        recent->click();
        QVERIFY(recent->isChecked());
        QVERIFY(!favorites->isChecked());
        // Recent files is the default: its "0" would be a trailing zero and is cut, which leaves
        // the setting empty.
        QCOMPARE(ToolMgr::impostazioniBase->StartPageSettings, QString());
    }
    QCOMPARE(page.findChild<QStackedWidget*>(QStringLiteral("fileLists"))->currentIndex(), 1);
}

void WinStartPageTest::feedItemLimits()
{
    // Yesterday's date, so the change to today's at the end of the test can only come from the
    // portal's signals.
    ToolMgr::impostazioniBase->DateLastChannelsUpdate = QStringLiteral("20261218");
    WinStartPage page;
    // The caches are written after the page was built, so its panes can show these items only by
    // reacting to the two signals below.
    writeCache(QStringLiteral("news"), numberedFeed("N", 12));
    writeCache(QStringLiteral("highlights"), numberedFeed("H", 30));
    emit KivaraPortal::Instance()->newsUpdated();
    emit KivaraPortal::Instance()->highlightsUpdated();

    const QString news = WinStartPage::RssToHtml(KivaraPortal::GetNews(), 8);
    QCOMPARE(news.count(QLatin1String("<p class=\"title\">")), 8);
    QCOMPARE(news.count(QLatin1String("<p class=\"descr\">")), 8);
    const QString highlights = WinStartPage::RssTeaserToHtml(KivaraPortal::GetHighlight(), 24);
    QCOMPARE(highlights.count(QLatin1String("<p class=\"title\">")), 24);
    // Counting every paragraph, whatever its class, shows that the highlights have titles and no
    // descriptions: 24 items give 24 paragraphs, not 48.
    QCOMPARE(highlights.count(QLatin1String("<p")), 24);
    // A limit of -1 means no limit: all 12 items appear, each with a title and a description
    // paragraph, which makes 24.
    QCOMPARE(WinStartPage::RssToHtml(KivaraPortal::GetNews(), -1).count(QLatin1String("<p ")), 24);

    const QString newsText = browser(page, "news")->toPlainText();
    QVERIFY(newsText.contains(QLatin1String("N08 text")));
    QVERIFY(!newsText.contains(QLatin1String("N09")));
    const QString highlightsText = browser(page, "highlights")->toPlainText();
    QVERIFY(highlightsText.contains(QLatin1String("H24")));
    QVERIFY(!highlightsText.contains(QLatin1String("H25")));
    QVERIFY(!highlightsText.contains(QLatin1String("text")));
    // Filling the pane must leave the cursor at the start, so the reader sees the newest items and
    // not the end of the text.
    QCOMPARE(browser(page, "news")->textCursor().position(), 0);
    // The answer of a channel ends the refresh of the day.
    QCOMPARE(ToolMgr::impostazioniBase->DateLastChannelsUpdate, QStringLiteral("20261219"));
}

// A publication time of exactly midnight counts as a date without a time, and the description then
// stands alone. With 10:15 the short local date and a dash go in front of it. A missing date
// behaves like midnight.
void WinStartPageTest::dateShownOnlyWithATime()
{
    const Rss2File rss = Rss2File::FromData(feed({
        { "midnight", "https://www.kivara.org/1", "first", "Fri, 18 Dec 2026 00:00:00 +0000" },
        { "morning", "https://www.kivara.org/2", "second", "Fri, 18 Dec 2026 10:15:00 +0000" },
        { "none", "https://www.kivara.org/3", "third", QString() },
    }));
    const QString html = WinStartPage::RssToHtml(rss, 8);
    // Built with the system's locale, because the date's format depends on the machine. It is
    // escaped below, as any text placed in the page's HTML is.
    const QString date = QLocale::system().toString(QDate(2026, 12, 18), QLocale::ShortFormat);
    QVERIFY(html.contains(QLatin1String("<p class=\"descr\">first</p>")));
    QVERIFY2(html.contains(
                 QStringLiteral("<p class=\"descr\">%1 - second</p>").arg(date.toHtmlEscaped())),
        qPrintable(html));
    QVERIFY(html.contains(QLatin1String("<p class=\"descr\">third</p>")));
}

void WinStartPageTest::hostileFeedGivesOnlyEscapedParagraphsAndPortalLinks()
{
    // Each item tries one way out of the text it belongs in: tags in a title, markup hidden behind
    // entities, links with other schemes, a quote meant to end the attribute, placeholders such as
    // %1, and a host that merely begins with the site's name.
    QList<FeedItem> items {
        { "He said \"hi\" <script>alert(1)</script> & left", "https://www.kivara.org/n?a=1&b=\"2\"",
            "<p>Body &amp; <b>more</b></p>", QString() },
        { "&lt;script&gt;escaped&lt;/script&gt;", "javascript:alert(1)", "x", "garbage" },
        { "File", "file:///etc/passwd",
            "<link rel=\"stylesheet\" href=\"file:///dev/zero\"><img src=\"file:///dev/zero\">y",
            QString() },
        { "Quote", "https://evil.example/\" onclick=\"steal()", "z", QString() },
        { "Place %1 %2", "https://www.kivara.org/%2", "w %1", QString() },
        { "Read", "https://www.kivara.org/read",
            "Intro <a href=\"https://www.kivara.org/read\">read <b>more</b></a>", QString() },
        { "Less", "http://www.kivara.org/<less>", "<", QString() },
        { "Other host", "https://www.kivara.org.example.com/", "v", QString() },
    };
    QStringList links;
    for (const FeedItem& item : items)
        links << item.link;
    // Harmless items bring the feed from 8 to 1000, so the limit of -1 is also tried on a long
    // list. They come after the hostile ones, which must stay first for the click test below.
    for (int i = 0; i < 992; ++i)
        items << FeedItem { QStringLiteral("Filler %1").arg(i),
            QStringLiteral("https://www.kivara.org/f%1").arg(i), QStringLiteral("f"), QString() };
    const QByteArray data = feed(items);
    const Rss2File rss = Rss2File::FromData(data);
    QCOMPARE(rss.GetChannel().GetItemList().size(), 1000);

    // The whole feed: only "p" and "a" elements, each link attribute whole.
    const QString html = WinStartPage::RssToHtml(rss, -1);
    // An XML parser is a strict judge: a stray "<" or a quote that ended an attribute early shows
    // up as an error or as an extra element. The root element is needed because the HTML is a row
    // of paragraphs without a common parent.
    QXmlStreamReader reader(QStringLiteral("<root>") + html + QStringLiteral("</root>"));
    QStringList hrefs;
    QStringList titles;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        QVERIFY2(name == QLatin1String("root") || name == QLatin1String("p")
                || name == QLatin1String("a"),
            qPrintable(name));
        if (name == QLatin1String("a")) {
            hrefs << reader.attributes().value(QLatin1String("href")).toString();
            QCOMPARE(reader.attributes().value(QLatin1String("title")).toString(), hrefs.last());
            // By default readElementText() raises an error when it meets a child element, so a
            // title that smuggled in a tag would be caught by the hasError() check after the loop.
            titles << reader.readElementText();
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(hrefs.size(), 1000);
    // The HTML keeps every address exactly as the feed gave it, the javascript and file ones
    // included. Which of them may be opened is decided at the click, not here.
    QCOMPARE(hrefs.mid(0, links.size()), links);
    // Tags are removed first and entities decoded afterwards. The real script element of the first
    // title loses its tags and keeps its inner text, while the second title, written with
    // entities, shows its tags as plain characters.
    QCOMPARE(titles.at(0), QStringLiteral("He said \"hi\" alert(1) & left"));
    QCOMPARE(titles.at(1), QStringLiteral("<script>escaped</script>"));
    // Filling a template with chained QString::arg() calls would replace these marks with the next
    // argument. They must come through as ordinary text.
    QCOMPARE(titles.at(4), QStringLiteral("Place %1 %2"));
    // The link inside the description, with all it contains, is replaced by three dots, and only
    // the text before it stays.
    QVERIFY(html.contains(QLatin1String("<p class=\"descr\">Intro ...</p>")));
    QVERIFY(html.contains(QLatin1String("<p class=\"descr\">y</p>")));

    // The pane: a click on each link reaches the browser only for the site.
    writeCache(QStringLiteral("news"), data);
    // The news pane shows the first 8 items, as feedItemLimits() checks, which are just the
    // hostile ones. So the links clicked must equal the links kept above, without any filler.
    WinStartPage page;
    page.resize(1000, 3000);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTextBrowser* news = browser(page, "news");
    QStringList clicked;
    for (QTextBlock block = news->document()->begin(); block.isValid(); block = block.next()) {
        // Walks the pane's document fragment by fragment to find the links as they were laid out,
        // so the test clicks what a user would see and not positions worked out in advance.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor())
                continue;
            clicked << fragment.charFormat().anchorHref();
            QTextCursor cursor(news->document());
            // A cursor in the middle of the link's text gives a point well inside it, where the
            // click cannot land on a neighbouring paragraph.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            news->setTextCursor(cursor);
            news->ensureCursorVisible();
            const QPoint point = news->cursorRect(cursor).center();
            QTest::mouseClick(news->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            // Two clicks within the double-click interval could be taken for one double click, and
            // the second link would then not be activated.
            QTest::qWait(QApplication::doubleClickInterval() + 20);
        }
    }
    QCOMPARE(clicked, links);
    // Query and fragment are left out, so the first link with its "?a=1" part is compared as
    // ".../n". Full decoding gives back characters like "<" and "%" that QUrl keeps encoded. Of
    // the eight links four arrive; those with another scheme or another host do not.
    QStringList opened;
    for (const QUrl& url : m_browser.urls)
        opened << url.scheme() + QStringLiteral("://") + url.host() + url.path(QUrl::FullyDecoded);
    // Plain http on the site's host is opened too.
    QCOMPARE(opened,
        QStringList({ "https://www.kivara.org/n", "https://www.kivara.org/%2",
            "https://www.kivara.org/read", "http://www.kivara.org/<less>" }));
}

void WinStartPageTest::badCachesKeepThePanes_data()
{
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("empty") << QByteArray();
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end and leave the row empty.
    QTest::newRow("not xml") << QByteArray("\x00\xff garbage <<<", 14);
    QTest::newRow("not rss") << QByteArray("<html><body><p>Moved</p></body></html>");
    QByteArray large("<rss><channel><item><title>Big</title><description>");
    // 10 << 20 is 10,485,760 bytes of text, so with the tags around it the data is a little over
    // ten megabytes.
    large += QByteArray(10 << 20, 'x') + "</description></item></channel></rss>";
    QTest::newRow("ten megabytes") << large;
}

void WinStartPageTest::badCachesKeepThePanes()
{
    QFETCH(QByteArray, data);

    // The page first gets good feeds, so that there is something to lose. The bad data then
    // replaces the files and the signals make the page read them: the old items must still be
    // there, not an empty pane.
    writeCache(QStringLiteral("news"), numberedFeed("Good", 2));
    writeCache(QStringLiteral("highlights"), numberedFeed("Best", 2));
    WinStartPage page;
    QVERIFY(browser(page, "news")->toPlainText().contains(QLatin1String("Good01")));
    writeCache(QStringLiteral("news"), data);
    writeCache(QStringLiteral("highlights"), data);
    emit KivaraPortal::Instance()->newsUpdated();
    emit KivaraPortal::Instance()->highlightsUpdated();
    QVERIFY(browser(page, "news")->toPlainText().contains(QLatin1String("Good02")));
    QVERIFY(browser(page, "highlights")->toPlainText().contains(QLatin1String("Best02")));
}

void WinStartPageTest::listsShowStoredPathsUnlessRecentListIsOff()
{
    QTemporaryDir dir;
    // A file that does not exist, a folder, and a name full of characters that are special in HTML
    // or in QString::arg(). The page lists what is stored without checking the disk.
    const QStringList stored { dir.filePath(QStringLiteral("gone.ac2")), dir.path(),
        dir.filePath(QStringLiteral("a \"b\" <c> & %1.ac2")) };
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    settings->ListaFileUltimiUsati_Set(0, stored);
    settings->ListaFileUltimiUsati_Set(2, stored.mid(0, 2));
    {
        WinStartPage page;
        QCOMPARE(paths(list(page, "recentFiles")), stored);
        QCOMPARE(paths(list(page, "favoriteFiles")), stored.mid(0, 2));
        // The visible text is the bare file name and the tool tip the full path, both with the
        // special characters unchanged.
        QListWidgetItem* odd = list(page, "recentFiles")->item(2);
        QCOMPARE(odd->text(), QStringLiteral("a \"b\" <c> & %1.ac2"));
        QCOMPARE(odd->toolTip(), stored.at(2));
        QCOMPARE(odd->foreground().color(), QApplication::palette().link().color());
    }
    // The option is named for the recent files but empties both lists, favorites included. The
    // stored lists are still set at this point, and a page built now leaves them out.
    settings->RecentUsedFileList = false;
    WinStartPage page;
    QCOMPARE(list(page, "recentFiles")->count(), 0);
    QCOMPARE(list(page, "favoriteFiles")->count(), 0);
}

void WinStartPageTest::contextCommands()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    settings->ListaFileUltimiUsati_Set(0, { "/f/a.ac2", "/f/b.ac2" });
    settings->ListaFileUltimiUsati_Set(2, { "/f/x.ac2", "/f/y.ac2" });
    WinStartPage page;
    QListWidget* recent = list(page, "recentFiles");
    QListWidget* favorites = list(page, "favoriteFiles");
    // With this policy Qt builds the context menu from the widget's own actions in their order, so
    // comparing actions() below is comparing the menu.
    QCOMPARE(favorites->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (QAction* action : recent->actions())
        menu << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(menu, QStringList({ "Add to favorites", "Remove", "|", "Remove all" }));
    menu.clear();
    for (QAction* action : favorites->actions())
        menu << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(menu, QStringList({ "Remove", "|", "Edit list..." }));

    // "Remove" without a current item changes nothing.
    favorites->setCurrentItem(nullptr);
    actionText(favorites, QStringLiteral("Remove"))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(settings->ListaFileUltimiUsati_Get(2), QStringList({ "/f/x.ac2", "/f/y.ac2" }));

    // Row 1 is b, and a new favorite goes to the top, in front of x and y.
    recent->setCurrentRow(1);
    actionText(recent, QStringLiteral("Add to favorites"))->trigger();
    QCOMPARE(
        settings->ListaFileUltimiUsati_Get(2), QStringList({ "/f/b.ac2", "/f/x.ac2", "/f/y.ac2" }));
    // The lists follow once the queued rebuild ran.
    QCOMPARE(favorites->count(), 2);
    QTRY_COMPARE(paths(favorites), settings->ListaFileUltimiUsati_Get(2));

    recent->setCurrentRow(0);
    actionText(recent, QStringLiteral("Remove"))->trigger();
    QTRY_COMPARE(paths(recent), QStringList({ "/f/b.ac2" }));
    // After the rebuild the favorites are b, x, y, so row 2 is y.
    favorites->setCurrentRow(2);
    actionText(favorites, QStringLiteral("Remove"))->trigger();
    QTRY_COMPARE(paths(favorites), QStringList({ "/f/b.ac2", "/f/x.ac2" }));

    // For these two commands the page only emits a signal and leaves the work to whoever listens.
    // No one is connected here, so one emission of each is all there is to check.
    QSignalSpy edit(&page, &WinStartPage::editFavoriti);
    QSignalSpy clear(&page, &WinStartPage::clearRecentFiles);
    actionText(favorites, QStringLiteral("Edit list..."))->trigger();
    actionText(recent, QStringLiteral("Remove all"))->trigger();
    QCOMPARE(edit.size(), 1);
    QCOMPARE(clear.size(), 1);
}

void WinStartPageTest::leftPressOpensOnceRightPressOpensTheMenu()
{
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Set(0, { "/f/a.ac2", "/f/b.ac2" });
    WinStartPage page;
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QListWidget* recent = list(page, "recentFiles");
    QSignalSpy opened(&page, &WinStartPage::openExistingFile);
    // Taken from the item's laid-out rectangle, which is why the page is shown and exposed before.
    const QPoint second = recent->visualItemRect(recent->item(1)).center();
    pressAt(recent->viewport(), second, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/f/b.ac2"));

    QStringList shown;
    QTimer closer;
    // Polls for the popup every 10 ms, notes its entries and closes it. Left open, the menu would
    // hold the mouse and keyboard and disturb the steps that follow.
    connect(&closer, &QTimer::timeout, [&shown]() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    closer.start(10);
    // Keeps the right press clear of the left one before it, so the two are not taken together as
    // one quick sequence.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    pressAt(recent->viewport(), recent->visualItemRect(recent->item(0)).center(), Qt::RightButton);
    QTRY_VERIFY(!shown.isEmpty());
    // Still the one opening from the left press: the right press must bring up the menu without
    // opening the file under it.
    QCOMPARE(opened.size(), 1);
    QVERIFY(shown.contains(QStringLiteral("Add to favorites")));

    // The open and create links.
    QSignalSpy openFile(&page, &WinStartPage::openFile);
    QSignalSpy createNew(&page, &WinStartPage::createNew);
    // The labels' links are followed by emitting the signal Qt sends on a click, so no position
    // inside the label's text is needed.
    emit page.findChild<QLabel*>(QStringLiteral("openLink"))->linkActivated(QStringLiteral("x"));
    emit page.findChild<QLabel*>(QStringLiteral("createLink"))
        ->linkActivated(QStringLiteral("createnew"));
    QCOMPARE(openFile.size(), 1);
    QCOMPARE(createNew.size(), 1);
}

void WinStartPageTest::refreshAtMostOnceADayAndAfterALanguageChange()
{
    m_newsReply = numberedFeed("Fresh", 3);
    m_highlightsReply = numberedFeed("Top", 3);
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    QSettings* log = m_app->GetRunningProcessLog();
    KivaraPortal* portal = KivaraPortal::Instance();
    // Both spies live through all the pages of this test, so their sizes are running totals: 1
    // after the first refresh, 2 after the change of language.
    QSignalSpy news(portal, &KivaraPortal::newsUpdated);
    QSignalSpy highlights(portal, &KivaraPortal::highlightsUpdated);

    settings->DateLastChannelsUpdate = QStringLiteral("20261218");
    {
        WinStartPage page;
        // The timer is looked up by its object name, and exists only on a page whose refresh is
        // due, as the second page shows by having none.
        auto* timer = page.findChild<QTimer*>(QStringLiteral("channelsRefreshTimer"));
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 4000);
        // The refresh as the timer starts it, without the wait.
        QMetaObject::invokeMethod(&page, "AvviaAggiornamenti");
        // invokeMethod() runs the slot at once when caller and object share a thread, so the mark
        // of a running download is there as soon as it returns. It is gone again when both
        // channels have answered.
        QVERIFY(log->value(QStringLiteral("downloadNews")).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(news.size() == 1 && highlights.size() == 1, 10000);
        QVERIFY(!log->contains(QStringLiteral("downloadNews")));
        QCOMPARE(settings->DateLastChannelsUpdate, QStringLiteral("20261219"));
        QVERIFY(browser(page, "news")->toPlainText().contains(QLatin1String("Fresh03")));
        QVERIFY(browser(page, "highlights")->toPlainText().contains(QLatin1String("Top03")));
        // One request for each of the two channels. The later count of 4 adds the two of the
        // language change, and so proves that the second page asked for nothing by itself.
        QCOMPARE(m_server.paths.size(), 2);
        timer->stop();
    }
    {
        // Later the same day a new page asks for nothing.
        WinStartPage page;
        QVERIFY(!page.findChild<QTimer*>(QStringLiteral("channelsRefreshTimer")));
        // A change of language refreshes whatever the date.
        m_newsReply = numberedFeed("Other", 1);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        QTRY_VERIFY_WITH_TIMEOUT(news.size() == 2 && highlights.size() == 2, 10000);
        QCOMPARE(m_server.paths.size(), 4);
        QVERIFY(browser(page, "news")->toPlainText().contains(QLatin1String("Other01")));
        QCOMPARE(page.windowTitle(), QStringLiteral("Start page"));
    }
    // The next day the first page refreshes again, 4 seconds after it came.
    CDate::SetTodayForTest(QDate(2026, 12, 20));
    WinStartPage page;
    QVERIFY(page.findChild<QTimer*>(QStringLiteral("channelsRefreshTimer")));
}

void WinStartPageTest::sessionListsSurviveARestartOfTheSettings()
{
    const CStart start;
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : { "a.ac2", "b.ac2", "c.ac2" }) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        files << file.fileName();
    }
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    // Opened in turn: the newest on top of the recent files.
    for (const QString& file : files)
        settings->ListaFileUltimiUsati_Add(0, file);

    kiv80 window;
    window.createUi();
    window.show();
    window.showStartPageWindow(false);
    auto* page = window.findChild<WinStartPage*>();
    QVERIFY(page);
    QListWidget* recent = list(*page, "recentFiles");
    // Each addition goes on top, so adding a, b and c in turn leaves c, b, a.
    QCOMPARE(paths(recent), QStringList({ files.at(2), files.at(1), files.at(0) }));
    // a and then c to the favourites, from the recent list.
    recent->setCurrentRow(2);
    actionText(recent, QStringLiteral("Add to favorites"))->trigger();
    recent->setCurrentRow(0);
    actionText(recent, QStringLiteral("Add to favorites"))->trigger();
    QCOMPARE(settings->ListaFileUltimiUsati_Get(2), QStringList({ files.at(2), files.at(0) }));

    // In the editor, a moves up and the change is applied; then Cancel.
    bool edited = false;
    // The answer is prepared before the command is triggered, because trigger() does not return
    // while the dialog is open. The function returns false for a modal window of another kind and
    // true once it has dealt with the editor.
    answerModal([&edited, &files](QWidget* modal) {
        auto* dialog = qobject_cast<DlgFilesList*>(modal);
        if (!dialog)
            return false;
        auto* view = dialog->findChild<QListView*>();
        // Row 1 is a, which "Move Up" exchanges with c above it.
        view->setCurrentIndex(view->model()->index(1, 0));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (button->text() == QLatin1String("Move &Up"))
                button->click();
        }
        auto* box = dialog->findChild<QDialogButtonBox*>();
        // Apply stores the new order at once. Cancel afterwards only closes the dialog and must
        // not bring the old order back.
        box->button(QDialogButtonBox::Apply)->click();
        edited = dialog->GetFilesList() == QStringList({ files.at(0), files.at(2) });
        box->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    actionText(list(*page, "favoriteFiles"), QStringLiteral("Edit list..."))->trigger();
    // Set only inside the dialog, so it also fails the test when the editor never opened.
    QVERIFY(edited);
    QCOMPARE(settings->ListaFileUltimiUsati_Get(2), QStringList({ files.at(0), files.at(2) }));

    // c leaves the favourites and b the recent files, on the page.
    QListWidget* favorites = list(*page, "favoriteFiles");
    QTRY_COMPARE(paths(favorites), QStringList({ files.at(0), files.at(2) }));
    // Row 1 of a, c is c, so only a stays in the favorites. Row 1 of the recent files c, b, a is
    // b, which leaves c, a.
    favorites->setCurrentRow(1);
    actionText(favorites, QStringLiteral("Remove"))->trigger();
    recent->setCurrentRow(1);
    actionText(recent, QStringLiteral("Remove"))->trigger();
    QTRY_COMPARE(paths(recent), QStringList({ files.at(2), files.at(0) }));

    settings->WriteImpostazioniToProfile();
    // A second settings object has none of the lists in memory, so what it returns must have come
    // from the stored profile.
    ImpostazioniBase restarted;
    restarted.ReadImpostazioniFromProfile();
    QCOMPARE(restarted.ListaFileUltimiUsati_Get(0), QStringList({ files.at(2), files.at(0) }));
    QCOMPARE(restarted.ListaFileUltimiUsati_Get(2), QStringList({ files.at(0) }));
}

void WinStartPageTest::recentListFollowsOpenSaveAsAndClose()
{
    // Books in the temporary folder open without a name: these keep theirs.
    const OutsideTempFolder base;
    QVERIFY(base.isValid());
    const QDir dir(base.path());
    const QString a = dir.filePath(QStringLiteral("a.ac2"));
    const QString b = dir.filePath(QStringLiteral("b.ac2"));
    const QString renamed = dir.filePath(QStringLiteral("b2.ac2"));
    // Real documents are needed here, since the window opens the file, saves it under another name
    // and closes it.
    QVERIFY(writeBook(a));
    QVERIFY(writeBook(b));
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    settings->ListaFileUltimiUsati_Add(0, a);
    settings->ListaFileUltimiUsati_Add(0, b);
    ToolMgr::msgMgr->SetMsgDisplay(false);

    kiv80 window;
    window.createUi();
    window.show();
    window.showStartPageWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* page = window.findChild<WinStartPage*>();
    QVERIFY(page);
    QListWidget* recent = list(*page, "recentFiles");
    QCOMPARE(paths(recent), QStringList({ b, a }));
    // The menu and the page draw on the same stored list but are refreshed separately, so after
    // each step both are compared.
    QCOMPARE(recentMenuFiles(window), QStringList({ b, a }));

    // Opened from the page, b leaves its list.
    pressAt(recent->viewport(), recent->visualItemRect(recent->item(0)).center(), Qt::LeftButton);
    QVERIFY(window.currentKivWindow());
    // The page changes only when its queued rebuild runs, hence the waiting comparison.
    QTRY_COMPARE(paths(recent), QStringList({ a }));
    QCOMPARE(recentMenuFiles(window), QStringList({ a }));

    // Saved under a new name, the name it had comes back.
    answerModal([&renamed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        dialog->selectFile(renamed);
        // QFileDialog::accept() is protected, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    windowAction(window, QStringLiteral("Save &as..."))->trigger();
    QCOMPARE(window.currentKivWindow()->GetKivCartella()->GetNomeFile(), renamed);
    // The open document is now b2, so b is an ordinary recent file again and comes back above a.
    // The new name stays out of the list for as long as it is open.
    QTRY_COMPARE(paths(recent), QStringList({ b, a }));
    QCOMPARE(recentMenuFiles(window), QStringList({ b, a }));

    // Closed, it goes on top.
    windowAction(window, QStringLiteral("&Close"))->trigger();
    QTRY_COMPARE(paths(recent), QStringList({ renamed, b, a }));
    QCOMPARE(recentMenuFiles(window), QStringList({ renamed, b, a }));
    QVERIFY(!window.currentKivWindow());

    // The list is now b2, b, a, so row 2 is a. Removing it on the page must also take it out of
    // the menu.
    recent->setCurrentRow(2);
    actionText(recent, QStringLiteral("Remove"))->trigger();
    QTRY_COMPARE(paths(recent), QStringList({ renamed, b }));
    QCOMPARE(recentMenuFiles(window), QStringList({ renamed, b }));
}

void WinStartPageTest::listsFollowTheRecentFilesOption()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const QStringList stored { "/f/a.ac2", "/f/b.ac2" };
    settings->ListaFileUltimiUsati_Set(0, stored);
    settings->ListaFileUltimiUsati_Set(2, { "/f/x.ac2" });
    kiv80 window;
    window.createUi();
    window.show();
    window.showStartPageWindow(true);
    auto* page = window.findChild<WinStartPage*>();
    QVERIFY(page);
    QListWidget* recent = list(*page, "recentFiles");
    QListWidget* favorites = list(*page, "favoriteFiles");
    QCOMPARE(paths(recent), stored);

    // Off in the program options, the File menu drops its list at once; the
    // page keeps what it shows until the lists next change, and then follows
    // the option. On again, they come back the same way.
    for (const bool on : { false, true }) {
        bool answered = false;
        answerModal([on, &answered](QWidget* modal) {
            // The check box tells the options dialog from other modal windows. Without it the
            // function returns false and touches nothing.
            auto* box = modal->findChild<QCheckBox*>(QStringLiteral("chkRecentFiles"));
            if (!box)
                return false;
            box->setChecked(on);
            QMetaObject::invokeMethod(modal, "accept");
            answered = true;
            return true;
        });
        windowAction(window, QStringLiteral("&Program options..."))->trigger();
        QVERIFY(answered);
        QCOMPARE(settings->RecentUsedFileList, on);
        // The menu is read through recentMenuFiles(), which makes it fill itself anew, so it
        // follows the option directly.
        QCOMPARE(recentMenuFiles(window), on ? stored : QStringList());
        // Gives any rebuild already queued the chance to run, so the next two comparisons show
        // that changing the option alone does not start one.
        QCoreApplication::processEvents();
        QCOMPARE(paths(recent), on ? QStringList() : stored);
        QCOMPARE(paths(favorites), on ? QStringList() : QStringList { "/f/x.ac2" });
        // Stands for the next real change of the lists. Signals are public members, so the test
        // can emit it without altering what is stored.
        emit settings->ListaUltimiFilesChanged();
        QTRY_COMPARE(paths(recent), on ? stored : QStringList());
        QCOMPARE(paths(favorites), on ? QStringList { "/f/x.ac2" } : QStringList());
        // The option only hides the files: the stored list is the same after switching off and on,
        // which is what lets the entries return.
        QCOMPARE(settings->ListaFileUltimiUsati_Get(0), stored);
    }
}

KIVARA_REGISTER_TEST(WinStartPageTest)

#include "tst_winstartpage.moc"
