/*
 * Exercises a data table together with its surroundings: the row lists, the logic hooks that may
 * refuse a change, the signals to the views, the messages, the undo history and the print texts. A
 * checked write passes the before hook, the value tests and the verify hook, stores the value and
 * then asks the after hook, whose refusal takes the value back. The tests observe this from
 * outside: the fixture's action records hook calls and gives preset answers, and a ViewLog
 * collects the signals as texts. Rows are often prepared directly in the row list, which goes
 * round hooks and signals.
 */
#include "base/services/apptext.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/tabdatiselection.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/hashcalcola.h"
#include "tests/support/tablefixture.h"

#include <QDomDocument>
#include <QTest>

namespace {

// A position with no source of the request, as used for ordinary writes.
TabDatiPosition pos(int table, int list, int row, int col)
{
    return TabDatiPosition(table, list, row, col, TabDatiPosition::SourceNone);
}

// The order is table, list, row, reserved, column, source, so the reserved number stands before
// the column. "100/1/1/0/11/0" is table 100, list 1, row 1, column 11, with reserved number and
// source 0.
QString positionText(const TabDatiPosition& p)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(p.nrTabella)
        .arg(p.nrLista)
        .arg(p.nrRiga)
        .arg(p.riservato)
        .arg(p.nrColonna)
        .arg(int(p.sourceRequest));
}

// Turns recorded positions into texts, so QCOMPARE can print the one that differs.
QStringList positions(const QList<TabDatiPosition>& list)
{
    QStringList out;
    for (const TabDatiPosition& p : list)
        out.append(positionText(p));
    return out;
}

} // namespace

// ViewLog::take() returns the events since the last call and empties the log, so each check sees
// just the steps before it. The order in which events are listed is part of what is checked.
class KDTabDatiTest : public QObject
{
    Q_OBJECT

private slots:
    void newTableHasOneEmptyMainList();
    void checkedWriteStoresCleanedValueAndTellsEveryone();
    void checkedWriteRefused_data();
    void checkedWriteRefused();
    void checkedWriteRowOutsideStillCallsAfterHook();
    void clearingPassesEveryColumnType();
    void valueIntoRowBeingBuilt();
    void numberWrite();
    void cellSignalsOnlyForRealCells();
    void resetAndAllDataBlocks();
    void rowReplacement();
    void appendAndInsertRows();
    void appendRecordedInACommand();
    void insertRowList();
    void deleteRows_data();
    void deleteRows();
    void rowLists();
    void replaceWholeLists();
    void errorTypesAndProtection();
    void sortUsesColumnValueTypes();
    void favouritesIgnoreSuspension();
    void programTextsInEveryView();
    void columnsByName();
    void hashCoversFurtherLists();
    void selectionWholeTableFlag_data();
    void selectionWholeTableFlag();
};

void KDTabDatiTest::newTableHasOneEmptyMainList()
{
    // The document has to outlive the table that points to it, so it is declared first.
    KivCartella document { OpzioniCreaCartella() };
    KDTabDati table(&document, 7);
    QCOMPARE(table.GetRigheMapId(), QList<int> { 1 });
    QCOMPARE(table.GetNrRighe(1), 0);
    QCOMPARE(table.GetRigheMap(1)->tipoLista, 1);
    QCOMPARE(table.GetRigheMap(1)->nomeXml, QStringLiteral("Base"));
    // The field list is an empty view numbered 1, stored as that view.
    QCOMPARE(table.GetVisteList().CountViste(), 1);
    QVERIFY(table.GetVisteList().VistaExist(1));
    QCOMPARE(table.GetVisteList().GetVista(1).length(), 0);
    QCOMPARE(table.GetVisteList().GetListaCampi().GetNrVista(), 1);
    // Columns added later reach it.
    table.AppendColonna(TipoColonna(QStringLiteral("Text"), 10, TipoDefCampo(TVC_TESTO), 100));
    QCOMPARE(table.GetVisteList().GetVista(1).length(), 1);
    QVERIFY(table.GetPreferitiHasEditor());
    // Adding a column is no change of data: the table still counts as unmodified.
    QVERIFY(!table.IsModified());
    QCOMPARE(table.GetTipoDataUnit(), 1);
}

void KDTabDatiTest::checkedWriteStoresCleanedValueAndTellsEveryone()
{
    TableFixture f;
    // The formula goes straight into the row list, before the log exists, so neither a hook nor a
    // signal belongs to the preparation.
    f.table->GetRigheMap(1)->FormulaSet(1, TableFixture::Numero, QStringLiteral("=1+1"));
    ViewLog log(f.table);

    // The clean-up turns the comma into a point, giving 1.5, and a column without decimals rounds
    // that to 2.
    QString value = QStringLiteral("1,5");
    QVERIFY(f.table->CampoDatiSet(1, TableFixture::Numero, value));

    // The clean-up hook ran before the test, the test rounded the number to
    // the column's decimals, and the caller sees the stored text.
    QCOMPARE(value, QStringLiteral("2"));
    QCOMPARE(f.cell(1, TableFixture::Numero), QStringLiteral("2"));
    // The logic verifies the value after the field test: it hears "2" and not "1.5".
    QCOMPARE(f.action->verified, QStringList { QStringLiteral("2") });
    QCOMPARE(positions(f.action->before), QStringList { QStringLiteral("100/1/1/0/11/0") });
    QCOMPARE(positions(f.action->after), QStringList { QStringLiteral("100/1/1/0/11/0") });
    QCOMPARE(f.action->seenAfter, QStringList { QStringLiteral("2") });
    QString formula;
    f.table->FormulaGet(1, TableFixture::Numero, formula);
    // Storing a value by hand removes the formula of that cell; otherwise the formula would no
    // longer match the content.
    QVERIFY(formula.isEmpty());
    QVERIFY(f.table->IsModified());
    // The table reports that it is modified before it names the cell.
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("DataModified"), QStringLiteral("Field(1,11)") }));
    QCOMPARE(f.messageCount(), 0);
}

