/*
 * Runs the window of an assets register through its menu actions and its grid, then checks the
 * cells of the tables behind it. The tests get their document from openRegister, which writes the
 * given rows to a file and opens it again, and their window from the fixture's manager. Items are
 * in table 110, transactions in 103 and the journal in 111; an item's 1512 follows from its 1500
 * plus the 1509 amounts of the transactions naming it in 3802. Answers to modal dialogs are
 * prepared before the action that opens them, and the register is released through the manager at
 * the end.
 */
#include "base/models/kivtablemodel.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/kivapp/flex/assetsregister.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/inputdatedialog.h"
#include "ui/kivapp/contbase/dlgsoloperiodo.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/fassetsbasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Turns a menu into a list of texts so that one comparison covers its content and order. A submenu
// appears only as its title in square brackets; its own entries need a separate call.
QStringList entries(QMenu* menu)
{
    QStringList out;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            out.append(QStringLiteral("-"));
        else
            out.append(action->menu() ? QStringLiteral("[%1]").arg(action->menu()->title())
                                      : action->text());
    }
    return out;
}

// A register made by type through the document manager, with its rows,
// saved and opened again from its file as File > Open does.
KivCartella* openRegister(WindowFixture& f, const QString& path, const QList<AssetRow>& assets,
    const QList<AssetRow>& transactions)
{
    // Returns null if the register can't be created or written, so callers check the pointer
    // first. A register returned belongs to the manager's care and is given back with
    // RilasciaKivCartella.
    OpzioniCreaCartella o(CartellaAppDes(400, 150, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella* made = f.mgr->CreaKivCartella_ConTabelle(o, false);
    if (!made)
        return nullptr;
    made->GetDatiBase().SetArrotondaImporto(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    // Drops whatever rows the new register starts with, so that the rows given by the test begin
    // at row 0.
    for (int id : { 110, 103 })
        made->GetTabDati(id)->GetRigheMap(KDTabDati::ListaBase)->clear();
    appendRows(made->GetTabDati(110), assets);
    appendRows(made->GetTabDati(103), transactions);
    // The result is kept instead of returning at once, because the register has to be released
    // whether or not the file was written.
    const bool written = writeDocumentFile(*made, path);
    // Released before the file is read, so what the test gets comes from the file and not from the
    // object just filled.
    f.mgr->RilasciaKivCartella(made, false);
    return written ? f.mgr->LeggiDaFile(path, QString(), false) : nullptr;
}

// Types a cell through the grid's model, as the cell editor commits it.
bool typeCell(KivDataWindow* window, KDTabDati* table, int row, int ncd, const QString& text)
{
    TabDatiView* view = window->ShowKivDataUnit(table, row, ncd);
    if (!view)
        return false;
    // Appends as many rows as are needed to reach the one asked for: row 1 of an empty table adds
    // two. Rows already there are left alone.
    if (table->GetNrRighe() <= row) {
        while (table->GetNrRighe() <= row)
            table->RigaAppend();
        // The rows were added directly to the table, so the view is told to reset before the model
        // is asked for an index in one of them.
        table->NotifyViewResetTable();
    }
    KivTableModel* model = view->GetKivTableModel();
    // Looks the cell up by column number rather than by position in the view. An invalid index
    // makes the function return false without writing anything.
    const QModelIndex index = model->indexNcd(row, ncd);
    return index.isValid() && model->setData(index, text, Qt::EditRole);
}

// Answers the date dialog with the date or cancels it; the date it
// proposed goes to `proposed`.
void answerDate(const QDate& date, QDate* proposed)
{
    // The handler runs later, when the dialog opens, and writes through the pointer then; the
    // caller's date must still exist at that time.
    answerModal([date, proposed](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        if (!dialog)
            return false;
        *proposed = dialog->dateValue();
        // An invalid date, such as QDate(), stands for Cancel. The proposed date has already been
        // noted, so it can be checked in both cases.
        if (!date.isValid()) {
            dialog->reject();
            return true;
        }
        dialog->setDateValue(date);
        dialog->accept();
        return true;
    });
}

} // namespace

class FAssetsBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menusHoldTheAssetsCommands();
    void amortisationProposesTheYearAfterTheLastTransaction();
    void recheckStoresTheTypedValueAndFollowsLongOperations();
    void typedCellsMoveTheBalances();
    void journalIsFilledAndShown();
    void journalShownAgainShowsItsRows();
    void itemsReportIsPrintedByPeriod();
};

void FAssetsBaseWindowTest::menusHoldTheAssetsCommands()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")), {}, {});
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    QVERIFY(window->GetFAssets());
    QCOMPARE(window->GetApplicationMenus(), QList<QMenu*>({ window->menuUtilities }));
    // Compares the texts with their & shortcuts, so a changed mnemonic or a moved separator fails
    // as well.
    QCOMPARE(entries(window->menuUtilities),
        QStringList({ "&Recheck all...", "&Create amortisation rows", "-", "&Show Journal",
            "&Show items report", "[&Archive data]" }));
    QCOMPARE(entries(window->menuArchivio),
        QStringList({ "&Archive data...", "&Show archived data..." }));
    QCOMPARE(
        window->actionRicalcolaTutto->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+9")));
    // These two pointers stay null in this window; code working with them has to allow for that.
    QVERIFY(!window->actionArchiviaDatiTabella && !window->actionSortContatti);
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));
    // The window opens on the transactions, and help on its topic.
    QCOMPARE(window->AssetsHelpTopic(), QStringLiteral("assets::Transactions"));
    // Switching to the items table must change the help topic, which follows the table shown.
    window->ShowKivDataUnit(reg->GetTabDati(110), -1, 0);
    QCOMPARE(window->AssetsHelpTopic(), QStringLiteral("assets::Items"));
    QVERIFY(window->OpenHelp());
    f.mgr->RilasciaKivCartella(reg, false);
}

