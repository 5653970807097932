#include "devtools/testunit/ui/widgets/kivlineedit_test.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTime>

namespace {

QRandomGenerator& generatore()
{
    static QRandomGenerator g;
    return g;
}

// A table view that never moves on must not keep the typing in one row.
constexpr int MaxTastiPerRiga = 500;

struct Finestra
{
    ScopedCartella scopedCartella;
    KivDataWindow* kdWindow = nullptr;
    TabDatiView* tdView = nullptr;
    KivTableView* ktView = nullptr;
};

// The document, its window, the transactions' view and its grid; a failed
// check ends the caller. The checks name what they verify as the caller
// knows it.
void apri(Finestra& f)
{
    const QString fileName = TestSuite::getInstanceUi()->getTestBaseDir()
        + QStringLiteral("uitest/test_kiv_line_edit.ac2");
    KivCartella* kivCartella = f.scopedCartella.LeggiDaFile(fileName, QString(), false);
    QVERIFY(kivCartella);
    KivDataWindow*& kdWindow = f.kdWindow;
    auto* finestre = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
    kdWindow = finestre ? finestre->showKivWindow(kivCartella) : nullptr;
    if (kdWindow)
        (void)QTest::qWaitForWindowExposed(kdWindow, 1000);
    QVERIFY(kdWindow);
    TabDatiView*& tdView = f.tdView;
    tdView = kdWindow->ShowKivDataUnit(103, -1, 0);
    QVERIFY(tdView);
    KivTableView*& ktView = f.ktView;
    ktView = tdView->findChild<KivTableView*>(QStringLiteral("tbvVista"));
    QVERIFY(ktView);
}

void digita(QWidget* widget, const char* tasti, int minimo, int massimo)
{
    for (const char* c = tasti; *c; ++c)
        QTest::keyClick(widget, *c, Qt::NoModifier, randInt(minimo, massimo));
}

// A key click on a cell editor that the press may close: the editor goes at
// the next deferred delete, which the wait before the release runs, so the
// release reaches it only while it exists.
void cliccaEditor(QWidget* editor, Qt::Key tasto, int ritardo)
{
    QPointer<QWidget> aperto(editor);
    QTest::keyPress(editor, tasto, Qt::NoModifier, ritardo);
    QTest::qWait(qMax(ritardo, 0));
    if (aperto)
        QTest::keyRelease(aperto, tasto, Qt::NoModifier, 0);
}

// Sends the key to the grid until its cursor leaves the current row.
void finoAllaRigaSeguente(KivTableView* ktView, Qt::Key tasto)
{
    const int riga = ktView->currentIndex().row();
    for (int n = 0; ktView->currentIndex().row() == riga && n < MaxTastiPerRiga; ++n)
        QTest::keyClick(ktView, tasto, Qt::NoModifier, randInt(10, 50));
}

} // namespace

int randInt(int low, int high)
{
    return low + int(generatore().generate() % quint32(high - low + 1));
}

void TestKivLineEdit::testInsertDateAndTab()
{
    generatore().seed(quint32(QTime::currentTime().msec()));
    Finestra f;
    apri(f);
    if (QTest::currentTestFailed())
        return;

    WaitToolAccess progresso(5000);
    for (int i = 0; i < 5000 && progresso.Step(); ++i) {
        QTest::keyClick(f.ktView, '1', Qt::NoModifier, randInt(5, 50));
        QWidget* editor = QApplication::focusWidget();
        digita(editor, ".1.12", 5, 50);
        cliccaEditor(editor, Qt::Key_Tab, randInt(5, 500));
        finoAllaRigaSeguente(f.ktView, Qt::Key_Tab);
        QApplication::processEvents();

        QTest::keyClick(f.ktView, '2', Qt::NoModifier, randInt(5, 50));
        editor = QApplication::focusWidget();
        digita(editor, "4.12.12", 5, 50);
        cliccaEditor(editor, Qt::Key_Tab, randInt(5, 500));
        finoAllaRigaSeguente(f.ktView, Qt::Key_Return);
    }
    QTest::qWait(2000);
}

void TestKivLineEdit::testInsertLine()
{
    Finestra f;
    apri(f);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(f.ktView, '1', Qt::NoModifier, 200);
    auto* kivLineEdit = f.tdView->findChild<KivLineEdit*>();
    if (kivLineEdit)
        (void)QTest::qWaitForWindowExposed(kivLineEdit, 1000);
    QVERIFY(kivLineEdit);
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Enter, Qt::NoModifier, 200);
    QApplication::processEvents();
    QTest::keyClick(f.ktView, Qt::Key_F6, Qt::NoModifier, 200);
    QTest::keyPress(f.ktView, Qt::Key_Enter, Qt::NoModifier, 200);
    QTest::keyClicks(f.ktView, QStringLiteral("af"), Qt::NoModifier, 200);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::NoModifier, -1);
    QApplication::processEvents();
    QTest::qWait(2000);
}

KIVARA_REGISTER_SELFTEST(TestKivLineEdit)
