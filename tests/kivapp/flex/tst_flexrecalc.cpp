/*
 * Checks how the Flex engine recalculates totals, verifies rows and archives finished ones, on
 * small documents made for each test. Helpers build a document for the totals, read back its
 * Amount column and count the states a progress reports. Tests that recalculate register a message
 * or wait manager through ScopedManagers first, because the engine reports and is cancelled
 * through these shared managers. CancellingFlex stops a run at a chosen notification, and
 * SteppingWait replaces the clock so that the counts do not depend on machine speed.
 */
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/flexdocument.h"
#include "tests/support/managerfixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

constexpr int RowGroup = 3035;
constexpr int Amount = 5000;
constexpr int Count = 5001;

// Cancels the progress after a number of row notifications, as Escape does.
class CancellingFlex : public TestFlex
{
public:
    using TestFlex::TestFlex;
    // The count is raised before it is compared, so cancelAfter 3 cancels during the third
    // notification. Testing for equality keeps it to one Cancel per count. The base call still
    // follows, so the row that triggers the cancel is notified like the others.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override
    {
        if (++notified == cancelAfter && ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
        return TestFlex::ChangeNotifyCampoAfter(posizione);
    }
    // With -1 nothing is cancelled, as notified is already 1 at its first comparison.
    int cancelAfter = -1;
    int notified = 0;
};

// Builds table 120 from pairs of group marker and value. The same value goes into Amount and
// Count, so a test can tell that amounts are totalled while plain numbers are left as they were. A
// failed build comes back as a null pointer, which callers must check.
std::unique_ptr<KivCartella> totalsDocument(const QList<QPair<QString, QString>>& rows)
{
    DocumentBuilder builder = flexBuilder();
    builder.table(120, QStringLiteral("Budget"));
    for (const auto& r : rows)
        builder.row({ { RowGroup, r.first }, { Amount, r.second }, { Count, r.second } });
    auto document = builder.build();
    if (!document)
        return document;
    KDTabDati* table = document->GetTabDati(120);
    addTextColumns(table, { RowGroup });
    // The column type decides what the totals touch: TVC_IMPORTO makes Amount a column to sum,
    // TVC_NUMERO keeps Count out of it.
    table->AppendColonna(TipoColonna(QStringLiteral("Amount"), Amount, TipoDefCampo(TVC_IMPORTO), 0));
    table->AppendColonna(TipoColonna(QStringLiteral("Count"), Count, TipoDefCampo(TVC_NUMERO), 0));
    return document;
}

QStringList amounts(KDTabDati* table)
{
    QStringList values;
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        QString v;
        table->CampoDatiGet(i, Amount, v);
        values.append(v);
    }
    return values;
}

// A progress whose clock runs a second per question, so that every step
// reports its state.
class SteppingWait : public WaitTool
{
protected:
    qint64 clockMs() const override { return now += 1000; }

private:
    mutable qint64 now = 0;
};

// The progress states a full recalculation of the document reports.
int recalculationStates(KivCartella* document)
{
    SteppingWait progress;
    ScopedManagers managers;
    managers.set(&progress);
    int states = 0;
    QObject::connect(&progress, &WaitTool::stateChanged, [&states] { ++states; });
    document->GetKivAction()->RicalcolaTutto();
    return states;
}

} // namespace

class FlexRecalcTest : public QObject
{
    Q_OBJECT

private slots:
    void totalsByLevels_data();
    void totalsByLevels();
    void recalculationVerifiesEveryRowAndCanBeCancelled();
    void recheckStepsThroughEveryRow_data();
    void recheckStepsThroughEveryRow();
    void archivingMovesFinishedRowsAsOneUndoStep();
};