void FAssetsBaseWindowTest::amortisationProposesTheYearAfterTheLastTransaction()
{
    WindowFixture f;
    QTemporaryDir dir;
    // The only transaction is of 15 March 2023, so the proposal expected below is the last day of
    // 2024.
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")),
        { { { 100, "A" }, { 3412, "20200101" }, { 1500, "10000" }, { 1540, "10" },
            { 1543, "20" } } },
        { { { 3400, "20230315" }, { 3802, "A" }, { 103, "x" } } });
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    KDTabDati* trans = reg->GetTabDati(103);
    QDate proposed;
    // The first run is cancelled: the proposal is still recorded, but the transactions must remain
    // at one row.
    answerDate(QDate(), &proposed);
    window->actionCreateAmortisationRows->trigger();
    QCOMPARE(proposed, QDate(2024, 12, 31));
    QCOMPARE(trans->GetNrRighe(), 1);
    // The second run accepts the same date and adds one row, dated 20241231, with -2000.00 in
    // 1509.
    answerDate(QDate(2024, 12, 31), &proposed);
    window->actionCreateAmortisationRows->trigger();
    QCOMPARE(trans->GetNrRighe(), 2);
    QCOMPARE(cell(trans, 1, 3400), QStringLiteral("20241231"));
    QCOMPARE(cell(trans, 1, 1550), QStringLiteral("35"));
    // Cells hold text, so the amount is parsed and formatted to two decimals; the comparison then
    // does not depend on how many decimals were stored.
    QCOMPARE(
        CDecimal(cell(trans, 1, 1509)).GetAsQString(CArrotonda(2, 3)), QStringLiteral("-2000.00"));
    // One undo step takes the run back, balances included.
    QVERIFY(reg->GetStoriaUndo().UndoOperazione());
    // The added row is gone, and the item's 1512 is back at its opening 10000.00, which shows that
    // the balance was undone together with the row.
    QCOMPARE(trans->GetNrRighe(), 1);
    QCOMPARE(CDecimal(cell(reg->GetTabDati(110), 0, 1512)).GetAsQString(CArrotonda(2, 3)),
        QStringLiteral("10000.00"));
    f.mgr->RilasciaKivCartella(reg, false);

    // Without transactions there is no last year to follow, so the proposal is the end of the
    // current year.
    KivCartella* undated = openRegister(f, dir.filePath(QStringLiteral("b.ac2")), {}, {});
    QVERIFY(undated);
    auto* second = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(undated));
    QCOMPARE(second->DataAmmortamentoProposta(), QDate(QDate::currentDate().year(), 12, 31));
    f.mgr->RilasciaKivCartella(undated, false);
}

