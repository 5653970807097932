/*
 * Builds a small source table in an in-memory document, runs the row extraction on it with
 * different parameters and compares the returned table with expected cells. Table pointers taken
 * from a document are raw, so the document has to stay in scope until the last comparison. Fixed
 * examples state the rules with known numbers, and a seeded random test then checks them in
 * combination against a filter written out here.
 */
#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/tabledump.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// The numbers from 1010 up serve both as field keys in the rows and as column numbers, so the two
// must agree. Unused gets a column but no cell in any row.
constexpr int Source = 100;
constexpr int Extract = 1000;
constexpr int Code = 1010;
constexpr int Description = 1012;
constexpr int Amount = 1020;
constexpr int Unused = 1021;
constexpr int Number = 1030;

void addColumn(KDTabDati* table, const QString& xml, int ncd, TipoValoreCampo type)
{
    TipoDefCampo def(type);
    // This rounding decides the text of the total: 16.755 becomes 16.76 and a sum of 12 becomes
    // 12.00.
    if (type == TVC_IMPORTO)
        def.arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    TipoColonna column(xml, ncd, def, 100);
    column.SetNomeCampoXML(xml);
    table->AppendColonna(column);
}

struct Item
{
    QString code;
    QString description;
    QString amount;
    QString number;
};

// The source table 100 with its rows, in a document of its own.
std::unique_ptr<KivCartella> document(const QList<Item>& items)
{
    DocumentBuilder builder;
    builder.table(Source, QStringLiteral("Items"));
    for (const Item& item : items)
        builder.row({ { Code, item.code }, { Description, item.description },
            { Amount, item.amount }, { Number, item.number } });
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* table = doc->GetTabDati(Source);
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
    addColumn(table, QStringLiteral("Code"), Code, TVC_TESTO);
    addColumn(table, QStringLiteral("Description"), Description, TVC_TESTO);
    addColumn(table, QStringLiteral("Amount"), Amount, TVC_IMPORTO);
    addColumn(table, QStringLiteral("Unused"), Unused, TVC_IMPORTO);
    addColumn(table, QStringLiteral("Number"), Number, TVC_NUMERO);
    return doc;
}

// The tests rely on the row positions, counted from 0. The numbers are all different and out of
// order, so a sort by them has one right result. Pear and apple come twice with different
// descriptions, which lets And and Or select different rows.
QList<Item> fruit()
{
    return {
        { "pear", "green", "1.005", "3" },
        { "apple", "red", "2", "1" },
        { "pear", "red", "", "2" },
        { "plum", "blue", "-0.5", "5" },
        { "apple", "green", "10", "4" },
        { "fig", "red", "", "9" },
        { "kiwi", "brown", "0.25", "7" },
        { "lime", "green", "4", "8" },
    };
}

// Reads the base list in its own order, so a comparison checks the row order along with the cells.
// A total row gives the last entry, and a field without a value gives an empty string.
QStringList column(KDTabDati* table, int ncd)
{
    QStringList out;
    const RigaList* rows = table->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < rows->count(); ++i)
        out << rows->at(i)->CampoDatiGetString(ncd);
    return out;
}

// The options not set here stay at their defaults, among them ignoring case. The operator is a
// plain number: 0 none, 1 And, 2 Or, 3 Not.
EstraiRighe_Condizione equal(int ncd, const QString& text, int op)
{
    EstraiRighe_Condizione c;
    c.campoChiave = ncd;
    c.tipoConfronto = StruRigheEstrai::uguale;
    c.testoConfronto = text;
    c.tipoOperatore = op;
    return c;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies rows for
// its namesake. A test that needs a table builds its own document, so it may change the source
// freely.
class EstraiRigheTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutConditionsEveryRowInOrder();
    void operatorsJoinTheConditions_data();
    void operatorsJoinTheConditions();
    void totalRowSumsTheAmountsLast();
    void extractingAgainReplacesTheTotalRow();
    void partialSortStillSortsEveryRow();
    void selectedRowsOnly();
    void missingSource();
    void matchesAPlainFilterOfTheSource();
    void ownColumn2004KeepsItsValues();
};

