/*
 * Checks how KDTabDati copies, merges, renumbers and rounds its data, on small tables built by
 * TableFixture. Most merge cases fill a source and a target, each with its own document, run one
 * operation on the target and read cells, field numbers and lists back. Rows live in numbered
 * lists and a cell is found by field number, so the main question is which number a value has
 * afterwards. A merge must fit the other table's numbers, marks and rows to the target and leave
 * the source as it was.
 */
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "tests/support/tablefixture.h"

#include <QTest>

namespace {

constexpr int Testo = TableFixture::Testo;

TipoColonna userColumn(const QString& name, int ncd, TipoValoreCampo type)
{
    return TipoColonna(name, ncd, TipoDefCampo(type), 100);
}

// GetRigheMap makes the list when the table does not have it yet, so a call with list 2 on a fresh
// fixture also adds 2 to GetRigheMapId. Passing no cells adds an empty row.
void addRow(KDTabDati* table, const QList<QPair<int, QString>>& cells, int list = 1)
{
    TipoRiga row;
    for (const auto& cell : cells)
        row.CampoDatiSet(cell.first, cell.second);
    table->GetRigheMap(list)->AddRiga(row, true);
}

QList<int> fieldNumbers(const KDTabDati* table)
{
    QList<int> out;
    const ColonnaList& fields = table->GetVisteList().GetListaCampi();
    for (int i = 0; i < fields.length(); ++i)
        out.append(fields.GetColonnaAtPosition(i).GetNrCampoDati());
    return out;
}

// Refuses rows whose text column holds "no".
class MergeAction : public ScriptedAction
{
public:
    using ScriptedAction::ScriptedAction;
    // MergeDati asks this about rows coming from the other table; false leaves the row out. An
    // empty text is accepted here, so it is the merge itself that drops trailing empty rows.
    bool MergeDatiAddRiga(KDTabDati&, TipoRiga& row) override
    {
        return row.CampoDatiGetString(Testo) != QStringLiteral("no");
    }
};

} // namespace

// Each test builds its own fixtures, so no table state passes from one case to the next. A slot
// ending in _data supplies the QFETCH values of the slot it is named after, so both names must
// change together.
class KDTabDatiMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void copyIsIndependentAndWithoutFavourites();
    void copyAllFromInOneResetBlock();
    void mergeIntoTableWithOnlyAnEmptyRow();
    void mergeDropsRefusedRowsAndTrailingEmptyRows();
    void mergeCarriesMarksOver();
    void mergeUserColumns_data();
    void mergeUserColumns();
    void mergeDoesNotMixColumnsOfTheOtherTable();
    void mergeWithoutFreeUserNumbersDropsValues();
    void mergeBaseColumnOfAnotherType();
    void mergeFurtherLists();
    void addUserColumnsHidden();
    void renumberColumn();
    void renumberRefusedChangesNothing_data();
    void renumberRefusedChangesNothing();
    void renumberOfKeyWithoutColumnMovesOnlyTheKey();
    void roundAmountsInEveryList();
};

void KDTabDatiMergeTest::copyIsIndependentAndWithoutFavourites()
{
    TableFixture f;
    f.table->NrCampoChiaveSet(Testo);
    f.table->SetPreferiti(QStringLiteral("c"), QStringLiteral("p"), false);
    f.table->SetTabProtetta(true);
    addRow(f.table, { { Testo, QStringLiteral("t") } }, 2);
    // The block stays open on the source until the end of the test. The copy must still report a
    // single cell change meanwhile, as Field(0,10) for row 0 and field 10.
    f.table->NotifyViewBeginResetTable();

    KDTabDati copy(*f.table);
    QVERIFY(copy.GetPreferitiClassId().isEmpty());
    QVERIFY(copy.GetPreferitiHasEditor());
    QVERIFY(copy.IsTabProtetta());
    QCOMPARE(copy.GetRigheMapId(), (QList<int> { 1, 2 }));
    QCOMPARE(fieldNumbers(&copy), fieldNumbers(f.table));
    int row = -1;
    QVERIFY(copy.GetNrRiga(Testo, QStringLiteral("r2"), row));
    QCOMPARE(row, 2);

    // Its counter starts at 0 and its rows are its own.
    ViewLog log(&copy);
    QString v = QStringLiteral("changed");
    QVERIFY(copy.CampoDatiSet(0, Testo, v));
    QVERIFY(log.take().contains(QStringLiteral("Field(0,10)")));
    QCOMPARE(f.cell(0, Testo), QStringLiteral("r0"));
    f.table->NotifyViewEndResetTable();
}