void FAssetsBaseWindowTest::recheckStoresTheTypedValueAndFollowsLongOperations()
{
    // Locals are destroyed in reverse order: the progress and message services are declared first
    // so that they outlive the window fixture, which is declared after them.
    WaitTool progress;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&progress).set(&messages);
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* reg = openRegister(
        f, dir.filePath(QStringLiteral("a.ac2")), { { { 100, "A" }, { 1500, "100" } } }, {});
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    KDTabDati* items = reg->GetTabDati(110);
    TabDatiView* view = window->ShowKivDataUnit(items, 0, 1500);
    QVERIFY(view);
    KivTableView* grid = view->GetTableView();
    KivTableModel* model = view->GetKivTableModel();
    const QModelIndex begin = model->indexNcd(0, 1500);
    QVERIFY(begin.isValid());
    // The cell is made current and opened for editing as a user would do; indexWidget then returns
    // the line edit placed over it.
    grid->setCurrentIndex(begin);
    grid->edit(begin);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(begin));
    QVERIFY(editor);
    // Changes only the text in the open editor. The table still holds 100 until something commits
    // the editor, and no key is pressed here to do it.
    editor->setText(QStringLiteral("250"));
    // The typed value is stored before the balances are rebuilt.
    items->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(1512);
    // Counts the signal from here on, so that showing the table and selecting the cell above are
    // not included.
    QSignalSpy changed(window, &KivDataWindow::currentChanged);
    window->actionRicalcolaTutto->trigger();
    // The 1512 column was emptied just before, so 250.00 can only come from the recheck, and only
    // if it took the typed 250 instead of the stored 100.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(
        CDecimal(cell(items, 0, 1512)).GetAsQString(CArrotonda(2, 3)), QStringLiteral("250.00"));

    // While a long operation is running the action must be disabled, since a recheck would rewrite
    // balances in the middle of it; Stop makes it available again.
    progress.Start(QStringLiteral("long"), 10);
    QVERIFY(!window->actionRicalcolaTutto->isEnabled());
    progress.Stop();
    QVERIFY(window->actionRicalcolaTutto->isEnabled());
    f.mgr->RilasciaKivCartella(reg, false);
}

void FAssetsBaseWindowTest::typedCellsMoveTheBalances()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")), {}, {});
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    KDTabDati* items = reg->GetTabDati(110);
    KDTabDati* trans = reg->GetTabDati(103);
    QVERIFY(typeCell(window, items, 0, 100, QStringLiteral("A")));
    QVERIFY(typeCell(window, items, 0, 1500, QStringLiteral("5000")));
    // Item B gets no 1500 amount, so its 1512 stays empty until a transaction is counted on it.
    QVERIFY(typeCell(window, items, 1, 100, QStringLiteral("B")));
    QVERIFY(typeCell(window, trans, 0, 3802, QStringLiteral("A")));
    // Typing the amount updates the item at once, without a recheck: 5000 - 100 = 4900.
    QVERIFY(typeCell(window, trans, 0, 1509, QStringLiteral("-100")));
    // Reads the cell anew at each call, so the same expression can be compared before and after a
    // change.
    const auto book = [items](int row) {
        return CDecimal(cell(items, row, 1512)).GetAsQString(CArrotonda(2, 3));
    };
    QCOMPARE(book(0), QStringLiteral("4900.00"));
    // A new asset typed leaves the amount on the old one until the recheck.
    QVERIFY(typeCell(window, trans, 0, 3802, QStringLiteral("B")));
    QCOMPARE(book(0), QStringLiteral("4900.00"));
    QVERIFY(cell(items, 1, 1512).isEmpty());
    // The recheck rebuilds the balances from the rows: A has no transaction left and returns to
    // 5000, while B, with no opening amount, receives the -100.
    window->actionRicalcolaTutto->trigger();
    QCOMPARE(book(0), QStringLiteral("5000.00"));
    QCOMPARE(book(1), QStringLiteral("-100.00"));
    // Clearing the amount takes it off B at once. The balance becomes empty, not 0.00.
    QVERIFY(typeCell(window, trans, 0, 1509, QString()));
    QVERIFY(cell(items, 1, 1512).isEmpty());
    f.mgr->RilasciaKivCartella(reg, false);
}