void EstraiRigheTest::withoutConditionsEveryRowInOrder()
{
    auto doc = document(fruit());
    KDTabDati* source = doc->GetTabDati(Source);
    // Dumped before the extraction and compared at the end, to show that extracting leaves the
    // source as it was.
    const QStringList before = tableDump(source);
    EstraiRighe_Parametri parametri;
    KDTabDati* result = EstraiRighe(parametri).Estrai(source);
    QVERIFY(result);
    QCOMPARE(result->GetId(), Extract);
    QCOMPARE(column(result, Code), column(source, Code));
    QCOMPARE(result->GetRigheMap(RigaList::ListaBase)->at(3)->posizioneOrigine().nrRiga, 3);
    QCOMPARE(tableDump(source), before);
}

// Conditions are folded in order over a result that starts as false. For lime/green the code test
// gives false and the description test true, so Or keeps the row and And drops it.
void EstraiRigheTest::operatorsJoinTheConditions_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("expected");
    const QString pear = QStringLiteral("pear/green");
    // Condition 0: code pear; condition 1: description green.
    QTest::newRow("or") << 1 << 2
                        << QStringList({ "pear/green", "pear/red", "apple/green", "lime/green" });
    QTest::newRow("none as or") << 0 << 0
                                << QStringList(
                                       { "pear/green", "pear/red", "apple/green", "lime/green" });
    QTest::newRow("and") << 0 << 1 << QStringList({ "pear/green" });
    // An And applied to the false starting value would reject every row. One row is still
    // expected, so the first condition sets the result whatever its operator says.
    QTest::newRow("first operator ignored") << 1 << 1 << QStringList({ "pear/green" });
    // Operator 3 does not negate: the second condition is skipped and the rows stay those of the
    // first, source rows 0 and 2.
    QTest::newRow("not changes nothing") << 0 << 3 << QStringList({ "pear/green", "pear/red" });
    QTest::newRow("unknown operator adds nothing")
        << 0 << 7 << QStringList({ "pear/green", "pear/red" });
}

void EstraiRigheTest::operatorsJoinTheConditions()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, expected);
    auto doc = document(fruit());
    EstraiRighe_Parametri parametri;
    parametri.AppendCondizione(equal(Code, QStringLiteral("PEAR"), first));
    parametri.AppendCondizione(equal(Description, QStringLiteral("green"), second));
    KDTabDati* result = EstraiRighe(parametri).Estrai(doc->GetTabDati(Source));
    QVERIFY(result);
    QStringList got;
    const QStringList codes = column(result, Code);
    const QStringList descriptions = column(result, Description);
    for (int i = 0; i < codes.size(); ++i)
        got << codes.at(i) + QLatin1Char('/') + descriptions.at(i);
    QCOMPARE(got, expected);
}

void EstraiRigheTest::totalRowSumsTheAmountsLast()
{
    auto doc = document(fruit());
    EstraiRighe_Parametri parametri;
    parametri.aggiungiRigaTotale = true;
    // Descending order by number shows that the total is placed after the sort and takes no part
    // in it.
    parametri.struSort.nrCampo[0] = Number;
    parametri.struSort.ascendente[0] = false;
    KDTabDati* result = EstraiRighe(parametri).Estrai(doc->GetTabDati(Source));
    QVERIFY(result);
    QCOMPARE(result->GetNrRighe(), 9);
    QCOMPARE(
        column(result, Number).mid(0, 8), QStringList({ "9", "8", "7", "5", "4", "3", "2", "1" }));
    const TipoRiga* total = result->GetRigheMap(RigaList::ListaBase)->at(8);
    QCOMPARE(total->CampoDatiGetString(2), EstraiRighe::RigaTotaleKey());
    // 1.005 + 2 - 0.5 + 10 + 0.25 + 4, rounded to the column's two decimals.
    QCOMPARE(total->CampoDatiGetString(Amount), QStringLiteral("16.76"));
    // A column where no row has a value stays empty in the total and does not show 0.00.
    QCOMPARE(total->CampoDatiGetString(Unused), QString());
    QCOMPARE(total->CampoDatiGetString(Description), QStringLiteral("Total"));
    QCOMPARE(total->stileNr, StileRiga::StileNrGetDefaultBold());
    QCOMPARE(int(total->protezione), int(TipoRiga::Protetta));
    QCOMPARE(total->valore8, 2);

    // Nothing selected: the total row alone, its amounts empty.
    parametri.AppendCondizione(equal(Code, QStringLiteral("none"), 0));
    result = EstraiRighe(parametri).Estrai(doc->GetTabDati(Source));
    QCOMPARE(result->GetNrRighe(), 1);
    QCOMPARE(column(result, Amount), QStringList { QString() });
    QCOMPARE(column(result, 2), QStringList { EstraiRighe::RigaTotaleKey() });
}

