/*
 * Tests the row operations of KivCartella that change a table, record undo and notify views in one
 * call: save, append, insert, delete and modify, then whole-table snapshots and field changes that
 * spread to following tables. Each test builds its own TableFixture, whose rows read "r0", "r1"
 * and so on, and looks at four results: the rows, the undo history, the calls seen by the
 * fixture's action object and the signals in a ViewLog. A snapshot taken before the call is
 * compared again after undo. A caller may pass its own ContenitoreUndo, which then receives the
 * operations and is not filed in the history.
 */
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/tablefixture.h"

#include <QTest>

#include <memory>

namespace {

// The rows of a list as "unique number:text", to compare whole tables.
QStringList snapshot(const KDTabDati* table, int list = 1)
{
    QStringList out;
    // The cast is needed because the list is fetched through a non-const table; the rows are only
    // read here. The unique number is part of the text, so a row recreated with the same content
    // but another number counts as different.
    const RigaList* rows = const_cast<KDTabDati*>(table)->GetRigheMap(list);
    for (int i = 0; i < rows->count(); ++i)
        out.append(QStringLiteral("%1:%2")
                       .arg(rows->at(i)->nrUnico)
                       .arg(rows->at(i)->CampoDatiGetString(TableFixture::Testo)));
    return out;
}

RigaList newRows(const QStringList& texts)
{
    RigaList rows;
    for (const QString& text : texts) {
        TipoRiga row;
        row.CampoDatiSet(TableFixture::Testo, text);
        rows.AddRiga(row, true);
    }
    return rows;
}

// Writes into the row list directly and not through the document, so that setting up a protected
// row leaves no undo step that would disturb the counts checked later.
void protect(KDTabDati* table, int row)
{
    TipoRiga r;
    table->RigaGet(row, r);
    r.protezione = TipoRiga::Protetta;
    table->GetRigheMap(1)->RigaSet(row, r);
}

// Gives an empty string when there are no messages, so a comparison with an expected text fails
// cleanly instead of reading the last item of an empty list.
QString lastMessage(const TableFixture& f)
{
    const QList<TipoMessaggio> list = f.messages.GetListaMessaggi();
    return list.isEmpty() ? QString() : list.last().testo;
}

// Picks the row numbers from the recorded positions that belong to the fixture's main list, in the
// order they were reported and with repeats kept. The tests pass column -2 for a single save and
// for inserts, and -1 for deletes and for edits of several rows.
QList<int> rowsOf(const QList<TabDatiPosition>& positions, int column, int source)
{
    QList<int> out;
    for (const TabDatiPosition& p : positions) {
        if (p.nrTabella == TableFixture::Id && p.nrLista == 1 && p.riservato == 0
            && p.nrColonna == column && p.sourceRequest == source)
            out.append(p.nrRiga);
    }
    return out;
}

} // namespace

class KivCartellaRigheTest : public QObject
{
    Q_OBJECT

private slots:
    void saveRowIsOneUndoStep();
    void refusedSaveRecordsNothing_data();
    void refusedSaveRecordsNothing();
    void appendAndInsertRows_data();
    void appendAndInsertRows();
    void insertIntoCallersCommand();
    void insertRefusesNothingToInsert();
    void rangeDelete_data();
    void rangeDelete();
    void rangeDeleteOfEveryRowLeavesOneEmptyRow();
    void protection();
    void listDeleteRecordsRunsFromTheLast();
    void listDeleteIgnoresRowsNotInTheTable();
    void modifyRows();
    void modifyRowsRefusedForProtectedRow();
    void snapshotOfOneTable();
    void snapshotOfEveryTable();
    void snapshotWithUndoOff();
    void fieldListReachesFollowingTables();
};

void KivCartellaRigheTest::saveRowIsOneUndoStep()
{
    TableFixture f(3);
    ViewLog log(f.table);
    const QStringList before = snapshot(f.table);
    // The row is fetched first and only its text changed, so it goes back with the unique number
    // it had. Undo and redo are then compared on whole rows.
    TipoRiga row;
    f.table->RigaGet(1, row);
    row.CampoDatiSet(TableFixture::Testo, QStringLiteral("new"));

    QVERIFY(f.document.TabDatiSalvaRigaConUndoEConNotify(f.table, 1, row));
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("new"));
    QVERIFY(f.table->IsModified());
    // Only the presence of the signal for row 1 is checked, so further signals may be sent with
    // it.
    QVERIFY(log.take().contains(QStringLiteral("Rows(1,1)")));
    QCOMPARE(rowsOf(f.action->before, -2, 0), QList<int> { 1 });
    QCOMPARE(rowsOf(f.action->after, -2, 0), QList<int> { 1 });
    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Edit"));
    // A command without document applies to the table it touched only.
    QVERIFY(history.IsUndoValid(f.table));

    // Undo has to restore the complete table, and redo has to reach the edited state again from
    // there.
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    QVERIFY(history.RedoOperazione());
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("new"));
}

