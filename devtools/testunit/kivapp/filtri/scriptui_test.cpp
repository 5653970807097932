/*
 * Tests the user interface offered to scripts in two ways. Some tests run script files that create
 * forms or dialogs and check whether the run succeeds, whatever the interactive flag says. The
 * others call ScriptUi directly, write any answer to the debug output for a person to judge, and
 * return at once while m_interactive is false. initTestCase must come first, as it installs the
 * dialog implementation and clears that flag.
 */
#include "devtools/testunit/kivapp/filtri/scriptui_test.h"

#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/iscriptdialogs.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptui.h"
#include "ui/prompt/dialogscriptdialogs.h"

#include <QDebug>
#include <QFile>
#include <QScriptEngine>
#include <QTest>

namespace {

QString testFile(const char* relative)
{
    return TestSuite::getInstance()->getTestBaseDir() + QString::fromUtf8(relative);
}

const QString title = QStringLiteral("Title");
const QString label = QStringLiteral("Label");

} // namespace

void TestScriptUi::initTestCase()
{
    // The program's own forms and dialogs, as the program shows them.
    IScriptDialogs::Set(std::make_unique<DialogScriptDialogs>());
    // The dialogs wait for a person: off in every run of the class.
    m_interactive = false;
}

// Takes effect only once initTestCase has run, because that slot sets the flag back to false.
void TestScriptUi::setInteractive(bool on)
{
    m_interactive = on;
}

// The run is expected to fail on both engines, in contrast to testCaricaQmlDaRcc, where the script
// from a resource file must succeed.
void TestScriptUi::testCaricaQmlDaJs()
{
    const QString scriptFileNameJs
        = testFile("unittest/scripts/ch.kivara.test.script.createqml.js");
    QVERIFY(QFile::exists(scriptFileNameJs));
    FilterContext filterContextJs(nullptr, QString(), -1, QString());
    ScriptFilter scriptJs(scriptFileNameJs);
    QVERIFY(!scriptJs.Esegui(filterContextJs));
    JsScriptFilter scriptJs2(scriptFileNameJs);
    QVERIFY(!scriptJs2.Esegui(filterContextJs));
}

void TestScriptUi::testCaricaQmlDaRcc()
{
    const QString scriptFileNameQml
        = testFile("unittest/scripts/ch.kivara.test.script.createqml2.rcc");
    QVERIFY(QFile::exists(scriptFileNameQml));
    FilterContext filterContextQml(nullptr, QString(), -1, QString());
    ScriptFilter scriptQml(scriptFileNameQml);
    QVERIFY(scriptQml.Esegui(filterContextQml));
    JsScriptFilter scriptQml2(scriptFileNameQml);
    QVERIFY(scriptQml2.Esegui(filterContextQml));
}

// Runs on ScriptFilter only, unlike the two QML tests above.
void TestScriptUi::testCaricaUi()
{
    const QString scriptFileNameJs = testFile("unittest/scripts/ch.kivara.test.script.createui.js");
    QVERIFY(QFile::exists(scriptFileNameJs));
    FilterContext filterContext(nullptr, QString(), -1, QString());
    ScriptFilter scriptJs(scriptFileNameJs);
    QVERIFY(scriptJs.Esegui(filterContext));
}

void TestScriptUi::testDialoghi()
{
    FilterContext filterContext(nullptr, QString(), -1, QString());
    const QString scriptFileName = testFile("unittest/scripts/ch.kivara.test.script.ui.js");
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter legacy(scriptFileName);
    // Stored before the check so that the error message is read after the run; within one call the
    // order of evaluation would be open.
    bool scriptResult = legacy.Esegui(filterContext);
    QVERIFY2(scriptResult, legacy.GetErrorMsg().toLatin1().constData());
    JsScriptFilter js(scriptFileName);
    scriptResult = js.Esegui(filterContext);
    QVERIFY2(scriptResult, js.GetErrorMsg().toLatin1().constData());
}