void KDTabDatiMergeTest::copyAllFromInOneResetBlock()
{
    TableFixture source;
    source.table->NrCampoChiaveSet(Testo);
    addRow(source.table, { { Testo, QStringLiteral("a") } }, 3);
    TableFixture target(1);
    target.table->SetPreferiti(QStringLiteral("own"), QStringLiteral("p"));
    addRow(target.table, { { Testo, QStringLiteral("x") } }, 2);
    ViewLog log(target.table);

    QVERIFY(target.table->CopyAllFrom(source.table));
    // The log holds these two entries and nothing else: replacing columns and lists inside the
    // block sends no messages of its own.
    QCOMPARE(
        log.take(), (QStringList { QStringLiteral("BeginReset"), QStringLiteral("EndReset") }));
    QCOMPARE(target.column(Testo), source.column(Testo));
    // The target had lists 1 and 2, the source 1 and 3. List 2 disappears, so the copy replaces
    // the set of lists and does not add to it.
    QCOMPARE(target.table->GetRigheMapId(), (QList<int> { 1, 3 }));
    QCOMPARE(target.table->GetPreferitiClassId(), QStringLiteral("own"));
    int row = -1;
    QVERIFY(target.table->GetNrRiga(Testo, QStringLiteral("r1"), row));
    QCOMPARE(row, 1);

    // A null source and the table itself both count as success with nothing to do. A copy onto
    // itself that emptied the target first would lose its three rows.
    QVERIFY(target.table->CopyAllFrom(nullptr));
    QVERIFY(target.table->CopyAllFrom(target.table));
    QCOMPARE(target.table->GetNrRighe(), 3);
}

void KDTabDatiMergeTest::mergeIntoTableWithOnlyAnEmptyRow()
{
    TableFixture source(0);
    for (const char* text : { "a", "no", "" })
        addRow(source.table, { { Testo, QLatin1String(text) } });
    TableFixture target(0);
    target.document.SetKivAction(new MergeAction(&target.document));
    // One empty row still counts as an empty table: it is replaced, so the result has three rows
    // and not four.
    target.table->RigaAppend();

    QVERIFY(target.table->MergeDati(source.table, false));
    // Into an empty table every row comes, whatever the logic answers.
    QCOMPARE(target.column(Testo), (QStringList { "a", "no", "" }));
    QVERIFY(target.table->IsModified());
    QCOMPARE(source.table->GetNrRighe(), 3);
}

void KDTabDatiMergeTest::mergeDropsRefusedRowsAndTrailingEmptyRows()
{
    TableFixture source(0);
    for (const char* text : { "a", "no", "b", "", "" })
        addRow(source.table, { { Testo, QLatin1String(text) } });
    TableFixture target(2);
    target.table->RigaAppend();
    target.document.SetKivAction(new MergeAction(&target.document));

    // Eight rows meet here: r0, r1 and an empty one in the target, then a, no, b and two empty
    // ones. MergeAction refuses no, the last two empty ones go, and five remain.
    QVERIFY(target.table->MergeDati(source.table, false));
    // The table's own empty last row stays; empty rows that arrived last go.
    QCOMPARE(target.column(Testo), (QStringList { "r0", "r1", "", "a", "b" }));
    // Row b ends at index 4 with unique number 5, so merged rows are numbered in the target's
    // sequence and the refused row leaves no gap.
    QCOMPARE(target.table->GetRigheMap(1)->at(4)->nrUnico, 5);
}