void KivCartellaRigheTest::refusedSaveRecordsNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("refuseBefore");
    QTest::addColumn<bool>("refuseAfter");
    // The table has rows 0 to 2, so 3 is the first index past the end.
    QTest::newRow("missing row") << 3 << false << false;
    QTest::newRow("negative row") << -1 << false << false;
    QTest::newRow("logic refuses before") << 1 << true << false;
    // Here the logic refuses only when asked after the edit, so the table must still end up with
    // its old content.
    QTest::newRow("logic refuses after") << 1 << false << true;
}

void KivCartellaRigheTest::refusedSaveRecordsNothing()
{
    QFETCH(int, row);
    QFETCH(bool, refuseBefore);
    QFETCH(bool, refuseAfter);
    TableFixture f(3);
    // The columns say whether to refuse while the fixture's fields hold the answer itself, hence
    // the negation.
    f.action->answerBefore = !refuseBefore;
    f.action->answerAfter = !refuseAfter;
    const QStringList before = snapshot(f.table);
    TipoRiga replacement;
    replacement.CampoDatiSet(TableFixture::Testo, QStringLiteral("refused"));

    QVERIFY(!f.document.TabDatiSalvaRigaConUndoEConNotify(f.table, row, replacement));
    QCOMPARE(snapshot(f.table), before);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);
    // A missing table is refused as well and gives false.
    QVERIFY(!f.document.TabDatiSalvaRigaConUndoEConNotify(nullptr, 0, replacement));
}

void KivCartellaRigheTest::appendAndInsertRows_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("expectedAt");
    // The position is not used when appending; the rows land after the ten existing ones.
    QTest::newRow("append") << true << 0 << 10;
    QTest::newRow("insert inside") << false << 4 << 4;
    QTest::newRow("insert at the front") << false << 0 << 0;
    // A position past the end is brought back to the row count, so 50 becomes 10. A negative one
    // also means the end, not the front.
    QTest::newRow("insert past the end") << false << 50 << 10;
    QTest::newRow("negative appends") << false << -1 << 10;
}

void KivCartellaRigheTest::appendAndInsertRows()
{
    QFETCH(bool, append);
    QFETCH(int, at);
    QFETCH(int, expectedAt);
    TableFixture f(10);
    ViewLog log(f.table);
    const QStringList before = snapshot(f.table);
    // Read before the insert, to show below that the new rows get numbers above those already
    // given out, in ascending order.
    const qint64 lastUnique = f.table->GetRigheMap(1)->nrUnicoUltimo;
    RigaList rows = newRows({ QStringLiteral("a"), QStringLiteral("b") });

    AppText text(AppText::UNDO_RIGHEINSERISCI, -1);
    QVERIFY(append
            ? f.document.TabDatiAggiungiRigheConUndoEConNotify(f.table, rows, true, text)
            : f.document.TabDatiInsertRigheConUndoEConNotify(f.table, at, rows, true, nullptr));
    QCOMPARE(f.table->GetNrRighe(), 12);
    QCOMPARE(f.cell(expectedAt, TableFixture::Testo), QStringLiteral("a"));
    QCOMPARE(f.cell(expectedAt + 1, TableFixture::Testo), QStringLiteral("b"));
    const RigaList& main = *f.table->GetRigheMap(1);
    QVERIFY(main.at(expectedAt)->nrUnico > lastUnique);
    QVERIFY(main.at(expectedAt + 1)->nrUnico > main.at(expectedAt)->nrUnico);
    // Only the first two signals are compared. The insert is announced once for both rows, not row
    // by row.
    QCOMPARE(log.take().mid(0, 2),
        (QStringList {
            QStringLiteral("BeginInsert(%1,2)").arg(expectedAt), QStringLiteral("EndInsert") }));
    QCOMPARE(rowsOf(f.action->after, -2, 0), (QList<int> { expectedAt, expectedAt + 1 }));
    // Unlike a save or a delete, an insert does not ask the logic beforehand, as there is no
    // existing row to ask about.
    QVERIFY(f.action->before.isEmpty());
    // Inserted rows are a change like any other.
    QVERIFY(f.table->IsModified());
    QVERIFY(f.document.IsModified());

    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Insert/Add rows"));
    // Taken with the unique numbers, so redo must bring back the same rows with the same numbers
    // and not insert fresh copies.
    const QStringList after = snapshot(f.table);
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    QVERIFY(history.RedoOperazione());
    QCOMPARE(snapshot(f.table), after);
}

