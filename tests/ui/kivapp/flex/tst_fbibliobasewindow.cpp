/*
 * Runs the loans window and the item return dialog against a small library built in memory. The
 * helpers write rows straight into the items table 110 and the loans table 105, and the tests then
 * act through the window's actions or the dialog's widgets and read the cells back. Items and
 * loans are tied by item id, so a return shows in both tables. Where a result depends on the
 * current day, it is fixed through CDate or compared with CDate's own value.
 */
#include "base/services/msgmgr.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "tests/kivapp/flex/library.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/dlgritornolibri.h"
#include "ui/kivapp/flex/fbibliobasewindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Column ids, not positions. RowId, Title and ItemReturn are used on table 110, and the ids from
// Date to ItemsDescription on table 105, where ItemsId repeats a RowId of 110.
constexpr int RowId = 100;
constexpr int Title = 3305;
constexpr int ItemReturn = 3352;
constexpr int Date = 3400;
constexpr int Due = 3403;
constexpr int Returned = 3405;
constexpr int ContactsId = 3800;
constexpr int ContactsDescription = 3801;
constexpr int ItemsId = 3802;
constexpr int ItemsDescription = 3803;

// Hands the library to the fixture's manager and returns a plain pointer to it. A null library
// gives null, so the caller's QVERIFY stops the test before a window is created.
KivCartella* addLibrary(WindowFixture& f, std::unique_ptr<KivCartella> library)
{
    if (!library)
        return nullptr;
    library->GetStoriaUndo().SetNrMaxUndo(30);
    // release() comes before the hand-over, so the unique_ptr does not delete the library when
    // this function returns and the pointer can still be used by the caller.
    KivCartella* cartella = library.release();
    f.mgr->AddKivCartella(cartella);
    cartella->ReferenceAdd();
    return cartella;
}

// Three borrowers' loans: C1 holds B1 and B2, C2 holds B3; B4 came back.
std::unique_ptr<KivCartella> lentLibrary()
{
    std::unique_ptr<KivCartella> library = newLibrary();
    if (!library)
        return nullptr;
    // B1 to B3 carry the same date in ItemReturn as their loans have in Due. B4 is back, so it has
    // none.
    setLibraryRows(library->GetTabDati(110),
        { { { RowId, "B1" }, { Title, "Ossi di seppia" }, { ItemReturn, "20240110" } },
            { { RowId, "B2" }, { Title, "Le occasioni" }, { ItemReturn, "20240120" } },
            { { RowId, "B3" }, { Title, "La bufera" }, { ItemReturn, "20240130" } },
            { { RowId, "B4" }, { Title, "Satura" } } });
    // Row order matters: the tests read loans by row, 0 for B1 up to 3 for B4. B4 has the oldest
    // due date but also a Returned date, so it must stay out of both the dialog and the overdue
    // list.
    setLibraryRows(library->GetTabDati(105),
        { { { ItemsId, "B1" }, { ItemsDescription, "Ossi di seppia" }, { ContactsId, "C1" },
              { ContactsDescription, "Ada Ferri" }, { Date, "20240101" }, { Due, "20240110" } },
            { { ItemsId, "B2" }, { ItemsDescription, "Le occasioni" }, { ContactsId, "C1" },
                { ContactsDescription, "Ada Ferri" }, { Date, "20240101" }, { Due, "20240120" } },
            { { ItemsId, "B3" }, { ItemsDescription, "La bufera" }, { ContactsId, "C2" },
                { ContactsDescription, "Bruno Sala" }, { Date, "20240105" }, { Due, "20240130" } },
            { { ItemsId, "B4" }, { ContactsId, "C2" }, { Due, "20231201" },
                { Returned, "20231130" } } });
    return library;
}

// A submenu is written as its title in brackets, and a separator gives an empty string, so one
// comparison checks texts, grouping and order.
QStringList entries(QMenu* menu)
{
    QStringList out;
    for (QAction* action : menu->actions())
        out.append(
            action->menu() ? QStringLiteral("[%1]").arg(action->menu()->title()) : action->text());
    return out;
}

// Item id, checked, of every row of the list.
QStringList listed(const DlgRitornoLibri& dialog)
{
    QStringList out;
    // The cast gives null for another kind of model, and the loop condition then ends at once with
    // an empty list. Id and check mark both sit in column 0, so a ticked B2 reads "B2*".
    auto* model = qobject_cast<QStandardItemModel*>(dialog.tableViewBooks->model());
    for (int r = 0; model && r < model->rowCount(); ++r)
        out.append(model->item(r, 0)->text()
            + (model->item(r, 0)->checkState() == Qt::Checked ? QStringLiteral("*") : QString()));
    return out;
}

QString libraryCell(KDTabDati* table, int row, int ncd)
{
    // Starts empty, so a cell without a value can be compared with QString().
    QString v;
    table->CampoDatiGet(row, ncd, v);
    return v;
}

} // namespace