void EstraiRigheTest::extractingAgainReplacesTheTotalRow()
{
    auto doc = document(fruit());
    EstraiRighe_Parametri parametri;
    parametri.aggiungiRigaTotale = true;
    parametri.AppendCondizione(equal(Code, QStringLiteral("apple"), 0));
    KDTabDati* result = EstraiRighe(parametri).Estrai(doc->GetTabDati(Source));
    // The copied cells keep their stored text, 2 and 10, while the total is written with the
    // column's two decimals.
    QCOMPARE(column(result, Amount), QStringList({ "2", "10", "12.00" }));
    // Again from the result itself: one total, the old one not counted.
    result = EstraiRighe(parametri).Estrai(result);
    QVERIFY(result);
    QCOMPARE(column(result, Amount), QStringList({ "2", "10", "12.00" }));
    // Without the flag the old total goes and none comes.
    parametri.aggiungiRigaTotale = false;
    result = EstraiRighe(parametri).Estrai(result);
    QCOMPARE(column(result, Amount), QStringList({ "2", "10" }));
}

// The range set for the sort is not used here. Sorting only rows 0 and 1 would give 1, 3, 2, 5, 4,
// 9, 7, 8 instead of the full order.
void EstraiRigheTest::partialSortStillSortsEveryRow()
{
    auto doc = document(fruit());
    EstraiRighe_Parametri parametri;
    parametri.struSort.nrCampo[0] = Number;
    parametri.struSort.usaIntervallo = true;
    parametri.struSort.primaRiga = 0;
    parametri.struSort.ultimaRiga = 1;
    KDTabDati* result = EstraiRighe(parametri).Estrai(doc->GetTabDati(Source));
    QCOMPARE(column(result, Number), QStringList({ "1", "2", "3", "4", "5", "7", "8", "9" }));
    // Ignoring the range must not show in the caller's parameters, which keep the values they were
    // given.
    QVERIFY(parametri.struSort.usaIntervallo);
    QCOMPARE(parametri.struSort.ultimaRiga, 1);
}

void EstraiRigheTest::selectedRowsOnly()
{
    auto doc = document(fruit());
    KDTabDati* source = doc->GetTabDati(Source);
    EstraiRighe_Parametri parametri;
    parametri.copiaSelezione = true;
    // The list may be unordered and may name rows that do not exist. Here 40 is dropped and the
    // rest come out in table order, source rows 2, 3 and 7.
    KDTabDati* result = EstraiRighe(parametri).EstraiDaSelezione(source, { 7, 2, 3, 40 });
    QCOMPARE(column(result, Number), QStringList({ "2", "5", "8" }));
    QCOMPARE(result->GetRigheMap(RigaList::ListaBase)->at(2)->posizioneOrigine().nrRiga, 7);
    // The conditions then apply to the selected rows.
    parametri.AppendCondizione(equal(Description, QStringLiteral("red"), 0));
    // Of the selected rows only row 2 is red; the other red rows, 1 and 5, are not selected and
    // stay out.
    result = EstraiRighe(parametri).EstraiDaSelezione(source, { 2, 3, 7 });
    QCOMPARE(column(result, Number), QStringList({ "2" }));
    // No selected row: every row.
    parametri.mapCondizioni.clear();
    result = EstraiRighe(parametri).EstraiDaSelezione(source, QList<int>());
    QCOMPARE(result->GetNrRighe(), 8);

    // The overload with two numbers takes a first and a last row, both included.
    result = EstraiRighe(parametri).EstraiDaSelezione(source, 2, 4);
    QCOMPARE(column(result, Number), QStringList({ "2", "5", "4" }));
    // A range gives plain copies of the source rows: their own protection,
    // no origin marks.
    source->GetRigheMap(RigaList::ListaBase)->listaRighe.at(3)->protezione = TipoRiga::Protetta;
    result = EstraiRighe(parametri).EstraiDaSelezione(source, 2, 4);
    QCOMPARE(column(result, Number), QStringList({ "2", "5", "4" }));
    for (int i = 0; i < result->GetNrRighe(); ++i) {
        const TipoRiga* riga = result->GetRigheMap(RigaList::ListaBase)->at(i);
        QCOMPARE(int(riga->protezione), int(i == 1 ? TipoRiga::Protetta : TipoRiga::NonProtetta));
        QVERIFY(riga->posizioneOrigine().nrTabella <= 0);
    }
    // A range of the extract itself.
    result = EstraiRighe(parametri).EstraiDaSelezione(result, 1, 2);
    // The positions count in the extract passed in, not in table 100: its numbers are 2, 5 and 4,
    // so rows 1 and 2 give 5 and 4.
    QCOMPARE(column(result, Number), QStringList({ "5", "4" }));
    // A first row beyond the last gives a table without rows, not null. Limits outside the table
    // are cut to its ends, so -3 to 100 below covers rows 0 to 7.
    result = EstraiRighe(parametri).EstraiDaSelezione(source, 5, 3);
    QVERIFY(result);
    QCOMPARE(result->GetNrRighe(), 0);
    result = EstraiRighe(parametri).EstraiDaSelezione(source, -3, 100);
    QCOMPARE(result->GetNrRighe(), 8);
}