// Each entry gives the markers, the typed amounts and the Amount column afterwards. In the worked
// layout 10 and 20 give 30.00 at #T2. The 5 after it gives 5.00 at #t2, since the first total
// closed level 2, and #T1 sums all three to 35.00. The marker's letter may be in either case.
void FlexRecalcTest::totalsByLevels_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("worked layout")
        << QStringList { "#H1", "", "", "#T2", "", "#t2", "#T1" }
        << QStringList { "", "10", "20", "", "5", "", "" }
        << QStringList { "", "10", "20", "30.00", "5", "5.00", "35.00" };
    // A level-1 total closes every deeper group below it.
    QTest::newRow("no stale level")
        << QStringList { "", "#T3", "#T1", "", "#T3", "#T2", "#T1" }
        << QStringList { "1", "", "", "2", "", "", "" }
        << QStringList { "1", "1.00", "1.00", "2", "2.00", "2.00", "2.00" };
    // Level 2 is skipped: closing level 3 must leave the 4 in level 1, so both rows show 4.00.
    QTest::newRow("level 3 above level 1")
        << QStringList { "", "#T3", "#T1" } << QStringList { "4", "", "" }
        << QStringList { "4", "4.00", "4.00" };
    // The level is the whole rest read as a number, else 0; a negative
    // level has nothing to sum into.
    QTest::newRow("bad markers")
        << QStringList { "", "#T2147483647", "#t-5", "", "#Tx", "other", "#H" }
        << QStringList { "1", "", "", "2", "", "9", "" }
        << QStringList { "1", "1.00", "", "2", "2.00", "9", "" };
    // The rest of the marker, "2 Sales", is not a number, so this is a total of level 0. It shows
    // 3.00 and closes level 1 too, which is why #T1 stays empty instead of repeating 3.00.
    QTest::newRow("text after the number is level 0")
        << QStringList { "", "#T2 Sales", "#T1" } << QStringList { "3", "", "" }
        << QStringList { "3", "3.00", "" };
    QTest::newRow("levels above 99 stay apart")
        << QStringList { "", "#T150", "#T100" } << QStringList { "4", "", "" }
        << QStringList { "4", "4.00", "4.00" };
    QTest::newRow("no group value") << QStringList { "", "" } << QStringList { "1", "2" }
                                    << QStringList { "1", "2" };
}

void FlexRecalcTest::totalsByLevels()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < groups.size(); ++i)
        rows.append({ groups.at(i), values.at(i) });
    auto document = totalsDocument(rows);
    QVERIFY(document);
    KDTabDati* table = document->GetTabDati(120);
    testFlexOf(document.get())->RicalcolaTotali_ConLivelli(table);
    // A null table has to be accepted quietly. The call comes before the amounts are read, so it
    // must not disturb the finished totals either.
    testFlexOf(document.get())->RicalcolaTotali_ConLivelli(nullptr);
    QStringList got = amounts(table);
    for (QString& v : got)
        v.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(got, expected);
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        TipoRiga row;
        table->RigaGet(i, row);
        // No row may keep fields 23000 or 23001 after the run. Count must equal the input on each
        // row, so it stays empty on the total rows.
        QVERIFY(!row.IsCampoDatiUsed(23000, 23001));
        QCOMPARE(row.CampoDatiGetString(Count), values.at(i));
    }
}

