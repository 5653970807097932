/*
 * Checks how a RigaList is sorted and filtered, on small lists whose rows carry their starting
 * index in field 1. listaDi builds the rows, a test calls RigheSort or RigheEstrai, and tags joins
 * the indexes that remain into a string such as "10", so an expected order reads at a glance. Two
 * tests also sort copies of the rows with the comparator RigaListSort, to hold it and the list's
 * own sort to the same order. The random tests use fixed seeds, so a failing round comes back on
 * the next run.
 */
#include "base/services/waittool.h"
#include "base/tables/rigalist.h"
#include "base/tables/rigalistsort.h"
#include "base/tables/strurigheestrai.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {
// Field 1 a tag to follow the rows, field 2 the key.
RigaList listaDi(const QStringList& keys)
{
    // Row i gets tag i, so one character stands for one row only while a list has at most ten
    // rows; the tests with hundreds of rows read the fields row by row instead. Adding the rows
    // also numbers them from 1: extractInPlace finds nrUnico 4 on the row tagged 3.
    RigaList lista;
    for (int i = 0; i < keys.size(); ++i) {
        TipoRiga riga;
        riga.CampoDatiSet(1, QString::number(i));
        riga.CampoDatiSet(2, keys.at(i));
        lista.AddRiga(riga, true);
    }
    return lista;
}

QString tags(const RigaList& lista)
{
    QString out;
    for (int i = 0; i < lista.count(); ++i)
        out += lista.at(i)->CampoDatiGetString(1);
    return out;
}

StruRigheEstrai filtroUguale(const QString& text)
{
    StruRigheEstrai filtro;
    filtro.campoChiave = 2;
    filtro.tipoConfronto = StruRigheEstrai::uguale;
    filtro.testoConfronto = text;
    return filtro;
}
} // namespace

// QTest runs the private slots in the order declared. A slot whose name ends in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row.
class RigaListSortTest : public QObject
{
    Q_OBJECT

private slots:
    void sort_data();
    void sort();
    void twoKeys();
    void agreesWithPairwiseComparison();
    void textsThatAreNoNumbersKeepTheOrderTransitive();
    void sequenceNumbersBreakTies_data();
    void sequenceNumbersBreakTies();
    void sortNumbersEveryRow();
    void range_data();
    void range();
    void extractIntoList();
    void extractInPlace();
    void cancelKeepsDeletions();
};

void RigaListSortTest::sort_data()
{
    QTest::addColumn<QStringList>("keys");
    // A value of -1 is this table's own mark for "set no key"; sort() then leaves the criterion as
    // constructed.
    QTest::addColumn<int>("tipoValore");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("natural");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no key keeps order") << QStringList { "b", "a" } << -1 << true << true << "01";
    // Natural order reads the digits as a number, so a2 comes before a10. The next row switches it
    // off, and a10 comes first because '1' is less than '2'.
    QTest::newRow("natural order") << QStringList { "a10", "a2" } << 0 << true << true << "10";
    QTest::newRow("plain order") << QStringList { "a2", "a10" } << 0 << true << false << "10";
    // Type 22 goes by character code even with the natural flag set: 'B' is 0x42 and 'a' is 0x61,
    // so row 1 leads.
    QTest::newRow("plain text by code units")
        << QStringList { "a", "B" } << 22 << true << true << "10";
    QTest::newRow("numbers, empty is zero")
        << QStringList { "0.5", "", "-1" } << 2 << true << true << "210";
    QTest::newRow("equal keys keep order ascending")
        << QStringList { "x", "a", "x", "a" } << 0 << true << true << "1302";
    // Descending turns the keys round but not the ties: the two x rows come first as 0, 2 and the
    // two a rows follow as 1, 3. Reversing an ascending result would give 2031 reversed within
    // each group, which is wrong here.
    QTest::newRow("equal keys keep order descending")
        << QStringList { "x", "a", "x", "a" } << 0 << false << true << "0213";
    // The x counts as 0 and ties with the real "0", so rows 1 and 3 keep their order between -1
    // (row 2) and 1 (row 0).
    QTest::newRow("a text that is no number sorts as zero")
        << QStringList { "1", "x", "-1", "0" } << 2 << true << true << "2130";
    QTest::newRow("descending numbers")
        << QStringList { "1", "10", "2" } << 1 << false << true << "120";
    QTest::newRow("equal whole numbers keep order descending")
        << QStringList { "5", "3", "5", "4" } << 1 << false << true << "0231";
}

