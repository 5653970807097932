/*
 * Checks that AsyncScriptReportCreator settles on the window that is current when it is
 * constructed and later runs its script on that window alone. AddonWindow replaces EseguiApps()
 * with a log of the paths, so no script is executed. The other tests take that window away, or
 * have none from the start, and call CreateDocumentAsync() all the same.
 */
#include "devtools/testregistry.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/asyncscriptreportcreator.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// Records the add-ons it is asked to run.
class AddonWindow : public KivDataWindow
{
public:
    using KivDataWindow::KivDataWindow;
    bool EseguiApps(QString path) override
    {
        runs.append(path);
        return true;
    }
    QStringList runs;
};

} // namespace

class AsyncScriptReportCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void refreshRunsTheAddonOnItsWindowOnce();
    void nothingRunsOnceTheWindowIsClosed();
    void nothingRunsWithoutAWindow();
};

void AsyncScriptReportCreatorTest::refreshRunsTheAddonOnItsWindowOnce()
{
    WindowFixture f;
    KivCartella* documento = f.add(DocumentBuilder().systemKeys());
    auto* window = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(window));
    window->show();
    // Confirmed before the creator is built, because the creator takes its target at construction.
    QCOMPARE(f.manager->currentKivWindow(), window);

    AsyncScriptReportCreator creator(QStringLiteral("/apps/report.js"));
    // Another window current at refresh time does not get the run.
    auto* other = new AddonWindow(documento, nullptr, {});
    f.area->setActiveSubWindow(f.area->addSubWindow(other));
    other->show();
    creator.CreateDocumentAsync();
    QCOMPARE(window->runs, QStringList { QStringLiteral("/apps/report.js") });
    QVERIFY(other->runs.isEmpty());
}

void AsyncScriptReportCreatorTest::nothingRunsOnceTheWindowIsClosed()
{
    WindowFixture f;
    KivCartella* documento = f.add(DocumentBuilder().systemKeys());
    auto* window = new AddonWindow(documento, nullptr, {});
    QMdiSubWindow* frame = f.area->addSubWindow(window);
    f.area->setActiveSubWindow(frame);
    window->show();
    AsyncScriptReportCreator creator(QStringLiteral("/apps/report.js"));
    // Turns null when the window is destroyed, which proves that deleting the frame took its
    // content along.
    QPointer<AddonWindow> gone(window);
    delete frame;
    QVERIFY(!gone);
    // No check follows: the test passes if the call returns without touching the destroyed window.
    creator.CreateDocumentAsync();
}

void AsyncScriptReportCreatorTest::nothingRunsWithoutAWindow()
{
    // Built before any WindowFixture exists; the second call below has a fixture, but still no
    // window in it.
    AsyncScriptReportCreator creator(QStringLiteral("/apps/report.js"));
    creator.CreateDocumentAsync();
    WindowFixture f;
    creator.CreateDocumentAsync();
}

KIVARA_REGISTER_TEST(AsyncScriptReportCreatorTest)
#include "tst_asyncscriptreportcreator.moc"