// The open journal follows its new rows: more after another asset moved,
// fewer after its movements went.
void FAssetsBaseWindowTest::journalShownAgainShowsItsRows()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")),
        { { { 100, "A" }, { 3412, "20200101" }, { 1500, "10000" } },
            { { 100, "B" }, { 3412, "20200101" }, { 1500, "500" } } },
        { { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } } });
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    // The window is really shown here, unlike in the other tests, because the grid's own row
    // header is compared with the model.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->actionShowJournal->trigger();
    TabDatiView* shown = window->CurrentTabDatiView();
    QVERIFY(shown);
    auto* grid = shown->findChild<KivTableView*>();
    QVERIFY(grid);
    KDTabDati* journal = reg->GetTabDati(111);
    // The row count with one transaction on A is the reference for the two later runs, which must
    // give more rows and then fewer.
    const int first = journal->GetNrRighe();
    QVERIFY(first > 0);
    // The header keeps its own count of rows. If the view missed a reset of the model, the two
    // numbers would differ.
    QCOMPARE(grid->verticalHeader()->count(), shown->GetKivTableModel()->rowCount());
    // Works on the row list itself, past the grid, so the journal can learn of the change only
    // when the action is triggered again.
    RigaList* movements = reg->GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga other;
    other.CampoDatiSet(3400, QStringLiteral("20201231"));
    other.CampoDatiSet(3802, QStringLiteral("B"));
    other.CampoDatiSet(1509, QStringLiteral("-100"));
    movements->AddRiga(other, true);
    window->actionShowJournal->trigger();
    QVERIFY(journal->GetNrRighe() > first);
    // Paints the grid immediately, so that drawing runs on the new rows before the header is
    // counted.
    grid->grab();
    QCOMPARE(grid->verticalHeader()->count(), shown->GetKivTableModel()->rowCount());
    // With no transactions left the journal must shrink below the first count, the case where a
    // header not refreshed would still list rows that are gone.
    movements->clear();
    window->actionShowJournal->trigger();
    QVERIFY(journal->GetNrRighe() < first);
    grid->grab();
    QCOMPARE(grid->verticalHeader()->count(), shown->GetKivTableModel()->rowCount());
    f.mgr->RilasciaKivCartella(reg, false);
}

void FAssetsBaseWindowTest::journalIsFilledAndShown()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")),
        { { { 100, "A" }, { 3412, "20200101" }, { 1500, "10000" } } },
        { { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } } });
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);
    window->actionShowJournal->trigger();
    TabDatiView* current = window->CurrentTabDatiView();
    QVERIFY(current);
    QCOMPARE(current->GetTabDati()->GetId(), 111);
    // Counts the rows through the view's model, so the journal must be both filled and shown.
    QCOMPARE(current->GetKivTableModel()->rowCount(), 4);
    // The second row carries the balance after the movement: 10000 - 2000 = 8000.
    QCOMPARE(CDecimal(cell(reg->GetTabDati(111), 1, 1512)).GetAsQString(CArrotonda(2, 3)),
        QStringLiteral("8000.00"));
    // Shown again after another table: the same tab comes to the front.
    window->ShowKivDataUnit(reg->GetTabDati(110), -1, 0);
    window->actionShowJournal->trigger();
    QCOMPARE(window->CurrentTabDatiView()->GetTabDati()->GetId(), 111);
    f.mgr->RilasciaKivCartella(reg, false);
}