// The columns before, verify and after are the answers the hooks will give. afterCalls says how
// often the after hook must have run, which tells a refusal before the write from one after it.
void KDTabDatiTest::checkedWriteRefused_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("afterCalls");

    const bool T = true;
    const bool F = false;
    QTest::newRow("not a number") << 100 << 1 << 11 << "abc" << T << T << T
                                  << "Must be a numeric value" << 0;
    QTest::newRow("invalid date") << 100 << 1 << 12 << "20241399" << T << T << T << "Invalid date"
                                  << 0;
    // Column 99 does not exist in the table. The refusal comes with a message, unlike the refusals
    // by the logic, which stay silent here.
    QTest::newRow("unknown column")
        << 100 << 1 << 99 << "x" << T << T << T
        << "Column not found: probably relates to a file created with a previous version" << 0;
    QTest::newRow("logic refuses the value") << 100 << 1 << 11 << "5" << T << F << T << "" << 0;
    QTest::newRow("veto before") << 100 << 1 << 11 << "5" << F << T << T << "" << 0;
    // The value reached the row, the logic refused it: it is taken back.
    QTest::newRow("veto after") << 100 << 1 << 11 << "5" << T << T << F << "" << 1;
    QTest::newRow("another table") << 101 << 1 << 11 << "5" << T << T << T << "" << 0;
    // List 2 has not been created. The write must fail without creating it, which the test checks
    // at the end.
    QTest::newRow("list without rows") << 100 << 2 << 11 << "5" << T << T << T << "" << 0;
}

void KDTabDatiTest::checkedWriteRefused()
{
    QFETCH(int, table);
    QFETCH(int, list);
    QFETCH(int, col);
    QFETCH(QString, value);
    QFETCH(bool, before);
    QFETCH(bool, verify);
    QFETCH(bool, after);
    QFETCH(QString, message);
    QFETCH(int, afterCalls);

    TableFixture f;
    // Puts a known value into the cell, also for the unknown column 99, as the row list does not
    // ask whether a column exists. The flag is reset afterwards, so later checks of it concern the
    // refused write alone.
    f.table->GetRigheMap(1)->CampoDatiSet(1, col, QStringLiteral("old"));
    f.table->SetModified(false);
    f.action->answerBefore = before;
    f.action->answerVerify = verify;
    f.action->answerAfter = after;
    ViewLog log(f.table);

    // The write may rewrite its argument, so it gets a copy and the original stays available for
    // the comparisons below.
    QString v = value;
    QVERIFY(!f.table->CampoDatiSet(pos(table, list, 1, col), v));

    QCOMPARE(f.cell(1, col), QStringLiteral("old"));
    // This holds for the veto after the write as well: the value was in the row for a moment, but
    // neither the flag nor a signal may tell of it.
    QVERIFY(!f.table->IsModified());
    QVERIFY(log.take().isEmpty());
    QCOMPARE(f.action->after.size(), afterCalls);
    // The after hook ran while the new value was in place, although the cell shows "old" again by
    // now.
    if (afterCalls)
        QCOMPARE(f.action->seenAfter, QStringList { value });
    QVERIFY(!f.table->ContainsListId(2));
    const QList<TipoMessaggio> messages = f.messages.GetListaMessaggi();
    if (message.isEmpty()) {
        QCOMPARE(messages.size(), 0);
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().testo, message);
        // The message holds a pointer to the base class; QCOMPARE needs both sides to have the
        // same type.
        QCOMPARE(messages.first().dataUnit, static_cast<KivDataUnit*>(f.table));
        QCOMPARE(messages.first().nrRiga, 1);
        QCOMPARE(messages.first().nrColonna, col);
        // Only a value that failed its test is carried by the message.
        if (col != 99)
            QCOMPARE(messages.first().valore, value);
    }
}

// The fixture has rows 0 to 2, so 3 is the first one past the end. A logic that works in the after
// hook must therefore be ready for rows that do not exist. A wrong table or a list without rows,
// in contrast, ends before the hook.
void KDTabDatiTest::checkedWriteRowOutsideStillCallsAfterHook()
{
    TableFixture f;
    ViewLog log(f.table);
    QString v = QStringLiteral("x");
    QVERIFY(!f.table->CampoDatiSet(3, TableFixture::Testo, v));
    QVERIFY(!f.table->CampoDatiSet(-1, TableFixture::Testo, v));
    QCOMPARE(f.action->after.size(), 2);
    QCOMPARE(f.table->GetNrRighe(1), 3);
    QVERIFY(!f.table->IsModified());
    QVERIFY(log.take().isEmpty());
}

// Empty text has to pass the number and date tests, or a cell could not be emptied any more.
void KDTabDatiTest::clearingPassesEveryColumnType()
{
    TableFixture f;
    RigaList* rows = f.table->GetRigheMap(1);
    rows->CampoDatiSet(0, TableFixture::Numero, QStringLiteral("4"));
    rows->CampoDatiSet(0, TableFixture::Data, QStringLiteral("20240101"));
    rows->CampoDatiSet(0, TableFixture::Importo, QStringLiteral("2.50"));
    for (const int col :
        { TableFixture::Testo, TableFixture::Numero, TableFixture::Data, TableFixture::Importo }) {
        QString empty;
        QVERIFY2(f.table->CampoDatiSet(0, col, empty), qPrintable(QString::number(col)));
        // Clearing removes the field from the row's data instead of storing an empty text under
        // it.
        QVERIFY(!rows->at(0)->contDati.Ncds().contains(col));
    }
    QCOMPARE(f.messageCount(), 0);
}