// The documents number their marks each their own way: a merged row keeps
// the colours of its mark under this document's id for them.
void KDTabDatiMergeTest::mergeCarriesMarksOver()
{
    const auto mark = [](Qt::GlobalColor color) {
        MarksDetails details;
        details.colors.insert(MarksDetails::backgroundColor, QColor(color));
        return details;
    };
    TableFixture source(0);
    MarksDefinition& sourceMarks = source.document.GetDatiBase().marksDefinition;
    const int blue = sourceMarks.findOrAdd(mark(Qt::blue));
    const int red = sourceMarks.findOrAdd(mark(Qt::red));
    QCOMPARE(blue, 1);
    for (const int id : { blue, red, 0 }) {
        TipoRiga row;
        row.CampoDatiSet(Testo, QString::number(id));
        if (id != 0)
            row.SetMarkID(id);
        source.table->GetRigheMap(1)->AddRiga(row, true);
    }
    TableFixture target(1);
    MarksDefinition& targetMarks = target.document.GetDatiBase().marksDefinition;
    // The ids cross: blue is 1 and red 2 in the source, but red is 1 here. Blue has to be added as
    // 2 and red found again as 1. A merge that copied the bare ids would show the blue row as red
    // and leave the red row with an id unknown here.
    QCOMPARE(targetMarks.findOrAdd(mark(Qt::red)), 1);

    QVERIFY(target.table->MergeDati(source.table, false));
    const RigaList& rows = *target.table->GetRigheMap(1);
    QCOMPARE(rows.count(), 4);
    QCOMPARE(targetMarks.getMarkDetails(rows.at(1)->GetMarkID()), mark(Qt::blue));
    QCOMPARE(rows.at(1)->GetMarkID(), 2);
    QCOMPARE(rows.at(2)->GetMarkID(), 1);
    QCOMPARE(rows.at(3)->GetMarkID(), 0);
    // The other document's rows and marks stay as they were.
    QCOMPARE(source.table->GetRigheMap(1)->at(0)->GetMarkID(), blue);
    QCOMPARE(sourceMarks.getMarkDetails(2), mark(Qt::red));
}

void KDTabDatiMergeTest::mergeUserColumns_data()
{
    QTest::addColumn<int>("otherType");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<int>("valueIn");

    // Here Notes2 is 4200 (Text); there it is 4100.
    QTest::newRow("same name and type")
        << int(TVC_TESTO) << QList<int> { 10, 11, 12, 13, 4200 } << 4200;
    // A column of the same name but another type cannot take the values, so a second column is
    // added. It gets 4096, the lowest free user number, and not its old 4100.
    QTest::newRow("same name, other type")
        << int(TVC_NUMERO) << QList<int> { 10, 11, 12, 13, 4200, 4096 } << 4096;
}

void KDTabDatiMergeTest::mergeUserColumns()
{
    QFETCH(int, otherType);
    QFETCH(QList<int>, fields);
    QFETCH(int, valueIn);

    TableFixture target(0);
    target.table->AppendColonna(userColumn(QStringLiteral("Notes2"), 4200, TVC_TESTO));
    TableFixture source(0);
    // The name differs in case only, and the first data row expects it to match Notes2 all the
    // same.
    TipoColonna theirs = userColumn(QStringLiteral("notes2"), 4100, TipoValoreCampo(otherType));
    theirs.SetDiSistema(true);
    source.table->AppendColonna(theirs);
    addRow(source.table, { { Testo, QStringLiteral("a") }, { 4100, QStringLiteral("7") } });

    QVERIFY(target.table->MergeDati(source.table, false));
    QCOMPARE(fieldNumbers(target.table), fields);
    QCOMPARE(target.cell(0, valueIn), QStringLiteral("7"));
    QVERIFY(target.cell(0, 4100).isEmpty());
    QVERIFY(!target.table->GetColonna(valueIn).IsDiSistema());
    // The source keeps its numbering.
    QCOMPARE(source.cell(0, 4100), QStringLiteral("7"));
}

