/*
 * Checks that the HTML editor gives its text back unchanged and reports how a script ended,
 * including scripts that would never end. Each data row gives a script, the expected return value
 * of runCommandDirectly and a part of the error text.
 */
#include "devtools/testregistry.h"
#include "ui/editors/dlghtmleditor.h"

#include <QElapsedTimer>
#include <QTest>

class DlgHtmlEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void editsTheTextItWasGiven();
    void scriptRuns_data();
    void scriptRuns();
};

void DlgHtmlEditorTest::editsTheTextItWasGiven()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("<p>one</p>"), CampoMimeType::ContentTypeHtml);
    QCOMPARE(editor.getText(), QStringLiteral("<p>one</p>"));
}

void DlgHtmlEditorTest::scriptRuns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("error");
    QTest::newRow("exec runs") << "var n = 0; function exec() { n = 1; return 'done'; }" << true
                               << "";
    QTest::newRow("thrown error") << "function exec() { throw new Error('broken'); }" << false
                                  << "broken";
    QTest::newRow("syntax error") << "function exec( {" << false << "SyntaxError";
    // The two endless rows differ in where the loop sits: in the top level, before exec could be
    // called, or inside exec. The time limit has to cover both.
    QTest::newRow("endless top level") << "while (true) {}" << false << "stopped";
    QTest::newRow("endless exec") << "function exec() { for (;;) {} }" << false << "stopped";
}

void DlgHtmlEditorTest::scriptRuns()
{
    QFETCH(QString, script);
    QFETCH(bool, succeeds);
    QFETCH(QString, error);
    DlgHtmlEditor editor(nullptr, nullptr);
    // Set before the run, to keep the endless rows short. The 20000 ms bound below is far looser,
    // so a slow machine does not fail the test.
    editor.setScriptTimeLimit(300);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(editor.runCommandDirectly(script, CampoMimeType::ContentTypeJavascript), succeeds);
    // Only a part of the message is compared, so its other words may change.
    QVERIFY(editor.lastScriptError().contains(error));
    // A script that never ends is stopped, not waited for.
    QVERIFY(timer.elapsed() < 20000);
}

KIVARA_REGISTER_TEST(DlgHtmlEditorTest)
#include "tst_dlghtmleditor.moc"