// Numbering the rows in field 2004 would put row positions into a column
// 2004 of the table's own, and a condition on that column would test them.
void EstraiRigheTest::ownColumn2004KeepsItsValues()
{
    auto doc = document(fruit());
    KDTabDati* source = doc->GetTabDati(Source);
    addColumn(source, QStringLiteral("Shelf"), 2004, TVC_TESTO);
    RigaList* rows = source->GetRigheMap(RigaList::ListaBase);
    // Rows 1, 4 and 7 get S1; their numbers are 1, 4 and 8.
    for (int i = 0; i < rows->count(); ++i)
        rows->listaRighe.at(size_t(i))->CampoDatiSet(2004, QStringLiteral("S%1").arg(i % 3));
    EstraiRighe_Parametri parametri;
    parametri.AppendCondizione(equal(2004, QStringLiteral("S1"), 0));
    KDTabDati* result = EstraiRighe(parametri).Estrai(source);
    QVERIFY(result);
    QCOMPARE(column(result, Number), QStringList({ "1", "4", "8" }));
    QCOMPARE(column(result, 2004), QStringList({ "S1", "S1", "S1" }));
}

// A null source gives a null table from each way of extracting. Filtra and RigaTotale return
// nothing to compare, so those calls only show that null does not crash them.
void EstraiRigheTest::missingSource()
{
    EstraiRighe_Parametri parametri;
    QVERIFY(!EstraiRighe(parametri).Estrai(nullptr));
    QVERIFY(!EstraiRighe(parametri).EstraiDaSelezione(nullptr, { 1 }));
    QVERIFY(!EstraiRighe(parametri).EstraiDaSelezione(nullptr, 0, 1));
    EstraiRighe(parametri).Filtra(nullptr);
    EstraiRighe(parametri).RigaTotale(nullptr);
}

