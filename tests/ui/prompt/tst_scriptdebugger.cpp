/*
 * Runs a small script filter with debugging on and checks that it halts in an application-modal
 * window, then finishes with its normal result. Esegui() returns only after the script has gone
 * on, so a repeating timer started beforehand plays the person: it searches the visible main
 * windows for an enabled Continue action and triggers it. The debugger is registered before the
 * run, and the factory is cleared at the end.
 */
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "tests/support/scopedmanagers.h"
#include "ui/prompt/scriptdebugger.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

// A legacy add-on run with debugging stops in the debugger's window at its
// first statement and goes on when the person continues.
class ScriptDebuggerTest : public QObject
{
    Q_OBJECT

private slots:
    void debuggingRunStopsInTheDebugger();
};

void ScriptDebuggerTest::debuggingRunStopsInTheDebugger()
{
    RegisterScriptDebugger();
    // Declared before managers, so it is destroyed after the object that holds its address.
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    ScriptFilter filter(
        QStringLiteral("// @id = ch.test.debug\nfunction exec() { return 'debugged'; }\n"),
        QString());
    filter.EnableDebugging(true);
    bool modal = false;
    bool continued = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(window);
            if (!main || !main->isVisible())
                continue;
            // The debugger's commands stand in its window's tool bars and menus.
            QList<QAction*> actions = main->actions();
            for (QWidget* child : main->findChildren<QWidget*>())
                actions += child->actions();
            for (QAction* action : actions) {
                // Menu texts can mark a shortcut letter, as in "&Continue"; text() returns a copy,
                // so the action keeps its own.
                if (action->text().remove(QLatin1Char('&')) == QLatin1String("Continue")
                    && action->isEnabled()) {
                    // Read before the trigger, since continuing can close the window.
                    modal = main->windowModality() == Qt::ApplicationModal;
                    continued = true;
                    action->trigger();
                    return;
                }
            }
        }
    });
    press.start(100);
    FilterContext context(nullptr, QString(), -1, QString());
    QVERIFY2(filter.Esegui(context), qPrintable(filter.GetErrorMsg()));
    press.stop();
    QVERIFY(continued);
    QVERIFY(modal);
    QCOMPARE(context.outData, QStringLiteral("debugged"));
    ScriptFilter::SetDebuggerFactory(nullptr);
}

KIVARA_REGISTER_TEST(ScriptDebuggerTest)
#include "tst_scriptdebugger.moc"