// A command passed in gets one Insert operation for the block, while the history stays empty. This
// lets a caller gather several changes into one step and file it when done.
void KivCartellaRigheTest::insertIntoCallersCommand()
{
    TableFixture f(2);
    RigaList rows = newRows({ QStringLiteral("x") });
    ContenitoreUndo command(&f.document, AppText(AppText::UNDO_MODIFICA, -1));
    QVERIFY(f.document.TabDatiInsertRigheConUndoEConNotify(f.table, 1, rows, true, &command));
    QCOMPARE(command.count(), 1);
    QCOMPARE(command.at(0)->GetTipo(), TipoOpUndo::Insert);
    QCOMPARE(command.at(0)->GetPrimaRiga(), 1);
    QCOMPARE(command.at(0)->GetNrRighe(), 1);
    // The caller files its own command.
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);

    // Given without undo, the command receives nothing.
    QVERIFY(f.document.TabDatiInsertRigheConUndoEConNotify(f.table, 0, rows, false, &command));
    QCOMPARE(command.count(), 1);
    // Both inserts went into the table, 2 + 1 + 1 rows, though only the first was recorded.
    QCOMPARE(f.table->GetNrRighe(), 4);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);
}

// An empty list or a null table is refused before anything is touched: no rows, no undo step and
// no modified mark.
void KivCartellaRigheTest::insertRefusesNothingToInsert()
{
    TableFixture f(2);
    RigaList empty;
    AppText text(AppText::UNDO_RIGHEINSERISCI, -1);
    QVERIFY(!f.document.TabDatiInsertRigheConUndoEConNotify(f.table, 0, empty, true, nullptr));
    QVERIFY(!f.document.TabDatiAggiungiRigheConUndoEConNotify(f.table, empty, true, text));
    RigaList rows = newRows({ QStringLiteral("x") });
    QVERIFY(!f.document.TabDatiInsertRigheConUndoEConNotify(nullptr, 0, rows, true, nullptr));
    QVERIFY(!f.document.TabDatiAggiungiRigheConUndoEConNotify(nullptr, rows, true, text));
    QCOMPARE(f.table->GetNrRighe(), 2);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!f.table->IsModified());

    // A table's rows appended to itself are read from a stable copy.
    QVERIFY(f.document.TabDatiAggiungiRigheConUndoEConNotify(
        f.table, *f.table->GetRigheMap(1), true, text));
    QCOMPARE(f.column(TableFixture::Testo),
        (QStringList { QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r0"),
            QStringLiteral("r1") }));
}

void KivCartellaRigheTest::rangeDelete_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("signal");
    // Five rows, starting at 3 with 10 asked for: only rows 3 and 4 exist, so two are removed.
    QTest::newRow("clamped to the end")
        << 3 << 10 << QStringList { "r0", "r1", "r2" } << QStringLiteral("BeginRemove(3,2)");
    // A count of 0 is taken as 1, so it is no way to ask for a delete that does nothing.
    QTest::newRow("count 0 deletes one")
        << 3 << 0 << QStringList { "r0", "r1", "r2", "r4" } << QStringLiteral("BeginRemove(3,1)");
    QTest::newRow("middle") << 1 << 2 << QStringList { "r0", "r3", "r4" }
                            << QStringLiteral("BeginRemove(1,2)");
    // An empty signal text marks the rows of this table where the call must return false and leave
    // everything as it was.
    QTest::newRow("starts past the end")
        << 5 << 1 << QStringList { "r0", "r1", "r2", "r3", "r4" } << QString();
    QTest::newRow("negative start")
        << -1 << 2 << QStringList { "r0", "r1", "r2", "r3", "r4" } << QString();
}

