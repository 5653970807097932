/*
 * Checks which addresses the help calls send to the browser. A recorder registered as the url
 * handler for http and https takes the browser's place, and the tests read its list. They depend
 * on their order: the first runs without a portal address, the second sets one that stays for the
 * rest, and those after it that need it verify that it is there. Addresses pile up in the
 * recorder, so a test clears them before its own calls.
 */
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "platform/objcbridge.h"
#include "portal/helpmgr.h"
#include "portal/kivaraportal.h"
#include "system/cstart.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/mainwindow/kiv80.h"

#include <QAction>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Qt calls a url handler by the name of its slot, so open must stay a slot with this name and a
// QUrl argument.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// The application name is lowered here, the segment is not: expected topics have to be passed in
// lower case.
QString topicPath(const QString& segment)
{
    return QStringLiteral("/k/help/") + CProgrVersion::GetAppFullName().toLower()
        + QStringLiteral("/topic/") + segment;
}

} // namespace

// Help topics and the index open in the browser through the portal, with
// the active document's type; without a portal nothing is sent.
class HelpMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // First: the portal object exists from the first call with an address.
    void nothingSentWithoutPortal();
    void topicCarriesTheActiveDocumentType();
    void messageBoxHelpOpensItsTopic();
    void indexOpensTheManualPage();
    void scriptTopics_data();
    void scriptTopics();
    void mainWindowHelpMenuOpensTheIndex();

private:
    BrowserRecorder m_browser;
    // Null until topicCarriesTheActiveDocumentType sets the address. It is held until
    // cleanupTestCase, since the tests in between still need the portal.
    std::unique_ptr<DeploymentSettings> m_deployment;
};

void HelpMgrTest::initTestCase()
{
    for (const char* scheme : { "https", "http" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
}

void HelpMgrTest::cleanupTestCase()
{
    for (const char* scheme : { "https", "http" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    m_deployment.reset();
}

void HelpMgrTest::nothingSentWithoutPortal()
{
    const DeploymentSettings none(QStringLiteral("PortalAddress"), QString());
    QVERIFY(!KivaraPortal::Instance());
    // Nothing is reported either, nor is a missing shortcut page.
    static int beeps = 0;
    // The static keeps its value between runs, so it is reset by hand; being static, it can be
    // counted up from a lambda without captures.
    beeps = 0;
    ObjCBridge::setBeep([]() { ++beeps; });
    const auto quiet = qScopeGuard([]() { ObjCBridge::setBeep(nullptr); });
    HelpMgr::SetShortcutHelp(nullptr);
    HelpMgr::ShowTopic(QStringLiteral("Topic"));
    HelpMgr::ShowIndex();
    HelpMgr::ShowShorcutHelp(nullptr);
    QVERIFY(m_browser.urls.isEmpty());
    QCOMPARE(beeps, 0);
}

void HelpMgrTest::topicCarriesTheActiveDocumentType()
{
    m_deployment = std::make_unique<DeploymentSettings>(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.example/k/"));
    QVERIFY(KivaraPortal::Instance());
    m_browser.urls.clear();

    // No window manager, as in a command-line run.
    HelpMgr::ShowTopic(QStringLiteral("DlgExample"));
    WindowFixture f;
    // A manager without an active window.
    HelpMgr::ShowTopic(QString());
    KivCartella* document = f.add(DocumentBuilder(CartellaAppDes(100, 110, 130)));
    QVERIFY(document);
    // The type as a program-made document carries it; its version is not sent.
    document->GetDatiBase().SetTipo(CartellaAppDes(100, 110, 130));
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window);
    f.manager->setCurrentKivWindow(window);
    QCOMPARE(f.manager->activeDocument(), document);
    HelpMgr::ShowTopic(QStringLiteral("KivDataWindow::Table"));

    // Three calls, three addresses: without a window manager, with a manager but no active window,
    // and with an active document. Only the last carries dtp, here 100.110 for the type 100, 110,
    // 130.
    QCOMPARE(m_browser.urls.size(), 3);
    QCOMPARE(
        m_browser.urls.at(0).path(QUrl::FullyEncoded), topicPath(QStringLiteral("dlgexample")));
    QVERIFY(!QUrlQuery(m_browser.urls.at(0)).hasQueryItem(QStringLiteral("dtp")));
    // A null topic still opens a page; the path then ends with "/topic/".
    QCOMPARE(m_browser.urls.at(1).path(QUrl::FullyEncoded), topicPath(QString()));
    QVERIFY(!QUrlQuery(m_browser.urls.at(1)).hasQueryItem(QStringLiteral("dtp")));
    QCOMPARE(m_browser.urls.at(2).path(QUrl::FullyEncoded),
        topicPath(QStringLiteral("kivdatawindow::table")));
    const QUrlQuery query(m_browser.urls.at(2));
    QCOMPARE(query.queryItemValue(QStringLiteral("dtp")), QStringLiteral("100.110"));
    QVERIFY(!query.hasQueryItem(QStringLiteral("hds")));
    QCOMPARE(query.queryItemValue(QStringLiteral("app")), CProgrVersion::GetAppFullName());
}

void HelpMgrTest::messageBoxHelpOpensItsTopic()
{
    QVERIFY(m_deployment);
    m_browser.urls.clear();
    // Help first, then Cancel.
    auto presses = std::make_shared<int>(0);
    // The box has to be answered twice: Help opens the topic and leaves the question open, Cancel
    // ends it with 0. The count is shared with the lambda by pointer, so it stays valid for as
    // long as the handler is kept.
    answerModalRepeatedly(2, [presses](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        const QString text = (*presses)++ == 0 ? QStringLiteral("Help") : QStringLiteral("Cancel");
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return true;
            }
        }
        return false;
    });
    QCOMPARE(KivMessageBox::Recover(QStringLiteral("Recover?"), QStringLiteral("details"),
                 QStringLiteral("Msg::Recover"), nullptr),
        0);
    QCOMPARE(*presses, 2);
    QCOMPARE(m_browser.urls.size(), 1);
    QCOMPARE(
        m_browser.urls.first().path(QUrl::FullyEncoded), topicPath(QStringLiteral("msg::recover")));
}

void HelpMgrTest::indexOpensTheManualPage()
{
    QVERIFY(m_deployment);
    m_browser.urls.clear();
    HelpMgr::ShowIndex();
    QCOMPARE(m_browser.urls.size(), 1);
    // The manual page does not hang below the portal address's own path /k/, unlike the topics.
    QCOMPARE(m_browser.urls.first().path(), QStringLiteral("/redirect/kivara80.php"));
    QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("cmd")),
        QStringLiteral("manual"));
}