// The private slots are what QtTest runs. Each test builds its own library, so none depends on
// rows left by another.
class FBiblioBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function, even a failed one, so a day fixed by one test is
    // not carried into the next.
    void cleanup() { CDate::SetTodayForTest(QDate()); }
    void windowOpensOnLoansWithItsMenus();
    void returnDialogFindsAndRegistersLoans();
    void returnCommandRunsTheDialog();
    void itemsNotReturnedAreShown();
};

void FBiblioBaseWindowTest::windowOpensOnLoansWithItsMenus()
{
    WindowFixture f;
    KivCartella* library = addLibrary(f, newLibrary());
    QVERIFY(library);
    // The manager picks the window class from the library, and the cast is null if it picked
    // another one.
    auto* window = qobject_cast<FBiblioBaseWindow*>(f.manager->createNewKivWindow(library));
    QVERIFY(window);
    QVERIFY(window->GetFBiblio());
    QCOMPARE(window->CurrentTabDatiView()->GetTabDati()->GetId(), 105);
    QCOMPARE(window->GetApplicationMenus(), QList<QMenu*>({ window->menuUtilities }));
    // The two empty strings are the separators around the return and list commands.
    QCOMPARE(entries(window->menuUtilities),
        QStringList({ "&Recheck all...", "", "&Items return...", "&List items not returned", "",
            "[&Archive data]" }));
    QCOMPARE(entries(window->menuArchivio),
        QStringList({ "&Archive table data...", "&Show archived data..." }));
    QVERIFY(window->menuEtichette);
    QVERIFY(!window->actionArchiviaDati && !window->actionSortContatti);
    QCOMPARE(window->HelpTopic(), QStringLiteral("flex::Loans"));
}

