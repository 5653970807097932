/*
 * Drives find all and replace all on one document opened in a real window and compares the number
 * of hits with counts fixed for that file. initTestCase loads the document and opens the window
 * once, the test functions share both, and cleanupTestCase closes the window; init and cleanup run
 * around each test function and set the regional formats. The expected counts depend on these
 * formats and on the view shown. Replacements are undone, so that the next step meets the same
 * data.
 */
#include "devtools/testunit/ui/tableview/tabdatiview_findandreplace_test.h"

#include "base/document/kivcartella.h"
#include "base/services/findmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/posizione.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/contbase.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QLocale>
#include <QTest>
#include <QWidget>

namespace {

constexpr int IdMovimenti = 103;
constexpr int NcdDescrizione = 1012;

// Null when there is no window manager or it is of another type, so callers check before use.
KDWindowMangager* finestre()
{
    return qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
}

} // namespace

void TestTabDatiViewFindAndReplace::init()
{
    // Swiss German formats give the dates and amounts searched for below, such as 31.12.2015 and
    // 10.00.
    CStart::setupInt->AggiornaDati(QLocale(QStringLiteral("de_CH")));
}

void TestTabDatiViewFindAndReplace::cleanup()
{
    CStart::setupInt->AggiornaDati();
}

void TestTabDatiViewFindAndReplace::initTestCase()
{
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("uitest/test_tabdatiview_findandreplace.ac2");
    kivCartella = ToolMgr::cartMgr ? ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false)
                                   : nullptr;
    QVERIFY(kivCartella);
    contaBase = dynamic_cast<ContBase*>(kivCartella->GetKivAction());
    QVERIFY(contaBase);
    kdWindow = finestre() ? finestre()->showKivWindow(kivCartella) : nullptr;
    if (kdWindow)
        (void)QTest::qWaitForWindowExposed(kdWindow, 1000);
    QVERIFY(kdWindow);
    // The window holds a reference of its own.
    ToolMgr::cartMgr->RilasciaKivCartella(contaBase->GetCartella(), false);
}

void TestTabDatiViewFindAndReplace::cleanupTestCase()
{
    QVERIFY(kivCartella);
    QVERIFY(contaBase);
    QVERIFY(kdWindow);
    // Closing then asks nothing and writes nothing.
    contaBase->GetCartella()->SetModified(false);
    // Deleting the parent takes the window with it, as Qt parents own their children; the pointer
    // is cleared since it would dangle.
    delete kdWindow->parentWidget();
    kdWindow = nullptr;
}

