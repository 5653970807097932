/*
 * Drives the commands of a table view, through its actions, menus, mouse clicks and context menus,
 * and checks which are offered, when they are enabled and what they do. ActionsDoc gives a test
 * its own services, a four-row table and a shown view; actions and menus are then looked up by
 * object name, so those names are part of what is tested. Commands that open a popup or a dialog
 * block until it closes, so whatever looks at it and closes it has to be set up before the command
 * runs. The last test uses a whole document window instead.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

constexpr int TableId = 100;
// Field numbers, not model columns: ColA is column 0 and ColB column 1.
constexpr int ColA = 10;
constexpr int ColB = 11;

// A shown view over a table of two text columns and four rows, with the
// program's progress tool and rows buffer of its own.
struct ActionsDoc
{
    // The progress tool and the rows buffer are set along with the other services, before the view
    // is made, since its actions depend on both. The members are destroyed from the last to the
    // first, so the view goes before the document and the services.
    ActionsDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings).set(&wait).set(&buffer);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < 4; ++i)
            builder.row(
                { { ColA, QStringLiteral("a%1").arg(i) }, { ColB, QStringLiteral("b%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(TipoColonna(QStringLiteral("A"), ColA, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(TipoColonna(QStringLiteral("B"), ColB, TipoDefCampo(TVC_TESTO), 300));
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }

    QAction* action(const char* name) const
    {
        // Searches the view's children at any depth by object name. A name that no action carries
        // gives null.
        return view->findChild<QAction*>(QLatin1String(name));
    }
    QMenu* menu(const char* name) const { return view->findChild<QMenu*>(QLatin1String(name)); }
    void setCurrent(int row, int column)
    {
        view->GetTableView()->setCurrentIndex(view->GetKivTableModel()->index(row, column));
    }
    void setRow(int row, const std::function<void(TipoRiga&)>& change)
    {
        // The change is made on a copy of the row, so it has to be written back to take effect.
        // Tests that also append a column call NotifyViewResetTable afterwards, so that the view
        // takes up both.
        TipoRiga riga;
        table->RigaGet(row, riga);
        change(riga);
        table->GetRigheMap(1)->RigaSet(row, riga);
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    WaitTool wait;
    CopiaRigheBuffer buffer;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

// The texts of a menu's entries, "|" for a separator and "[title]" for a
// submenu.
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        // A separator has no text to compare, so it gets a mark of its own; without it a moved or
        // lost separator would be hard to see in a list of texts.
        if (a->isSeparator())
            out.append(QStringLiteral("|"));
        else if (a->menu())
            out.append(QLatin1Char('[') + a->text() + QLatin1Char(']'));
        else
            out.append(a->text());
    }
    return out;
}

// Runs `open`, which shows a modal popup or box, and returns the entries of
// the menu shown (or the text of the box), closing it.
QStringList whatOpens(const std::function<void()>& open)
{
    QStringList seen;
    bool looked = false;
    QTimer::singleShot(0, [&]() {
        looked = true;
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seen = entries(popup);
            popup->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.append(box->text());
            box->close();
        }
    });
    open();
    // The timer's function refers to the local variables above, so the wait also keeps them alive
    // until it has run. The text is added if the timer did not run within 2 seconds.
    if (!QTest::qWaitFor([&looked]() { return looked; }, 2000))
        seen.append(QStringLiteral("(nothing opened)"));
    return seen;
}

} // namespace

// The table view's actions, menus, context menus and their enabling.
class TabDatiViewActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void menusHoldTheCommandsInOrder();
    void shortcutsComeFromTheProgramTable();
    void longOperationDisablesAllButInsertCopiedRows();
    void formatActionsFollowTheCurrentRow();
    void undoAndRedoNameTheStep();
    void cellContextMenuDependsOnWholeRows();
    void headerRightClickSelectsWithoutMenu();
    void altClickAsksForTheCard();
    void doubleClickEditsOnlyAnEditableCell();
    void cancelledXmlExportChangesNothing();
    void goToCommandsReachTheirRows();
    void floatingBarOffersTheAttachmentCommands();
    void floatingBarDrawsNoTextOverTheCells();
    void floatingBarButtonRunsOncePerDoubleClick();
    void inItsWindowTheViewLendsItsMenusAndRunsFavourites();
};

void TabDatiViewActionsTest::menusHoldTheCommandsInOrder()
{
    ActionsDoc d;
    const QList<QMenu*> menus = d.view->GetDataUnitMenus();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.at(0)->title(), QStringLiteral("&Edit"));
    QCOMPARE(menus.at(1)->title(), QStringLiteral("&Data"));
    QCOMPARE(menus.at(2)->title(), QStringLiteral("F&ormat"));

    // The texts are compared with their & marks, so a changed access key fails as well. The first
    // two entries read "No undo" and "No redo" because the new document has no step yet.
    const QStringList edit = { QStringLiteral("No undo"), QStringLiteral("No redo"),
        QStringLiteral("|"), QStringLiteral("Cu&t"), QStringLiteral("&Copy"),
        QStringLiteral("&Paste"), QStringLiteral("|"), QStringLiteral("I&nsert copied cells"),
        QStringLiteral("|"), QStringLiteral("Select a&ll"), QStringLiteral("|"),
        QStringLiteral("Copy from abo&ve"), QStringLiteral("E&xecute command"), QStringLiteral("|"),
        QStringLiteral("&Insert rows..."), QStringLiteral("&Add rows..."),
        QStringLiteral("Duplicate ro&ws..."), QStringLiteral("Cop&y rows"),
        QStringLiteral("&Delete rows..."), QStringLiteral("In&sert copied rows"),
        QStringLiteral("|"), QStringLiteral("Pr&otect rows..."),
        QStringLiteral("Unprot&ect rows...") };
    QCOMPARE(entries(menus.at(0)), edit);
    const QStringList data = { QStringLiteral("&Find..."), QStringLiteral("Find &next"),
        QStringLiteral("Find &previous"), QStringLiteral("Find and &replace..."),
        QStringLiteral("|"), QStringLiteral("Rena&me..."), QStringLiteral("|"),
        QStringLiteral("&Go to..."), QStringLiteral("Go to &original row"), QStringLiteral("|"),
        QStringLiteral("Ex&tract and sort rows..."), QStringLiteral("Sort ro&ws..."),
        QStringLiteral("|"), QStringLiteral("[&Export rows]"), QStringLiteral("&Import rows..."),
        QStringLiteral("|"), QStringLiteral("&Columns setup..."),
        QStringLiteral("&Tables setup...") };
    QCOMPARE(entries(menus.at(1)), data);
    const QStringList exports
        = { QStringLiteral("Export rows to &Html..."), QStringLiteral("Export rows to &Excel..."),
              QStringLiteral("Export rows to &OpenDocument spreadsheet..."),
              QStringLiteral("Export rows to &Xml..."), QStringLiteral("Export rows to &Txt..."),
              QStringLiteral("Export rows to &JCsv...") };
    QCOMPARE(entries(d.menu("menuExportRows")), exports);
    // The submenu belongs to the Data menu, so it is destroyed with it.
    QCOMPARE(d.menu("menuExportRows")->parent(), menus.at(1));
    // Joined into one string for a shorter comparison; this works because no entry has a comma in
    // its text.
    QCOMPARE(entries(menus.at(2)).join(QLatin1Char(',')),
        QStringLiteral("&Default style,&8 points,1&0 points,1&2 points,1&4 points,|,"
                       "12 &points bold,14 p&oints bold,|,&Bold,&Italic,|,"
                       "Modify default st&yle...,|,Calculate row &height,"
                       "Calculate all &row heights,Re&set all row heights,|,Pa&ge break"));

    // The PDF export and Add row exist with their texts but are in no menu;
    // Add row sits on the view so that its shortcut works.
    QAction* pdf = d.action("actionExportRowsPdf");
    QCOMPARE(pdf->text(), QStringLiteral("Export rows to &Pdf..."));
    QAction* addRow = d.action("actionAddRow");
    for (QMenu* menu : d.view->findChildren<QMenu*>()) {
        QVERIFY(!menu->actions().contains(pdf));
        QVERIFY(!menu->actions().contains(addRow));
    }
    // A shortcut works only for an action that belongs to a widget, and no menu carries this one.
    QVERIFY(d.view->actions().contains(addRow));
    // The floating tool bar carries the card and external-editor commands.
    auto* bar = d.view->findChild<QToolBar*>(QStringLiteral("floatingToolbar"));
    QVERIFY(bar);
    // The order counts too: the card command stands before the external editor.
    QCOMPARE(bar->actions(),
        (QList<QAction*> { d.action("actionCard"), d.action("actionExternalEditor") }));
    QVERIFY(!bar->isVisible());
}

void TabDatiViewActionsTest::shortcutsComeFromTheProgramTable()
{
    ActionsDoc d;
    struct Case
    {
        const char* action;
        QKeySequence keys;
    };
    // Standard keys such as Undo and Copy are resolved by Qt for the platform, so the table holds
    // on each of them; the others are fixed combinations.
    const Case cases[] = {
        { "actionUndo", QKeySequence(QKeySequence::Undo) },
        { "actionCopy", QKeySequence(QKeySequence::Copy) },
        { "actionSelectAll", QKeySequence(QKeySequence::SelectAll) },
        { "actionFindPrevious", QKeySequence(QKeySequence::FindPrevious) },
        { "actionCopyFromAbove", QKeySequence(Qt::CTRL | Qt::Key_4) },
        { "actionExecuteCommand", QKeySequence(Qt::CTRL | Qt::Key_6) },
        { "actionInsertRows", QKeySequence(Qt::CTRL | Qt::Key_Plus) },
        { "actionAddRow", QKeySequence(Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return) },
        { "actionCopyRows", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C) },
        { "actionDeleteRows", QKeySequence(Qt::CTRL | Qt::Key_Minus) },
        { "actionInsertCopiedRows", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V) },
        { "actionGoTo", QKeySequence(Qt::CTRL | Qt::Key_5) },
        { "actionGoToOriginalRow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_5) },
        { "actionBold", QKeySequence(QKeySequence::Bold) },
    };
    for (const Case& c : cases)
        QVERIFY2(d.action(c.action)->shortcut() == c.keys, c.action);
    // With this context the two shortcuts work wherever the focus is in the program, not just in
    // the view's window.
    QCOMPARE(d.action("actionCopyFromAbove")->shortcutContext(), Qt::ApplicationShortcut);
    QCOMPARE(d.action("actionExecuteCommand")->shortcutContext(), Qt::ApplicationShortcut);
}

void TabDatiViewActionsTest::longOperationDisablesAllButInsertCopiedRows()
{
    ActionsDoc d;
    QAction* pasteRows = d.action("actionInsertCopiedRows");
    // Inserting copied rows needs something in the rows buffer, and the buffer is empty until the
    // EditCopy below.
    QVERIFY(!pasteRows->isEnabled());
    d.setCurrent(2, 1);
    d.view->EditCopy();
    QVERIFY(pasteRows->isEnabled());

    const char* freeOnly[] = { "actionCut", "actionCopy", "actionPaste", "actionInsertCopiedCells",
        "actionSelectAll", "actionDeleteRows", "actionFind", "actionGoTo", "actionSortRows",
        "actionExportRowsPdf", "actionStyleDefault", "actionPageBreak", "actionExtractRows",
        "actionExecuteCommand", "actionExtractAndSortRows" };
    // While the progress tool runs, the commands in the list must be off, and they must come back
    // as soon as it stops. The checks follow without a wait, so the actions have to be updated by
    // Start and Stop themselves. The copy above has to come first, or the exception for inserting
    // copied rows could not be told from the rest.
    d.wait.Start(QStringLiteral("busy"), 10);
    QVERIFY(d.wait.Running());
    for (const char* name : freeOnly)
        QVERIFY2(!d.action(name)->isEnabled(), name);
    QVERIFY(pasteRows->isEnabled());
    QVERIFY(!d.view->findChild<QPushButton*>(QStringLiteral("refreshReportButton"))->isEnabled());

    d.wait.Stop();
    QVERIFY(!d.wait.Running());
    for (const char* name : freeOnly)
        QVERIFY2(d.action(name)->isEnabled(), name);
    QVERIFY(pasteRows->isEnabled());
}

void TabDatiViewActionsTest::formatActionsFollowTheCurrentRow()
{
    ActionsDoc d;
    // The style number holds the size in tenths of a point, with the flags added as bits: 120 with
    // BitBold checks "12 points" and Bold, 80 with BitItalic checks "8 points" and Italic.
    d.setRow(1, [](TipoRiga& r) { r.stileNr = 120 | StileRiga::BitBold; });
    d.setRow(2, [](TipoRiga& r) { r.stileNr = 80 | StileRiga::BitItalic; });
    // A page break is no part of the style, so row 3 keeps the default style checked next to it.
    d.view->GetKivTableModel()->setNewPageStart(3, true);
    struct Case
    {
        int row;
        QStringList checked;
    };
    const Case cases[] = {
        { 0, { QStringLiteral("actionStyleDefault") } },
        { 1, { QStringLiteral("actionStyle12Points"), QStringLiteral("actionBold") } },
        { 2, { QStringLiteral("actionStyle8Points"), QStringLiteral("actionItalic") } },
        { 3, { QStringLiteral("actionStyleDefault"), QStringLiteral("actionPageBreak") } },
    };
    // The checked names are gathered in this order and compared as lists, so the names in a case
    // have to follow it too: the size before bold or italic.
    const QStringList checkable
        = { QStringLiteral("actionStyleDefault"), QStringLiteral("actionStyle8Points"),
              QStringLiteral("actionStyle10Points"), QStringLiteral("actionStyle12Points"),
              QStringLiteral("actionStyle14Points"), QStringLiteral("actionBold"),
              QStringLiteral("actionItalic"), QStringLiteral("actionPageBreak") };
    for (const Case& c : cases) {
        d.setCurrent(c.row, 0);
        QStringList checked;
        for (const QString& name : checkable) {
            if (d.view->findChild<QAction*>(name)->isChecked())
                checked.append(name);
        }
        QCOMPARE(checked, c.checked);
    }
}

void TabDatiViewActionsTest::undoAndRedoNameTheStep()
{
    ActionsDoc d;
    QAction* undo = d.action("actionUndo");
    QAction* redo = d.action("actionRedo");
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("No undo"));

    KivTableModel* model = d.view->GetKivTableModel();
    // Editing through the model, as the grid does, is what makes the undo step.
    QVERIFY(model->setData(model->index(1, 0), QStringLiteral("changed"), Qt::EditRole));
    QVERIFY(undo->isEnabled());
    QString expected;
    // UndoEnabled also fills in the text that names the step, and the action must show that same
    // text.
    QVERIFY(d.view->UndoEnabled(expected));
    QCOMPARE(undo->text(), expected);
    QVERIFY(undo->text() != QStringLiteral("No undo"));
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    // Undoing the single step restores the builder's value, leaves nothing more to undo and makes
    // the redo available.
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("a1"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QVERIFY(d.view->RedoEnabled(expected));
    QCOMPARE(redo->text(), expected);

    // A long operation disables a possible undo.
    d.wait.Start(QStringLiteral("busy"), 1);
    // The step to redo is still there; the action is off just for as long as the tool runs.
    QVERIFY(!redo->isEnabled());
    d.wait.Stop();
    QVERIFY(redo->isEnabled());
}

void TabDatiViewActionsTest::cellContextMenuDependsOnWholeRows()
{
    ActionsDoc d;
    // An origin stored in the row is what makes the way back available. Row 1 has none and serves
    // for comparison.
    d.setRow(2, [](TipoRiga& r) {
        TabDatiPosition origin;
        origin.nrTabella = TableId;
        origin.nrRiga = 7;
        r.SetPosizioneOrigine(origin);
    });
    KivTableView* grid = d.view->GetTableView();
    // The point stays on row 1 for all the menus below. What changes them is the current cell and
    // the selection, not the place of the click.
    const QPoint at = grid->visualRect(d.view->GetKivTableModel()->index(1, 0)).center();

    d.setCurrent(1, 0);
    const QStringList cells = whatOpens([&]() { d.view->tableContextMenu(at); });
    QCOMPARE(cells.first(), QStringLiteral("Extract rows"));
    QVERIFY(cells.contains(QStringLiteral("Cu&t")));
    QVERIFY(cells.contains(QStringLiteral("Copy from abo&ve")));
    QVERIFY(!cells.contains(QStringLiteral("Go to &original row")));
    QCOMPARE(cells.last(), QStringLiteral("Unprot&ect rows..."));

    // A row copied from another table offers to go back to it.
    d.setCurrent(2, 0);
    const QStringList copied = whatOpens([&]() { d.view->tableContextMenu(at); });
    QCOMPARE(copied.first(), QStringLiteral("Go to &original row"));
    QVERIFY(d.action("actionGoToOriginalRow")->isEnabled());
    d.setCurrent(1, 0);
    QVERIFY(!d.action("actionGoToOriginalRow")->isEnabled());

    // Several whole rows: no cell commands and no way back.
    grid->selectionModel()->select(QItemSelection(d.view->GetKivTableModel()->index(1, 0),
                                       d.view->GetKivTableModel()->index(2, 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the selection. Row 2 has an origin, so it
    // is the whole-row selection, not the row, that takes the way back out of the menu.
    grid->selectionModel()->setCurrentIndex(
        d.view->GetKivTableModel()->index(2, 0), QItemSelectionModel::NoUpdate);
    const QStringList rows = whatOpens([&]() { d.view->tableContextMenu(at); });
    QVERIFY(!rows.contains(QStringLiteral("Cu&t")));
    QVERIFY(!rows.contains(QStringLiteral("Go to &original row")));
    QVERIFY(rows.contains(QStringLiteral("&Delete rows...")));
    QVERIFY(rows.contains(QStringLiteral("In&sert copied rows")));
}

void TabDatiViewActionsTest::headerRightClickSelectsWithoutMenu()
{
    ActionsDoc d;
    KivTableView* grid = d.view->GetTableView();
    QHeaderView* rows = grid->verticalHeader();
    // A point in the header's own coordinates, 2 pixels below the top of row 2, so it hits that
    // row whatever the row height.
    const QPoint rowPoint(rows->width() / 2, rows->sectionViewportPosition(2) + 2);
    // The first right click selects the row and opens nothing. The call is then repeated at the
    // same point, where the row is now selected, and this time the menu comes.
    QVERIFY(whatOpens([&]() { d.view->tableVertHeaderContextMenu(rowPoint); }).isEmpty());
    QVERIFY(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    // On a selected row the menu of the cells opens.
    QVERIFY(whatOpens([&]() {
        d.view->tableVertHeaderContextMenu(rowPoint);
    }).contains(QStringLiteral("&Delete rows...")));

    QHeaderView* columns = grid->horizontalHeader();
    const QPoint columnPoint(columns->sectionViewportPosition(1) + 2, columns->height() / 2);
    // Selecting the column replaces the selection, so row 2 from the steps above is no longer
    // selected.
    d.view->tableHorizHeaderContextMenu(columnPoint);
    QVERIFY(grid->selectionModel()->isColumnSelected(1, QModelIndex()));
    QVERIFY(!grid->selectionModel()->isRowSelected(2, QModelIndex()));
}

void TabDatiViewActionsTest::altClickAsksForTheCard()
{
    ActionsDoc d;
    QSignalSpy card(d.view.get(), &TabDatiView::SchedaContoRequested);
    KivTableView* grid = d.view->GetTableView();
    // Clicks go to the viewport, the widget in which a Qt item view receives its mouse events;
    // visualRect gives viewport coordinates as well.
    const QPoint cell = grid->visualRect(d.view->GetKivTableModel()->index(3, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(card.count(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::AltModifier, cell);
    QCOMPARE(card.count(), 1);
    // The signal carries the table number, the row, the field number and the text of the cell:
    // ColB is 11, although the cell clicked is in model column 1.
    QCOMPARE(card.first(), (QList<QVariant> { TableId, 3, ColB, QStringLiteral("b3") }));
}

void TabDatiViewActionsTest::doubleClickEditsOnlyAnEditableCell()
{
    ActionsDoc d;
    // Protecting row 2 makes its cells refuse the editor, while row 1 stays open to editing.
    d.setRow(2, [](TipoRiga& r) { r.protezione = TipoRiga::Protetta; });
    KivTableView* grid = d.view->GetTableView();
    KivTableModel* model = d.view->GetKivTableModel();
    // The grid edits its current cell, which the press of the first click
    // has made current.
    for (const QModelIndex& cell : { model->index(2, 0), model->index(1, 1) }) {
        d.setCurrent(cell.row(), cell.column());
        QTest::mouseDClick(
            grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    }
    QVERIFY(!grid->indexWidget(model->index(2, 0)));
    QVERIFY(grid->indexWidget(model->index(1, 1)));
}

void TabDatiViewActionsTest::cancelledXmlExportChangesNothing()
{
    ActionsDoc d;
    d.setCurrent(1, 0);
    // The XML export asks for its options first; cancelled, it does nothing.
    QString asked;
    // Armed before the trigger, because the dialog blocks until it is answered. The function notes
    // the dialog's class and returns false to turn it down.
    answerModal([&asked](QWidget* modal) {
        asked = QString::fromLatin1(modal->metaObject()->className());
        return false;
    });
    d.action("actionExportRowsXml")->trigger();
    QCOMPARE(asked, QStringLiteral("DlgConvertToXmlBase"));
    QCOMPARE(d.table->GetNrRighe(), 4);
    // The answer is set up again for the second dialog, and `asked` then has to hold the new class
    // name.
    answerModal([&asked](QWidget* modal) {
        asked = QString::fromLatin1(modal->metaObject()->className());
        return false;
    });
    d.action("actionExportRowsOds")->trigger();
    QCOMPARE(asked, QStringLiteral("DlgConvertToOdsBase"));

    // A checkable command shows the row's state after the click.
    QAction* bold = d.action("actionBold");
    QVERIFY(!bold->isChecked());
    // The trigger goes through the command, which changes the style of the current row, and the
    // check mark must agree with that row after both clicks.
    bold->trigger();
    QVERIFY(bold->isChecked());
    bold->trigger();
    QVERIFY(!bold->isChecked());
}

void TabDatiViewActionsTest::goToCommandsReachTheirRows()
{
    ActionsDoc d;
    d.setCurrent(0, 1);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        // The dialog counts rows from 1, so 3 leads to row index 2.
        dialog->setIntValue(3);
        dialog->accept();
        return true;
    });
    d.action("actionGoTo")->trigger();
    QCOMPARE(d.view->GetTableView()->currentIndex().row(), 2);

    QSignalSpy shown(d.view.get(), &TabDatiView::ShowKivDataUnitRequested);
    // The origin is read, changed and set back, since the row's own value is replaced as a whole.
    d.setRow(2, [](TipoRiga& riga) {
        TabDatiPosition origine = riga.posizioneOrigine();
        origine.nrTabella = 103;
        origine.nrRiga = 7;
        riga.SetPosizioneOrigine(origine);
    });
    d.setCurrent(2, 1);
    d.action("actionGoToOriginalRow")->trigger();
    // The view does not open the other table itself: it asks for it with a signal that carries the
    // table and the row.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).toInt(), 103);
    QCOMPARE(shown.first().at(1).toInt(), 7);
}

void TabDatiViewActionsTest::floatingBarOffersTheAttachmentCommands()
{
    constexpr int ColM = 12;
    ActionsDoc d;
    // The column is added while the view is already open, so it is model column 2 and the view
    // needs the reset below to take it up.
    d.table->AppendColonna(TipoColonna(QStringLiteral("M"), ColM, TipoDefCampo(TVC_MIME), 300));
    CampoMimeType html;
    html.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    html.SetAttachment(QStringLiteral("<p>Note</p>"), QString());
    d.setRow(0, [&html](TipoRiga& riga) { riga.CampoDatiSet(ColM, html.ToJson()); });
    d.table->NotifyViewResetTable();
    auto* delegate = d.view->findChild<KivDelegate*>();
    QVERIFY(delegate);
    // Emits by hand the signal of the delegate that reports the painted current cell, so no paint
    // has to be awaited. The slot answers through the bool, passed by reference, and sets the
    // visibility and texts of the bar's actions on the way. It starts as true, so false is a real
    // refusal.
    const auto shown = [&](int row, int column) {
        d.setCurrent(row, column);
        bool show = true;
        emit delegate->paintedCurrentIndex(show);
        return show;
    };
    QVERIFY(shown(0, 2));
    QVERIFY(d.action("actionCard")->isVisible());
    QCOMPARE(d.action("actionCard")->text(), QStringLiteral("Sh&ow..."));
    QCOMPARE(d.action("actionExternalEditor")->text(), QStringLiteral("Edit document"));
    // An empty attachment cell offers its editor only; a text cell nothing.
    QVERIFY(shown(1, 2));
    QVERIFY(!d.action("actionCard")->isVisible());
    QVERIFY(d.action("actionExternalEditor")->isVisible());
    QVERIFY(!shown(1, 0));
}

// The second click of a double click on a bar button is filtered out, so
// the command does not run twice.
void TabDatiViewActionsTest::floatingBarButtonRunsOncePerDoubleClick()
{
    constexpr int ColM = 12;
    ActionsDoc d;
    d.table->AppendColonna(TipoColonna(QStringLiteral("M"), ColM, TipoDefCampo(TVC_MIME), 300));
    d.table->NotifyViewResetTable();
    d.view->show();
    auto* delegate = d.view->findChild<KivDelegate*>();
    QVERIFY(delegate);
    d.setCurrent(1, 2);
    bool show = true;
    emit delegate->paintedCurrentIndex(show);
    QVERIFY(show);
    auto* bar = d.view->findChild<QToolBar*>(QStringLiteral("floatingToolbar"));
    QVERIFY(bar);
    // Shown by hand: the signal above has set up the actions, and the button has to be visible to
    // be clicked.
    bar->show();
    QAction* editor = d.action("actionExternalEditor");
    QVERIFY(editor->isVisible() && editor->isEnabled());
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(editor));
    QVERIFY(button);
    // Each run asks for the kind of document; the question is turned down.
    int asked = 0;
    // A repeating timer, because a second run would open a second dialog, which has to be counted
    // and closed too. It goes on firing inside the dialog's own event loop, where the click is
    // held up until the dialog is turned down.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&asked] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++asked;
            dialog->reject();
        }
    });
    watcher.start(10);
    QSignalSpy runs(editor, &QAction::triggered);
    // Press and release, then the second press as the window system sends
    // it, a double click, and its release.
    const QPoint centre = button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, centre);
    QMouseEvent twice(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent passes through the event filters of the button, so the filter that drops the
    // second press gets to see it.
    QApplication::sendEvent(button, &twice);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
    // Gives a run started late the time to open its dialog while the watcher is still there to
    // count and close it.
    QTest::qWait(50);
    watcher.stop();
    QCOMPARE(runs.count(), 1);
    QCOMPARE(asked, 1);
}

// The bar beside the current cell shows small icons, also where no icon
// file is installed: a button without one would draw its command's text,
// on a transparent background, across the cells next to it.
void TabDatiViewActionsTest::floatingBarDrawsNoTextOverTheCells()
{
    constexpr int ColM = 12;
    ActionsDoc d;
    d.table->AppendColonna(TipoColonna(QStringLiteral("M"), ColM, TipoDefCampo(TVC_MIME), 300));
    CampoMimeType html;
    html.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    html.SetAttachment(QStringLiteral("<p>Note</p>"), QString());
    d.setRow(0, [&html](TipoRiga& riga) { riga.CampoDatiSet(ColM, html.ToJson()); });
    d.table->NotifyViewResetTable();
    d.view->show();
    // Here the bar has to appear through a real paint, not an emitted signal, so the window must
    // be on screen first and the bar is then awaited.
    QVERIFY(QTest::qWaitForWindowExposed(d.view.get()));
    d.setCurrent(0, 2);
    auto* bar = d.view->findChild<QToolBar*>(QStringLiteral("floatingToolbar"));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible())
            continue;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        QVERIFY(button);
        ++buttons;
        QVERIFY2(!button->icon().isNull(), qPrintable(action->objectName()));
        // The & marks the access key and is not drawn, so it must not add to the width of the
        // text.
        const QString text = action->text().remove(QLatin1Char('&'));
        // A button narrower than its command's text cannot be showing that text in full.
        QVERIFY2(button->sizeHint().width() < button->fontMetrics().horizontalAdvance(text),
            qPrintable(text));
    }
    // Cell (0, 2) holds a document, so both commands are offered. The count also makes sure that
    // the loop has really checked buttons.
    QCOMPARE(buttons, 2);
}

void TabDatiViewActionsTest::inItsWindowTheViewLendsItsMenusAndRunsFavourites()
{
    WindowFixture f;
    KivCartella* book = f.add(DocumentBuilder().programEngine());
    QVERIFY(book);
    KivDataWindow* window = f.manager->createNewKivWindow(book);
    QVERIFY(window);
    TabDatiView* view = window->CurrentTabDatiView();
    QVERIFY(view);
    // The window hands out the very menus of its current view, as the same pointers, not copies.
    QCOMPARE(window->GetDataUnitMenus(), view->GetDataUnitMenus());

    // With an engine, extracting runs the window's favourite with its dialog.
    auto* extract = view->findChild<QAction*>(QStringLiteral("actionExtractAndSortRows"));
    QVERIFY(extract->isEnabled());
    // Only the default entry: no drop-down.
    QVERIFY(!extract->menu());
    QString dialog;
    // The answer turns the dialog down, so the extraction stops there; the class name shows that a
    // dialog did come up.
    answerModal([&dialog](QWidget* modal) {
        dialog = QString::fromLatin1(modal->metaObject()->className());
        return false;
    });
    extract->trigger();
    QVERIFY2(!dialog.isEmpty(), "no dialog opened");
}

// Registers the class with the test program. The moc include below is needed because the Q_OBJECT
// class is defined in this source file.
KIVARA_REGISTER_TEST(TabDatiViewActionsTest)
#include "tst_tabdatiview_actions.moc"