void RigaListSortTest::sort()
{
    QFETCH(QStringList, keys);
    QFETCH(int, tipoValore);
    QFETCH(bool, ascending);
    QFETCH(bool, natural);
    QFETCH(QString, expected);
    RigaList lista = listaDi(keys);
    StruCampiChiaviSort criterio;
    if (tipoValore >= 0) {
        criterio.nrCampo[0] = 2;
        criterio.tipoValore[0] = tipoValore;
        criterio.ascendente[0] = ascending;
        criterio.alfanumerico[0] = natural;
    }
    lista.RigheSort(criterio);
    QCOMPARE(tags(lista), expected);
}

void RigaListSortTest::twoKeys()
{
    RigaList lista = listaDi({ "b", "a", "c", "a" });
    const QStringList numbers { "1", "2", "2", "1" };
    for (int i = 0; i < numbers.size(); ++i)
        lista.CampoDatiSet(i, 3, numbers.at(i));
    StruCampiChiaviSort criterio;
    // Field 3 descending puts rows 1 and 2 (both "2") before rows 0 and 3 (both "1"). Field 2 then
    // settles each pair: a before c gives 1, 2 and a before b gives 3, 0.
    criterio.nrCampo[0] = 3;
    criterio.tipoValore[0] = 1;
    criterio.ascendente[0] = false;
    // The second key sets only its field and relies on the defaults for type and direction, which
    // must give ascending text for the expected order to hold.
    criterio.nrCampo[1] = 2;
    lista.RigheSort(criterio);
    QCOMPARE(tags(lista), QStringLiteral("1230"));
}

// Keys read once per row must order rows exactly as comparing them pair by
// pair does: numbers, dates, plain and natural text, either direction, with
// empty and unreadable values and many ties.
void RigaListSortTest::agreesWithPairwiseComparison()
{
    QRandomGenerator rng(5);
    const QStringList texts { "", "a", "B", "a10", "a9", "x 2", "-", "12", "1.5" };
    for (int round = 0; round < 30; ++round) {
        RigaList lista;
        for (int i = 0; i < 200; ++i) {
            TipoRiga riga;
            riga.CampoDatiSet(1, QString::number(i));
            riga.CampoDatiSet(2, texts.at(int(rng.bounded(texts.size()))));
            // Odd rounds mix in decimals, so both number comparisons run.
            QString numero = rng.bounded(5) == 0
                ? QString()
                : QString::number(rng.bounded(round % 4 < 2 ? -3 : 0, 4));
            // An empty number can get the suffix too and becomes ".5".
            if (round % 2 == 1 && rng.bounded(4) == 0)
                numero += QStringLiteral(".5");
            riga.CampoDatiSet(3, numero);
            // The month times 100 plus 1, padded to four digits, gives the first of a month: month
            // 3 makes 301, then "0301", then "20260301".
            riga.CampoDatiSet(4,
                rng.bounded(10) == 0 ? QString()
                                     : QStringLiteral("2026%1").arg(
                                         rng.bounded(1, 13) * 100 + 1, 4, 10, QLatin1Char('0')));
            lista.AddRiga(riga, true);
        }
        StruCampiChiaviSort criterio;
        const int keys[] = { 2, 3, 4 };
        for (int k = 0; k < 3; ++k) {
            // Rotating by the round lets each of the three fields take its turn as first, second
            // and third key.
            criterio.nrCampo[k] = keys[(k + round) % 3];
            // Digits compared as text too, in natural order.
            criterio.tipoValore[k]
                = criterio.nrCampo[k] == 2 ? int(rng.bounded(2)) * 7 : int(rng.bounded(2)) * 3;
            criterio.alfanumerico[k] = rng.bounded(2) == 0;
            criterio.ascendente[k] = rng.bounded(2) == 0;
        }
        // The index is 1, 2 or 3. With 1 or 2 a key is blanked, and 1 leaves a gap before the
        // third key; 3 lies past the slots filled above, so all three keys stay. Slot 0 is never
        // blanked.
        criterio.nrCampo[int(rng.bounded(1, 4))] = 0;

        // Numbered as the sort numbers them, then compared pair by pair.
        std::vector<TipoRiga> attese;
        for (int i = 0; i < lista.count(); ++i) {
            attese.push_back(*lista.at(i));
            attese.back().contDati.SetNrSequenza(i);
        }
        // The copies were taken before RigheSort reorders the list, so both sorts start from the
        // same order.
        std::stable_sort(attese.begin(), attese.end(), RigaListSort(criterio));
        lista.RigheSort(criterio);
        for (int i = 0; i < lista.count(); ++i)
            QCOMPARE(lista.at(i)->CampoDatiGetString(1), attese[size_t(i)].CampoDatiGetString(1));
    }
}