void KivCartellaRigheTest::rangeDelete()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, left);
    QFETCH(QString, signal);
    TableFixture f(5);
    ViewLog log(f.table);
    const QStringList before = snapshot(f.table);

    QCOMPARE(f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, first, count, true),
        !signal.isEmpty());
    QCOMPARE(f.column(TableFixture::Testo), left);
    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(f.messageCount(), 0);
    if (signal.isEmpty()) {
        QCOMPARE(history.GetUndoCount(), 0);
        QVERIFY(log.take().isEmpty());
        return;
    }
    QCOMPARE(log.take().first(), signal);
    // Derived from what is left: for "middle" three rows remain of five, so two were deleted and
    // rows 1 and 2 are expected in the notification.
    const int deleted = 5 - left.size();
    QList<int> notified;
    for (int i = 0; i < deleted; ++i)
        notified.append(first + i);
    // The range form reports each row by its position before the delete, marked SourceDelete. The
    // list form reports with source 0 and different numbers, see
    // listDeleteRecordsRunsFromTheLast().
    QCOMPARE(rowsOf(f.action->before, -1, TabDatiPosition::SourceDelete), notified);
    // The deleted rows are in the history's buffer for this table.
    QCOMPARE(history.GetDataUnitRigheCopia(), f.table);
    QCOMPARE(history.GetRigheCopia().count(), deleted);
    QCOMPARE(history.GetRigheCopia().at(0)->CampoDatiGetString(TableFixture::Testo),
        QStringLiteral("r%1").arg(first));
    QVERIFY(f.table->IsModified());
    // The clamped count is what gets recorded, and undo puts the rows back at their old positions
    // with their old unique numbers.
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Delete rows"));

    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    QVERIFY(history.RedoOperazione());
    QCOMPARE(f.column(TableFixture::Testo), left);
}

// Deleting the last rows leaves a blank one behind, so the count is 1 and not 0. Undo has to
// remove that blank row again besides restoring the three old ones, and redo has to bring it back.
void KivCartellaRigheTest::rangeDeleteOfEveryRowLeavesOneEmptyRow()
{
    TableFixture f(3);
    const QStringList before = snapshot(f.table);
    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, 0, 3, true));
    QCOMPARE(f.table->GetNrRighe(), 1);
    QVERIFY(f.table->GetRigheMap(1)->at(0)->IsRigaVuota());

    StoriaUndo& history = f.document.GetStoriaUndo();
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    QVERIFY(history.RedoOperazione());
    QCOMPARE(f.table->GetNrRighe(), 1);
    QVERIFY(f.table->GetRigheMap(1)->at(0)->IsRigaVuota());
}

void KivCartellaRigheTest::protection()
{
    TableFixture f(5);
    f.table->SetTabProtetta(true);
    QVERIFY(!f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, 0, 1, true));
    QCOMPARE(lastMessage(f), QStringLiteral("Protected table: cannot add or delete rows"));
    // A refusal for the whole table carries no table in its message, whereas the list form below
    // names the table but no row.
    QCOMPARE(f.messages.GetListaMessaggi().last().dataUnit, nullptr);
    QCOMPARE(f.table->GetNrRighe(), 5);
    // The list form does not look at the table's protection.
    QVERIFY(
        f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, QList<int> { 4 }, true, nullptr));
    // Row 4 is gone, which leaves rows 0 to 3 for the checks that follow.
    QCOMPARE(f.table->GetNrRighe(), 4);

    f.table->SetTabProtetta(false);
    protect(f.table, 2);
    // The range covers rows 1 to 3 and so includes protected row 2. One protected row refuses the
    // whole range; the others are not deleted either.
    QVERIFY(!f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, 1, 3, true));
    QCOMPARE(lastMessage(f), QStringLiteral("Protected rows: cannot delete or edit"));
    // Row 2 is not listed but lies between listed rows.
    QVERIFY(!f.document.TabDatiRigheDeleteConUndoEConNotify(
        f.table, QList<int> { 3, 1 }, true, nullptr));
    QCOMPARE(f.messages.GetListaMessaggi().last().dataUnit, f.table);
    QCOMPARE(f.messages.GetListaMessaggi().last().nrRiga, -1);
    QCOMPARE(f.table->GetNrRighe(), 4);
    // The single step is the list delete that succeeded above. The refused calls added none.
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 1);
}