void TestTabDatiViewFindAndReplace::testFindAll()
{
    QVERIFY(kivCartella);
    QVERIFY(contaBase);
    QVERIFY(kdWindow);
    auto* tdView = qobject_cast<TabDatiView*>(kdWindow->ShowKivDataUnit(IdMovimenti, -1, 0));
    QVERIFY(tdView);
    tdView->ShowVista(1);
    StruFindReplace datiFiRe(contaBase->tabMov->GetId(), false);
    FindMgr* finds = ToolMgr::findMgr;
    QVERIFY(finds);

    datiFiRe.textForm = StruFindReplace::EditorText;
    datiFiRe.replaceMode = false;
    datiFiRe.selectedAreaOnly = false;
    datiFiRe.allTables = false;
    // The counts fit together: ignoring case there are 7 hits for "Paga", 3 written "Paga" and 4
    // written "paga"; as a whole word there are 3, of which 2 are "paga". Row order matters: "P2"
    // has no hit until a row switches to view 15, and the last row goes back to view 1, where the
    // selection check below runs.
    const struct
    {
        int vista; // 0: the view stays
        const char* testo;
        int caseMode;
        bool wholeWord;
        bool allTables;
        bool svuota;
        int atteso;
    } passi[] = {
        { 0, "Paga", 0, false, false, true, 7 },
        { 0, "Paga", 0, true, false, true, 3 },
        { 0, "Paga", 1, false, false, true, 3 },
        { 0, "paga", 1, false, false, true, 4 },
        { 0, "paga", 1, true, false, true, 2 },
        { 0, "&", 1, false, false, true, 1 },
        { 0, "*", 1, false, false, true, 1 },
        { 0, "10.00", 1, false, false, true, 2 },
        { 0, "10.00", 1, true, false, true, 1 },
        { 0, "04.2015", 1, false, false, true, 4 },
        { 0, "31.12.2015", 1, false, false, true, 1 },
        { 0, " p", 0, false, true, true, 27 },
        { 0, "xywz!!!", 0, false, true, true, 0 },
        { 0, "P2", 1, false, false, true, 0 },
        { 15, "P2", 1, false, false, false, 2 },
        { 1, "cassa", 0, false, false, true, 3 },
    };
    for (const auto& p : passi) {
        if (p.vista)
            tdView->ShowVista(p.vista);
        datiFiRe.findText = QString::fromUtf8(p.testo);
        datiFiRe.caseMode = p.caseMode;
        datiFiRe.wholeWord = p.wholeWord;
        datiFiRe.allTables = p.allTables;
        // The one row that keeps the old list follows a search that found nothing.
        if (p.svuota)
            finds->ClearList(kivCartella);
        QCOMPARE(kdWindow->TestoFindAll(datiFiRe), p.atteso);
    }

    auto* ktView = tdView->findChild<KivTableView*>(QStringLiteral("tbvVista"));
    QVERIFY(ktView);
    tdView->SetCurrentPosition(2, NcdDescrizione);
    // SetCurrentPosition is given a column id, while Posizione takes the column's place in the
    // grid, so that is read from the selection just made.
    const int colonna = tdView->GetTabViewSelection().topLeftIndex().column();
    // Select adds to the selection, so the area grows instead of moving; within it 3 of the 7 hits
    // remain.
    tdView->SetSelection(Posizione(colonna, 3), QItemSelectionModel::Select);
    tdView->SetSelection(Posizione(colonna, 4), QItemSelectionModel::Select);
    datiFiRe.selectedAreaOnly = true;
    datiFiRe.findText = QStringLiteral("Paga");
    datiFiRe.caseMode = 0;
    datiFiRe.wholeWord = false;
    datiFiRe.allTables = false;
    QCOMPARE(kdWindow->TestoFindAll(datiFiRe), 3);
}

// Opens no view of its own: it searches the one testFindAll left, since QtTest runs the slots in
// the order of their declaration.
void TestTabDatiViewFindAndReplace::testFindAllLocale()
{
    StruFindReplace datiFiRe(IdMovimenti, false);
    datiFiRe.textForm = StruFindReplace::EditorText;
    // These override what init set. The texts change with the formats but the counts stay: "10,00"
    // has the 2 hits and 1 whole word that "10.00" has in testFindAll, and "04/2015" the same 4 as
    // "04.2015".
    CStart::setupInt->shortDateFormat = QStringLiteral("dd/MM/yyyy");
    CStart::setupInt->decimalPoint = QLatin1Char(',');
    CStart::setupInt->groupSeparator = QLatin1Char('.');
    const struct
    {
        const char* testo;
        bool wholeWord;
        int atteso;
    } passi[] = {
        { "10,00", false, 2 },
        { "10,00", true, 1 },
        { "04/2015", false, 4 },
        { "31/12/2015", false, 1 },
    };
    datiFiRe.allTables = false;
    datiFiRe.caseMode = 1;
    for (const auto& p : passi) {
        datiFiRe.findText = QString::fromUtf8(p.testo);
        datiFiRe.wholeWord = p.wholeWord;
        ToolMgr::findMgr->ClearList(kivCartella);
        QCOMPARE(kdWindow->TestoFindAll(datiFiRe), p.atteso);
    }
}