// Here the row is a loose object that is not in the table. The position only tells which column's
// rules apply, so the table's own row 0 keeps "r0".
void KDTabDatiTest::valueIntoRowBeingBuilt()
{
    TableFixture f;
    TipoRiga row;
    QString v = QStringLiteral("a,b");
    QVERIFY(f.table->CampoDatiSetValoriRiga(row, pos(100, 1, 0, TableFixture::Testo), v));
    QCOMPARE(row.CampoDatiGetString(TableFixture::Testo), QStringLiteral("a.b"));
    QCOMPARE(f.cell(0, TableFixture::Testo), QStringLiteral("r0"));

    // A refusal of the logic comes before the field test and says nothing.
    f.action->answerVerify = false;
    // "abc" would fail the number test with a message. As no message appears, the logic was asked
    // first, the reverse of the order in the checked write to a table cell.
    v = QStringLiteral("abc");
    QVERIFY(!f.table->CampoDatiSetValoriRiga(row, pos(100, 1, 0, TableFixture::Numero), v));
    QCOMPARE(f.messageCount(), 0);

    f.action->answerVerify = true;
    v = QStringLiteral("abc");
    QVERIFY(!f.table->CampoDatiSetValoriRiga(row, pos(100, 1, 0, TableFixture::Numero), v));
    v = QStringLiteral("1");
    QVERIFY(!f.table->CampoDatiSetValoriRiga(row, pos(100, 1, 0, 99), v));
    const QList<TipoMessaggio> messages = f.messages.GetListaMessaggi();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).testo, QStringLiteral("Must be a numeric value"));
    // The loose row has no place in the list, so the message names row -1, although the position
    // said 0, and it carries no value.
    QCOMPARE(messages.at(0).nrRiga, -1);
    QVERIFY(messages.at(0).valore.isEmpty());
    QCOMPARE(messages.at(1).nrColonna, 99);
    // Neither refused write left anything in the row.
    QVERIFY(row.CampoDatiGetString(TableFixture::Numero).isEmpty());
}

// Writes a number with a rounding given by the caller, either added to the cell's value or in
// place of it.
void KDTabDatiTest::numberWrite()
{
    TableFixture f;
    RigaList* rows = f.table->GetRigheMap(1);
    rows->CampoDatiSet(0, TableFixture::Importo, QStringLiteral("1.25"));
    rows->FormulaSet(0, TableFixture::Importo, QStringLiteral("=a"));
    ViewLog log(f.table);
    const CArrotonda round(2, 3);

    // 1.25 plus 1.005 is 2.255, which two decimals turn into 2.26.
    QVERIFY(f.table->CampoDatiSetNumber(
        0, TableFixture::Importo, QStringLiteral("1.005"), round, tipoScriviAggiungi));
    QCOMPARE(f.cell(0, TableFixture::Importo), QStringLiteral("2.26"));
    QVERIFY(f.table->IsModified());
    // Only the last event is fixed here; the cell signal closes the sequence.
    QCOMPARE(log.take().last(), QStringLiteral("Field(0,13)"));
    QCOMPARE(f.action->before.size(), 1);
    QCOMPARE(f.action->after.size(), 1);

    // Refused after the write: value and formula come back.
    rows->FormulaSet(0, TableFixture::Importo, QStringLiteral("=b"));
    f.action->answerAfter = false;
    // A veto after the write has to restore two things, because the write replaces the value and
    // drops the formula. Checking the value alone would miss a lost formula.
    QVERIFY(!f.table->CampoDatiSetNumber(
        0, TableFixture::Importo, QStringLiteral("1"), round, tipoScriviSostituisci));
    QCOMPARE(f.cell(0, TableFixture::Importo), QStringLiteral("2.26"));
    QString formula;
    rows->FormulaGet(0, TableFixture::Importo, formula);
    QCOMPARE(formula, QStringLiteral("=b"));
    QVERIFY(log.take().isEmpty());

    // The after hook agrees again, so the next refusal can come from the before hook only.
    f.action->answerAfter = true;
    f.action->answerBefore = false;
    QVERIFY(!f.table->CampoDatiSetNumber(
        0, TableFixture::Importo, QStringLiteral("1"), round, tipoScriviSostituisci));
    QCOMPARE(f.cell(0, TableFixture::Importo), QStringLiteral("2.26"));
    QVERIFY(!f.table->CampoDatiSetNumber(
        5, TableFixture::Importo, QStringLiteral("1"), round, tipoScriviSostituisci));
}

// The first part sends notifications that address nothing: column 0 or below, row -1, or a count
// of 0. None of them may reach a view. The second part shows what an open reset block holds back.
void KDTabDatiTest::cellSignalsOnlyForRealCells()
{
    TableFixture f;
    ViewLog log(f.table);
    f.table->NotifyViewFieldDataChanged(0, 0);
    f.table->NotifyViewFieldDataChanged(0, -2);
    f.table->NotifyViewFieldDataChanged(-1, 10);
    f.table->NotifyViewRowsDataChanged(0, 0);
    f.table->NotifyViewColumnDataChanged(0);
    f.table->NotifyViewBeginInsertRows(2, 0);
    f.table->NotifyViewBeginRemoveRows(2, 0);
    QVERIFY(log.take().isEmpty());

    f.table->NotifyViewBeginResetTable();
    QString v = QStringLiteral("new");
    // The value is stored and the table is marked as modified inside the block, but the cell
    // signal is swallowed: the views read everything anew at the end of the reset.
    QVERIFY(f.table->CampoDatiSet(0, TableFixture::Testo, v));
    f.table->NotifyViewColumnDataChanged(10);
    f.table->NotifyViewHeaderDataChanged(Qt::Vertical, 0);
    f.table->NotifyViewResetTable();
    f.table->NotifyViewEndResetTable();
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginReset"), QStringLiteral("DataModified"),
            QStringLiteral("EndReset") }));
}

// Begin and end calls are counted. Signals go out at the outermost level, so code that opens a
// block can call other code that does the same.
void KDTabDatiTest::resetAndAllDataBlocks()
{
    TableFixture f;
    ViewLog log(f.table);

    f.table->NotifyViewBeginResetTable();
    f.table->NotifyViewBeginResetTable();
    f.table->NotifyViewEndResetTable();
    f.table->NotifyViewEndResetTable();
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("BeginReset"), QStringLiteral("EndReset") }));

    // A forced close ends every block; the outer close then sends again.
    f.table->NotifyViewBeginResetTable();
    f.table->NotifyViewBeginResetTable();
    // After the forced close the counter is at zero, which is why the row signal that follows gets
    // through although one end call is still to come.
    f.table->NotifyViewEndResetTable(true);
    f.table->NotifyViewRowsDataChanged(0);
    f.table->NotifyViewEndResetTable();
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginReset"), QStringLiteral("EndReset"),
            QStringLiteral("Rows(0,1)"), QStringLiteral("EndReset") }));

    // The opening of an all-data block is silent, unlike a reset; the views hear one event at its
    // end.
    f.table->NotifyViewBeginAllDataChange();
    f.table->NotifyViewEndAllDataChange();
    QCOMPARE(log.take(), QStringList { QStringLiteral("AllData") });

    // One counter for both kinds: the outermost close sends its own kind.
    f.table->NotifyViewBeginAllDataChange();
    f.table->NotifyViewBeginResetTable();
    f.table->NotifyViewEndResetTable();
    f.table->NotifyViewEndAllDataChange();
    QCOMPARE(log.take(), QStringList { QStringLiteral("AllData") });
}