// The listed rows may come in any order. They are sorted from the last to the first and joined
// into runs of neighbours, so that removing one run does not shift the rows still to be removed.
// Rows 9, 2, 7 and 3 become the runs 9, 7 and 2 to 3.
void KivCartellaRigheTest::listDeleteRecordsRunsFromTheLast()
{
    TableFixture f(10);
    ViewLog log(f.table);
    const QStringList before = snapshot(f.table);
    // Created with new because AggiungiRilasciaOperazioneUndo() takes it over further down.
    auto* command = new ContenitoreUndo(AppText(AppText::UNDO_RIGHECANCELLA, -1));
    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(
        f.table, QList<int> { 9, 2, 7, 3 }, true, command));
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "r0", "r1", "r4", "r5", "r6", "r8" }));
    // One reload at the end instead of a signal per row.
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("DataModified"), QStringLiteral("AllData") }));
    // Rows 2 and 3 form one run, and both are reported under its first row, hence 2 twice.
    QCOMPARE(rowsOf(f.action->before, -1, 0), (QList<int> { 9, 7, 2, 2 }));
    QVERIFY(f.table->IsModified());
    QCOMPARE(command->count(), 3);
    // Pairs of first row and row count, in the order in which the runs are recorded.
    const QList<QPair<int, int>> runs { { 9, 1 }, { 7, 1 }, { 2, 2 } };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(command->at(i)->GetTipo(), TipoOpUndo::Delete);
        QCOMPARE(command->at(i)->GetPrimaRiga(), runs.at(i).first);
        QCOMPARE(command->at(i)->GetNrRighe(), runs.at(i).second);
    }
    StoriaUndo& history = f.document.GetStoriaUndo();
    // A caller's command is the caller's to file.
    QCOMPARE(history.GetUndoCount(), 0);
    QVERIFY(history.AggiungiRilasciaOperazioneUndo(command));
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);

    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(
        f.table, QList<int> { 0, 5 }, true, nullptr));
    // With no command passed in, the call makes and files its own step, even though rows 0 and 5
    // are two separate runs.
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Delete rows"));
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    // Without undo nothing is recorded.
    QVERIFY(
        f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, QList<int> { 0 }, false, nullptr));
    // The earlier steps were both undone, so the count was 0 before this delete and must still be
    // 0 after it.
    QCOMPARE(history.GetUndoCount(), 0);
}

void KivCartellaRigheTest::listDeleteIgnoresRowsNotInTheTable()
{
    TableFixture f(4);
    ContenitoreUndo command(AppText(AppText::UNDO_RIGHECANCELLA, -1));
    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(
        f.table, QList<int> { 1, 1, 7, -2 }, true, &command));
    // The repeated 1 deletes one row, not two, and the positions 7 and -2 are dropped. A single
    // run of one row is recorded.
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "r0", "r2", "r3" }));
    QCOMPARE(command.count(), 1);
    QCOMPARE(command.at(0)->GetPrimaRiga(), 1);
    QCOMPARE(command.at(0)->GetNrRighe(), 1);
    QVERIFY(
        f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, QList<int> { 9 }, true, nullptr));
    // With no valid row left the list form still returns true, but files no step. The range form
    // returns false when it starts past the end.
    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, QList<int>(), true, nullptr));
    QCOMPARE(f.table->GetNrRighe(), 3);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);
}

void KivCartellaRigheTest::modifyRows()
{
    TableFixture f(4);
    ViewLog log(f.table);
    const QStringList before = snapshot(f.table);
    RigaList changed;
    // Rows are matched by the unique number copied by RigaGet(), not by their place in the list.
    // The list therefore holds row 3 before row 1 on purpose, and a match by position would change
    // the wrong rows.
    for (int index : { 3, 1 }) {
        TipoRiga row;
        f.table->RigaGet(index, row);
        row.CampoDatiSet(TableFixture::Testo, QStringLiteral("m%1").arg(index));
        changed.AddRiga(row, false);
    }
    TipoRiga gone;
    // No row of this small table has that number. Such a row is skipped, and neither inserted nor
    // treated as a failure.
    gone.nrUnico = 999;
    gone.CampoDatiSet(TableFixture::Testo, QStringLiteral("gone"));
    changed.AddRiga(gone, false);

    QVERIFY(f.document.TabDatiRigheModifyConUndoEConNotify(f.table, changed, true, true, nullptr));
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "r0", "m1", "r2", "m3" }));
    // The logic is notified in the order of the passed list, not in table order, and not at all
    // for the row that was skipped.
    QCOMPARE(rowsOf(f.action->before, -1, 0), (QList<int> { 3, 1 }));
    QCOMPARE(rowsOf(f.action->after, -1, 0), (QList<int> { 3, 1 }));
    // As with the list delete, views get one reload for the whole edit and no signal per row.
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("DataModified"), QStringLiteral("AllData") }));
    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Edit"));
    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), before);
    QVERIFY(history.RedoOperazione());
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "r0", "m1", "r2", "m3" }));

    // Only rows no longer in the table: nothing changes, still true.
    RigaList onlyGone;
    onlyGone.AddRiga(gone, false);
    // Taken after the redo above, so it compares with the edited table and not with the first
    // state.
    const QStringList now = snapshot(f.table);
    QVERIFY(f.document.TabDatiRigheModifyConUndoEConNotify(f.table, onlyGone, true, true, nullptr));
    QCOMPARE(snapshot(f.table), now);
    QVERIFY(
        f.document.TabDatiRigheModifyConUndoEConNotify(f.table, RigaList(), true, true, nullptr));
}