// Runs the same recalculation twice on eight rows, first cancelled at the third row notification,
// then to the end. The first run shows that no further row is notified after the cancel, the
// second that errors and descriptions are still worked out from the state the first one left.
void FlexRecalcTest::recalculationVerifiesEveryRowAndCanBeCancelled()
{
    MsgMgr messages;
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&messages).set(&progress);
    DocumentBuilder builder;
    builder.systemKeys().engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
        return new CancellingFlex(c, o);
    });
    builder.table(100, QStringLiteral("Contacts"));
    // i % 3 gives C0, C1, C2, C0, C1, C2, so each contact has a twin and all six break the rule
    // against duplicates.
    for (int i = 0; i < 6; ++i)
        builder.row({ { 100, QStringLiteral("C%1").arg(i % 3) } });
    builder.table(108, QStringLiteral("Diary")).row({ { 3800, "C1" } }).row({ { 3800, "C9" } });
    auto document = builder.build();
    QVERIFY(document);
    auto* flex = static_cast<CancellingFlex*>(document->GetKivAction());
    flex->rules = [](AutocompleteContainer& rules) {
        AutocompleteInfo unique = ruleOf(100, 100, 1);
        unique.allowDuplicates = false;
        rules.setInfo(unique);
        ColumnRelationship described;
        described.table = 100;
        described.keyColumn = 100;
        described.columns = { 100 };
        rules.setInfo(described);
        rules.setInfo(changeOf(108, 3800, 100, 3801));
    };
    flex->CreateAutocompleteList();
    KDTabDati* contacts = document->GetTabDati(100);
    // The table is announced once as a whole for each run, even a cancelled one. A signal for each
    // row would repeat that work, so rowNotices has to stay 0.
    int resets = 0;
    connect(contacts, &KDTabDati::AllDataChanged, this, [&resets]() { ++resets; });
    int rowNotices = 0;
    connect(contacts, &KDTabDati::RowDataChanged, this, [&rowNotices](int, int) { ++rowNotices; });

    flex->cancelAfter = 3;
    flex->RicalcolaTutto();
    QCOMPARE(flex->notified, 3);
    QCOMPARE(resets, 1);
    QCOMPARE(rowNotices, 0);
    const QList<TipoMessaggio> list = messages.GetListaMessaggi();
    QVERIFY(!list.isEmpty());
    QCOMPARE(list.last().testo, QStringLiteral("Recalculation interrupted"));
    // Row 5 holds the same key as row 2, yet it carries no error because the run ended before it
    // was verified.
    QCOMPARE(contacts->GetTipoErroreRiga(5), TipoRiga::ErroreNessuno);

    // notified must start from 0 again. Left at 3 it would end at 11 instead of 8, which is six
    // contacts and two diary rows.
    flex->cancelAfter = -1;
    flex->notified = 0;
    flex->RicalcolaTutto();
    QCOMPARE(flex->notified, 8);
    QCOMPARE(resets, 2);
    int interrupted = 0;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        interrupted += m.testo == QStringLiteral("Recalculation interrupted");
    QCOMPARE(interrupted, 1);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(contacts->GetTipoErroreRiga(i), TipoRiga::ErroreErrore);
    QString description;
    document->GetTabDati(108)->CampoDatiGet(0, 3801, description);
    QCOMPARE(description, QStringLiteral("C1"));
}

void FlexRecalcTest::recheckStepsThroughEveryRow_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("table");
    QTest::newRow("inventory") << 500 << 110;
    QTest::newRow("csv editor") << 1000 << 20000;
}

// These document types keep a recheck of their own that does nothing, yet
// the full recalculation steps (and may be cancelled) at every row twice:
// once as it notifies the row, once as it rechecks it.
void FlexRecalcTest::recheckStepsThroughEveryRow()
{
    QFETCH(int, application);
    QFETCH(int, table);
    cartmgrtest::ManagerFixture f;
    KivCartella* document = f.mgr->CreaKivCartella_ConTabelle(
        cartmgrtest::options(CartellaAppDes(400, application, 100)), false);
    QVERIFY(document);
    KDTabDati* rows = document->GetTabDati(table);
    QVERIFY(rows);
    // The new document may bring steps of its own; taking this count first leaves only what the
    // added rows cause. Five rows at two steps each must give 10.
    const int before = recalculationStates(document);
    constexpr int added = 5;
    for (int i = 0; i < added; ++i) {
        TipoRiga row;
        row.CampoDatiSet(100, QStringLiteral("R%1").arg(i));
        rows->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
    }
    QCOMPARE(recalculationStates(document) - before, 2 * added);
    f.mgr->RilasciaKivCartella(document, false);
}

