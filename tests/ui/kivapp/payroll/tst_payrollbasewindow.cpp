/*
 * Drives the payroll window through its menu actions and table fields, as a user would, and reads
 * the results back from the Payroll tables. Two tests run in a WindowFixture: one on a document
 * written to disk and loaded again, the other on a new one. The third starts the program services
 * itself and goes through the main window's open action. The class has no fields, and each test
 * builds its own document, so the tests depend on no order among themselves. Within a test, totals
 * are read after a recalculation action has been triggered.
 */
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/payroll/payroll.h"
#include "system/cstart.h"
#include "tests/kivapp/payroll/payrolldocument.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/payroll/payrollbasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace payrolltest;
using P = Payroll;

class PayrollBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensFromFileOpen();
    void fileOpensInItsWindowAndItsCommandsRecalculate();
    void aRowOfTheNewFileGetsItsTotalWithItsOperators();
};

void PayrollBaseWindowTest::fileOpensInItsWindowAndItsCommandsRecalculate()
{
    WindowFixture f;
    const QString path = QDir(f.docs).filePath(QStringLiteral("wages.ac2"));
    {
        // The builder lives in this block alone, so whatever is checked further down has come from
        // the file and not from this object.
        PayrollDocument d;
        QVERIFY(d.payroll);
        // HOURS works out as base x quantity x factor: 25 * 8 * 1 = 200.
        d.formula(
            { { P::ncdIdBase, QStringLiteral("HOURS") }, { P::ncdBaseAmount, QStringLiteral("25") },
                { P::ncdQuantityOperator, QStringLiteral("*") },
                { P::ncdQuantityNumber, QStringLiteral("8") },
                { P::ncdFactorOperator, QStringLiteral("*") },
                { P::ncdFactorNumber, QStringLiteral("1") } });
        // BONUS has a script in place of an amount. It reads the total of HOURS, so it depends on
        // that row having been calculated: 200 / 10 = 20, then 20 * 1 * 1 = 20.
        d.formula({ { P::ncdIdBase, QStringLiteral("BONUS") },
            { P::ncdBaseScript, QStringLiteral("SumById('HOURS', 'TotalAmount') / 10") },
            { P::ncdQuantityOperator, QStringLiteral("*") },
            { P::ncdQuantityNumber, QStringLiteral("1") },
            { P::ncdFactorOperator, QStringLiteral("*") },
            { P::ncdFactorNumber, QStringLiteral("1") } });
        // Two employees with the two formula rows above lead to the 2 x 2 = 4 rows expected in the
        // complete table.
        d.create(QStringLiteral("EMP1"), QStringLiteral("1"));
        d.create(QStringLiteral("EMP2"), QStringLiteral("1"));
        QVERIFY(writeDocumentFile(*d.document, path));
    }

    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    // The cast yields null for any other window class, so it also proves that the manager picked
    // the payroll window for this document.
    auto* window = qobject_cast<PayrollBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QVERIFY(window->GetPayroll());
    QVERIFY(window->CurrentKivUnitView());
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), P::idCalcCorrente);

    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->title(), QStringLiteral("P&1"));
    const QList<QAction*> actions = menus.first()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Recalculate Formula (F9)"));
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Recalculate Movimenti"));
    // sendEvent delivers the event before it returns. The action list was taken earlier, so the
    // check after it also needs the same action objects to survive a language change.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Recalculate Movimenti"));

    // The spy counts from here on and is never reset: the first command must bring it to 1 and the
    // second to 2, one signal per command.
    QSignalSpy changes(window, &KivDataWindow::currentChanged);
    actions.at(1)->trigger();
    QCOMPARE(changes.count(), 1);
    KDTabDati* complete = window->GetPayroll()->GetTabCalcCompleto();
    RigaList* rows = PayrollDocument::rows(complete);
    QCOMPARE(rows->count(), 4);
    // Index 1 is the second formula row of the first employee; index 3, the last row, already
    // belongs to EMP2.
    QCOMPARE(rows->at(1)->CampoDatiGetString(P::ncdIdBase), QStringLiteral("BONUS"));
    QCOMPARE(rows->at(1)->CampoDatiGetString(P::ncdTotalAmount).toDouble(), 20.0);
    QCOMPARE(rows->at(3)->CampoDatiGetString(P::ncdGroupId), QStringLiteral("EMP2"));

    actions.at(0)->trigger();
    QCOMPARE(changes.count(), 2);
    KDTabDati* formula = window->GetPayroll()->GetTabFormula();
    // The first action fills the totals of the Formula table itself, again 25 * 8 * 1 = 200 for
    // HOURS.
    QCOMPARE(PayrollDocument::field(formula, 0, P::ncdTotalAmount).toDouble(), 200.0);
    // Read from its own table: the formula rows are their own run.
    QCOMPARE(PayrollDocument::field(formula, 1, P::ncdTotalAmount).toDouble(), 20.0);
    QCOMPARE(PayrollDocument::field(formula, 1, P::ncdCalcPassages), QStringLiteral("1"));
}