void HelpMgrTest::scriptTopics_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("topic");

    QTest::newRow("both") << "ch.example.app"
                          << "bad_value"
                          << "ch.example.app::bad_value";
    QTest::newRow("empty script") << ""
                                  << "m1"
                                  << "::m1";
    // Filling "%1::%2" with two chained arg() calls would go wrong here: after the script id the
    // text is "s%2::%2", and the message would replace both places, giving "sm::m".
    QTest::newRow("percent in the script id") << "s%2"
                                              << "m"
                                              << "s%2::m";
    QTest::newRow("percent in the message id") << "s"
                                               << "%1%2"
                                               << "s::%1%2";
    QTest::newRow("both empty") << ""
                                << ""
                                << "::";
}

void HelpMgrTest::scriptTopics()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QString, topic);

    QCOMPARE(HelpMgr::GetTopicScriptError(script, message), topic);
}

void HelpMgrTest::mainWindowHelpMenuOpensTheIndex()
{
    QVERIFY(m_deployment);
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    {
        // The window sits in a block of its own so that it is destroyed before ToolMgr::Stop runs.
        kiv80 window;
        window.createUi();
        window.show();
        QAction* guide = nullptr;
        for (QAction* action : window.findChildren<QAction*>()) {
            // The entry is found by its English text, mnemonic included; another wording leaves
            // guide null and ends the test below.
            if (action->text() == QLatin1String("&User's guide"))
                guide = action;
        }
        QVERIFY(guide);
        m_browser.urls.clear();
        guide->trigger();
        QCOMPARE(m_browser.urls.size(), 1);
        QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("cmd")),
            QStringLiteral("manual"));
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_TEST(HelpMgrTest)

#include "tst_helpmgr.moc"