void KivCartellaRigheTest::modifyRowsRefusedForProtectedRow()
{
    TableFixture f(3);
    protect(f.table, 2);
    RigaList changed;
    // Row 0 may be edited and comes first in the list. It must stay unchanged all the same, so
    // protection has to be settled for the whole list before a row is written.
    for (int index : { 0, 2 }) {
        TipoRiga row;
        f.table->RigaGet(index, row);
        row.CampoDatiSet(TableFixture::Testo, QStringLiteral("m"));
        changed.AddRiga(row, false);
    }
    QVERIFY(!f.document.TabDatiRigheModifyConUndoEConNotify(f.table, changed, true, true, nullptr));
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "r0", "r1", "r2" }));
    QCOMPARE(lastMessage(f), QStringLiteral("Protected rows: cannot delete or edit"));
    // The message names the protected row, here 2, while the list delete reports -1.
    QCOMPARE(f.messages.GetListaMessaggi().last().nrRiga, 2);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);

    // Without the check the protected row is written too, into the caller's command.
    ContenitoreUndo command(AppText(AppText::UNDO_MODIFICA, -1));
    QVERIFY(
        f.document.TabDatiRigheModifyConUndoEConNotify(f.table, changed, false, false, &command));
    QCOMPARE(f.column(TableFixture::Testo), (QStringList { "m", "r1", "m" }));
    // Rows 0 and 2 are not neighbours and give two operations in the caller's command.
    QCOMPARE(command.count(), 2);
    QCOMPARE(f.document.GetStoriaUndo().GetUndoCount(), 0);
}

// Undo_AggiungiNoNotify() adds the present rows of one table to a command and returns that same
// command. With both flags on, the system keys are saved with the first operation, and the filled
// template list gets an operation of its own.
void KivCartellaRigheTest::snapshotOfOneTable()
{
    TableFixture f(3);
    f.document.SysKey_CreateUnit();
    // Without a row in this list there would be nothing to show that it is recorded too.
    f.table->GetRigheMap(KDTabDati::ListaTemplates)->AddRighe(newRows({ "t" }), true);
    ContenitoreUndo command(&f.document, AppText(AppText::UNDO_MODIFICA, -1));
    QCOMPARE(f.document.Undo_AggiungiNoNotify(&command, f.table, true, true), &command);
    QCOMPARE(command.count(), 2);
    QCOMPARE(command.at(0)->GetTipo(), TipoOpUndo::ReplaceAllRigheNoNotify);
    QCOMPARE(command.at(0)->GetRigheUndo().count(), 3);
    QVERIFY(command.at(0)->sysKeySalvate);
    QCOMPARE(command.at(1)->GetTipo(), TipoOpUndo::ReplaceAllRigheEsempi);
    QCOMPARE(command.at(1)->GetRigheUndo().tipoLista, int(KDTabDati::ListaTemplates));

    ContenitoreUndo plain(&f.document, AppText(AppText::UNDO_MODIFICA, -1));
    f.document.Undo_AggiungiNoNotify(&plain, f.table, false, false);
    // With both flags off just the main list is recorded, although the template list still has its
    // row.
    QCOMPARE(plain.count(), 1);
    QVERIFY(!plain.at(0)->sysKeySalvate);
    // A null table adds nothing and gives the command back; a null command gives null.
    QCOMPARE(f.document.Undo_AggiungiNoNotify(&plain, nullptr, true, true), &plain);
    QCOMPARE(f.document.Undo_AggiungiNoNotify(nullptr, f.table, true, true), nullptr);
    QCOMPARE(plain.count(), 1);
}