// As a user does it: File > Open of the main window and the file's name.
void PayrollBaseWindowTest::opensFromFileOpen()
{
    CStart start;
    ToolMgr::Start();
    // These switches are reached through ToolMgr, so they follow Start, and they precede the main
    // window so that it is created with the update check and the message display already off.
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    {
        // The folder and the window belong to this inner block so that both are destroyed before
        // ToolMgr::Stop runs.
        OutsideTempFolder folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("opened.ac2"));
        {
            // The same three application numbers are used for the new file in the last test. They
            // make the document one that opens in a PayrollBaseWindow, which the cast below
            // confirms.
            std::unique_ptr<KivCartella> document
                = DocumentBuilder(CartellaAppDes(400, 200, 100)).programEngine().build();
            QVERIFY(document);
            QVERIFY(writeDocumentFile(*document, path));
        }
        kiv80 window;
        window.createUi();
        QAction* open = nullptr;
        // The search covers nested children and compares the full text, ampersand and dots
        // included. With no match the pointer stays null and the test stops before using it.
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QLatin1String("&Open..."))
                open = action;
        QVERIFY(open);
        // The answer has to be arranged before the trigger, because a file dialog waits for input
        // while trigger() is still running.
        answerFileDialogs(&window, { path }, 1);
        open->trigger();
        // Opening may finish after trigger() has returned, so this keeps processing events until a
        // current window exists or the wait times out.
        QTRY_VERIFY(window.currentKivWindow());
        QVERIFY(qobject_cast<PayrollBaseWindow*>(window.currentKivWindow()));
        const QList<QMenu*> menus = window.currentKivWindow()->GetApplicationMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->title(), QStringLiteral("P&1"));
    }
    ToolMgr::Stop();
}

// The new file's Formula table as a user fills it: the amounts in the
// columns of its first view, the operators in the Script view that shows
// them. Without operators a row has no total, as the recalculation rules
// say; with them "Recalculate Formula" gives 5,000 x 1 x 1.
void PayrollBaseWindowTest::aRowOfTheNewFileGetsItsTotalWithItsOperators()
{
    WindowFixture f;
    KivCartella* document = f.add(DocumentBuilder(CartellaAppDes(400, 200, 100)).programEngine());
    QVERIFY(document);
    auto* window = qobject_cast<PayrollBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window && window->GetPayroll());
    KDTabDati* formula = window->GetPayroll()->GetTabFormula();
    QVERIFY(formula);
    const ColonnaList base = formula->GetVisteList().GetVista(1);
    const ColonnaList script = formula->GetVisteList().GetVista(10);
    for (const int ncd : { P::ncdBaseAmount, P::ncdQuantityNumber, P::ncdFactorNumber })
        QVERIFY(base.GetColonnaByNcd(ncd).IsVisible());
    for (const int ncd : { P::ncdQuantityOperator, P::ncdFactorOperator }) {
        QVERIFY(!base.GetColonnaByNcd(ncd).IsVisible());
        QVERIFY(script.GetColonnaByNcd(ncd).IsVisible());
    }
    // Writes to row 0 and hands the setter a modifiable copy of the text. The returned flag tells
    // whether the field took the value, and the callers verify it.
    const auto type = [formula](int ncd, const QString& text) {
        QString value = text;
        return formula->CampoDatiSet(0, ncd, value);
    };
    QVERIFY(type(P::ncdIdBase, QStringLiteral("SALARY")));
    QVERIFY(type(P::ncdBaseAmount, QStringLiteral("5000")));
    QVERIFY(type(P::ncdQuantityNumber, QStringLiteral("1")));
    QVERIFY(type(P::ncdFactorNumber, QStringLiteral("1")));
    QAction* recalculate = window->GetApplicationMenus().first()->actions().first();
    recalculate->trigger();
    // The total must be empty text, not "0": three numbers without operators give no result at
    // all.
    QVERIFY(PayrollDocument::field(formula, 0, P::ncdTotalAmount).isEmpty());

    QVERIFY(type(P::ncdQuantityOperator, QStringLiteral("*")));
    QVERIFY(type(P::ncdFactorOperator, QStringLiteral("*")));
    recalculate->trigger();
    QCOMPARE(PayrollDocument::field(formula, 0, P::ncdTotalAmount).toDouble(), 5000.0);
}

// Q_OBJECT is used inside a .cpp file, so the generated moc code is included at the end, once the
// class has been declared.
KIVARA_REGISTER_TEST(PayrollBaseWindowTest)
#include "tst_payrollbasewindow.moc"