// Replaces a whole row at once, with hooks, with a veto and without hooks.
void KDTabDatiTest::rowReplacement()
{
    TableFixture f;
    ViewLog log(f.table);
    TipoRiga row;
    row.CampoDatiSet(TableFixture::Testo, QStringLiteral("whole"));

    QVERIFY(f.table->RigaSet(1, row));
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("whole"));
    // A column of -2 marks a change of the whole row. A hook that uses the column number must
    // expect it; inserted and deleted rows come with -1 instead.
    QCOMPARE(positions(f.action->before), QStringList { QStringLiteral("100/1/1/0/-2/0") });
    QCOMPARE(positions(f.action->after), QStringList { QStringLiteral("100/1/1/0/-2/0") });
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("DataModified"), QStringLiteral("Rows(1,1)") }));

    // Refused after the write: the old row comes back and the views hear nothing.
    f.action->answerAfter = false;
    TipoRiga other;
    other.CampoDatiSet(TableFixture::Testo, QStringLiteral("refused"));
    QVERIFY(!f.table->RigaSet(1, other));
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("whole"));
    // Only the absence of the row signal is fixed; other events are left open here.
    QVERIFY(!log.take().contains(QStringLiteral("Rows(1,1)")));

    // Without hooks the logic hears nothing and cannot refuse.
    f.action->before.clear();
    // The last argument true switches the hooks off. The after hook is still set to refuse, and
    // the row is stored all the same.
    QVERIFY(f.table->RigaSet(pos(100, 1, 1, 5), other, true));
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("refused"));
    QVERIFY(f.action->before.isEmpty());

    QVERIFY(!f.table->RigaSet(3, other));
    // List 2 does not exist and table 5 is not this table. With the hooks off, the refusal comes
    // from the position itself, and it must not create the list.
    QVERIFY(!f.table->RigaSet(pos(100, 2, 0, 0), other, true));
    QVERIFY(!f.table->RigaSet(pos(5, 1, 0, 0), other, true));
    QVERIFY(!f.table->ContainsListId(2));

    TipoRiga out;
    // A failed read has to empty the row it was given, or the caller would go on with the content
    // of an earlier read.
    out.CampoDatiSet(1, QStringLiteral("stale"));
    QVERIFY(!f.table->RigaGet(pos(100, 3, 0, 0), out));
    QVERIFY(out.IsRigaVuota());
    QVERIFY(f.table->RigaGet(pos(100, 1, 1, 0), out));
    QCOMPARE(out.CampoDatiGetString(TableFixture::Testo), QStringLiteral("refused"));
}

// Follows one table through appends and inserts; the row count runs 3, 4, 6, 7, 8, and the
// positions below depend on it.
void KDTabDatiTest::appendAndInsertRows()
{
    TableFixture f;
    ViewLog log(f.table);

    QVERIFY(f.table->RigaAppend());
    QCOMPARE(f.table->GetNrRighe(), 4);
    // The new row gets the next unique number after those of the three fixture rows.
    QCOMPARE(f.table->GetRigheMap(1)->at(3)->nrUnico, 4);
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginInsert(3,1)"), QStringLiteral("EndInsert"),
            QStringLiteral("DataModified") }));
    // Appending an empty row does not ask the before hook.
    QVERIFY(f.action->before.isEmpty());

    f.table->SetModified(false);
    // A count of 0 succeeds without doing anything: no signal, and the table stays unmodified.
    QVERIFY(f.table->RigheInsert(1, 0));
    QVERIFY(log.take().isEmpty());
    QVERIFY(!f.table->IsModified());

    // Inserts before row 1, so "r1" moves to index 3. The last empty text in the list is the row
    // appended above.
    QVERIFY(f.table->RigheInsert(1, 2));
    QCOMPARE(f.column(TableFixture::Testo),
        (QStringList { QStringLiteral("r0"), QString(), QString(), QStringLiteral("r1"),
            QStringLiteral("r2"), QString() }));
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginInsert(1,2)"), QStringLiteral("EndInsert"),
            QStringLiteral("DataModified") }));

    // The views are told where the rows land, not the position asked for.
    TipoRiga row;
    row.CampoDatiSet(TableFixture::Testo, QStringLiteral("end"));
    row.nrUnico = 77;
    // Position 99 is cut to the row count, 6. The false keeps the unique number 77 that the row
    // brought along.
    QVERIFY(f.table->RigheInsert(99, row, false));
    QCOMPARE(f.cell(6, TableFixture::Testo), QStringLiteral("end"));
    QCOMPARE(f.table->GetRigheMap(1)->at(6)->nrUnico, 77);
    QCOMPARE(log.take().first(), QStringLiteral("BeginInsert(6,1)"));
    // This form moves a negative position to the start. The form that takes a row list treats -1
    // differently and appends.
    QVERIFY(f.table->RigheInsert(-4, 1));
    QCOMPARE(log.take().first(), QStringLiteral("BeginInsert(0,1)"));
    QCOMPARE(f.table->GetNrRighe(), 8);
}