// Amounts typed as text among numbers: every valid amount still comes in
// order, by the sort of the table and by the pairwise comparison.
void RigaListSortTest::textsThatAreNoNumbersKeepTheOrderTransitive()
{
    QRandomGenerator rng(11);
    for (int round = 0; round < 20; ++round) {
        QStringList keys;
        for (int i = 0; i < 300; ++i) {
            // About a quarter of the keys are "x", the rest run from -50.25 to 49.25.
            keys.append(rng.bounded(4) == 0
                    ? QStringLiteral("x")
                    : QString::number(rng.bounded(-50, 50)) + QStringLiteral(".25"));
        }
        RigaList lista = listaDi(keys);
        StruCampiChiaviSort criterio;
        criterio.nrCampo[0] = 2;
        criterio.tipoValore[0] = 2;
        // These copies get no sequence numbers here. That is harmless to the check, which looks at
        // the values in order and not at how ties fall.
        std::vector<TipoRiga> pairwise;
        for (int i = 0; i < lista.count(); ++i)
            pairwise.push_back(*lista.at(i));
        std::stable_sort(pairwise.begin(), pairwise.end(), RigaListSort(criterio));
        lista.RigheSort(criterio);
        // Reads "x" as 0, the place the sort must give it. Were "x" equal to every number instead,
        // 5 and 1 would both equal it while 5 is greater than 1; that is no consistent order, and
        // a sort could leave valid amounts out of place.
        const auto value = [](const QString& key) {
            return key == QLatin1String("x") ? 0.0 : key.toDouble();
        };
        for (int i = 1; i < lista.count(); ++i) {
            QVERIFY(value(lista.at(i - 1)->CampoDatiGetString(2))
                <= value(lista.at(i)->CampoDatiGetString(2)));
            QVERIFY(value(pairwise[size_t(i - 1)].CampoDatiGetString(2))
                <= value(pairwise[size_t(i)].CampoDatiGetString(2)));
        }
    }
}

// Maps whose keys are equal sort by their sequence numbers, set here in an
// order that is neither the list's nor its reverse.
void RigaListSortTest::sequenceNumbersBreakTies_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no key, the numbers alone")
        << QStringList() << QVector<int> { 2, 0, 3, 1 } << true << "1302";
    // The a rows carry numbers 3 (row 1) and 2 (row 3), the b rows 1 (row 0) and 0 (row 2), which
    // gives 3, 1 and then 2, 0. In the descending row below the groups swap, but the numbers
    // inside each still rise.
    QTest::newRow("equal keys ascending")
        << QStringList { "b", "a", "b", "a" } << QVector<int> { 1, 3, 0, 2 } << true << "3120";
    QTest::newRow("equal keys descending")
        << QStringList { "b", "a", "b", "a" } << QVector<int> { 1, 3, 0, 2 } << false << "2031";
    // The -1 stands for a map that is never given a number; it must come before one numbered 0.
    QTest::newRow("a map without a number first")
        << QStringList { "a", "a", "a" } << QVector<int> { 0, -1, 1 } << true << "102";
}