// A row is finished when it has a date in 200, or dates in both 3403 and 3405. In the diary rows 0
// and 1 qualify; row 2 has only 3403 and row 3 has no date. A protected row stays even with a date
// in 200.
void FlexRecalcTest::archivingMovesFinishedRowsAsOneUndoStep()
{
    DocumentBuilder builder = flexBuilder();
    builder.table(108, QStringLiteral("Diary"))
        .row({ { 102, "archived" }, { 200, "20250101" } })
        .row({ { 102, "both dates" }, { 3403, "20250101" }, { 3405, "20250102" } })
        .row({ { 102, "expiration only" }, { 3403, "20250101" } })
        .row({ { 102, "open" } })
        .table(109, QStringLiteral("Locked"))
        .row({ { 102, "locked" }, { 200, "20250101" } })
        .table(110, QStringLiteral("Empty"))
        .row({ { 102, "nothing" } });
    auto document = builder.build();
    QVERIFY(document);
    Flex* flex = testFlexOf(document.get());
    KDTabDati* diary = document->GetTabDati(108);
    KDTabDati* locked = document->GetTabDati(109);
    KDTabDati* empty = document->GetTabDati(110);
    TipoRiga protectedRow;
    // The protection is set on a local row, so it only reaches the table once RigaSet writes it
    // back.
    locked->RigaGet(0, protectedRow);
    protectedRow.protezione = TipoRiga::Protetta;
    locked->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, protectedRow);
    QCOMPARE(flex->ArchiviaDatiTabella_GetRigheDaArchiviare(diary), QList<int>({ 0, 1 }));
    QVERIFY(flex->ArchiviaDatiTabella_GetRigheDaArchiviare(nullptr).isEmpty());
    // A formula is no date: a row whose archive or return date is only
    // still to be computed stays where it is.
    TipoRiga formulaOnly;
    empty->RigaGet(0, formulaOnly);
    for (int ncd : { 200, 3403, 3405 })
        formulaOnly.FormulaSet(ncd, QStringLiteral("20250101"));
    empty->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, formulaOnly);
    QVERIFY(flex->ArchiviaDatiTabella_GetRigheDaArchiviare(empty).isEmpty());

    StoriaUndo& undo = document->GetStoriaUndo();
    undo.SetNrMaxUndo(10);
    // With nothing to move the command still succeeds, but it must not leave an empty step for the
    // user to undo.
    QVERIFY(flex->ArchiviaDatiTabelle({ empty }));
    QCOMPARE(undo.GetUndoCount(), 0);

    QVERIFY(flex->ArchiviaDatiTabelle({ locked, diary, empty }));
    QCOMPARE(undo.GetUndoCount(), 1);
    QCOMPARE(undo.GetStringUndo().contains(QStringLiteral("Copy rows")), true);
    QCOMPARE(locked->GetNrRighe(), 1);
    QCOMPARE(locked->GetRigheMap(KDTabDati::ListaArchivio)->count(), 0);
    QCOMPARE(diary->GetNrRighe(), 2);
    RigaList* archive = diary->GetRigheMap(KDTabDati::ListaArchivio);
    QCOMPARE(archive->count(), 2);
    QString text;
    // The moved rows keep their order, so index 1 is the former row 1. In the base list the
    // remaining rows move up, and index 0 is now the former row 2.
    archive->CampoDatiGet(1, 102, text);
    QCOMPARE(text, QStringLiteral("both dates"));
    diary->CampoDatiGet(0, 102, text);
    QCOMPARE(text, QStringLiteral("expiration only"));

    QVERIFY(undo.UndoOperazione());
    QCOMPARE(diary->GetNrRighe(), 4);
    QCOMPARE(diary->GetRigheMap(KDTabDati::ListaArchivio)->count(), 0);
}

KIVARA_REGISTER_TEST(FlexRecalcTest)
#include "tst_flexrecalc.moc"