// Appends a row and records the step, either in a command of the caller or in one of its own.
void KDTabDatiTest::appendRecordedInACommand()
{
    TableFixture f;
    ContenitoreUndo undo(&f.document, AppText(AppText::UNDO_RIGHEINSERISCI, -1));
    QVERIFY(f.table->RigaAppendSePossibileConUndo(&undo, TableFixture::Numero));
    QCOMPARE(f.table->GetNrRighe(), 4);
    QCOMPARE(undo.count(), 1);
    // The record holds what undoing needs: the kind of step, the first row, the number of rows and
    // the column where the cursor goes.
    const OperazioneUndo* op = undo.at(0);
    QCOMPARE(op->GetTipo(), TipoOpUndo::Insert);
    QCOMPARE(op->GetPrimaRiga(), 3);
    QCOMPARE(op->GetNrRighe(), 1);
    QCOMPARE(op->GetPosizioneCursore().colonna, int(TableFixture::Numero));
    // Without a command the row is appended just the same, and nothing is recorded.
    QVERIFY(f.table->RigaAppendSePossibileConUndo(nullptr, 0));
    QCOMPARE(f.table->GetNrRighe(), 5);

    // The form without a command files its own step with the document.
    StoriaUndo& history = f.document.GetStoriaUndo();
    // Gives the history room for 5 steps before the step is filed.
    history.SetNrMaxUndo(5);
    QVERIFY(f.table->RigaAppendSePossibileConUndo(TableFixture::Testo));
    QCOMPARE(f.table->GetNrRighe(), 6);
    QCOMPARE(history.GetUndoCount(), 1);

    // A protected table refuses both forms, and it does so before anything changes: neither the
    // row count nor the command nor the history grows.
    f.table->SetTabProtetta(true);
    QVERIFY(!f.table->RigaAppendSePossibileConUndo(&undo, 0));
    QVERIFY(!f.table->RigaAppendSePossibileConUndo(0));
    QCOMPARE(f.table->GetNrRighe(), 6);
    QCOMPARE(undo.count(), 1);
    QCOMPARE(history.GetUndoCount(), 1);
}

// Inserts several rows in one call, at the end, in the middle, past the end, from the table's own
// list and from an empty list.
void KDTabDatiTest::insertRowList()
{
    TableFixture f;
    RigaList rows;
    for (const char* text : { "a", "b" }) {
        TipoRiga row;
        row.CampoDatiSet(TableFixture::Testo, QLatin1String(text));
        // Both rows carry the same unique number, and adding them with false keeps it. The table
        // must not take over such duplicates: it gives them 4 and 5.
        row.nrUnico = 1;
        rows.AddRiga(row, false);
    }
    ViewLog log(f.table);

    // -1 means the end of the list here.
    QVERIFY(f.table->RigheInsert(-1, rows));
    QCOMPARE(f.column(TableFixture::Testo),
        (QStringList { QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2"),
            QStringLiteral("a"), QStringLiteral("b") }));
    QCOMPARE(f.table->GetRigheMap(1)->at(3)->nrUnico, 4);
    QCOMPARE(f.table->GetRigheMap(1)->at(4)->nrUnico, 5);
    // The after hook runs once for each row, with the index where the row landed. Source 1 goes
    // with inserted rows and source 2 with deleted ones, see deleteRows().
    QCOMPARE(positions(f.action->after),
        (QStringList { QStringLiteral("100/1/3/0/-1/1"), QStringLiteral("100/1/4/0/-1/1") }));
    // Inserted rows make the document worth saving.
    QVERIFY(f.table->IsModified());
    QVERIFY(f.document.IsModified());
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginInsert(3,2)"), QStringLiteral("EndInsert"),
            QStringLiteral("DataModified") }));

    // The rows keep their order at the insert point, so "a" comes before "b".
    QVERIFY(f.table->RigheInsert(1, rows));
    QCOMPARE(f.cell(1, TableFixture::Testo), QStringLiteral("a"));
    QCOMPARE(f.cell(2, TableFixture::Testo), QStringLiteral("b"));
    log.take();
    // 3 + 2 + 2 rows are present, so 500 is cut to 7.
    QVERIFY(f.table->RigheInsert(500, rows));
    QCOMPARE(log.take().first(), QStringLiteral("BeginInsert(7,2)"));

    // A list inserted into itself doubles once.
    QVERIFY(f.table->RigheInsert(0, *f.table->GetRigheMap(1)));
    QCOMPARE(f.table->GetNrRighe(), 18);

    RigaList empty;
    f.action->after.clear();
    // An empty list counts as success, and the logic is not called.
    QVERIFY(f.table->RigheInsert(0, empty));
    QVERIFY(f.action->after.isEmpty());
}

// Each row starts from ten rows, r0 to r9, and names the rows that must be left.
void KDTabDatiTest::deleteRows_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("left");

    const QStringList all { "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9" };
    QTest::newRow("clamped to the end")
        << 5 << 100 << true << "BeginRemove(5,5)" << QStringList(all.mid(0, 5));
    // A count of 0 still deletes one row, unlike RigheInsert, where 0 does nothing.
    QTest::newRow("count 0 deletes one")
        << 5 << 0 << true << "BeginRemove(5,1)" << QStringList(all.mid(0, 5) + all.mid(6));
    QTest::newRow("two in the middle")
        << 2 << 2 << true << "BeginRemove(2,2)" << QStringList(all.mid(0, 2) + all.mid(4));
    // 9 + 2147483647 does not fit into an int, so the limit cannot be found by adding first and
    // count. Ten rows less nine leave 1 to delete.
    QTest::newRow("huge count") << 9 << 2147483647 << true << "BeginRemove(9,1)"
                                << QStringList(all.mid(0, 9));
    // Index 10 equals the row count and is already outside; the delete is refused instead of being
    // cut to fit.
    QTest::newRow("past the end") << 10 << 1 << false << "" << all;
    QTest::newRow("negative first") << -1 << 3 << false << "" << all;
}

void KDTabDatiTest::deleteRows()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(QString, signal);
    QFETCH(QStringList, left);

    TableFixture f(10);
    ViewLog log(f.table);
    StoriaUndo& history = f.document.GetStoriaUndo();
    QCOMPARE(f.table->RigheDelete(first, count), result);
    // A delete that worked leaves the table in the history as the owner of the copied rows, and a
    // refused one leaves it empty. The cast gives both branches and the getter one pointer type.
    QCOMPARE(
        history.GetDataUnitRigheCopia(), static_cast<KivDataUnit*>(result ? f.table : nullptr));
    QCOMPARE(f.column(TableFixture::Testo), left);
    const QStringList events = log.take();
    if (!result) {
        // A refused delete is silent towards views and logic alike.
        QVERIFY(events.isEmpty());
        QVERIFY(f.action->after.isEmpty());
        return;
    }
    QCOMPARE(events,
        (QStringList { signal, QStringLiteral("EndRemove"), QStringLiteral("DataModified") }));
    // The logic hears every row before it goes, at its own index.
    const int removed = 10 - left.size();
    QCOMPARE(f.action->before.size(), removed);
    QCOMPARE(positionText(f.action->before.first()), QStringLiteral("100/1/%1/0/-1/2").arg(first));
    // The hooks get the indexes from before the delete: for first 2 and two rows they are 2 and 3,
    // not 2 twice.
    QCOMPARE(f.action->before.last().nrRiga, first + removed - 1);
}