void RigaListSortTest::sequenceNumbersBreakTies()
{
    QFETCH(QStringList, keys);
    QFETCH(QVector<int>, numbers);
    QFETCH(bool, ascending);
    QFETCH(QString, expected);
    StruCampiChiaviSort criterio;
    if (!keys.isEmpty()) {
        criterio.nrCampo[0] = 2;
        criterio.ascendente[0] = ascending;
    }
    std::vector<ContCampo> mappe;
    for (int i = 0; i < numbers.size(); ++i) {
        ContCampo mappa;
        mappa.CampoDatiSet(1, QString::number(i));
        if (!keys.isEmpty())
            mappa.CampoDatiSet(2, keys.at(i));
        if (numbers.at(i) != -1)
            mappa.SetNrSequenza(numbers.at(i));
        mappe.push_back(mappa);
    }
    // std::sort does not promise to keep equal elements in order, so the expected result has to
    // come from IsLess alone.
    std::sort(mappe.begin(), mappe.end(),
        [&criterio](const ContCampo& a, const ContCampo& b) { return criterio.IsLess(a, b); });
    QString order;
    for (const ContCampo& mappa : mappe)
        order += mappa.CampoDatiGetString(1);
    QCOMPARE(order, expected);
}

// The sort numbers every row by its index first, outside the range too;
// the numbers stay in the rows.
void RigaListSortTest::sortNumbersEveryRow()
{
    RigaList lista = listaDi({ "c", "b", "b", "a", "z" });
    // Starts from falling numbers, 10 down to 6. If the sort trusted them, the equal b rows would
    // come out as 2, 1 instead of 1, 2.
    for (int i = 0; i < lista.count(); ++i)
        lista.listaRighe[size_t(i)]->contDati.SetNrSequenza(10 - i);
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = 2;
    criterio.usaIntervallo = true;
    criterio.primaRiga = 0;
    criterio.ultimaRiga = 3;
    lista.RigheSort(criterio);
    QCOMPARE(tags(lista), QStringLiteral("31204"));
    QVector<int> numeri;
    // Each row shows its index from before the sort. The last row lies outside the range 0 to 3,
    // yet its 6 has become 4.
    for (int i = 0; i < lista.count(); ++i)
        numeri << lista.at(i)->contDati.nrSequenza();
    QCOMPARE(numeri, (QVector<int> { 3, 1, 2, 0, 4 }));
}

void RigaListSortTest::range_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-1 means row 0") << -1 << 1 << "10234";
    QTest::newRow("first after last") << 3 << 1 << "01234";
    // Both ends of the range are included, and 99 stops at row 4: c, b, a become a, b, c, which is
    // tags 4, 3, 2.
    QTest::newRow("clamped to the end") << 2 << 99 << "01432";
    QTest::newRow("one row") << 2 << 2 << "01234";
}

void RigaListSortTest::range()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, expected);
    RigaList lista = listaDi({ "e", "d", "c", "b", "a" });
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = 2;
    criterio.usaIntervallo = true;
    criterio.primaRiga = first;
    criterio.ultimaRiga = last;
    lista.RigheSort(criterio);
    QCOMPARE(tags(lista), expected);
}