void FBiblioBaseWindowTest::returnDialogFindsAndRegistersLoans()
{
    // Fixes the date that a return writes, here 20240203.
    CDate::SetTodayForTest(QDate(2024, 2, 3));
    std::unique_ptr<KivCartella> library = lentLibrary();
    QVERIFY(library);
    // This library does not pass through addLibrary, so the undo limit is set here; the steps are
    // counted and undone below.
    library->GetStoriaUndo().SetNrMaxUndo(30);
    FBiblio* engine = libraryOf(library.get());
    KDTabDati* loans = library->GetTabDati(105);
    KDTabDati* items = library->GetTabDati(110);
    // The dialog works on the library's engine. It is declared after the library and so destroyed
    // before it.
    DlgRitornoLibri dialog(engine, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Items return "));
    // Four loans, three rows: B4 has a Returned date.
    QCOMPARE(listed(dialog), QStringList({ "B1", "B2", "B3" }));
    QCOMPARE(dialog.labelContact->text(), QString());
    QCOMPARE(dialog.tableViewBooks->model()->headerData(0, Qt::Horizontal).toString(),
        QStringLiteral("Item Id"));
    // Dates in display form with the whole year.
    const QString shownDue = dialog.tableViewBooks->model()->index(0, 2).data().toString();
    QVERIFY2(shownDue.contains(QLatin1String("2024")) && shownDue.contains(QLatin1String("10")),
        qPrintable(shownDue));

    // An item id in another case: its borrower and everything they hold.
    QTest::keyClicks(dialog.editBookId, QStringLiteral("b2"));
    // The typed text is an item id, so the label names the borrower and the list narrows to C1's
    // open loans, with only the typed item ticked.
    QCOMPARE(dialog.labelContact->text(), QStringLiteral("C1"));
    QCOMPARE(listed(dialog), QStringList({ "B1", "B2*" }));

    // Part of a name or title.
    dialog.editBookId->setText(QStringLiteral("bruno"));
    // "bruno" is no item id, so no borrower is named and no row is ticked; the list is just
    // filtered, here by the name Bruno Sala.
    QCOMPARE(dialog.labelContact->text(), QString());
    QCOMPARE(listed(dialog), QStringList({ "B3" }));
    dialog.editBookId->setText(QStringLiteral("OCCAS"));
    QCOMPARE(listed(dialog), QStringList({ "B2" }));
    dialog.editBookId->setText(QStringLiteral("nothing like it"));
    QCOMPARE(listed(dialog), QStringList());

    // A double click takes the row's item.
    dialog.editBookId->clear();
    // The cleared field has brought back the full list, so row 2 is B3. The click lands on column
    // 3, yet the item id is taken.
    dialog.TableBooksDoubleClick(dialog.tableViewBooks->model()->index(2, 3));
    QCOMPARE(dialog.editBookId->text(), QStringLiteral("B3"));
    // An invalid index leaves the field as it was.
    dialog.TableBooksDoubleClick(QModelIndex());
    QCOMPARE(dialog.editBookId->text(), QStringLiteral("B3"));

    // Two ticked, one step, and the list no longer holds them.
    dialog.editBookId->clear();
    // Fetched after the field is cleared, when rows 0, 1 and 2 are again B1, B2 and B3.
    auto* model = qobject_cast<QStandardItemModel*>(dialog.tableViewBooks->model());
    model->item(0, 0)->setCheckState(Qt::Checked);
    model->item(2, 0)->setCheckState(Qt::Checked);
    // Counted just before Apply, so only the steps that Apply adds are measured.
    const int steps = library->GetStoriaUndo().GetUndoCount();
    dialog.buttonBox->button(QDialogButtonBox::Apply)->click();
    QCOMPARE(libraryCell(loans, 0, Returned), QStringLiteral("20240203"));
    QCOMPARE(libraryCell(loans, 1, Returned), QString());
    QCOMPARE(libraryCell(loans, 2, Returned), QStringLiteral("20240203"));
    // A return also empties ItemReturn on the item itself. B2 was not ticked and keeps its
    // 20240120.
    QCOMPARE(libraryCell(items, 0, ItemReturn), QString());
    QCOMPARE(libraryCell(items, 1, ItemReturn), QStringLiteral("20240120"));
    QCOMPARE(libraryCell(items, 2, ItemReturn), QString());
    QCOMPARE(library->GetStoriaUndo().GetUndoCount(), steps + 1);
    QCOMPARE(listed(dialog), QStringList({ "B2" }));
    // Nothing ticked: nothing written, the list stays.
    dialog.buttonBox->button(QDialogButtonBox::Apply)->click();
    QCOMPARE(library->GetStoriaUndo().GetUndoCount(), steps + 1);
    // One undo takes back both returns, since they were written as a single step.
    QVERIFY(library->GetStoriaUndo().UndoOperazione());
    QCOMPARE(libraryCell(loans, 0, Returned), QString());
    QCOMPARE(libraryCell(loans, 2, Returned), QString());
}

void FBiblioBaseWindowTest::returnCommandRunsTheDialog()
{
    WindowFixture f;
    KivCartella* library = addLibrary(f, lentLibrary());
    QVERIFY(library);
    auto* window = qobject_cast<FBiblioBaseWindow*>(f.manager->createNewKivWindow(library));
    QVERIFY(window);
    QStringList shown;
    // The answer is set up before the trigger, because the dialog is modal and trigger() does not
    // return while it is open. The lambda writes to shown by reference, so shown has to outlive
    // the trigger.
    answerModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRitornoLibri*>(modal);
        if (!dialog)
            return false;
        shown = listed(*dialog);
        QTest::keyClicks(dialog->editBookId, QStringLiteral("B3"));
        auto* model = dialog->tableViewBooks->model();
        // C2 borrowed B3 and B4, but B4 is back, so one row is left.
        shown << dialog->labelContact->text() << QString::number(model->rowCount());
        dialog->buttonBox->button(QDialogButtonBox::Apply)->click();
        // Close comes after Apply so that the dialog ends and trigger() can return.
        dialog->buttonBox->button(QDialogButtonBox::Close)->click();
        return true;
    });
    window->actionRitornoLibri->trigger();
    QCOMPARE(shown, QStringList({ "B1", "B2", "B3", "C2", "1" }));
    // No day is fixed in this test, so the cell is compared with CDate's own current date.
    QCOMPARE(libraryCell(library->GetTabDati(105), 2, Returned), CDate::DataOggi());
}

void FBiblioBaseWindowTest::itemsNotReturnedAreShown()
{
    // With today at 20 January, B1 (due on the 10th) is overdue, B2 (the 20th) and B3 (the 30th)
    // are not, and B4 is returned.
    CDate::SetTodayForTest(QDate(2024, 1, 20));
    WindowFixture f;
    KivCartella* library = addLibrary(f, lentLibrary());
    QVERIFY(library);
    auto* window = qobject_cast<FBiblioBaseWindow*>(f.manager->createNewKivWindow(library));
    QVERIFY(window);
    window->actionListItemsDue->trigger();
    TabDatiView* view = window->CurrentTabDatiView();
    QVERIFY(view);
    KDTabDati* due = view->GetTabDati();
    QCOMPARE(due->GetId(), 1000);
    // Due on the 20th is not overdue yet.
    QCOMPARE(due->GetNrRighe(), 1);
    QCOMPARE(libraryCell(due, 0, ItemsId), QStringLiteral("B1"));

    // With no loans left, the command fills the same table 1000 again instead of making another,
    // and leaves one blank row in it.
    setLibraryRows(library->GetTabDati(105), {});
    window->actionListItemsDue->trigger();
    QCOMPARE(window->CurrentTabDatiView()->GetTabDati(), due);
    QCOMPARE(due->GetNrRighe(), 1);
    QCOMPARE(libraryCell(due, 0, ItemsId), QString());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KIVARA_REGISTER_TEST(FBiblioBaseWindowTest)
#include "tst_fbibliobasewindow.moc"