// Asking about a list and reading from it do not create it. GetRigheMap() does create it on first
// use, so it is the wrong call for a mere test of existence.
void KDTabDatiTest::rowLists()
{
    TableFixture f;
    QVERIFY(!f.table->ContainsListId(3));
    QCOMPARE(f.table->GetNrRighe(3), 0);
    // Starts with a text, to show that a failed read clears it.
    QString out = QStringLiteral("x");
    QVERIFY(!f.table->CampoDatiGet(pos(100, 3, 0, 10), out));
    QVERIFY(out.isEmpty());
    QVERIFY(!f.table->ContainsListId(3));

    RigaList* archive = f.table->GetRigheMap(3);
    QCOMPARE(archive->tipoLista, 3);
    QCOMPARE(archive->nomeXml, QStringLiteral("Archive"));
    RigaList* templates = f.table->GetRigheMap(2);
    QCOMPARE(templates->nomeXml, QStringLiteral("Templates"));
    // An id without a name of its own gets one made from its number.
    QCOMPARE(f.table->GetRigheMap(7)->nome, QStringLiteral("_7"));
    QCOMPARE(f.table->GetRigheMapId(), (QList<int> { 1, 2, 3, 7 }));
    QCOMPARE(f.table->GetRigheMap(1), f.table->GetRigheMap(1));
    // The pointer taken earlier still holds after lists 2 and 7 were added, so callers may keep it
    // while further lists appear.
    QCOMPARE(f.table->GetRigheMap(3), archive);

    // The checked write addresses a further list by its id.
    archive->AddRiga(TipoRiga(), true);
    QString v = QStringLiteral("kept");
    QVERIFY(f.table->CampoDatiSet(pos(100, 3, 0, TableFixture::Testo), v));
    QCOMPARE(f.cell(0, TableFixture::Testo, 3), QStringLiteral("kept"));
    QCOMPARE(f.cell(0, TableFixture::Testo), QStringLiteral("r0"));
    QCOMPARE(f.table->GetNrRighe(3), 1);
}

// Covers two ways to replace rows: SetRighe() for the main list, which tells the views, and
// SetRigheMap() for the list named by tipoLista, which does not.
void KDTabDatiTest::replaceWholeLists()
{
    TableFixture f;
    ViewLog log(f.table);
    RigaList bigger;
    // The type of the source is not taken over: the main list remains type 1.
    bigger.tipoLista = 9;
    for (int i = 0; i < 5; ++i)
        bigger.AddRiga(TipoRiga(), true);
    f.table->SetRighe(&bigger);
    QCOMPARE(f.table->GetNrRighe(), 5);
    QCOMPARE(f.table->GetRigheMap(1)->tipoLista, 1);
    // Going from 3 to 5 rows, the views first hear of two new rows at the end and then that the
    // data changed. That way their row count is right before they read the cells.
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginInsert(3,2)"), QStringLiteral("EndInsert"),
            QStringLiteral("AllData"), QStringLiteral("DataModified") }));
    RigaList smaller;
    smaller.AddRiga(TipoRiga(), true);
    f.table->SetRighe(&smaller);
    // The opposite case: 5 rows become 1, so four are removed from index 1 on.
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginRemove(1,4)"), QStringLiteral("EndRemove"),
            QStringLiteral("AllData"), QStringLiteral("DataModified") }));
    // With the same number of rows there is neither an insert nor a remove signal.
    f.table->SetRighe(&smaller);
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("AllData"), QStringLiteral("DataModified") }));

    // By list type, every member travels; no view hears it, and only the
    // table's own flag is set: no DataModified, the document is not told.
    f.table->SetModified(false);
    f.document.SetModified(false);
    log.take();
    RigaList archive;
    archive.tipoLista = 3;
    archive.testoLista4 = QStringLiteral("t4");
    // The last used unique number belongs to the list and must travel with it, or new rows could
    // get numbers already given.
    archive.nrUnicoUltimo = 41;
    archive.AddRiga(TipoRiga(), false);
    f.table->SetRigheMap(archive);
    QCOMPARE(f.table->GetNrRighe(3), 1);
    QCOMPARE(f.table->GetRigheMap(3)->testoLista4, QStringLiteral("t4"));
    QCOMPARE(f.table->GetRigheMap(3)->nrUnicoUltimo, 41);
    QVERIFY(f.table->IsModified());
    QCOMPARE(log.take(), QStringList());
    QVERIFY(!f.document.IsModified());

    // Replaced main rows are found by their key at once.
    {
        TableFixture k;
        ViewLog keyLog(k.table);
        // The first search runs before the swap, so any lookup data kept for the key field already
        // describes the old rows.
        k.table->NrCampoChiaveSet(TableFixture::Testo);
        int found = -1;
        QVERIFY(k.table->GetNrRiga(TableFixture::Testo, QStringLiteral("r0"), found));
        QCOMPARE(found, 0);
        RigaList swapped;
        swapped.tipoLista = 1;
        for (const char* text : { "x", "r0" }) {
            TipoRiga row;
            row.CampoDatiSet(TableFixture::Testo, QLatin1String(text));
            swapped.AddRiga(row, true);
        }
        keyLog.take();
        k.table->SetRigheMap(swapped);
        QVERIFY(k.table->GetNrRiga(TableFixture::Testo, QStringLiteral("r0"), found));
        // "r0" moved from row 0 to row 1; an answer of 0 would come from the old rows.
        QCOMPARE(found, 1);
        QCOMPARE(keyLog.take(), QStringList());
        QVERIFY(!k.document.IsModified());
    }

    // With type 1 the call replaces the main rows, here with none.
    RigaList main;
    main.tipoLista = 1;
    f.table->SetRigheMap(main);
    QCOMPARE(f.table->GetNrRighe(), 0);

    RigaList negative;
    negative.tipoLista = -4;
    // An empty list under a negative type is not stored. The same list with one row is, so the
    // type alone is no reason to refuse it.
    f.table->SetRigheMap(negative);
    QVERIFY(!f.table->ContainsListId(-4));
    negative.AddRiga(TipoRiga(), true);
    f.table->SetRigheMap(negative);
    QCOMPARE(f.table->GetNrRighe(-4), 1);
}

