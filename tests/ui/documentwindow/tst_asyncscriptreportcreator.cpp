/*
 * Checks where a script report runs when it is refreshed. The creator is built while a certain
 * window is current, or none, and CreateDocumentAsync() keeps to that choice whatever is current
 * later. The order in each test therefore matters: set up the window, build the creator, change
 * the windows, then refresh. Runs on a window are seen in the list AddonWindow keeps, and runs on
 * none by the message a real script leaves.
 */
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/addonfiles.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/asyncscriptreportcreator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using addonfiles::CleanAddonFolders;

namespace {

// Records the add-ons it is asked to run.
class AddonWindow : public KivDataWindow
{
public:
    using KivDataWindow::KivDataWindow;
    // Notes the path and reports success without starting a script, so the path need not exist.
    bool EseguiApps(QString path) override
    {
        runs.append(path);
        return true;
    }
    QStringList runs;
};

// An app of the user's that says where it made its report; its path, empty
// when it could not be written.
QString installReportApp()
{
    using namespace addonfiles;
    const QString path = QDir(userApps()).filePath(QStringLiteral("report.js"));
    // The script's message tells the two cases apart: it ends in "on none" when Kivara.document is
    // not set.
    const bool written
        = writeScript(path, QStringLiteral("ch.test.report"), QStringLiteral("Report"),
            { { QStringLiteral("task"), QStringLiteral("app.command") },
                { QStringLiteral("doctype"), QStringLiteral("nodocument") } },
            QStringLiteral("function exec() {\n"
                           "  Kivara.application.addMessage('report made ' + "
                           "(Kivara.document ? 'on a document' : 'on none'));\n}\n"));
    // The configuration lists the script by its full path and as not disabled.
    const QJsonArray apps { QJsonObject {
        { QStringLiteral("filterpath"), path }, { QStringLiteral("disabled"), false } } };
    // The configuration is written only if the script was. A failure of either gives the empty
    // path, which the callers check before going on.
    return written
            && write(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
                QJsonDocument(QJsonObject { { QStringLiteral("apps"), apps } }).toJson())
        ? path
        : QString();
}

// Picks the script's own messages by their opening words, so that other messages in the list do
// not disturb the count.
QStringList reportsMade(WindowFixture& f)
{
    QStringList texts;
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi()) {
        if (m.testo.startsWith(QLatin1String("report made")))
            texts << m.testo;
    }
    return texts;
}

} // namespace

// One test for each state of the window the creator was built on: still open, closed since, and
// never there.
class AsyncScriptReportCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void refreshRunsTheAddonOnItsWindowOnce();
    void nothingRunsOnceTheWindowIsClosed();
    void withoutAWindowTheAddonRunsOnNone();
};

void AsyncScriptReportCreatorTest::refreshRunsTheAddonOnItsWindowOnce()
{
    WindowFixture f;
    KivCartella* documento = f.add(DocumentBuilder().systemKeys());
    auto* window = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(window));
    window->show();
    QCOMPARE(f.manager->currentKivWindow(), window);

    // Built while the first window is current; that is the window the refresh must find.
    AsyncScriptReportCreator creator(QStringLiteral("/apps/report.js"));
    // Another window current at refresh time does not get the run.
    auto* other = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(other));
    other->show();
    creator.CreateDocumentAsync();
    // Comparing the whole list checks the path and also that there was exactly one run.
    QCOMPARE(window->runs, QStringList { QStringLiteral("/apps/report.js") });
    QVERIFY(other->runs.isEmpty());
}

// The add-on ran on a window that is gone: a refresh runs it on no other
// window and on none.
void AsyncScriptReportCreatorTest::nothingRunsOnceTheWindowIsClosed()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // A working script is installed so that a run on no window would leave a message and fail the
    // last check.
    const QString path = installReportApp();
    QVERIFY(!path.isEmpty());
    KivCartella* documento = f.add(DocumentBuilder().systemKeys());
    auto* window = new AddonWindow(documento, nullptr, {});
    QMdiSubWindow* frame = f.area->addSubWindow(window);
    f.area->setActiveSubWindow(frame);
    window->show();
    AsyncScriptReportCreator creator(path);
    QPointer<AddonWindow> gone(window);
    // Deletes the frame and its child window at once, without waiting for the event loop; the
    // QPointer turning null confirms it.
    delete frame;
    QVERIFY(!gone);
    auto* other = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(other));
    other->show();
    creator.CreateDocumentAsync();
    QVERIFY(other->runs.isEmpty());
    QVERIFY(reportsMade(f).isEmpty());
}

// An add-on run with no document open makes its report again on none, also
// once a window has opened since.
void AsyncScriptReportCreatorTest::withoutAWindowTheAddonRunsOnNone()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    const QString path = installReportApp();
    QVERIFY(!path.isEmpty());
    // No window has been opened yet, so the creator remembers that there was none.
    AsyncScriptReportCreator creator(path);
    creator.CreateDocumentAsync();
    QCOMPARE(reportsMade(f), QStringList { QStringLiteral("report made on none") });

    KivCartella* documento = f.add(DocumentBuilder().systemKeys());
    auto* window = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(window));
    window->show();
    creator.CreateDocumentAsync();
    QVERIFY(window->runs.isEmpty());
    // The second refresh adds a second message while the new window's list stays empty, so it too
    // ran without a window.
    QCOMPARE(reportsMade(f).size(), 2);
}

KIVARA_REGISTER_TEST(AsyncScriptReportCreatorTest)
#include "tst_asyncscriptreportcreator.moc"