void KDTabDatiMergeTest::mergeDoesNotMixColumnsOfTheOtherTable()
{
    // Here 4096 is Notes2. There Notes2 is 4100 and 4096 is another column:
    // moving Notes2 onto 4096 there would overwrite that column's values.
    TableFixture target(0);
    target.table->AppendColonna(userColumn(QStringLiteral("Notes2"), 4096, TVC_TESTO));
    TableFixture source(0);
    source.table->AppendColonna(userColumn(QStringLiteral("Notes2"), 4100, TVC_TESTO));
    source.table->AppendColonna(userColumn(QStringLiteral("Other"), 4096, TVC_NUMERO));
    addRow(source.table, { { 4100, QStringLiteral("note") }, { 4096, QStringLiteral("5") } });

    QVERIFY(target.table->MergeDati(source.table, false));
    const int notes = target.table->GetColonnaNcdByName(QStringLiteral("Notes2"), true);
    QCOMPARE(notes, 4096);
    // The test leaves open which number Other receives, so it gathers the cells of all columns and
    // looks for 5 among them.
    QStringList values;
    for (const int ncd : fieldNumbers(target.table))
        values.append(target.cell(0, ncd));
    QVERIFY2(values.contains(QStringLiteral("note")), qPrintable(values.join(',')));
    QVERIFY2(values.contains(QStringLiteral("5")), qPrintable(values.join(',')));
}

void KDTabDatiMergeTest::mergeWithoutFreeUserNumbersDropsValues()
{
    TableFixture target(0);
    // viste and fields are local copies. The filled list has to go back through SetVista and then
    // SetVisteList, or the table would keep its four columns.
    ColonneVisteContainer viste = target.table->GetVisteList();
    ColonnaList fields = viste.GetListaCampi();
    // Takes every user number as a numeric column. The source's U4100 is text, so name and number
    // match but the type does not, and no number is left for a new column.
    for (int ncd = 4096; ncd <= 8191; ++ncd)
        fields.append(userColumn(QStringLiteral("U%1").arg(ncd), ncd, TVC_NUMERO));
    viste.SetVista(fields);
    target.table->SetVisteList(viste);
    TableFixture source(0);
    source.table->AppendColonna(userColumn(QStringLiteral("U4100"), 4100, TVC_TESTO));
    addRow(source.table, { { Testo, QStringLiteral("a") }, { 4100, QStringLiteral("x") } });

    QVERIFY(target.table->MergeDati(source.table, false));
    // A column without a place costs only its own values: the rest of the row is still merged, and
    // x is not put into the numeric column 4100.
    QCOMPARE(target.cell(0, Testo), QStringLiteral("a"));
    QVERIFY(target.cell(0, 4100).isEmpty());
    QCOMPARE(int(target.table->GetColonna(4100).GetDefCampo().tipo), int(TVC_NUMERO));
}

void KDTabDatiMergeTest::mergeBaseColumnOfAnotherType()
{
    for (const bool addAll : { false, true }) {
        TableFixture target(0);
        TableFixture source(0);
        source.table->RemoveColonna(TableFixture::Numero);
        source.table->AppendColonna(
            userColumn(QStringLiteral("Number"), TableFixture::Numero, TVC_TESTO));
        addRow(source.table, { { TableFixture::Numero, QStringLiteral("n") } });
        QVERIFY(target.table->MergeDati(source.table, addAll));
        // Without addAll the value goes into the column of the same number in spite of its type,
        // so n lands in a numeric column. With addAll it gets a column of its own, 4096.
        const int in = addAll ? 4096 : TableFixture::Numero;
        QCOMPARE(target.cell(0, in), QStringLiteral("n"));
        QCOMPARE(target.table->ExistColonna(4096), addAll);
    }
}

