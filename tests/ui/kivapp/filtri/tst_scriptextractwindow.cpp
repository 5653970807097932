/*
 * Runs a script that extracts rows into a new table and checks where the result is displayed. Each
 * of four data rows picks one of the two script engines and whether the script's document has a
 * window. A second document is then put in front, so the test can tell an updated window from a
 * raised one. The extract itself must exist in every case; the number of windows and the view
 * shown depend on the window being open beforehand.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QTest>

#include <memory>

namespace ScriptExtractWindowTestSupport {

// The filter function sees field 10 of each row in Items. Of the two rows built by the test,
// "kept" passes and "left out" does not, hence the single row expected in the extract.
const QString extractScript = QStringLiteral(
    "// @id = ch.test.extract\n// @api = 1.0\n"
    "function exec() { Kivara.document.table('Items').extractRows("
    "function (row) { return row.value('F10') == 'kept'; }, 'Extract'); return 'done'; }");

// Both engines are driven through the same base class, so the cases differ in the engine and not
// in the way it is called.
bool runExtract(bool legacy, KivCartella* document)
{
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(extractScript, QString());
    else
        filter = std::make_unique<JsScriptFilter>(extractScript, QString());
    FilterContext context(document, QString(), -1, QString());
    // The script returns "done" after extractRows has come back, so this also shows that it ran to
    // its end.
    return filter->Esegui(context) && context.outData == QLatin1String("done");
}

} // namespace ScriptExtractWindowTestSupport

// A script's extract is shown only in a window that shows its document
// already, and that window is not brought to the front.
class ScriptExtractWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void extractShownOnlyWhereTheDocumentIs_data();
    void extractShownOnlyWhereTheDocumentIs();
};

void ScriptExtractWindowTest::extractShownOnlyWhereTheDocumentIs_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("windowOpen");
    QTest::newRow("no window") << false << false;
    QTest::newRow("no window, legacy engine") << true << false;
    QTest::newRow("window open") << false << true;
    QTest::newRow("window open, legacy engine") << true << true;
}

void ScriptExtractWindowTest::extractShownOnlyWhereTheDocumentIs()
{
    using namespace ScriptExtractWindowTestSupport;
    QFETCH(bool, legacy);
    QFETCH(bool, windowOpen);
    WindowFixture f;
    KivCartella* document = f.add(DocumentBuilder()
                                      .programEngine()
                                      .table(100, QStringLiteral("Items"))
                                      .row({ { 10, QStringLiteral("kept") } })
                                      .row({ { 10, QStringLiteral("left out") } }));
    QVERIFY(document);
    KivDataWindow* window = windowOpen ? f.manager->showKivWindow(document) : nullptr;
    // Catches a window that was asked for and did not open, which would otherwise turn the case
    // into the one without a window.
    QCOMPARE(window != nullptr, windowOpen);
    // Another document's window in front stays in front.
    KivCartella* other = f.add(DocumentBuilder().programEngine().table(100, QStringLiteral("Other")));
    QVERIFY(other);
    KivDataWindow* front = f.manager->showKivWindow(other);
    QVERIFY(front);

    QVERIFY(runExtract(legacy, document));
    KDTabDati* extract = document->GetTabDati(1000);
    QVERIFY(extract);
    QCOMPARE(extract->GetNrRighe(), 1);
    QCOMPARE(extract->GetHeader(), QStringLiteral("Extract"));
    const QList<KivDataWindow*> windows = f.manager->listKivWindows(document);
    // With 0 the extract opened no window for itself; with 1 the existing window was used and no
    // second one was added.
    QCOMPARE(windows.size(), windowOpen ? 1 : 0);
    QCOMPARE(f.manager->currentKivWindow(), front);
    // The window behind has switched to the extract although the other document's window is still
    // the current one.
    if (windowOpen) {
        TabDatiView* shown = windows.first()->CurrentTabDatiView();
        QVERIFY(shown);
        QCOMPARE(shown->GetTabDati(), extract);
    }
}

KIVARA_REGISTER_TEST(ScriptExtractWindowTest)

#include "tst_scriptextractwindow.moc"