void FAssetsBaseWindowTest::itemsReportIsPrintedByPeriod()
{
    // Sets the Swiss formats that the rest of the test relies on: dates typed as 01.01.2021 and
    // amounts printed with ’ between the thousands.
    const RegionalSetup regional(QStringLiteral("de_CH"));
    PreviewCloser closer;
    WindowFixture f;
    QTemporaryDir dir;
    QList<AssetRow> assets { { { 100, "A" }, { 102, "Lathe" }, { 3412, "20200101" },
        { 1500, "10000" } } };
    // Enough assets for a second page.
    for (int i = 0; i < 60; ++i)
        assets.append(
            { { 100, QStringLiteral("P%1").arg(i) }, { 3412, "20190101" }, { 1500, "1000" } });
    // For the period 2021, A opens at 10000 - 2000 = 8000, moves by -1600 and closes at 6400; both
    // movements together make -3600. The last transaction is dated one day after the period ends.
    KivCartella* reg = openRegister(f, dir.filePath(QStringLiteral("a.ac2")), assets,
        { { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } },
            { { 3400, "20211231" }, { 3802, "A" }, { 1509, "-1600" } },
            { { 3400, "20220101" }, { 3802, "P1" }, { 1509, "-1" } } });
    QVERIFY(reg);
    auto* window = qobject_cast<FAssetsBaseWindow*>(f.manager->createNewKivWindow(reg));
    QVERIFY(window);

    // Cancelled: no report.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSoloPeriodo*>(modal);
        if (!dialog)
            return false;
        dialog->reject();
        return true;
    });
    window->actionShowItemsReport->trigger();
    QVERIFY(!DlgPrintPreview2::getPreview());

    QString title;
    // The title is captured by reference, which works because the dialog opens and closes within
    // the trigger call below, while the variable still exists.
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSoloPeriodo*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        // The fields are found by their object names. If one is renamed, the handler returns false
        // without accepting the dialog.
        auto* chosen
            = dialog->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
        auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        auto* end = dialog->findChild<QLineEdit*>(QStringLiteral("endDateEdit"));
        if (!chosen || !start || !end)
            return false;
        // The period option is chosen first, as the two dates apply only to it.
        chosen->setChecked(true);
        start->setText(QStringLiteral("01.01.2021"));
        // setText does not emit editingFinished as leaving the field would, so the signal is sent
        // by hand for the dialog to take over the date.
        emit start->editingFinished();
        end->setText(QStringLiteral("31.12.2021"));
        emit end->editingFinished();
        dialog->accept();
        return true;
    });
    window->actionShowItemsReport->trigger();
    QCOMPARE(title, QStringLiteral("Journal by period"));
    QVERIFY(DlgPrintPreview2::getPreview());
    const QString text = previewText(dir.filePath(QStringLiteral("report.pdf")));
    // On failure the first 2000 characters of the report are printed, to show what was there
    // instead.
    QVERIFY2(text.contains(QString::fromUtf8("8’000.00")), qPrintable(text.left(2000)));
    QVERIFY(text.contains(QString::fromUtf8("-1’600.00")));
    QVERIFY(text.contains(QString::fromUtf8("6’400.00")));
    QVERIFY(text.contains(QString::fromUtf8("-3’600.00")));
    QVERIFY(text.contains(QStringLiteral("Lathe")));
    // The header row on every page.
    QVERIFY(text.count(QStringLiteral("+/-Book Value period")) >= 2);
    // The second page's number, whatever room the text extraction sees between its parts.
    QVERIFY(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("-2-")));
    f.mgr->RilasciaKivCartella(reg, false);
}

KIVARA_REGISTER_TEST(FAssetsBaseWindowTest)
#include "tst_fassetsbasewindow.moc"