void TestTabDatiViewFindAndReplace::testReplaceAll()
{
    QVERIFY(kivCartella);
    QVERIFY(contaBase);
    QVERIFY(kdWindow);
    auto* tdView = qobject_cast<TabDatiView*>(kdWindow->ShowKivDataUnit(IdMovimenti, -1, 0));
    QVERIFY(tdView);
    tdView->ShowVista(1);
    StruFindReplace datiFiRe(contaBase->tabMov->GetId(), false);
    FindMgr* finds = ToolMgr::findMgr;
    QVERIFY(finds);

    datiFiRe.textForm = StruFindReplace::EditorText;
    datiFiRe.replaceMode = true;
    datiFiRe.selectedAreaOnly = false;
    // Hits are counted even where the text already equals the replacement: with case ignored, 7
    // includes the 4 that read "paga" before.
    const struct
    {
        const char* testo;
        const char* sostituto;
        int caseMode;
        bool wholeWord;
        int atteso;
    } passi[] = {
        { "Paga", "paga", 0, false, 7 },
        { "Paga", "paga", 1, false, 3 },
        { "Paga", "paga", 0, true, 3 },
        { "Paga", "paga", 1, true, 1 },
    };
    for (const auto& p : passi) {
        datiFiRe.findText = QString::fromUtf8(p.testo);
        datiFiRe.replaceText = QString::fromUtf8(p.sostituto);
        datiFiRe.caseMode = p.caseMode;
        datiFiRe.wholeWord = p.wholeWord;
        finds->ClearList(kivCartella);
        QCOMPARE(tdView->TestoReplaceAll(datiFiRe), p.atteso);
        // Without the undo the second row would find no "Paga" left and get 0 instead of 3.
        tdView->Undo();
    }

    // One replace all leaves no whole-word occurrence behind.
    datiFiRe.findText = QStringLiteral("Pagamento");
    // The replacement does not contain the searched text, so a hit in the last search could only
    // be a place left out.
    datiFiRe.replaceText = QStringLiteral("xxxxxxxxx");
    datiFiRe.caseMode = 1;
    datiFiRe.wholeWord = true;
    finds->ClearList(kivCartella);
    QVERIFY(tdView->TestoFindAll(datiFiRe) > 0);
    QVERIFY(tdView->TestoReplaceAll(datiFiRe) > 0);
    QCOMPARE(tdView->TestoFindAll(datiFiRe), 0);
    tdView->Undo();

    datiFiRe.allTables = false;
    datiFiRe.findText = QStringLiteral("P2");
    datiFiRe.replaceText = QStringLiteral("P1");
    datiFiRe.caseMode = 0;
    datiFiRe.wholeWord = false;
    finds->ClearList(kivCartella);
    QCOMPARE(tdView->TestoReplaceAll(datiFiRe), 0);
    tdView->Undo();

    // Only the cost-centre view shows the columns that hold it.
    tdView->ShowVista(15);
    QCOMPARE(tdView->TestoReplaceAll(datiFiRe), 2);
    tdView->Undo();
    tdView->ShowVista(1);

    // Protected rows and columns are found but never changed.
    datiFiRe.findText = QStringLiteral("cassa");
    datiFiRe.replaceText = QStringLiteral("cassa");
    // testFindAll gets 3 hits for this text in this view, so the 0 here is not for want of
    // matches.
    QCOMPARE(tdView->TestoReplaceAll(datiFiRe), 0);
    tdView->Undo();

    tdView->SetCurrentPosition(2, NcdDescrizione);
    const int colonna = tdView->GetTabViewSelection().topLeftIndex().column();
    tdView->SetSelection(Posizione(colonna, 3), QItemSelectionModel::Select);
    tdView->SetSelection(Posizione(colonna, 4), QItemSelectionModel::Select);
    datiFiRe.selectedAreaOnly = true;
    datiFiRe.findText = QStringLiteral("Paga");
    datiFiRe.replaceText = QStringLiteral("cassa");
    // Only a search, so nothing needs undoing. The 3 equals testFindAll's count for the same area,
    // which fits with the undos having brought the texts back.
    QCOMPARE(kdWindow->TestoFindAll(datiFiRe), 3);
}

KIVARA_REGISTER_SELFTEST(TestTabDatiViewFindAndReplace)