// Error marks, styles, protection and visibility of rows, each also asked for rows outside the
// list.
void KDTabDatiTest::errorTypesAndProtection()
{
    TableFixture f(6);
    RigaList* rows = f.table->GetRigheMap(1);
    rows->listaRighe[4]->protezione = TipoRiga::Bloccata;
    rows->listaRighe[2]->stileNr = 1024;
    ViewLog log(f.table);

    QVERIFY(!f.table->ContieneRigheConErrori());
    QVERIFY(f.table->SetTipoErroreRiga(1, TipoRiga::ErroreAvviso));
    // A warning is a mark, but it does not count as an error row.
    QVERIFY(!f.table->ContieneRigheConErrori());
    // Setting the mark a row already has returns false and sends no signal; the log below holds
    // one event for each real change.
    QVERIFY(!f.table->SetTipoErroreRiga(1, TipoRiga::ErroreAvviso));
    QVERIFY(f.table->SetTipoErroreRiga(3, TipoRiga::ErroreErrore));
    QVERIFY(!f.table->SetTipoErroreRiga(9, TipoRiga::ErroreErrore));
    QVERIFY(f.table->ContieneRigheConErrori());
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("VHeader(1,1)"), QStringLiteral("VHeader(3,1)") }));
    // Error marks are no data, so setting them gives no reason to save.
    QVERIFY(!f.table->IsModified());
    QCOMPARE(f.table->GetTipoErroreRiga(3), TipoRiga::ErroreErrore);
    // Outside the list the getters answer with neutral values: no error, style 0, not protected,
    // not visible.
    QCOMPARE(f.table->GetTipoErroreRiga(-1), TipoRiga::ErroreNessuno);
    QCOMPARE(f.table->GetStileNrRiga(2), 1024);
    QCOMPARE(f.table->GetStileNrRiga(6), 0);

    // First and last row are both included, and one locked row is enough. Row 4 is the locked one,
    // so 0 to 100 contains it and 0 to 3 does not. An end past the list is allowed, while a
    // reversed range or a negative start answers false, even if row 4 lies within it.
    QVERIFY(f.table->RigheProtette(4, 4));
    QVERIFY(f.table->RigheProtette(0, 100));
    QVERIFY(!f.table->RigheProtette(0, 3));
    QVERIFY(!f.table->RigheProtette(5, 100));
    QVERIFY(!f.table->RigheProtette(5, 4));
    QVERIFY(!f.table->RigheProtette(-1, 4));
    QVERIFY(f.table->IsRigaProtetta(4));
    QVERIFY(!f.table->IsRigaProtetta(6));
    QVERIFY(f.table->isRigaVisibile(5));
    QVERIFY(!f.table->isRigaVisibile(6));
}

void KDTabDatiTest::sortUsesColumnValueTypes()
{
    TableFixture f;
    RigaList* rows = f.table->GetRigheMap(1);
    // As texts these would sort to 10, 100, 9. The order 9, 10, 100 below proves a comparison by
    // number.
    const QStringList values { "10", "9", "100" };
    for (int i = 0; i < values.size(); ++i)
        rows->CampoDatiSet(i, TableFixture::Numero, values.at(i));
    StruCampiChiaviSort sort;
    sort.nrCampo[0] = TableFixture::Numero;
    sort.ascendente[0] = true;
    // Wrong for this column on purpose. RigheSort() takes the type from the column and writes it
    // back into the caller's criterion.
    sort.tipoValore[0] = TVC_TESTO;
    ViewLog log(f.table);

    f.table->RigheSort(sort);
    // Numbers compare as numbers, whatever the criterion said.
    QCOMPARE(f.column(TableFixture::Numero), (QStringList { "9", "10", "100" }));
    QCOMPARE(sort.tipoValore[0], int(TVC_NUMERO));
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("AllData"), QStringLiteral("DataModified") }));
}

// The favourites belong to the table and not to its cells, so their signal goes out even within a
// reset block.
void KDTabDatiTest::favouritesIgnoreSuspension()
{
    TableFixture f;
    ViewLog log(f.table);
    f.table->NotifyViewBeginResetTable();
    f.table->SetPreferiti(QStringLiteral("c"), QStringLiteral("p"), false);
    QCOMPARE(f.table->GetPreferitiClassId(), QStringLiteral("c"));
    QCOMPARE(f.table->GetPreferitiParamId(), QStringLiteral("p"));
    QVERIFY(!f.table->GetPreferitiHasEditor());
    // Without the third argument the editor flag keeps its last value, false; ClearPreferiti()
    // brings it back to true.
    f.table->SetPreferiti(QStringLiteral("c2"), QStringLiteral("p2"));
    QVERIFY(!f.table->GetPreferitiHasEditor());
    f.table->ClearPreferiti();
    QVERIFY(f.table->GetPreferitiClassId().isEmpty());
    QVERIFY(f.table->GetPreferitiHasEditor());
    f.table->NotifyViewEndResetTable();
    QCOMPARE(log.take(),
        (QStringList { QStringLiteral("BeginReset"), QStringLiteral("Favourites"),
            QStringLiteral("Favourites"), QStringLiteral("Favourites"),
            QStringLiteral("EndReset") }));
    QVERIFY(!f.table->IsModified());
}

