/*
 * Checks the row commands of TabDatiView: insert, add, delete, copy, paste, duplicate, protect and
 * unprotect. RowsDoc builds two tables that share some columns, and offers helpers that select
 * whole rows, one cell or separate blocks, since the kind of selection decides whether a command
 * acts, asks for a count or refuses. Tests compare whole-table snapshots from rows() before and
 * after a command, together with the undo steps, the rows buffer and the messages. Count dialogs
 * are modal, so their answer must be prepared before the command is called.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int ItemsId = 100;
constexpr int OtherId = 101;
constexpr int SysCod = BaseColumns::CD_BASE_SYSCOD;
constexpr int ColA = 10;
constexpr int ColB = 11;
// C exists in "Other" only and B in "Items" only, under different numbers, while SysCod and A are
// common to both. The paste test rests on this difference.
constexpr int ColC = 21;

// The same string serves as title and as XML name; the XML name is what links column A of one
// table to column A of the other when rows are pasted.
void addColumn(KDTabDati* table, const QString& xml, int ncd)
{
    TipoColonna column(xml, ncd, TipoDefCampo(TVC_TESTO), 200);
    column.SetNomeCampoXML(xml);
    table->AppendColonna(column);
}

// The caller owns the view, and the table must outlive it.
std::unique_ptr<TabDatiView> showTable(KDTabDati* table)
{
    auto view = std::make_unique<TabDatiView>(table, nullptr);
    view->resize(600, 400);
    view->show();
    return view;
}

// "Items" (SysCod, A, B) with four rows and "Other" (SysCod, A, C) with two,
// each shown in a view; the rows buffer is the test's own.
struct RowsDoc
{
    RowsDoc()
    {
        messages.SetTestMode(true);
        // Because the buffer is registered too, the tests can read in it what the view's commands
        // copied, and each RowsDoc starts with an empty one.
        managers.set(&messages).set(&settings).set(&buffer);
        DocumentBuilder builder;
        builder.systemKeys().table(ItemsId, QStringLiteral("Items"));
        // Row i holds "s", "a" and "b" followed by i, so a value such as "a2" tells which original
        // row it came from wherever it ends up.
        for (int i = 0; i < 4; ++i)
            builder.row({ { SysCod, QStringLiteral("s%1").arg(i) },
                { ColA, QStringLiteral("a%1").arg(i) }, { ColB, QStringLiteral("b%1").arg(i) } });
        builder.table(OtherId, QStringLiteral("Other"));
        // These rows get no SysCod, so their snapshots begin with an empty field.
        for (int i = 0; i < 2; ++i)
            builder.row(
                { { ColA, QStringLiteral("x%1").arg(i) }, { ColC, QStringLiteral("c%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(ItemsId);
        other = doc->GetTabDati(OtherId);
        for (KDTabDati* t : { table, other }) {
            ColonnaList base;
            base.SetNrVista(1);
            t->GetVisteList().SetVista(base);
            addColumn(t, QStringLiteral("SysCod"), SysCod);
            addColumn(t, QStringLiteral("A"), ColA);
        }
        addColumn(table, QStringLiteral("B"), ColB);
        addColumn(other, QStringLiteral("C"), ColC);
        // This view is over "Items"; the test that pastes into "Other" makes a second one for
        // itself.
        view = showTable(table);
    }

    KivTableModel* model() const { return view->GetKivTableModel(); }
    // Both ends are included. The current index is moved with NoUpdate so that the move selects
    // nothing by itself; the Rows flag then widens the range to full rows, which the commands read
    // as an answer to "how many".
    void selectRows(int first, int last, TabDatiView* in = nullptr)
    {
        TabDatiView* v = in ? in : view.get();
        KivTableModel* m = v->GetKivTableModel();
        QItemSelectionModel* selection = v->GetTableView()->selectionModel();
        selection->setCurrentIndex(m->index(first, 0), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(m->index(first, 0), m->index(last, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Leaves exactly one cell selected. The commands treat this differently from a selected row:
    // most of them ask for a count.
    void selectCell(int row, int column)
    {
        view->GetTableView()->setCurrentIndex(model()->index(row, column));
        view->GetTableView()->selectionModel()->select(
            model()->index(row, column), QItemSelectionModel::ClearAndSelect);
    }
    // Selects cells in rows 0 and 2 and leaves row 1 out, so the selection is no single block of
    // rows.
    void selectTwoBlocks()
    {
        QItemSelectionModel* selection = view->GetTableView()->selectionModel();
        selection->select(model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        selection->select(model()->index(2, 1), QItemSelectionModel::Select);
    }
    // Writes into the table's base row list directly, without a view command, so that a row can
    // also be given the locked state.
    void setProtection(int row, TipoRiga::TipoProtezione protection)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        riga.protezione = protection;
        table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(row, riga);
    }
    // Every row as its fields, protection and style, to compare field by field.
    static QStringList rows(const KDTabDati* t, const QList<int>& fields)
    {
        QStringList out;
        for (int r = 0; r < t->GetNrRighe(); ++r) {
            TipoRiga riga;
            t->RigaGet(r, riga);
            QStringList cells;
            // A row without SysCod reads for example "|a1|b1|0|0": empty SysCod, A, B, protection
            // 0 and style 0.
            for (int ncd : fields)
                cells.append(riga.CampoDatiGetString(ncd));
            cells.append(QString::number(int(riga.protezione)));
            cells.append(QString::number(riga.stileNr));
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    QStringList rows() const { return rows(table, { SysCod, ColA, ColB }); }
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    int undoSteps() const { return doc->GetStoriaUndo().GetUndoCount(); }
    QString undoText() const { return doc->GetStoriaUndo().GetStringUndo(); }
    // The messages added since the last call.
    QStringList takeMessages()
    {
        QStringList out;
        const QList<TipoMessaggio> all = messages.GetListaMessaggi();
        // The manager's list is read from where the last call stopped and is not cleared, so a
        // test can still look at the last message in full afterwards.
        for (int i = seenMessages; i < all.size(); ++i)
            out.append(all.at(i).testo);
        seenMessages = all.size();
        return out;
    }

    // Destruction runs from the bottom up: the view before the document it shows, the document
    // before the managers, and the managers before the buffer, settings and messages they were
    // given.
    MsgMgr messages;
    ImpostazioniBase settings;
    CopiaRigheBuffer buffer;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    KDTabDati* other = nullptr;
    std::unique_ptr<TabDatiView> view;
    int seenMessages = 0;
};

// Answers the next row-number dialog with `value`, recording its label and
// the value it proposed.
void answerCount(int value, QString& label, int& proposed)
{
    // The lambda runs later, while the command is waiting in its dialog, and writes through the
    // references then. The caller's label and proposed must therefore live until the command has
    // returned.
    answerModal([value, &label, &proposed](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        // A modal widget that is not an input dialog is left unanswered.
        if (!dialog)
            return false;
        label = dialog->labelText();
        proposed = dialog->intValue();
        dialog->setIntValue(value);
        dialog->accept();
        return true;
    });
}

} // namespace

// The row commands of the table view: each one undo step, refused on
// protected rows and tables and on separate blocks.

namespace {

QString bufferCell(const CopiaRigheBuffer& buffer, int i, int ncd)
{
    TipoRiga riga;
    return buffer.RigaGet(i, riga) ? riga.CampoDatiGetString(ncd) : QStringLiteral("<none>");
}

} // namespace

class TabDatiViewRigheTest : public QObject
{
    Q_OBJECT

private slots:
    void insertAndAddPlaceEmptyRowsAndUndoAtOnce();
    void oneCellAsksForTheCountOrAddsOneRow();
    void aGivenCountWithoutASelectionGoesAfterTheFirstRowOrAtTheEnd();
    void deletedRowsGoToTheBufferAndPasteBack();
    void duplicatePutsCopiesBelowTheBlock();
    void pasteCarriesFieldsByXmlNameOnly();
    void protectAndUnprotectStopAtLockedRows();
    void withoutASelectionRowCommandsChangeNothing();
    void refusalsChangeNothing();
    void actionsRunTheCommands();
};

void TabDatiViewRigheTest::insertAndAddPlaceEmptyRowsAndUndoAtOnce()
{
    RowsDoc d;
    const QStringList before = d.rows();
    const int steps = d.undoSteps();

    // Two selected rows mean two new rows, with no question asked. They are placed above the
    // block: they become rows 1 and 2, and "a1" moves from 1 to 3.
    d.selectRows(1, 2);
    d.view->RigheInsert();
    QCOMPARE(d.table->GetNrRighe(), 6);
    QCOMPARE(d.cell(0, ColA), QStringLiteral("a0"));
    QVERIFY(d.cell(1, ColA).isEmpty() && d.cell(2, ColB).isEmpty());
    QCOMPARE(d.cell(3, ColA), QStringLiteral("a1"));
    // The cursor goes to the first new row.
    QCOMPARE(d.view->GetTableView()->currentIndex().row(), 1);
    // Both rows together must count as one step, so that a single Undo restores the whole
    // snapshot.
    QCOMPARE(d.undoSteps(), steps + 1);
    QCOMPARE(d.undoText(), QStringLiteral("Insert/Add rows"));
    d.view->Undo();
    QCOMPARE(d.rows(), before);

    // The same selection with add: "a2" stays at row 2, the new rows are 3 and 4, and "a3" moves
    // from 3 to 5.
    d.selectRows(1, 2);
    d.view->RigheAdd();
    QCOMPARE(d.table->GetNrRighe(), 6);
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a2"));
    QVERIFY(d.cell(3, ColA).isEmpty() && d.cell(4, ColA).isEmpty());
    QCOMPARE(d.cell(5, ColA), QStringLiteral("a3"));
    QCOMPARE(d.view->GetTableView()->currentIndex().row(), 3);
    d.view->Undo();
    QCOMPARE(d.rows(), before);
}

void TabDatiViewRigheTest::oneCellAsksForTheCountOrAddsOneRow()
{
    RowsDoc d;
    QString label;
    int proposed = -1;
    d.selectCell(1, 1);
    // Prepared before the command, because RigheInsert does not return until the dialog is closed.
    answerCount(2, label, proposed);
    d.view->RigheInsert();
    QCOMPARE(label, QStringLiteral("Rows to insert"));
    // A single cell covers one row, which is the count the dialog proposes; the answer of 2 takes
    // precedence and moves "a1" from row 1 to row 3.
    QCOMPARE(proposed, 1);
    QCOMPARE(d.table->GetNrRighe(), 6);
    QCOMPARE(d.cell(3, ColA), QStringLiteral("a1"));

    // Cancel leaves the table alone.
    d.selectCell(0, 1);
    answerModal([](QWidget*) { return false; });
    d.view->RigheAdd();
    QCOMPARE(d.table->GetNrRighe(), 6);

    // Add row takes the cell's row without asking.
    d.selectCell(0, 1);
    // No answer is prepared here, since this command is expected to add its one row below the cell
    // without a dialog.
    d.view->RigheAddOne();
    QCOMPARE(d.table->GetNrRighe(), 7);
    QCOMPARE(d.cell(0, ColA), QStringLiteral("a0"));
    QVERIFY(d.cell(1, ColA).isEmpty());
}

void TabDatiViewRigheTest::aGivenCountWithoutASelectionGoesAfterTheFirstRowOrAtTheEnd()
{
    RowsDoc d;
    KivTableView* grid = d.view->GetTableView();
    grid->setCurrentIndex(d.model()->index(2, 1));
    // Clears the selection but keeps the cursor at row 2, so the test can tell a place taken from
    // the selection from one taken from the cursor.
    grid->clearSelection();
    QVERIFY(grid->selectionModel()->selection().isEmpty());

    // After no selection is below row 0, wherever the cursor stands.
    d.view->RigheInsert(true, 1);
    QCOMPARE(d.table->GetNrRighe(), 5);
    QCOMPARE(d.cell(0, ColA), QStringLiteral("a0"));
    QVERIFY(d.cell(1, ColA).isEmpty());
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a1"));
    QCOMPARE(grid->currentIndex().row(), 1);

    // Before no selection is past every row: the end of the table.
    grid->setCurrentIndex(d.model()->index(2, 1));
    grid->clearSelection();
    d.view->RigheInsert(false, 2);
    QCOMPARE(d.table->GetNrRighe(), 7);
    QCOMPARE(d.cell(4, ColA), QStringLiteral("a3"));
    QVERIFY(d.cell(5, ColA).isEmpty() && d.cell(6, ColA).isEmpty());
    QCOMPARE(d.cell(2, ColA), QStringLiteral("a1"));
}

void TabDatiViewRigheTest::deletedRowsGoToTheBufferAndPasteBack()
{
    RowsDoc d;
    const QStringList before = d.rows();
    d.selectRows(1, 2);
    d.view->RigheDelete();
    QCOMPARE(d.table->GetNrRighe(), 2);
    QCOMPARE(d.cell(1, ColA), QStringLiteral("a3"));
    QCOMPARE(d.undoText(), QStringLiteral("Delete rows"));
    // Deleting fills the buffer as a copy would: its index 1 is the second deleted row, the former
    // row 2.
    QCOMPARE(d.buffer.count(), 2);
    QCOMPARE(bufferCell(d.buffer, 1, ColB), QStringLiteral("b2"));
    d.view->Undo();
    QCOMPARE(d.rows(), before);

    // From a cell the count is asked; a count beyond the selection deletes
    // and buffers all those rows.
    QString label;
    int proposed = -1;
    d.selectCell(1, 2);
    // One cell is selected in row 1; the answer of 2 makes the command take rows 1 and 2.
    answerCount(2, label, proposed);
    d.view->RigheDelete();
    QCOMPARE(label, QStringLiteral("Rows to delete"));
    QCOMPARE(proposed, 1);
    QCOMPARE(d.table->GetNrRighe(), 2);
    QCOMPARE(d.buffer.count(), 2);

    // Paste rows at the current row brings them back, in one step.
    const int steps = d.undoSteps();
    // Rows a0 and a3 are left. Pasting goes above the current row 1, which puts a1 and a2 back in
    // their old places.
    d.selectCell(1, 1);
    QVERIFY(d.view->RighePaste());
    QCOMPARE(d.table->GetNrRighe(), 4);
    QCOMPARE(d.undoSteps(), steps + 1);
    QCOMPARE(d.undoText(), QStringLiteral("Paste rows"));
    // Starting from the full snapshot means that rows 0 and 3 must have kept everything, SysCod
    // included.
    QStringList expected = before;
    // Pasted rows have no SysCod.
    expected[1] = QStringLiteral("|a1|b1|0|0");
    expected[2] = QStringLiteral("|a2|b2|0|0");
    QCOMPARE(d.rows(), expected);
    QCOMPARE(d.view->GetTableView()->currentIndex().row(), 1);
}

void TabDatiViewRigheTest::duplicatePutsCopiesBelowTheBlock()
{
    RowsDoc d;
    const QStringList before = d.rows();
    d.setProtection(3, TipoRiga::Protetta);
    // Taken after row 3 is protected, because this is the state that duplicate must leave in the
    // originals and that Undo must bring back.
    const QStringList protectedBefore = d.rows();
    d.selectRows(2, 3);
    d.view->RigheDuplica();
    QCOMPARE(d.table->GetNrRighe(), 6);
    // The originals keep their place and protection; the copies of rows 2 and 3 follow the block
    // as rows 4 and 5.
    QCOMPARE(d.rows().mid(0, 4), protectedBefore);
    // Copies are never protected.
    QCOMPARE(d.rows().mid(4),
        (QStringList { QStringLiteral("|a2|b2|0|0"), QStringLiteral("|a3|b3|0|0") }));
    QCOMPARE(d.view->GetTableView()->currentIndex().row(), 4);
    // The buffer keeps the rows for a further paste.
    QCOMPARE(d.buffer.count(), 2);
    d.view->Undo();
    QCOMPARE(d.rows(), protectedBefore);
    // Proves that protection shows in a snapshot; otherwise the comparisons above could not notice
    // a change in it.
    QVERIFY(protectedBefore != before);
}

void TabDatiViewRigheTest::pasteCarriesFieldsByXmlNameOnly()
{
    RowsDoc d;
    // Row 0 is protected so that the result also shows protection being left behind by the paste.
    d.setProtection(0, TipoRiga::Protetta);
    d.selectRows(0, 1);
    d.view->RigheCopyAction();
    QCOMPARE(d.buffer.count(), 2);

    std::unique_ptr<TabDatiView> otherView = showTable(d.other);
    // With row 1 of "Other" selected, the two pasted rows go between its rows 0 and 1.
    d.selectRows(1, 1, otherView.get());
    // ColB is read here although "Other" has no such column: it would reveal a "b0" carried over
    // by number.
    const QStringList before = RowsDoc::rows(d.other, { SysCod, ColA, ColB, ColC });
    QVERIFY(otherView->RighePaste());
    // "|a0|||0|0" reads as no SysCod, A carried over, nothing in B or C, protection 0 and style 0.
    // The two old rows stand unchanged around the new ones.
    QCOMPARE(RowsDoc::rows(d.other, { SysCod, ColA, ColB, ColC }),
        (QStringList { before.at(0), QStringLiteral("|a0|||0|0"), QStringLiteral("|a1|||0|0"),
            before.at(1) }));
    // The step is taken back through the view of the table that received the rows.
    otherView->Undo();
    QCOMPARE(RowsDoc::rows(d.other, { SysCod, ColA, ColB, ColC }), before);
}

void TabDatiViewRigheTest::protectAndUnprotectStopAtLockedRows()
{
    RowsDoc d;
    const QStringList before = d.rows();
    d.selectRows(1, 2);
    d.view->RigheProtezioneMettere();
    QVERIFY(d.table->IsRigaProtetta(1) && d.table->IsRigaProtetta(2));
    QVERIFY(!d.table->IsRigaProtetta(0) && !d.table->IsRigaProtetta(3));
    QCOMPARE(d.undoText(), QStringLiteral("Protect rows"));
    d.view->Undo();
    QCOMPARE(d.rows(), before);

    // The count asked from a cell names its maximum.
    QString label;
    int proposed = -1;
    d.selectCell(2, 1);
    answerCount(2, label, proposed);
    d.view->RigheProtezioneMettere();
    // The maximum runs from the cell's row 2 to the end of the model, so it is worked out from the
    // model's row count and not from the number of stored rows.
    QCOMPARE(label, QStringLiteral("Rows to protect (max: %1)").arg(d.model()->rowCount() - 2));
    QVERIFY(d.table->IsRigaProtetta(2) && d.table->IsRigaProtetta(3));

    // One locked row in the block stops the whole command: rows 2 and 3 are merely protected and
    // could be freed, yet they must stay as they are.
    d.setProtection(1, TipoRiga::Bloccata);
    const QStringList locked = d.rows();
    d.selectRows(0, 3);
    d.view->RigheProtezioneTogliere();
    QCOMPARE(d.rows(), locked);
    // This is the first reading of the messages in this test, so it also shows that the protect
    // commands before it said nothing.
    QCOMPARE(
        d.takeMessages(), QStringList { QStringLiteral("Locked rows: impossible to unprotect") });

    // The same rows without the locked one are freed.
    d.selectRows(2, 3);
    d.view->RigheProtezioneTogliere();
    QVERIFY(!d.table->IsRigaProtetta(2) && !d.table->IsRigaProtetta(3));
    QCOMPARE(d.undoText(), QStringLiteral("Unprotect rows"));
}

// With nothing selected there are no rows to protect or copy: the cursor's
// row is not taken instead, and no count is asked; the copy of no rows
// empties the buffer and replaces the clipboard.
void TabDatiViewRigheTest::withoutASelectionRowCommandsChangeNothing()
{
    RowsDoc d;
    // The buffer is filled first, so that finding it empty at the end shows the work of the second
    // copy.
    d.selectRows(0, 1);
    d.view->RigheCopyAction();
    QVERIFY(!d.buffer.isEmpty());
    const QStringList before = d.rows();
    const int steps = d.doc->GetStoriaUndo().GetUndoCount();
    KivTableView* grid = d.view->GetTableView();
    grid->setCurrentIndex(d.model()->index(2, 1));
    grid->clearSelection();
    QVERIFY(grid->selectionModel()->selection().isEmpty());
    bool asked = false;
    QTimer watcher;
    // The timer keeps firing inside a modal dialog's own event loop. An unexpected count dialog is
    // therefore noted and closed, where it would otherwise block the test.
    connect(&watcher, &QTimer::timeout, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    watcher.start(10);
    d.view->RigheProtezioneMettere();
    d.view->RigheProtezioneTogliere();
    // A text from outside, so that an empty clipboard afterwards proves it was replaced and not
    // left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    d.view->RigheCopyAction();
    // Longer than the timer's interval of 10, so the watcher gets to run even if the commands
    // returned at once.
    QTest::qWait(30);
    watcher.stop();
    QVERIFY(!asked);
    QCOMPARE(d.rows(), before);
    QCOMPARE(d.doc->GetStoriaUndo().GetUndoCount(), steps);
    QVERIFY(d.buffer.isEmpty());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // The paste action follows the buffer: with no rows in it there is nothing to insert.
    QVERIFY(!d.view->findChild<QAction*>(QStringLiteral("actionInsertCopiedRows"))->isEnabled());
}

void TabDatiViewRigheTest::refusalsChangeNothing()
{
    const QString separate = QStringLiteral("That command cannot be used on multiple selections");
    const QString tableProtected = QStringLiteral("Protected table: cannot add or delete rows");
    struct Case
    {
        const char* name;
        std::function<void(TabDatiView*)> command;
        QString onBlocks;
        // Empty when the command has no refusal of its own on a protected table, as with
        // "protect"; that half of the check is then skipped.
        QString onProtectedTable;
    };
    const QList<Case> cases {
        { "insert", [](TabDatiView* v) { v->RigheInsert(); }, separate, tableProtected },
        { "add", [](TabDatiView* v) { v->RigheAdd(); }, separate, tableProtected },
        { "add one", [](TabDatiView* v) { v->RigheAddOne(); }, separate, tableProtected },
        { "delete", [](TabDatiView* v) { v->RigheDelete(); }, separate, tableProtected },
        { "paste", [](TabDatiView* v) { v->RighePaste(); }, separate, tableProtected },
        { "duplicate", [](TabDatiView* v) { v->RigheDuplica(); }, separate, tableProtected },
        { "protect", [](TabDatiView* v) { v->RigheProtezioneMettere(); }, separate, QString() },
    };
    for (const Case& c : cases) {
        RowsDoc d;
        // One buffered row lets paste get as far as its refusal, since an empty buffer would end
        // it silently. It also lets the count at the end show that a refused delete or duplicate
        // did not replace the buffer.
        d.buffer.CopiaRighe(d.table, 0, 0);
        const QStringList before = d.rows();
        const int steps = d.undoSteps();

        d.selectTwoBlocks();
        c.command(d.view.get());
        QCOMPARE(d.takeMessages(), QStringList { c.onBlocks });
        QCOMPARE(d.rows(), before);

        if (!c.onProtectedTable.isEmpty()) {
            d.table->SetTabProtetta(true);
            // A single block this time, so the table's protection is the one thing left to refuse
            // the command.
            d.selectRows(1, 1);
            c.command(d.view.get());
            QCOMPARE(d.takeMessages(), QStringList { c.onProtectedTable });
            // The message names no place: the whole table is meant.
            const TipoMessaggio said = d.messages.GetListaMessaggi().last();
            QVERIFY(!said.dataUnit && !said.cartella);
            QCOMPARE(said.nrRiga, -1);
            QCOMPARE(d.rows(), before);
            d.table->SetTabProtetta(false);
        }
        // Neither refusal may leave an undo step.
        QCOMPARE(d.undoSteps(), steps);
        QCOMPARE(d.buffer.count(), 1);
    }

    // A protected row among those to delete.
    RowsDoc d;
    d.setProtection(2, TipoRiga::Protetta);
    const QStringList before = d.rows();
    // Row 1 is free and row 2 is protected: the command must refuse both and not delete the free
    // one alone. Nothing may reach the buffer either, or the paste below would find rows.
    d.selectRows(1, 2);
    d.view->RigheDelete();
    QCOMPARE(
        d.takeMessages(), QStringList { QStringLiteral("Protected rows: cannot delete or edit") });
    QCOMPARE(d.rows(), before);
    // An empty buffer pastes nothing, silently.
    QVERIFY(!d.view->RighePaste());
    QVERIFY(d.takeMessages().isEmpty());
}

void TabDatiViewRigheTest::actionsRunTheCommands()
{
    // One document serves the whole sequence, so each count builds on the steps before it: 4 rows,
    // 5 after add, 6 after paste, 5 after delete, 6 after duplicate, 7 after insert and 8 after
    // the last add.
    RowsDoc d;
    const auto action
        = [&d](const char* name) { return d.view->findChild<QAction*>(QLatin1String(name)); };
    d.selectRows(0, 0);
    action("actionAddRows")->trigger();
    QCOMPARE(d.table->GetNrRighe(), 5);
    d.selectRows(0, 0);
    action("actionCopyRows")->trigger();
    // Copying must enable the paste action, which has to be usable for the trigger further down.
    QVERIFY(action("actionInsertCopiedRows")->isEnabled());
    d.selectRows(3, 3);
    action("actionInsertCopiedRows")->trigger();
    QCOMPARE(d.table->GetNrRighe(), 6);
    // Before the paste the table is a0, an empty row, a1, a2, a3; the copy of row 0 goes in above
    // row 3 and pushes "a2" down to 4.
    QCOMPARE(d.cell(3, ColA), QStringLiteral("a0"));
    d.selectRows(3, 3);
    action("actionDeleteRows")->trigger();
    QCOMPARE(d.table->GetNrRighe(), 5);
    d.selectRows(0, 0);
    action("actionDuplicateRows")->trigger();
    // The copy stands directly below its original, where the empty row from the first add was.
    QCOMPARE(d.cell(1, ColA), QStringLiteral("a0"));
    d.selectRows(0, 0);
    action("actionProtectRows")->trigger();
    QVERIFY(d.table->IsRigaProtetta(0));
    // Relies on row 0 still being selected after protecting; the selection is not set again in
    // between.
    action("actionUnprotectRows")->trigger();
    QVERIFY(!d.table->IsRigaProtetta(0));
    d.selectRows(0, 0);
    action("actionInsertRows")->trigger();
    QVERIFY(d.cell(0, ColA).isEmpty());
    d.selectRows(0, 0);
    action("actionAddRow")->trigger();
    QCOMPARE(d.table->GetNrRighe(), 8);
}

KIVARA_REGISTER_TEST(TabDatiViewRigheTest)
#include "tst_tabdatiview_righe.moc"