void KDTabDatiMergeTest::mergeFurtherLists()
{
    TableFixture target(0);
    // List 2 holds just an empty row, so it counts as empty and t1 replaces that row. List 3 has
    // content and is extended.
    target.table->GetRigheMap(2)->AddRiga(TipoRiga(), true);
    addRow(target.table, { { Testo, QStringLiteral("arch") } }, 3);
    TableFixture source(0);
    addRow(source.table, { { Testo, QStringLiteral("t1") } }, 2);
    addRow(source.table, { { Testo, QStringLiteral("a1") } }, 3);
    // This empty last row is dropped on the way: list 3 ends with arch and a1, two rows.
    addRow(source.table, {}, 3);
    addRow(source.table, { { Testo, QStringLiteral("x") } }, 8);
    source.table->GetRigheMap(8)->testoLista7 = QStringLiteral("t7");

    QVERIFY(target.table->MergeDati(source.table, false));
    QCOMPARE(target.table->GetNrRighe(2), 1);
    QCOMPARE(target.cell(0, Testo, 2), QStringLiteral("t1"));
    QCOMPARE(target.table->GetNrRighe(3), 2);
    QCOMPARE(target.cell(1, Testo, 3), QStringLiteral("a1"));
    QCOMPARE(target.table->GetRigheMap(8)->testoLista7, QStringLiteral("t7"));
}

void KDTabDatiMergeTest::addUserColumnsHidden()
{
    TableFixture target(1);
    target.table->AppendColonna(userColumn(QStringLiteral("Mine"), 4096, TVC_TESTO));
    TableFixture source(0);
    source.table->AppendColonna(userColumn(QStringLiteral("Theirs"), 4096, TVC_NUMERO));
    source.table->AppendColonna(userColumn(QStringLiteral("New"), 4097, TVC_TESTO));
    target.table->AddUserColumnsFromTabDati(source.table);
    QCOMPARE(target.table->GetColonna(4096).GetNomeCampo(), QStringLiteral("Mine"));
    QVERIFY(target.table->ExistColonna(4097));
    QVERIFY(!target.table->GetColonna(4097).IsVisible());
    QCOMPARE(target.table->GetNrRighe(), 1);
    target.table->AddUserColumnsFromTabDati(nullptr);
}

void KDTabDatiMergeTest::renumberColumn()
{
    TableFixture f;
    f.table->NrCampoChiaveSet(Testo);
    addRow(f.table, { { Testo, QStringLiteral("arch") } }, 3);
    f.table->GetRigheMap(1)->FormulaSet(0, Testo, QStringLiteral("=x"));

    // Moves field 10 to 4500. Column definition, values in lists 1 and 3, formula and key field
    // must all change together, or a read by the new number would find nothing.
    QVERIFY(f.table->CampoDatiCambiaNcd(Testo, 4500));
    QVERIFY(!f.table->ExistColonna(Testo));
    QVERIFY(f.table->ExistColonna(4500));
    QCOMPARE(f.cell(0, 4500), QStringLiteral("r0"));
    QCOMPARE(f.cell(0, 4500, 3), QStringLiteral("arch"));
    QString formula;
    f.table->GetRigheMap(1)->FormulaGet(0, 4500, formula);
    QCOMPARE(formula, QStringLiteral("=x"));
    // The key field follows its column.
    int row = -1;
    QVERIFY(f.table->GetNrRiga(4500, QStringLiteral("r1"), row));
    QCOMPARE(row, 1);
}

