/*
 * Checks the texts of JsScriptMsg by number, key and English source, how addArg fills their
 * placeholders, and how GetFormattetErrorMsg turns an error value of QScriptEngine into a message.
 * JsScriptText is checked beside it for the ways in which it differs.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscriptmsg.h"

#include <QScriptEngine>
#include <QTest>

// The message catalogue of the script engines and of add-on management.
class JsScriptMsgTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogue_data();
    void catalogue();
    void legacyErrorsWithFileAndLine();
};

// The numbers are written out instead of the enum names, so a reordered or shifted enum makes the
// rows fail.
void JsScriptMsgTest::catalogue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");
    QTest::newRow("0") << 0 << "ERROR_SCRIPT_ENGINE"
                       << "%1 line %2";
    QTest::newRow("1") << 1 << "ERROR_SCRIPT_ENGINE_FILE"
                       << "%1 File:\"%2\" Line: %3";
    QTest::newRow("3") << 3 << "SCRIPT_ABORTED_BY_TIMEOUT"
                       << "Script aborted by timeout";
    QTest::newRow("6") << 6 << "ERROR_SCRIPT_FILE_NOT_FOUND"
                       << "File not found: %1";
    QTest::newRow("8") << 8 << "ERROR_SCRIPT_FILE_CANNOT_OPEN"
                       << "Unable to open file: %1, %2";
    QTest::newRow("15") << 15 << "ERROR_FILTER_UNABLE_TO_DOWNLOAD"
                        << "Could not download %1.\n%2";
    QTest::newRow("18") << 18 << "FILTER_REMOVE_PACKAGE"
                        << "This app belongs to the package %1. All apps included in this "
                           "package will be removed. Continue?";
    QTest::newRow("19") << 19 << "SCRIPT_ABORTED_NO_RESPONSE"
                        << "Script aborted: no response";
    QTest::newRow("20") << 20 << "SCRIPT_NOT_RUN_UNCHECKED"
                        << "Script not run: its code is nested too deeply for the checks that "
                           "let Escape stop it";
}

void JsScriptMsgTest::catalogue()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, source);
    const JsScriptMsg msg(static_cast<JsScriptMsg::TextId>(id), -1);
    QCOMPARE(msg.source(), source);
    // The help id is the class name and the key joined by "::", so renaming a key changes it.
    QCOMPARE(msg.helpId(), QStringLiteral("JsScriptMsg::") + key);
    // An id outside the catalogue has no text.
    QVERIFY(JsScriptMsg(static_cast<JsScriptMsg::TextId>(21), -1).isEmpty());

    JsScriptMsg download(JsScriptMsg::ERROR_FILTER_UNABLE_TO_DOWNLOAD, -1);
    // Arguments fill the placeholders in order, "app.js" for %1 and "timeout" for %2. The line
    // break in the source then splits the result into two parts.
    download.addArg(QStringLiteral("app.js")).addArg(QStringLiteral("timeout"));
    QCOMPARE(QString(download).split(QLatin1Char('\n')),
        (QStringList { QStringLiteral("Could not download app.js."), QStringLiteral("timeout") }));

    // A JsScriptText has an id built in the same way, but its help id is empty.
    const JsScriptText line(JsScriptText::LINE_NUMBER, -1);
    QCOMPARE(line.source(), QStringLiteral("Line: %1"));
    QCOMPARE(line.helpId(), QString());
    QCOMPARE(line.id(), QStringLiteral("JsScriptText::LINE_NUMBER"));
}

void JsScriptMsgTest::legacyErrorsWithFileAndLine()
{
    QScriptEngine engine;
    const QScriptValue error = engine.evaluate(QStringLiteral("\n\n\n\n\n\nthrow new Error('E');"));
    // evaluate returns the uncaught error as its value, and this is the value to be formatted.
    QVERIFY(error.isError());
    const JsScriptMsg noFile = JsScriptMsg::GetFormattetErrorMsg(error, QString());
    // An empty file name selects the text without a file, while a name selects the one with
    // "File:".
    QCOMPARE(noFile.helpId(), QStringLiteral("JsScriptMsg::ERROR_SCRIPT_ENGINE"));
    QCOMPARE(QString(noFile), QStringLiteral("Error: E line 7"));
    QCOMPARE(QString(JsScriptMsg::GetFormattetErrorMsg(error, QStringLiteral("lib.js"))),
        QStringLiteral("Error: E File:\"lib.js\" Line: 7"));
    // A value that is not an error keeps its placeholders.
    QCOMPARE(QString(JsScriptMsg::GetFormattetErrorMsg(QScriptValue(5), QStringLiteral("lib.js"))),
        QStringLiteral("%1 File:\"%2\" Line: %3"));
}

KIVARA_REGISTER_TEST(JsScriptMsgTest)
#include "tst_jsscriptmsg.moc"
