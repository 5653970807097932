/*
 * Builds small accounts and categories tables through JournalBooks, fills the choice lists from
 * them and compares the resulting entries with literal expected values. The engine is never
 * recalculated here: the lists read the table rows as they were added, so an entry's position key
 * follows from the order of the conto() and categoria() calls. The helpers entries() and field()
 * turn a list into plain strings, so one comparison checks content, order and count together. Each
 * test builds its own books, but inside a test the lists and parameter objects are reused, so
 * later checks depend on the earlier steps.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/journal/classelistavalori.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QTest>

#include <list>

namespace {

using Lista = ClasseListaConti;

// One text per entry: "id|description|sort key|position key|table|kind".
QStringList entries(const ListaContCampo& lista)
{
    QStringList out;
    ContCampo v;
    for (int i = 0; i < lista.count(); ++i) {
        lista.GetContCampoAtIndex(i, v);
        out << QStringList { v.CampoDatiGetString(Lista::NcdId),
            v.CampoDatiGetString(Lista::NcdDescrizione), v.CampoDatiGetString(Lista::NcdSortKey),
            v.CampoDatiGetString(Lista::NcdPosizione), v.CampoDatiGetString(Lista::NcdTabella),
            v.CampoDatiGetString(Lista::NcdTipo) }
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Reads a single field, ncd, from each entry in list order, for tests where the full text of
// entries() would hide the point.
QStringList field(const ListaContCampo& lista, int ncd)
{
    QStringList out;
    ContCampo v;
    for (int i = 0; i < lista.count(); ++i) {
        lista.GetContCampoAtIndex(i, v);
        out << v.CampoDatiGetString(ncd);
    }
    return out;
}

QSet<int> ints(std::initializer_list<int> values)
{
    return QSet<int>(values.begin(), values.end());
}

} // namespace

Q_DECLARE_METATYPE(QSet<int>)

// The choice lists of accounts, segments, groups, classes and codes: what
// each kind adds, the sort keys, the selection marks.
class ClasseListaContiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with accountKinds() by the _data suffix and runs that test once for
    // each row defined here, so the two names must change together.
    void accountKinds_data();
    void accountKinds();
    void classAndCurrencyFilters();
    void groupsAndClasses();
    void selectingSortingAndReading();
    void valueLists();
};

void ClasseListaContiTest::accountKinds_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QSet<int>>("kinds");
    // An empty set sets no limit on the segment levels; {1} keeps level 1 only.
    QTest::addColumn<QSet<int>>("levels");
    QTest::addColumn<QStringList>("expected");

    // Row i gets the description "d" + i, so the expected text shows which row an entry came from.
    // The sort key is a rank, a point and the id: ".10" gives "2..10", while a segment also
    // carries its level, as in "3.2.::B". With kinds 1 to 5, the ids ":{}" and ":" and the group
    // row yield no entry.
    const QStringList tutte { "1000", ".10", ",20", ";30", ":A", "::B", ":{}", ":", "" };
    QTest::newRow("accounts, cost centres and segments")
        << tutte << ints({ 1, 2, 3, 4, 5 }) << QSet<int>()
        << QStringList { "1000|d0|1.1000|1.0|100|1", ".10|d1|2..10|1.1|100|2",
               ",20|d2|2.,20|1.2|100|3", ";30|d3|2.;30|1.3|100|4", ":A|d4|3.1.:A|1.4|100|5",
               "::B|d5|3.2.::B|1.5|100|5" };
    // Kinds 6 and 7 add one entry for each segment level in use, even without a row of its own.
    // Level 2 exists only through "::B", so "::{}" gets the text "Void" and "::" an empty
    // description, while ":" takes "d2" from its row.
    const QStringList segmenti { ":A", "::B", ":" };
    QTest::newRow("segments with their levels")
        << segmenti << ints({ 5, 6, 7 }) << QSet<int>()
        << QStringList { ":A|d0|3.1.:A|1.0|100|5", "::B|d1|3.2.::B|1.1|100|5",
               ":{}|Void|3.:|1.3.:|100|6", "::{}|Void|3.::|1.3.::|100|6", ":|d2||1.|100|7",
               "::|||1.|100|7" };
    QTest::newRow("one segment level")
        << segmenti << ints({ 5, 6, 7 }) << ints({ 1 })
        << QStringList { ":A|d0|3.1.:A|1.0|100|5", ":{}|Void|3.:|1.3.:|100|6", ":|d2||1.|100|7" };
    // A row for ":{}" supplies its description in place of "Void", but the entry still comes after
    // the real segments and keeps the position key "1.3.:" rather than its row number.
    QTest::newRow("named empty segment")
        << QStringList { ":{}", ":A" } << ints({ 5, 6 }) << QSet<int>()
        << QStringList { ":A|d1|3.1.:A|1.1|100|5", ":{}|d0|3.:|1.3.:|100|6" };
    // The first row wins: the entry keeps "d0" and position "1.0".
    QTest::newRow("duplicate ids listed once") << QStringList { "1000",
        "1000" } << ints({ 1 }) << QSet<int>() << QStringList { "1000|d0|1.1000|1.0|100|1" };
}

void ClasseListaContiTest::accountKinds()
{
    QFETCH(QStringList, rows);
    QFETCH(QSet<int>, kinds);
    QFETCH(QSet<int>, levels);
    QFETCH(QStringList, expected);

    JournalBooks b;
    QVERIFY(b.valido());
    for (int i = 0; i < rows.size(); ++i) {
        // An empty id becomes a group row without an account, to show that such rows are passed
        // over by AddConti().
        if (rows.at(i).isEmpty())
            b.conto({ { 1010, "10" }, { 1012, "group" } });
        else
            b.conto({ { 1011, rows.at(i) }, { 1012, "d" + QString::number(i) } });
    }
    Lista lista;
    Lista::ParamAddConti p;
    p.insertTab = false;
    p.kinds = kinds;
    p.segmentLevels = levels;
    lista.AddConti(b.motore->tabConti, p);
    QCOMPARE(entries(lista.entries), expected);
    // A null table is accepted and leaves the list as it was.
    lista.AddConti(nullptr, p);
    QCOMPARE(lista.entries.count(), expected.size());
}

void ClasseListaContiTest::classAndCurrencyFilters()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1050, "EUR" } });
    b.conto({ { 1011, "3000" }, { 1013, "3" }, { 1050, "EUR" } });
    b.conto({ { 1011, ".10" }, { 1013, "4" } });

    // The class filter also applies to cost centres: ".10" has class 4, so it is absent here and
    // present in the list for classes 3 and 4 below.
    Lista bilancio;
    Lista::ParamAddConti p;
    p.SetContiNormale();
    p.SetCentriCosto();
    p.SetClassiBilancio();
    bilancio.AddConti(b.motore->tabConti, p);
    QCOMPARE(field(bilancio.entries, Lista::NcdId), QStringList({ "1000", "2000" }));
    // A blank and a tab between id and description, the blank also without one.
    QCOMPARE(field(bilancio.entries, Lista::NcdTesto), QStringList({ "1000 \tCash", "2000 \t" }));

    Lista economico;
    Lista::ParamAddConti e;
    e.SetContiNormale();
    e.SetCentriCosto();
    e.SetClassiEconomico();
    economico.AddConti(b.motore->tabConti, e);
    QCOMPARE(field(economico.entries, Lista::NcdId), QStringList({ "3000", ".10" }));

    Lista euro;
    // With no classes set the class filter is off and only the currency decides. The kinds set
    // earlier on p still hold; "1000" and ".10" drop out because they have no currency.
    p.classes.clear();
    p.currencies = { QStringLiteral("EUR") };
    euro.AddConti(b.motore->tabConti, p);
    QCOMPARE(field(euro.entries, Lista::NcdId), QStringList({ "2000", "3000" }));
}

void ClasseListaContiTest::groupsAndClasses()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabCategorie);
    b.categoria({ { 1011, "4000" }, { 1013, "3" } });
    b.categoria({ { 1010, "10" }, { 1012, "Income" } });
    b.categoria({ { 1010, "10" }, { 1012, "Income again" } });
    b.conto({ { 1011, "1000" }, { 1013, "1" } });
    b.conto({ { 1011, "1010" }, { 1013, "1" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" } });
    b.conto({ { 1010, "10" }, { 1012, "Assets" } });

    Lista lista;
    Lista::ParamAddGruppi p;
    p.withPrefix = true;
    lista.AddGruppi(b.motore->tabCategorie, p, true);
    lista.AddGruppi(b.motore->tabConti, p, false);
    // Group 10 occurs twice in the categories, and only the first row, "Income", is listed. The
    // accounts' group 10 still gets its own entry, as the prefixes GrC= and Gr= make the ids
    // differ.
    QCOMPARE(entries(lista.entries),
        QStringList(
            { "GrC=10|Income|zzzz1.10|2.zzzz1.1|101|9", "Gr=10|Assets|zzzz1.10|1.zzzz1.3|100|9" }));
    QCOMPARE(field(lista.entries, Lista::NcdTesto),
        QStringList({ "GrC=10 \tIncome", "Gr=10 \tAssets" }));

    // Without the prefix the bare group is listed and sorted by itself.
    Lista senza;
    p.withPrefix = false;
    // This setting stays on p for the class lists below, whose texts therefore have a blank and no
    // tab.
    p.insertTab = false;
    senza.AddGruppi(b.motore->tabConti, p, false);
    QCOMPARE(entries(senza.entries), QStringList({ "10|Assets|10|1.3|100|9" }));

    // Classes need a text row: the categories table holds one for group 10
    // only, so class 1 of the accounts is found, class 2 is not.
    b.categoria({ { 1010, "1" }, { 1012, "Assets class" } });
    Lista classi;
    p.withPrefix = true;
    classi.AddClassi(b.motore->tabConti, b.motore->tabCategorie, p);
    // Two accounts have class 1 but it is listed once, at the position of the first, row 0. The
    // text found in the categories goes into NcdTesto only; the description stays empty.
    QCOMPARE(entries(classi.entries), QStringList({ "BClass=1||zzzz9.1|1.zzzz9.0|100|9" }));
    QCOMPARE(field(classi.entries, Lista::NcdTesto), QStringList({ "BClass=1 Assets class" }));
    Lista nudi;
    p.withPrefix = false;
    nudi.AddClassi(b.motore->tabConti, b.motore->tabCategorie, p);
    QCOMPARE(entries(nudi.entries), QStringList({ "1||1|1.0|100|9" }));
    // Dropping the prefix changes the id and the sort key, not the visible text.
    QCOMPARE(field(nudi.entries, Lista::NcdTesto), QStringList({ "BClass=1 Assets class" }));
    nudi.AddClassi(b.motore->tabConti, nullptr, p);
    nudi.AddClassi(nullptr, b.motore->tabCategorie, p);
    QCOMPARE(nudi.entries.count(), 1);
}

void ClasseListaContiTest::selectingSortingAndReading()
{
    JournalBooks b;
    QVERIFY(b.valido());
    // Nine rows without an id put "1000" at index 9 and ".10" at index 10. Compared as text,
    // "1.10" would come before "1.9", so the position sort below shows that row numbers are
    // compared as numbers.
    for (int i = 0; i < 9; ++i)
        b.conto({ { 1012, "filler" } });
    b.conto({ { 1011, "1000" } });
    b.conto({ { 1011, ".10" } });
    b.conto({ { 1011, ":A" } });
    b.conto({ { 1011, "::B" } });
    b.conto({ { 1011, "900" } });
    b.conto({ { 1010, "5" }, { 1013, "1" } });

    Lista lista;
    lista.AddItem(QString());
    Lista::ParamAddConti p;
    p.kinds = ints({ 1, 2, 5, 7 });
    lista.AddConti(b.motore->tabConti, p);
    Lista::ParamAddGruppi g;
    g.withPrefix = true;
    lista.AddGruppi(b.motore->tabConti, g, false);

    QCOMPARE(field(lista.entries, Lista::NcdId),
        QStringList({ "", "1000", ".10", ":A", "::B", "900", ":", "::", "Gr=5" }));
    std::list<QString> nomi;
    // The leading colons are stripped from the returned names, so ":A" gives "A" and both level
    // entries become empty strings.
    lista.GetAsLista(nomi, QStringLiteral(":"));
    QCOMPARE(QStringList(nomi.begin(), nomi.end()),
        QStringList({ "", "1000", ".10", "A", "B", "900", "", "", "Gr=5" }));

    // Levels (and the empty entry) first, then accounts by number, cost
    // centres, segments and groups.
    lista.SortPerNumeroConto();
    // "900" precedes "1000", which a plain text comparison of the keys would reverse.
    QCOMPARE(field(lista.entries, Lista::NcdId),
        QStringList({ "", ":", "::", "900", "1000", ".10", ":A", "::B", "Gr=5" }));
    // Back to table order: the row of index 10 after the row of index 9.
    lista.SortPerPosizioneNellaTabConti();
    QCOMPARE(field(lista.entries, Lista::NcdId),
        QStringList({ "", ":", "::", "1000", ".10", ":A", "::B", "900", "Gr=5" }));

    // Captures the list by reference, so each call reads the current marks; ids come back in list
    // order, not in the order they were marked.
    const auto marked = [&lista]() {
        QStringList out;
        ContCampo v;
        for (int i = 0; i < lista.entries.count(); ++i) {
            lista.entries.GetContCampoAtIndex(i, v);
            if (v.CampoDatiGetString(Lista::NcdSelezionato) == QLatin1String("1"))
                out << v.CampoDatiGetString(Lista::NcdId);
        }
        return out;
    };
    // The number picks a kind of entry: 4 covers segments and their levels, 5 groups, and 0 clears
    // all marks here. Calls add to the marks already set, and 6 and -1 change nothing.
    lista.Seleziona(4, true);
    QCOMPARE(marked(), QStringList({ ":", "::", ":A", "::B" }));
    lista.Seleziona(0, false);
    lista.Seleziona(5, true);
    QCOMPARE(marked(), QStringList({ "Gr=5" }));
    lista.Seleziona(6, true);
    lista.Seleziona(-1, true);
    QCOMPARE(marked(), QStringList({ "Gr=5" }));
    lista.Seleziona(1, true);
    lista.Seleziona(3, true);
    QCOMPARE(marked(), QStringList({ "1000", ".10", "900", "Gr=5" }));
    lista.Seleziona(2, false);
    QCOMPARE(marked().size(), 4);
    // Selecting by id ignores ids that are not in the list and leaves the other marks alone.
    lista.Seleziona(QStringList({ "1000", "Gr=5", "unknown" }), false);
    QCOMPARE(marked(), QStringList({ ".10", "900" }));
    ListaContCampo scelti;
    scelti.AddString(QStringLiteral(":A"));
    lista.Seleziona(scelti, true);
    QCOMPARE(marked(), QStringList({ ".10", ":A", "900" }));

    QVERIFY(!lista.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1000")));
    QVERIFY(lista.AggiungiChiaveSeNonEsisteGia(QStringLiteral("new")));
    // Emptying the list must also empty the set of known keys, or ids listed before would be
    // refused as duplicates when added again.
    lista.VuotaLista();
    QCOMPARE(lista.entries.count(), 0);
    QVERIFY(lista.existing.empty());
}

void ClasseListaContiTest::valueLists()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "A" }, { 1012, "First" } });
    b.conto({ { 1012, "no code" } });
    b.conto({ { 1011, "B" } });
    b.conto({ { 1011, "A" }, { 1012, "Second" } });

    ClasseListaValori valori;
    // Unlike the account lists, repeated codes are kept. Rows without a code are skipped but still
    // counted, so the extra values run "v0", "v2", "v3".
    valori.AddValori(b.motore->tabConti, 1011, 1012, QStringLiteral("v"));
    valori.AddValori(nullptr, 1011, 1012, QStringLiteral("v"));
    // Affects only values added afterwards: "A \tFirst" keeps its tab, "C Third" has none.
    valori.InsertTabInDescription(false);
    valori.AddValore(QStringLiteral("C"), QStringLiteral("Third"), QStringLiteral("x"));
    QCOMPARE(
        field(valori.entries, ClasseListaValori::NcdCodice), QStringList({ "A", "B", "A", "C" }));
    QCOMPARE(field(valori.entries, ClasseListaValori::NcdTesto),
        QStringList({ "A \tFirst", "B", "A \tSecond", "C Third" }));
    QCOMPARE(
        field(valori.entries, ClasseListaValori::NcdSort), QStringList({ "A", "B", "A", "C" }));
    QCOMPARE(
        field(valori.entries, ClasseListaValori::NcdExtra), QStringList({ "v0", "v2", "v3", "x" }));

    // Only the first entry with the code is marked, so the second "A" stays unmarked; an unknown
    // code returns false.
    QVERIFY(valori.SelezionaValore(QStringLiteral("A")));
    QVERIFY(valori.SelezionaValore(QStringLiteral("C")));
    QVERIFY(!valori.SelezionaValore(QStringLiteral("Z")));
    QCOMPARE(field(valori.entries, ClasseListaValori::NcdSelezionato),
        QStringList({ "1", "", "", "1" }));
    valori.CancellaSelezione();
    QCOMPARE(
        field(valori.entries, ClasseListaValori::NcdSelezionato), QStringList({ "", "", "", "" }));
}

KIVARA_REGISTER_TEST(ClasseListaContiTest)
#include "tst_classelistaconti.moc"