// Undo_AggiungiAllTabelle() records the state of the tables before a command that may change many
// of them. The test then alters rows, an archive list, columns and keys without going through the
// undo methods, so what undo restores can come only from that snapshot.
void KivCartellaRigheTest::snapshotOfEveryTable()
{
    TableFixture f(3);
    f.document.SysKey_CreateUnit();
    auto* second = new KDTabDati(&f.document, 101);
    second->SetSalvaConRighe(true);
    f.document.AddKivDataUnit(second);
    second->GetRigheMap(1)->AddRighe(newRows({ "s0", "s1" }), true);
    f.table->GetRigheMap(KDTabDati::ListaArchivio)->AddRighe(newRows({ "a0" }), true);
    f.document.SysKey_SetValue(
        QStringLiteral("v1"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K"));
    const QStringList first = snapshot(f.table);
    const QStringList other = snapshot(second);
    const QStringList archive = snapshot(f.table, KDTabDati::ListaArchivio);

    AppText text(AppText::UNDO_MERGE, -1);
    // The step is already filed in the history when it is returned, so the pointer is for looking
    // at it and must not be deleted or filed again.
    ContenitoreUndo* recorded = f.document.Undo_AggiungiAllTabelle(text, false);
    QVERIFY(recorded);
    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Merge files"));
    // The first operation carries the system keys, apart from the tables' rows.
    QCOMPARE(recorded->at(0)->GetTipo(), TipoOpUndo::Other);
    QVERIFY(recorded->at(0)->sysKeySalvate);
    // The system-key table has no snapshot of its own.
    QVERIFY(!recorded->IsKivDataUnitUsed(f.document.SysKey_GetUnit()));
    QVERIFY(recorded->IsKivDataUnitUsed(second));

    // These edits go straight to the lists and record nothing themselves, just as a merge would
    // follow the snapshot.
    f.table->GetRigheMap(1)->DeleteRiga(0);
    second->GetRigheMap(1)->AddRighe(newRows({ "s2" }), true);
    // A column added by the command, as a merge adds one.
    second->AppendColonna(
        TipoColonna(QStringLiteral("Added"), 4096, TipoDefCampo(TVC_TESTO), 100));
    f.table->GetRigheMap(KDTabDati::ListaArchivio)->clear();
    f.document.SysKey_SetValue(
        QStringLiteral("v2"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K"));
    // Written after the snapshot under a new name, to tell restored keys from ones the step knows
    // nothing about.
    f.document.SysKey_SetValue(QStringLiteral("made later"), QStringLiteral("S"),
        QStringLiteral("G"), QStringLiteral("New"));

    QVERIFY(history.UndoOperazione());
    QCOMPARE(snapshot(f.table), first);
    QCOMPARE(snapshot(second), other);
    // The snapshot holds rows, not columns: the added column stays, empty.
    QVERIFY(second->GetColonnaNcdByName(QStringLiteral("Added"), true) > 0);
    QCOMPARE(snapshot(f.table, KDTabDati::ListaArchivio), archive);
    QString value;
    f.document.SysKey_GetValue(
        value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K"));
    QCOMPARE(value, QStringLiteral("v1"));
    // A key written after the step was recorded is no part of it: it stays through undo and
    // redo, while the recorded key takes its later value again.
    QVERIFY(f.document.SysKey_GetValue(
        value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("New")));
    QCOMPARE(value, QStringLiteral("made later"));
    QVERIFY(history.RedoOperazione());
    QVERIFY(f.document.SysKey_GetValue(
        value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("New")));
    QCOMPARE(value, QStringLiteral("made later"));
    // The value v2 was set after the snapshot too, so undo must have saved it before putting v1
    // back, or redo would have nothing to return to.
    f.document.SysKey_GetValue(
        value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K"));
    QCOMPARE(value, QStringLiteral("v2"));
}

// A limit of 0 turns recording off without turning editing off. The snapshot of all tables gives
// null, so callers have to expect that, and a command passed in stays empty.
void KivCartellaRigheTest::snapshotWithUndoOff()
{
    TableFixture f(3);
    StoriaUndo& history = f.document.GetStoriaUndo();
    history.SetNrMaxUndo(0);
    QCOMPARE(f.document.Undo_AggiungiAllTabelle(AppText(AppText::UNDO_MERGE, -1), false), nullptr);
    ContenitoreUndo command(&f.document, AppText(AppText::UNDO_MODIFICA, -1));
    f.document.Undo_AggiungiNoNotify(&command, f.table, false, true);
    QVERIFY(command.isEmpty());
    // The edit that follows cannot be undone.
    QVERIFY(f.document.TabDatiRigheDeleteConUndoEConNotify(f.table, 0, 1, true));
    TipoRiga row;
    // The delete and this save both return true, yet the history stays empty and there is nothing
    // to undo.
    QVERIFY(f.document.TabDatiSalvaRigaConUndoEConNotify(f.table, 0, row));
    QCOMPARE(history.GetUndoCount(), 0);
    QVERIFY(!history.UndoOperazione());
}

// Tables can follow another one and take over its fields. VisteNotifyDatiCampoChange() passes a
// changed field list on to the followers of the given table, records each in the command and
// leaves the other tables alone.
void KivCartellaRigheTest::fieldListReachesFollowingTables()
{
    TableFixture f(2);
    // Builds a table with the two fixture columns and one row, and adds it to the document. The
    // arguments are its id, the id of the table it follows (0 for none) and whether its rows are
    // saved with it.
    auto makeFollower = [&](int id, int follows, bool withRows) {
        auto* table = new KDTabDati(&f.document, id);
        table->SetIdTabellaSeguita(follows);
        table->SetSalvaConRighe(withRows);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), TableFixture::Testo, TipoDefCampo(TVC_TESTO), 100));
        table->AppendColonna(TipoColonna(
            QStringLiteral("Number"), TableFixture::Numero, TipoDefCampo(TVC_NUMERO), 100));
        TipoRiga row;
        // A value in the column that is about to vanish, so undo can be checked for bringing back
        // content and not just the column.
        row.CampoDatiSet(TableFixture::Numero, QStringLiteral("5"));
        table->GetRigheMap(1)->AddRiga(row, true);
        f.document.AddKivDataUnit(table);
        return table;
    };
    KDTabDati* saved = makeFollower(1001, TableFixture::Id, true);
    KDTabDati* copy = makeFollower(1002, TableFixture::Id, false);
    KDTabDati* unrelated = makeFollower(1003, 0, true);

    ColonnaList fields;
    // Same field id with a new name, which makes it a rename and not a new field.
    TipoColonna renamed(QStringLiteral("Label"), TableFixture::Testo, TipoDefCampo(TVC_TESTO), 100);
    fields.append(renamed);
    TipoColonna removed(
        QStringLiteral("Number"), TableFixture::Numero, TipoDefCampo(TVC_NUMERO), 100);
    // A field to be dropped stays in the list and is marked as deleted.
    removed.SetCancellata(true);
    fields.append(removed);

    ViewLog log(saved);
    // Held by a smart pointer until it is filed, so that a check failing before then does not leak
    // the command.
    auto command
        = std::make_unique<ContenitoreUndo>(&f.document, AppText(AppText::UNDO_MODIFICA, -1));
    f.document.VisteNotifyDatiCampoChange(TableFixture::Id, fields, command.get());
    QCOMPARE(command->count(), 2);
    QCOMPARE(command->at(0)->GetTabDati(), saved);
    // A follower saved with its rows gets both rows and views recorded, as losing a column also
    // loses its values. The other one gets an operation of type Other that keeps just its views.
    QCOMPARE(command->at(0)->GetTipo(), TipoOpUndo::ReplaceAllRigheNoNotify);
    QVERIFY(command->at(0)->visteListSalvata);
    QCOMPARE(command->at(1)->GetTabDati(), copy);
    QCOMPARE(command->at(1)->GetTipo(), TipoOpUndo::Other);
    QVERIFY(command->at(1)->visteListSalvata);
    for (KDTabDati* follower : { saved, copy }) {
        QCOMPARE(follower->GetColonna(TableFixture::Testo).GetNomeCampo(), QStringLiteral("Label"));
        QVERIFY(!follower->ExistColonna(TableFixture::Numero));
    }
    QVERIFY(log.take().contains(QStringLiteral("Reset")));
    // This table has the same field ids but follows nothing, so equal ids alone must not spread
    // the change.
    QCOMPARE(unrelated->GetColonna(TableFixture::Testo).GetNomeCampo(), QStringLiteral("Text"));
    QVERIFY(unrelated->ExistColonna(TableFixture::Numero));

    StoriaUndo& history = f.document.GetStoriaUndo();
    // The history takes ownership here, hence release().
    QVERIFY(history.AggiungiRilasciaOperazioneUndo(command.release()));
    QVERIFY(history.UndoOperazione());
    QVERIFY(saved->ExistColonna(TableFixture::Numero));
    QCOMPARE(saved->GetColonna(TableFixture::Testo).GetNomeCampo(), QStringLiteral("Text"));
    QCOMPARE(saved->GetRigheMap(1)->at(0)->CampoDatiGetString(TableFixture::Numero),
        QStringLiteral("5"));
    QVERIFY(copy->ExistColonna(TableFixture::Numero));

    // Without a command nothing is recorded, and no followed table is no table.
    f.document.VisteNotifyDatiCampoChange(0, fields, nullptr);
    // The unrelated table has 0 as the table it follows, which equals the id passed in. It must
    // not be taken for a follower of table 0, or it would lose this column.
    QVERIFY(unrelated->ExistColonna(TableFixture::Numero));
}

KIVARA_REGISTER_TEST(KivCartellaRigheTest)
#include "tst_kivcartella_righe.moc"