// Random tables and condition sets against a plain filter of the source:
// each row tested by each condition, the results folded by the operators in
// condition order (an operator other than none, And and Or changes
// nothing), the kept rows stably sorted, the total summed here.
void EstraiRigheTest::matchesAPlainFilterOfTheSource()
{
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced. Adding or
    // removing a draw shifts the values of the cases after it.
    QRandomGenerator random(77);
    const QStringList codes { "A", "a", "b", "B", "a9", "a10", "", "cc dd", "ccdd", "dd cc" };
    const QStringList texts { "a", "A", "a9", "a10", "cc", "", "0", "5", "b", "dd" };
    const QList<int> columns { Code, Description, Amount, Number };
    for (int table = 0; table < 6; ++table) {
        QList<Item> items;
        const int rows = 1 + random.bounded(40);
        // Numbers run from -3 to 8 over up to 40 rows, so ties are common and the order of equal
        // rows gets tested.
        for (int r = 0; r < rows; ++r) {
            const int cents = random.bounded(2001) - 1000;
            items.append(
                { codes.at(random.bounded(codes.size())), codes.at(random.bounded(codes.size())),
                    random.bounded(4) == 0 ? QString()
                                           : (CDecimal(cents) / CDecimal(100)).GetAsQString(false),
                    QString::number(random.bounded(12) - 3) });
        }
        // One document serves all 60 runs of a table, so a run also starts from whatever the
        // earlier ones left in it.
        auto doc = document(items);
        KDTabDati* source = doc->GetTabDati(Source);
        const QStringList before = tableDump(source);
        for (int run = 0; run < 60; ++run) {
            EstraiRighe_Parametri parametri;
            const int count = random.bounded(5);
            for (int k = 0; k < count; ++k) {
                EstraiRighe_Condizione c;
                c.campoChiave = columns.at(random.bounded(columns.size()));
                c.tipoConfronto = random.bounded(15);
                c.tipoOperatore = random.bounded(5);
                c.testoConfronto = texts.at(random.bounded(texts.size()));
                c.invertResult = random.bounded(3) == 0;
                c.findCaseInsenstive = random.bounded(2);
                c.findWord = random.bounded(2);
                c.confrontoNumerico = random.bounded(3) == 0;
                // Gaps in the numbering do not matter.
                parametri.SetCondizione(k * (1 + random.bounded(2)), c);
            }
            const bool sorted = random.bounded(2);
            if (sorted) {
                parametri.struSort.nrCampo[0] = Number;
                parametri.struSort.ascendente[0] = random.bounded(2);
            }
            parametri.aggiungiRigaTotale = random.bounded(2);

            // The plain filter.
            QList<int> kept;
            for (int r = 0; r < rows; ++r) {
                const TipoRiga* riga = source->GetRigheMap(RigaList::ListaBase)->at(r);
                // Reading the first condition as operator 0 makes the starting result that
                // condition's own. With true, then false under operator 1, then true under
                // operator 2, the steps are true, false, true.
                bool in = false;
                bool first = true;
                // Walks the stored conditions instead of counting to count: k of 1 doubled and k
                // of 2 not doubled both give number 2, so fewer may be stored.
                for (const EstraiRighe_Condizione& c : parametri.mapCondizioni) {
                    const bool s = c.CondizioneVera(riga->CampoDatiGetString(c.campoChiave));
                    const int op = first ? 0 : c.tipoOperatore;
                    first = false;
                    if (op == 0 || op == 2)
                        in = in || s;
                    else if (op == 1)
                        in = in && s;
                }
                // Without conditions the fold stays false, yet each row has to be kept, so that
                // case is asked for separately.
                if (in || parametri.mapCondizioni.isEmpty())
                    kept.append(r);
            }
            if (sorted) {
                const bool up = parametri.struSort.ascendente[0];
                // Descending order uses the opposite comparison and does not reverse the ascending
                // list, so equal numbers keep their source order both ways.
                std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
                    const int na = items.at(a).number.toInt();
                    const int nb = items.at(b).number.toInt();
                    return up ? na < nb : na > nb;
                });
            }
            CDecimal sum;
            for (const int r : kept)
                sum.ImportoAddiziona(items.at(r).amount);

            KDTabDati* result = EstraiRighe(parametri).Estrai(source);
            QVERIFY(result);
            const RigaList* out = result->GetRigheMap(RigaList::ListaBase);
            QCOMPARE(out->count(), kept.size() + (parametri.aggiungiRigaTotale ? 1 : 0));
            for (int i = 0; i < kept.size(); ++i) {
                // Source positions settle both which rows were kept and their order, also among
                // rows whose cells are alike.
                QCOMPARE(out->at(i)->posizioneOrigine().nrRiga, kept.at(i));
                QCOMPARE(out->at(i)->CampoDatiGetString(Code), items.at(kept.at(i)).code);
            }
            if (parametri.aggiungiRigaTotale) {
                const TipoRiga* total = out->at(kept.size());
                QCOMPARE(total->CampoDatiGetString(2), EstraiRighe::RigaTotaleKey());
                QCOMPARE(total->CampoDatiGetString(Amount),
                    sum.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP)));
            }
        }
        QCOMPARE(tableDump(source), before);
    }
}

// The class has Q_OBJECT in a .cpp file, so the moc output included below supplies its meta-object
// code and has to follow the class definition.
KIVARA_REGISTER_TEST(EstraiRigheTest)
#include "tst_estrairighe.moc"