// Returning early counts as a pass, so a run without interaction says nothing about this dialog.
// The same holds for the tests below.
void TestScriptUi::testGetDouble()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    // From one row to the next a single argument changes, so a difference in the dialog can be
    // traced to it. The tables for getInt, getItem and getPeriod are built the same way.
    const QList<QList<double>> calls
        = { { 0, -2147483647, 2147483647, 2 }, { 5, -2147483647, 2147483647, 2 },
              { 5, -100, 2147483647, 2 }, { 5, -100, 100, 2 }, { 5, -100, 100, 4 } };
    for (const QList<double>& c : calls) {
        // The fourth value is a double only because it shares the row's list, so it is converted
        // back to int.
        const QScriptValue answer = ui.getDouble(title, label, c[0], c[1], c[2], int(c[3]));
        qDebug() << "TestScriptUi::testGetDouble" << answer.toNumber();
    }
}

void TestScriptUi::testGetInt()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    const QList<QList<int>> calls
        = { { 0, -2147483647, 2147483647, 1 }, { 10, -2147483647, 2147483647, 1 },
              { 10, -100, 2147483647, 1 }, { 10, -100, 100, 1 }, { 10, -100, 100, 2 } };
    for (int i = 0; i < calls.size(); ++i) {
        const QList<int>& c = calls.at(i);
        const QScriptValue answer = ui.getInt(title, label, c[0], c[1], c[2], c[3]);
        // A text, so written quoted.
        if (i < 2)
            qDebug() << "TestScriptUi::testGetInt"
                     << (answer.isUndefined() ? QStringLiteral("undefined")
                                              : QString::number(answer.toInt32()));
        else
            qDebug() << "TestScriptUi::testGetInt" << answer.toInt32();
    }
}

// The answer is logged as text whether the last argument is false or true.
void TestScriptUi::testGetItem()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    const QStringList items = { QStringLiteral("Item 1"), QStringLiteral("Item 2"),
        QStringLiteral("Item 3"), QStringLiteral("Item 4"), QStringLiteral("Item 5") };
    const QList<QPair<int, bool>> calls = { { 0, false }, { 2, false }, { 2, true } };
    for (const auto& c : calls)
        qDebug() << "TestScriptUi::testGetItem"
                 << ui.getItem(title, label, items, c.first, c.second).toString();
}

void TestScriptUi::testGetPeriod()
{
    if (!m_interactive)
        return;
    // The period's dates are script values, so this one dialog object has an engine.
    QScriptEngine engine;
    auto* ui = new ScriptObjects::ScriptUi(&engine);
    // Dates are passed as yyyyMMdd texts. The outer pair spans the whole of 2013, and the inner
    // pair, 1 March to 30 June, lies within it.
    const QScriptValue start(QStringLiteral("20130101"));
    const QScriptValue end(QStringLiteral("20131231"));
    const QScriptValue from(QStringLiteral("20130301"));
    const QScriptValue to(QStringLiteral("20130630"));
    // A default-built QScriptValue is invalid and stands for a date that the caller does not give:
    // first both, then only the second.
    const QList<std::tuple<QScriptValue, QScriptValue, bool>> calls
        = { { QScriptValue(), QScriptValue(), false }, { from, QScriptValue(), false },
              { from, to, false }, { from, to, true } };
    for (const auto& c : calls) {
        const QScriptValue answer
            = ui->getPeriod(title, start, end, std::get<0>(c), std::get<1>(c), std::get<2>(c));
        qDebug() << "TestScriptUi::testGetPeriod" << answer.toString();
    }
}

void TestScriptUi::testGetText()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    // The first call passes a null string, the second a text.
    for (const QString& text : { QString(), QStringLiteral("Text") })
        qDebug() << "TestScriptUi::testGetText" << ui.getText(title, label, text).toString();
}

void TestScriptUi::testShowInformation()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    ui.showInformation(title, QStringLiteral("Information"));
}

void TestScriptUi::testShowQuestion()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    const bool yes = ui.showQuestion(title, QStringLiteral("Question"));
    qDebug() << "TestScriptUi::testShowQuestion" << yes;
}

void TestScriptUi::testShowText()
{
    if (!m_interactive)
        return;
    ScriptObjects::ScriptUi ui(nullptr);
    // Covers plain text, HTML without a title and HTML with a title of its own, which differs from
    // the title passed as the first argument.
    for (const char* text : { "Text", "<html><head></head><body>Html content</body></html>",
             "<html><head><title>Html title</title></head><body>Html content</body></html>" })
        ui.showText(title, QString::fromUtf8(text));
}

// Registers the class with its dialogs switched off by initTestCase, so the direct dialog tests do
// not hold up a run that nobody attends.
KIVARA_REGISTER_SELFTEST(TestScriptUi)