void RigaListSortTest::extractIntoList()
{
    RigaList lista = listaDi({ "x", "y", "x" });
    TipoRiga source;
    lista.RigaGet(2, source);
    // Gives row 2 an origin and an origin number of its own, to see below which of the two an
    // extraction carries over.
    source.SetRigaOrigine(source.posizioneOrigine(), source);
    source.SetNrUnicoOrigine(77);
    lista.RigaSet(2, source);

    RigaList out = listaDi({ "old" });
    out.tipoLista = 1000;
    out.nome = QStringLiteral("gone");
    // A filter that matches nothing still empties the target, resets its counter and clears its
    // name; its tipoLista stays at 1000.
    lista.RigheEstrai(filtroUguale(QStringLiteral("none")), out);
    QCOMPARE(out.count(), 0);
    QCOMPARE(out.nrUnicoUltimo, 0);
    QCOMPARE(out.tipoLista, 1000);
    QVERIFY(out.nome.isEmpty());

    lista.RigheEstrai(filtroUguale(QStringLiteral("x")), out);
    QCOMPARE(tags(out), QStringLiteral("02"));
    // Extracted copies are numbered afresh from 1, protected, and stripped of the origin hash.
    // Their origin position names the row index in the source, 0 and 2, while the 77 set above
    // survives.
    for (int i = 0; i < out.count(); ++i) {
        QCOMPARE(out.at(i)->nrUnico, i + 1);
        QCOMPARE(out.at(i)->protezione, TipoRiga::Protetta);
        QVERIFY(out.at(i)->hashOrigine().isEmpty());
    }
    QCOMPARE(out.at(0)->posizioneOrigine().nrRiga, 0);
    QCOMPARE(out.at(1)->posizioneOrigine().nrRiga, 2);
    QCOMPARE(out.at(1)->nrUnicoOrigine(), 77);
    QCOMPARE(lista.at(0)->protezione, TipoRiga::NonProtetta);

    // Taking all rows is a different case: type and name follow the source, and the copies are not
    // protected.
    StruRigheEstrai all;
    all.tutteRighe = true;
    lista.tipoLista = 1;
    lista.nome = QStringLiteral("list");
    lista.RigheEstrai(all, out);
    QCOMPARE(tags(out), QStringLiteral("012"));
    QCOMPARE(out.tipoLista, 1);
    QCOMPARE(out.nome, QStringLiteral("list"));
    QCOMPARE(out.nrUnicoUltimo, 3);
    QCOMPARE(out.at(0)->protezione, TipoRiga::NonProtetta);

    // Into itself: the rows read are the list's own, untouched.
    lista.RigheEstrai(filtroUguale(QStringLiteral("y")), lista);
    QCOMPARE(tags(lista), QStringLiteral("1"));
}

void RigaListSortTest::extractInPlace()
{
    RigaList lista = listaDi({ "x", "y", "x", "y" });
    StruRigheEstrai all;
    all.tutteRighe = true;
    // The in-place form returns true only when rows were removed, so a filter that keeps them all
    // gives false.
    QVERIFY(!lista.RigheEstrai(all));
    StruRigheEstrai notEmpty;
    notEmpty.campoChiave = 2;
    notEmpty.tipoConfronto = StruRigheEstrai::nonVuoto;
    QVERIFY(!lista.RigheEstrai(notEmpty));
    QCOMPARE(tags(lista), QStringLiteral("0123"));

    QVERIFY(lista.RigheEstrai(filtroUguale(QStringLiteral("y"))));
    QCOMPARE(tags(lista), QStringLiteral("13"));
    // Rows that stay keep their number and protection, unlike copies extracted into another list.
    QCOMPARE(lista.at(1)->nrUnico, 4);
    QCOMPARE(lista.at(1)->protezione, TipoRiga::NonProtetta);

    // Runs of removed rows at the front, inside and at the end close up.
    lista = listaDi({ "y", "y", "x", "y", "y", "x", "x", "y" });
    QVERIFY(lista.RigheEstrai(filtroUguale(QStringLiteral("x"))));
    QCOMPARE(tags(lista), QStringLiteral("256"));
}

void RigaListSortTest::cancelKeepsDeletions()
{
    // Declared before the managers, so the tool is still alive when they are destroyed.
    WaitTool tool;
    ScopedManagers managers;
    managers.set(&tool);
    // An outer step keeps the cancel request alive across the inner one.
    tool.Start(QStringLiteral("outer"), 1);
    tool.Cancel();
    RigaList lista = listaDi({ "x", "y", "x", "y" });
    const bool removed = lista.RigheEstrai(filtroUguale(QStringLiteral("y")));
    RigaList out;
    lista.RigheEstrai(filtroUguale(QStringLiteral("y")), out);
    // The results are held until the tool is reset and the managers restored, because a failing
    // QVERIFY returns at once and would skip both calls.
    tool.Reset();
    managers.restore();
    QVERIFY(removed);
    // The request takes effect after one row. Row 0, an x, is dropped, and the unvisited rows
    // stay, the x of row 2 among them. The second call then copies row 1 and stops.
    QCOMPARE(tags(lista), QStringLiteral("123"));
    QCOMPARE(out.count(), 1);
    QCOMPARE(tags(out), QStringLiteral("1"));
}

KIVARA_REGISTER_TEST(RigaListSortTest)

#include "tst_rigalist_sort.moc"
