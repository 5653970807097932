#include "devtools/testregistry.h"
#include "devtools/testunit/kivapp/filtri/scriptui_test.h"
#include "tests/support/scriptdialogsperson.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

// The interactive cases of the script dialog self-test, in their order.
const char* const interactiveCases[] = { "testGetDouble", "testGetInt", "testGetItem",
    "testGetPeriod", "testGetText", "testShowInformation", "testShowQuestion", "testShowText" };

QStringList* caseLines = nullptr;
QtMessageHandler previousHandler = nullptr;

// Keeps what the cases write for their answers, and lets the rest through.
void keepCaseLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg && caseLines && message.startsWith(QLatin1String("TestScriptUi::")))
        caseLines->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

// The self-test prepared as its run prepares it, its cases called in order.
QStringList runInteractiveCases(bool switchedOn)
{
    TestScriptUi selfTest;
    QMetaObject::invokeMethod(&selfTest, "initTestCase", Qt::DirectConnection);
    if (switchedOn)
        selfTest.setInteractive(true);
    QStringList lines;
    caseLines = &lines;
    previousHandler = qInstallMessageHandler(keepCaseLines);
    for (const char* name : interactiveCases)
        QMetaObject::invokeMethod(&selfTest, name, Qt::DirectConnection);
    qInstallMessageHandler(previousHandler);
    caseLines = nullptr;
    return lines;
}

} // namespace

// The interactive cases of the script dialog self-test: silent in the class's
// own run, and asking a person for each answer when a developer switches
// them on.
class ScriptUiInteractiveCasesTest : public QObject
{
    Q_OBJECT

private slots:
    void silentWhileTheClassRunsThem();
    void askAPersonWhenSwitchedOn();
};

void ScriptUiInteractiveCasesTest::silentWhileTheClassRunsThem()
{
    // Any window that shows is noted and closed, so a wrong run never waits.
    QStringList shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&shown]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    watch.start(20);
    QCOMPARE(runInteractiveCases(false), QStringList());
    QCOMPARE(shown, QStringList());
}

void ScriptUiInteractiveCasesTest::askAPersonWhenSwitchedOn()
{
    const ScriptDialogsPerson person;
    const QStringList lines = runInteractiveCases(true);
    QVERIFY(!lines.isEmpty());
    const QStringList findings = person.findings(lines);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

KIVARA_REGISTER_TEST(ScriptUiInteractiveCasesTest)
#include "tst_scriptui_interactive.moc"