// Sets the two program texts and checks that they reach both views and the field list without
// disturbing the other print settings.
void KDTabDatiTest::programTextsInEveryView()
{
    TableFixture f;
    // Works on copies: container, view and print settings are taken out, changed and put back one
    // after the other. Each setter is needed, since a change to a copy reaches its owner only that
    // way.
    ColonneVisteContainer viste = f.table->GetVisteList();
    ColonnaList second = viste.GetVista(1);
    // The copy still has number 1 and needs its own before it is appended.
    second.SetNrVista(2);
    DefStruTabStampa print = second.GetDefStruTabStampa();
    print.csIntestTab1 = QStringLiteral("Title");
    print.stOrizzontale = true;
    second.SetDefStruTabStampa(print);
    viste.AppendVista(second);
    ViewLog log(f.table);
    f.table->SetVisteList(viste);
    QCOMPARE(log.take(), QStringList { QStringLiteral("Reset") });

    f.table->SetTestoProgr(QStringLiteral("P1"), QStringLiteral("P2"));
    // Unlike a new set of views, new program texts send no signal.
    QVERIFY(log.take().isEmpty());
    const ColonneVisteContainer& after = f.table->GetVisteList();
    QCOMPARE(after.CountViste(), 2);
    for (int i = 0; i < after.CountViste(); ++i) {
        const DefStruTabStampa d = after.GetVistaAt(i).GetDefStruTabStampa();
        QCOMPARE(d.csTestoProgr1, QStringLiteral("P1"));
        QCOMPARE(d.csTestoProgr2, QStringLiteral("P2"));
    }
    // The second view had a title and landscape format of its own; overwriting its whole print
    // settings would have lost them.
    const DefStruTabStampa kept = after.GetVista(2).GetDefStruTabStampa();
    QCOMPARE(kept.csIntestTab1, QStringLiteral("Title"));
    QVERIFY(kept.stOrizzontale);
    QCOMPARE(after.GetListaCampi().GetDefStruTabStampa().csTestoProgr1, QStringLiteral("P1"));
    QCOMPARE(after.GetVista(2).length(), 4);

    // The texts travel through the stored form.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    root.appendChild(doc.importNode(kept.ToXml(), true));
    QVERIFY(doc.toString().contains(QStringLiteral("<csTestoProgr1>P1</csTestoProgr1>")));
    DefStruTabStampa read;
    // Reading starts from the parent element, so the settings are found below the node passed in.
    read.FromXml(root);
    QCOMPARE(read.csTestoProgr1, QStringLiteral("P1"));
    QCOMPARE(read.csTestoProgr2, QStringLiteral("P2"));
    QCOMPARE(read.csIntestTab1, QStringLiteral("Title"));
}

// Three lookups with different rules: the field name with or without regard to case, the XML name
// always exact, and ExistColonna() with a text, which goes by the XML name.
void KDTabDatiTest::columnsByName()
{
    TableFixture f;
    TipoColonna notes(QStringLiteral("Notes"), 4100, TipoDefCampo(TVC_TESTO), 50);
    notes.SetNomeCampoXML(QStringLiteral("NotesXml"));
    f.table->AppendColonna(notes);
    // The new column also enters view 1, at position 4 behind the four columns of the fixture.
    QCOMPARE(f.table->GetVisteList().GetVista(1).GetColonnaAtPosition(4).GetNrCampoDati(), 4100);
    QCOMPARE(f.table->GetColonnaNcdByName(QStringLiteral("notes"), false), 4100);
    QCOMPARE(f.table->GetColonnaNcdByName(QStringLiteral("notes"), true), -1);
    // An empty name finds nothing, even when case is ignored.
    QCOMPARE(f.table->GetColonnaNcdByName(QString(), false), -1);
    QCOMPARE(f.table->GetColonnaNcdByXmlName(QStringLiteral("NotesXml")), 4100);
    QCOMPARE(f.table->GetColonnaNcdByXmlName(QStringLiteral("notesxml")), -1);
    QVERIFY(f.table->ExistColonna(QStringLiteral("NotesXml")));
    QVERIFY(!f.table->ExistColonna(QStringLiteral("notesxml")));
    QCOMPARE(f.table->GetColonnaAtPosition(0).GetNrCampoDati(), TableFixture::Testo);
    f.table->RemoveColonna(4100);
    QVERIFY(!f.table->ExistColonna(4100));
    QVERIFY(!f.table->GetColonna(4100).IsValid());
    // Removing the column takes it out of the view too.
    QCOMPARE(f.table->GetVisteList().GetVista(1).length(), 4);
}

void KDTabDatiTest::hashCoversFurtherLists()
{
    // Hashes a table with a fresh object each time, so two digests depend on the tables alone and
    // not on earlier data.
    auto digest = [](KDTabDati* table) {
        HashCalcola hash(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
        table->HashAddData(hash);
        return hash.resultAsString();
    };
    TableFixture a;
    TableFixture b;
    // Two tables built separately with the same content have to agree first; otherwise the
    // difference below would prove nothing.
    QCOMPARE(digest(a.table), digest(b.table));
    TipoRiga row;
    row.CampoDatiSet(TableFixture::Testo, QStringLiteral("archived"));
    // The row goes into list 3 only, while the main rows of both tables stay equal. A hash over
    // the main list alone would miss it.
    a.table->GetRigheMap(3)->AddRiga(row, true);
    QVERIFY(digest(a.table) != digest(b.table));
    b.table->GetRigheMap(3)->AddRiga(row, true);
    QCOMPARE(digest(a.table), digest(b.table));
}

void KDTabDatiTest::selectionWholeTableFlag_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("firstCol");
    QTest::addColumn<int>("lastCol");
    QTest::addColumn<bool>("whole");

    // The largest int stands for "up to the end". The flag is true when rows and columns both run
    // from 0 to this value.
    const int end = 2147483647;
    QTest::newRow("nothing selected") << 0 << end << 0 << end << true;
    QTest::newRow("rows selected") << 2 << 5 << 0 << end << false;
    // Starting at row 0 is not enough: the last row 5 is a limit, so the selection is not the
    // whole table.
    QTest::newRow("rows from the top") << 0 << 5 << 0 << end << false;
    QTest::newRow("one column") << 0 << end << 1 << 1 << false;
}

void KDTabDatiTest::selectionWholeTableFlag()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, firstCol);
    QFETCH(int, lastCol);
    QFETCH(bool, whole);
    ColonnaList view;
    view.SetNrVista(3);
    const TabDatiSelection s(view, firstRow, lastRow, firstCol, lastCol);
    // The flag is worked out from the four limits, which are kept as they were given. The view is
    // taken along as well, here recognised by its number 3.
    QCOMPARE(s.tuttaTabella, whole);
    QCOMPARE(s.vista.GetNrVista(), 3);
    QCOMPARE(s.primaRiga, firstRow);
    QCOMPARE(s.ultimaColonna, lastCol);
}

KIVARA_REGISTER_TEST(KDTabDatiTest)

#include "tst_kdtabdati.moc"
