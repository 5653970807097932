/*
 * Runs short scripts against Kivara.Ui and compares what they return with what reached a recording
 * prompt that takes the place of real dialogs. In most tests a ScopedJsGuiPrompt holds the
 * answers, set before the call, and keeps the values the dialog was opened with, while GuiEngine
 * evaluates the script. Globals declared by a script stay in that engine, so later calls in the
 * same test can build on them. The last test calls JsGui directly from a worker thread, without a
 * script.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jsgui.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "tests/kivapp/filtri/recordingjsguiprompt.h"

#include <QJSEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using JsScripts::JsKivaraObject;

namespace {

struct GuiEngine
{
    // Nothing else here defines the Kivara global the scripts use, so constructing this object is
    // what provides it. The pointer is kept for tests that must set a file provider from C++.
    GuiEngine() { kivara = new JsKivaraObject(&engine); }

    // A script error is logged and handed back, not turned into a test failure, because some tests
    // expect one; callers that depend on success must check the result.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }
    QString text(const QString& code) { return run(code).toString(); }

    QJSEngine engine;
    JsKivaraObject* kivara = nullptr;
};

} // namespace

// The dialogs scripts open through Kivara.Ui.
class JsGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void inputDefaultsAndAnswers();
    void cancelGivesUndefined();
    void nobodyToAnswer();
    void periodAsIsoTexts();
    void textViewerOptions();
    void qmlOnlyFromAPackage();
    void noDialogOutsideTheMainThread();
};

void JsGuiTest::inputDefaultsAndAnswers()
{
    ScopedJsGuiPrompt prompt;
    GuiEngine e;
    prompt->intAnswer = 7;
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.getInt('T', 'L')")).toInt(), 7);
    // With only title and label given, the remaining arguments take their defaults, and these four
    // numbers are what the prompt receives. The lower bound is one above the smallest 32-bit int,
    // so the range is symmetric around 0.
    QCOMPARE(prompt->intBounds, (QList<int> { 0, -2147483647, 2147483647, 1 }));
    prompt->doubleAnswer = 2.5;
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.getDouble('T', 'L')")).toNumber(), 2.5);
    QCOMPARE(prompt->doubleBounds, (QList<double> { 0, -2147483647, 2147483647, 2 }));
    prompt->textAnswer.clear();
    const QJSValue empty = e.run(QStringLiteral("Kivara.Ui.getText('T', 'L', 'start')"));
    // An empty text that was accepted must stay a string, so that a script can tell it from a
    // cancelled dialog, which gives undefined.
    QVERIFY(empty.isString());
    QCOMPARE(empty.toString(), QString());
    // Index 1 counts from 0, so the preselected entry is the second one, 'b'.
    QCOMPARE(
        e.text(QStringLiteral("Kivara.Ui.getItem('T', 'L', ['a', 'b'], 1)")), QStringLiteral("b"));
    prompt->yes = true;
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.showQuestion('Q', 'sure?')")).toBool());
    e.run(QStringLiteral("Kivara.Ui.showInformation('I', 'x'); Kivara.Ui.showHelp('topic.a')"));
    QVERIFY(prompt->asked.contains(QStringLiteral("showInformation:I")));
    QVERIFY(prompt->asked.contains(QStringLiteral("showHelp:topic.a")));
}

void JsGuiTest::cancelGivesUndefined()
{
    ScopedJsGuiPrompt prompt;
    prompt->answerOk = false;
    prompt->yes = false;
    GuiEngine e;
    // Each value dialog must give undefined when cancelled, whatever its type; the code text is
    // passed to QVERIFY2 so that a failure names the call.
    for (const char* code : { "Kivara.Ui.getInt('T', 'L')", "Kivara.Ui.getDouble('T', 'L')",
             "Kivara.Ui.getText('T', 'L')", "Kivara.Ui.getItem('T', 'L', ['a'])",
             "Kivara.Ui.getPeriod('T', '2024-01-01', '2024-12-31')" })
        QVERIFY2(e.run(QLatin1String(code)).isUndefined(), code);
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.showQuestion('Q', 'sure?')")).toBool(), false);
}

void JsGuiTest::nobodyToAnswer()
{
    // No prompt is installed in this test. Value dialogs must then act as if cancelled, a question
    // counts as no, and the calls that merely show something must return without raising an error.
    GuiEngine e;
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.getInt('T', 'L')")).isUndefined());
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.getPeriod('T', '2024-01-01', '2024-12-31')"))
                .isUndefined());
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.showQuestion('Q', 'q')")).toBool(), false);
    QVERIFY(!e.run(QStringLiteral("Kivara.Ui.showText('x'); Kivara.Ui.showInformation('a', 'b')"))
                 .isError());
}

void JsGuiTest::periodAsIsoTexts()
{
    ScopedJsGuiPrompt prompt;
    // The prompt side uses dates without dashes, while scripts pass and receive them with dashes:
    // '2024-01-01' goes in as 20240101 and comes back as 2024-01-01.
    prompt->periodAnswer = { QStringLiteral("20240101"), QStringLiteral("20241231"), false };
    GuiEngine e;
    // A JavaScript Date is accepted beside ISO text. Its months count from 0, so new Date(2024,
    // 11, 31) is 31 December and must arrive as 20241231.
    const QJSValue result = e.run(QStringLiteral(
        "var p = Kivara.Ui.getPeriod('Period', '2024-01-01', new Date(2024, 11, 31)); p"));
    QCOMPARE(prompt->period.title, QStringLiteral("Period"));
    QCOMPARE(prompt->period.startDate, QStringLiteral("20240101"));
    QCOMPARE(prompt->period.endDate, QStringLiteral("20241231"));
    QCOMPARE(prompt->period.selectionStartDate, QString());
    QVERIFY(!prompt->period.selectionChecked);
    QCOMPARE(result.property(QStringLiteral("startDate")).toString(), QStringLiteral("2024-01-01"));
    QCOMPARE(result.property(QStringLiteral("endDate")).toString(), QStringLiteral("2024-12-31"));
    const QJSValue selection = result.property(QStringLiteral("hasSelection"));
    // The flag reaches the script as text, not as a boolean. Since a non-empty string is true in
    // JavaScript, scripts have to compare it with 'false' and can't test it directly.
    QVERIFY(selection.isString());
    QCOMPARE(selection.toString(), QStringLiteral("false"));

    prompt->periodAnswer = { QStringLiteral("20240301"), QStringLiteral("20240331"), true };
    // Assigns to the p declared by the earlier script, which the last check reads again. The
    // fourth argument is the start of the selection, and the undefined in fifth place skips one
    // argument so that the sixth can tick the selection.
    e.run(QStringLiteral("p = Kivara.Ui.getPeriod('P', '2024-01-01', '2024-12-31', '2024-03-01',"
                         "undefined, true)"));
    QCOMPARE(prompt->period.selectionStartDate, QStringLiteral("20240301"));
    QVERIFY(prompt->period.selectionChecked);
    QCOMPARE(
        e.text(QStringLiteral("p.hasSelection + p.startDate")), QStringLiteral("true2024-03-01"));
}

void JsGuiTest::textViewerOptions()
{
    ScopedJsGuiPrompt prompt;
    QTemporaryDir dir;
    GuiEngine e;
    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    e.kivara->setFileProvider(provider);
    e.run(QStringLiteral("Kivara.Ui.showText('Title', '<p>x</p>', {codecName: 'ISO-8859-1'})"));
    QCOMPARE(prompt->text.title, QStringLiteral("Title"));
    QCOMPARE(prompt->text.text, QStringLiteral("<p>x</p>"));
    QCOMPARE(prompt->text.codecName, QStringLiteral("ISO-8859-1"));
    QCOMPARE(prompt->text.outputFileName, QString());
    // A single argument is taken as the text and the title stays empty, although the title comes
    // first when both are given.
    e.run(QStringLiteral("Kivara.Ui.showText('only text')"));
    QCOMPARE(prompt->text.title, QString());
    QCOMPARE(prompt->text.text, QStringLiteral("only text"));
    e.run(QStringLiteral("Kivara.Ui.showText('T', 'y', {outputFileName: 'out.txt'})"));
    QCOMPARE(prompt->text.outputFileName, QStringLiteral("out.txt"));
    // The codec of the first call must not carry over: options left out are empty again in each
    // call.
    QCOMPARE(prompt->text.codecName, QString());
}

void JsGuiTest::qmlOnlyFromAPackage()
{
    QTemporaryDir dir;
    GuiEngine e;
    // Without a file provider the call gives undefined and raises no error, unlike the two cases
    // below.
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.createQml('T', 'view.qml')")).isUndefined());
    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    provider->SetScriptRootPath(dir.path());
    e.kivara->setFileProvider(provider);
    const QJSValue refused = e.run(QStringLiteral("Kivara.Ui.createQml('T', 'view.qml')"));
    // The directory is empty, so view.qml doesn't exist either. Getting the security message shows
    // that the location is checked before a missing file is reported.
    QVERIFY(refused.isError());
    QCOMPARE(refused.property(QStringLiteral("message")).toString(),
        QStringLiteral("Security error: qml outside a .rcc resource file"));

    // Inside a resource (as a package's content is) a missing file is named.
    provider->SetScriptRootPath(QStringLiteral(":/kivara"));
    // The engine shares the provider, so the root changed above takes effect without setting it
    // again. A path starting with ':/' is a Qt resource, which passes the location check and lets
    // the search for the file fail instead.
    const QJSValue missing = e.run(QStringLiteral("Kivara.Ui.createQml('T', 'none.qml')"));
    QVERIFY(missing.isError());
    const QString message = missing.property(QStringLiteral("message")).toString();
    QVERIFY2(message.startsWith(QStringLiteral("File not found: :")), qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("none.qml")));
}

void JsGuiTest::noDialogOutsideTheMainThread()
{
    ScopedJsGuiPrompt prompt;
    prompt->intAnswer = 3;
    QJSValue value;
    // Starts as true, and value as undefined, so both checks at the end fail unless the worker has
    // really stored its results.
    bool question = true;
    QThread* worker = QThread::create([&]() {
        QJSEngine engine;
        JsScripts::JsGui gui(nullptr);
        // Only the outcome of isUndefined() is kept. A plain boolean QJSValue doesn't depend on
        // the engine, which is destroyed when the worker function ends.
        value = QJSValue(gui.getInt(QStringLiteral("T"), QStringLiteral("L")).isUndefined());
        question = gui.showQuestion(QStringLiteral("Q"), QStringLiteral("q"));
    });
    worker->start();
    // The worker writes to locals captured by reference, so they may be read only once it has
    // finished. The thread object must not be deleted while it is running either.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(value.toBool());
    QVERIFY(!question);
    // The prompt had an answer ready, so an empty record shows that the calls were turned down
    // before they reached it.
    QVERIFY(prompt->asked.isEmpty());
}

KIVARA_REGISTER_TEST(JsGuiTest)
#include "tst_jsgui.moc"