void KDTabDatiMergeTest::renumberRefusedChangesNothing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The number of messages the document receives: a refusal reports one, renumbering onto itself
    // none.
    QTest::addColumn<int>("messages");

    QTest::newRow("onto an existing column") << int(Testo) << int(TableFixture::Numero) << 1;
    QTest::newRow("onto itself") << int(Testo) << int(Testo) << 0;
    QTest::newRow("invalid number") << int(Testo) << 40000 << 1;
    QTest::newRow("zero") << int(Testo) << 0 << 1;
}

void KDTabDatiMergeTest::renumberRefusedChangesNothing()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, messages);
    TableFixture f;
    // If the first data row moved values before finding the refusal, r0 would overwrite this 5.
    f.table->GetRigheMap(1)->CampoDatiSet(0, TableFixture::Numero, QStringLiteral("5"));
    f.table->GetRigheMap(1)->CampoDatiSet(0, 99, QStringLiteral("k"));
    f.table->NrCampoChiaveSet(from);
    const QList<int> before = fieldNumbers(f.table);

    // Onto itself is no refusal: nothing moves and the answer is true.
    QCOMPARE(f.table->CampoDatiCambiaNcd(from, to), from == to);
    QCOMPARE(fieldNumbers(f.table), before);
    QCOMPARE(f.cell(0, Testo), QStringLiteral("r0"));
    QCOMPARE(f.cell(0, TableFixture::Numero), QStringLiteral("5"));
    QCOMPARE(f.messageCount(), messages);
    // The key field is left where it was.
    int row = -1;
    QVERIFY(f.table->GetNrRiga(from, QStringLiteral("r0"), row));
    QCOMPARE(row, 0);
    QCOMPARE(f.table->NrCampoChiaveGet(), from);
}

// A key field that no column has still follows the new number; nothing
// else moves and the answer is false.
void KDTabDatiMergeTest::renumberOfKeyWithoutColumnMovesOnlyTheKey()
{
    TableFixture f;
    // A row can hold a value under a number that has no column. It stays at 99 while the key goes
    // to 4500, so value and key are apart afterwards.
    f.table->GetRigheMap(1)->CampoDatiSet(0, 99, QStringLiteral("k"));
    f.table->NrCampoChiaveSet(99);
    const QList<int> before = fieldNumbers(f.table);

    QVERIFY(!f.table->CampoDatiCambiaNcd(99, 4500));
    QCOMPARE(f.table->NrCampoChiaveGet(), 4500);
    QCOMPARE(fieldNumbers(f.table), before);
    QString valore;
    f.table->GetRigheMap(1)->CampoDatiGet(0, 99, valore);
    QCOMPARE(valore, QStringLiteral("k"));
    f.table->GetRigheMap(1)->CampoDatiGet(0, 4500, valore);
    QCOMPARE(valore, QString());
    QCOMPARE(f.messageCount(), 0);
}

void KDTabDatiMergeTest::roundAmountsInEveryList()
{
    TableFixture f(1);
    // 1.005 has no exact binary form and lies slightly below the half as a double. The expected
    // 1.01 therefore needs rounding by decimal digits; rounding the binary value to two places
    // would give 1.00.
    f.table->GetRigheMap(1)->CampoDatiSet(0, TableFixture::Importo, QStringLiteral("1.005"));
    addRow(f.table, { { TableFixture::Importo, QStringLiteral("0.001") } }, 2);
    ViewLog log(f.table);
    QVERIFY(
        f.table->CampoDatiArrotondaImportiTutti(TableFixture::Importo, CArrotonda(2, 3), false));
    QCOMPARE(f.cell(0, TableFixture::Importo), QStringLiteral("1.01"));
    // 0.001 rounds to zero, and a zero amount is stored as an empty cell and not as 0.00.
    QVERIFY(f.cell(0, TableFixture::Importo, 2).isEmpty());
    QVERIFY(log.take().isEmpty());
    QVERIFY(!f.table->IsModified());
}

KIVARA_REGISTER_TEST(KDTabDatiMergeTest)

#include "tst_kdtabdati_merge.moc"
