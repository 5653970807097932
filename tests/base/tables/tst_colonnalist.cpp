/*
 * Exercises ColonnaList, an ordered list of columns that also carries a view's names, number and
 * print settings. Columns are addressed either by position or by their field number, the ncd, and
 * an index maps the number back to the position. Most tests build a small list with listOf, apply
 * one operation, then compare the order with ncdsOf and the index with indexConsistent. The later
 * tests cover width percentages, sorting and the XML form of a view.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "system/textdef.h"

#include <QDomDocument>
#include <QTest>
#include <QTextStream>

namespace {

// Supplies one definition row with fields separated by semicolons, so a view name can be built
// without the program's own text tables.
class VistaTestText : public TextDef
{
public:
    explicit VistaTestText(const char* source)
        : TextDef("VistaTestText", -1)
    {
        setRow("VISTA_TEST", source);
    }
};

// Without a name the column is called "C" plus its number, so col(20) is "C20". Tests use that
// name to recognise a column after its number or its neighbours have changed.
TipoColonna col(int ncd, const QString& nome = QString(), int larg = 100)
{
    const QString name = nome.isEmpty() ? QStringLiteral("C%1").arg(ncd) : nome;
    return TipoColonna(name, ncd, TipoDefCampo(TVC_TESTO), larg);
}

// append refuses a number that is already in the list and its result is not looked at here, so the
// numbers passed in should be distinct.
ColonnaList listOf(const QList<int>& ncds)
{
    ColonnaList list;
    for (const int ncd : ncds)
        list.append(col(ncd));
    return list;
}

QList<int> ncdsOf(const ColonnaList& list)
{
    QList<int> result;
    for (int pos = 0; pos < list.length(); ++pos)
        result.append(list.GetColonnaAtPosition(pos).GetNrCampoDati());
    return result;
}

// The position index must answer every column's own position.
bool indexConsistent(const ColonnaList& list)
{
    // Goes from position to number and back again: in 10, 20, 30 the number 20 must answer 1. A
    // list with a repeated number cannot pass, because two positions would need the same answer.
    for (int pos = 0; pos < list.length(); ++pos) {
        if (list.GetPosizioneInLista(list.GetColonnaAtPosition(pos).GetNrCampoDati()) != pos)
            return false;
    }
    return true;
}

// Turns the node into real XML text, so that a round trip includes escaping and parsing and not
// just a handover of DOM nodes.
QString toText(const QDomNode& node)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, 1);
    return text;
}

} // namespace

// Lists are built anew in each slot, so no test depends on what another one left behind.
class ColonnaListTest : public QObject
{
    Q_OBJECT

private slots:
    void viewNames();
    void insertAt_data();
    void insertAt();
    void insertAfterNcd();
    void appendAndBulkAppend();
    void setPosizione_data();
    void setPosizione();
    void cambiaNcd();
    void removeAndFilters();
    void replaceAndDefinitionChanges();
    void visibilityAndParameters();
    void copiaAttributiDa();
    void nuovoNcd();
    void namesLookupAndValidity();
    void percentWidths_data();
    void percentWidths();
    void sorted_data();
    void sorted();
    void xmlRoundTrip();
    void xmlReading();
};

void ColonnaListTest::viewNames()
{
    // The first field becomes the XML name and the second the displayed name.
    const VistaTestText testo("BaseView;Base view;All columns");
    // A list built from a definition is a visible system view with number 0, and its name also
    // serves as the first print heading. A default list is not a system view.
    const ColonnaList system((TipoNomeCampoCrea(testo, nullptr)));
    QCOMPARE(system.GetNomeVista(), QStringLiteral("Base view"));
    QCOMPARE(system.GetNomeVistaXML(), QStringLiteral("BaseView"));
    QCOMPARE(system.GetDefStruTabStampa().csIntestTab1, QStringLiteral("Base view"));
    QVERIFY(system.IsDiSistema());
    QVERIFY(system.IsVisibile());
    QCOMPARE(system.GetNrVista(), 0);

    ColonnaList list;
    QVERIFY(!list.IsDiSistema());
    // The second argument decides whether the name is also taken over as print heading. The XML
    // name is derived from the given name in either case.
    list.SetNomeVista(QStringLiteral("My view"), false);
    QCOMPARE(list.GetNomeVista(), QStringLiteral("My view"));
    QCOMPARE(list.GetNomeVistaXML(), CStringConversione::ConvertiPerNomeCampo("My view"));
    QVERIFY(list.GetDefStruTabStampa().csIntestTab1.isEmpty());
    list.SetNomeVista(QStringLiteral("Printed"), true);
    QCOMPARE(list.GetDefStruTabStampa().csIntestTab1, QStringLiteral("Printed"));
    // With false, a heading set earlier stays: the view name changes but "Printed" remains.
    list.SetNomeVista(TipoNomeCampoCrea(testo, nullptr), false);
    QCOMPARE(list.GetNomeVista(), QStringLiteral("Base view"));
    QCOMPARE(list.GetDefStruTabStampa().csIntestTab1, QStringLiteral("Printed"));
    // An XML name given directly is converted too, so what is read back can differ from what was
    // passed.
    list.SetNomeVistaXML(QStringLiteral("x y"));
    QCOMPARE(list.GetNomeVistaXML(), CStringConversione::ConvertiPerNomeCampo("x y"));
    list.SetStampaOrizzontale(true);
    QVERIFY(list.GetDefStruTabStampa().stOrizzontale);
}

// Inserting requires a field number above 0 that is not in the list yet. Position -1 and a
// position equal to the length both append.
void ColonnaListTest::insertAt_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("result");
    // The refused rows expect this list, so a refusal must leave the columns untouched.
    const QList<int> unchanged { 10, 20, 30 };
    QTest::newRow("ncd 0 refused") << 0 << -1 << false << unchanged;
    QTest::newRow("negative ncd refused") << -3 << 0 << false << unchanged;
    QTest::newRow("existing ncd refused") << 20 << 0 << false << unchanged;
    QTest::newRow("-1 appends") << 40 << -1 << true << QList<int> { 10, 20, 30, 40 };
    QTest::newRow("0 goes first") << 40 << 0 << true << QList<int> { 40, 10, 20, 30 };
    // Position 2 is where the new column ends up; 30 moves from 2 to 3.
    QTest::newRow("middle") << 40 << 2 << true << QList<int> { 10, 20, 40, 30 };
    QTest::newRow("length appends") << 40 << 3 << true << QList<int> { 10, 20, 30, 40 };
}

void ColonnaListTest::insertAt()
{
    QFETCH(int, ncd);
    QFETCH(int, pos);
    ColonnaList list = listOf({ 10, 20, 30 });
    // QTEST compares with the data column named in its second argument, here the expected return
    // value.
    QTEST(list.ColonnaInsertAt(col(ncd), pos), "done");
    QTEST(ncdsOf(list), "result");
    QVERIFY(indexConsistent(list));
}

// 25 lands directly behind 20, and 35 behind 30, which is the end. An unknown reference number
// such as 12345 makes the column go last instead of failing, but a column numbered 0 is refused
// even when the reference exists.
void ColonnaListTest::insertAfterNcd()
{
    ColonnaList list = listOf({ 10, 20, 30 });
    QVERIFY(list.ColonnaInsertAfterNcd(col(25), 20));
    QVERIFY(list.ColonnaInsertAfterNcd(col(35), 30));
    QVERIFY(list.ColonnaInsertAfterNcd(col(99), 12345));
    QVERIFY(!list.ColonnaInsertAfterNcd(col(0), 10));
    QCOMPARE(ncdsOf(list), (QList<int> { 10, 20, 25, 30, 35, 99 }));
    QVERIFY(indexConsistent(list));
}

// append is more lenient than inserting: 0 and negative numbers are accepted and a repeated number
// is refused. After the refusal the first column, "C0", is still the one found.
void ColonnaListTest::appendAndBulkAppend()
{
    ColonnaList list;
    QVERIFY(list.append(col(0)));
    QVERIFY(list.append(col(-3)));
    QVERIFY(!list.append(col(0, QStringLiteral("Other"))));
    QCOMPARE(list.GetColonnaByNcd(0).GetNomeCampo(), QStringLiteral("C0"));

    // Adding a whole list does not filter repeated numbers, so 2 occurs at positions 1 and 2.
    // indexConsistent is not used here because it would fail for the earlier of the two.
    ColonnaList bulk = listOf({ 1, 2 });
    bulk += listOf({ 2, 3 });
    QCOMPARE(ncdsOf(bulk), (QList<int> { 1, 2, 2, 3 }));
    // The index points to the later of two equal numbers.
    QCOMPARE(bulk.GetPosizioneInLista(2), 2);
    QCOMPARE(bulk.GetPosizioneInLista(3), 3);
}

// The first column of the table is a field number, the second a target position. Moving shifts the
// columns in between by one and leaves the others where they are.
void ColonnaListTest::setPosizione_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QList<int>>("result");
    QTest::newRow("same position") << 3 << 2 << QList<int> { 1, 2, 3, 4, 5, 6, 7 };
    // Number 6 sits at position 5. Moved to position 2, it pushes 3, 4 and 5 one place to the
    // right, while 7 stays.
    QTest::newRow("5 to 2 shifts right") << 6 << 2 << QList<int> { 1, 2, 6, 3, 4, 5, 7 };
    QTest::newRow("to the end") << 1 << 6 << QList<int> { 2, 3, 4, 5, 6, 7, 1 };
    // An unknown number must change nothing.
    QTest::newRow("absent ncd") << 99 << 0 << QList<int> { 1, 2, 3, 4, 5, 6, 7 };
}

void ColonnaListTest::setPosizione()
{
    QFETCH(int, ncd);
    QFETCH(int, pos);
    ColonnaList list = listOf({ 1, 2, 3, 4, 5, 6, 7 });
    list.SetPosizione(ncd, pos);
    QTEST(ncdsOf(list), "result");
    QVERIFY(indexConsistent(list));
}

// Renumbering is refused when the new number is taken, which includes the column's own current
// number, and when the old number is absent.
void ColonnaListTest::cambiaNcd()
{
    ColonnaList list = listOf({ 10, 20, 30 });
    QVERIFY(!list.CambiaNcd(10, 20));
    QVERIFY(!list.CambiaNcd(10, 10));
    QVERIFY(!list.CambiaNcd(11, 40));
    QCOMPARE(ncdsOf(list), (QList<int> { 10, 20, 30 }));
    // The column keeps its position and its contents, hence the name "C20" under number 40. The
    // old number must also vanish from the index.
    QVERIFY(list.CambiaNcd(20, 40));
    QCOMPARE(list.GetPosizioneInLista(40), 1);
    QVERIFY(!list.NcdExist(20));
    QCOMPARE(list.GetColonnaByNcd(40).GetNomeCampo(), QStringLiteral("C20"));
    QVERIFY(indexConsistent(list));
}

void ColonnaListTest::removeAndFilters()
{
    ColonnaList list = listOf({ 1, 2, 3, 4, 5 });
    // Removing 2 closes the gap, so 3 moves from position 2 to 1 and the index has to follow. A
    // second removal finds nothing and returns false.
    QVERIFY(list.RemoveColonna(2));
    QVERIFY(!list.RemoveColonna(2));
    QCOMPARE(ncdsOf(list), (QList<int> { 1, 3, 4, 5 }));
    QVERIFY(indexConsistent(list));

    // Column 3 is hidden; column 4 stays visible but is excluded from printing. The two filters
    // can then be told apart: the first drops 3, the second drops 3 and 4.
    list.SetColonnaVisibile(3, false);
    // The column is changed in a local copy, so it has to be put back with ColonnaReplace to take
    // effect in the list.
    TipoColonna noPrint = list.GetColonnaByNcd(4);
    noPrint.SetExcludeFromPrint(true);
    list.ColonnaReplace(noPrint, false);

    ColonnaList visible = list;
    visible.TogliColonneNonVisibili();
    QCOMPARE(ncdsOf(visible), (QList<int> { 1, 4, 5 }));
    QVERIFY(indexConsistent(visible));
    ColonnaList printable = list;
    printable.TogliColonneNonStampabili();
    QCOMPARE(ncdsOf(printable), (QList<int> { 1, 5 }));
    QVERIFY(indexConsistent(printable));
    QVERIFY(!printable.NcdExist(4));
    // The copies did not touch the original.
    QCOMPARE(list.length(), 4);
}

// Compares three ways to update a column: replacing it whole, taking over its definition, and
// taking over its display values. They differ in what they keep and in what they do with an
// unknown number.
void ColonnaListTest::replaceAndDefinitionChanges()
{
    ColonnaList list = listOf({ 1, 2 });
    list.SetColonnaVisibile(2, false);
    TipoColonna nuova = col(2, QStringLiteral("Replaced"), 500);
    // With true the current visibility is kept, so the column stays hidden although the new one is
    // visible. With false the new column's visibility is taken as well.
    QVERIFY(list.ColonnaReplace(nuova, true));
    QCOMPARE(list.GetColonnaByNcd(2).GetNomeCampo(), QStringLiteral("Replaced"));
    QVERIFY(!list.GetColonnaByNcd(2).IsVisible());
    QVERIFY(list.ColonnaReplace(nuova, false));
    QVERIFY(list.GetColonnaByNcd(2).IsVisible());
    // Replacing does not append: an unknown number gives false, unlike the two setters below.
    QVERIFY(!list.ColonnaReplace(col(9), false));

    // A definition change takes names and value definition, keeps the display.
    ColonnaList view = listOf({ 1, 2 });
    TipoColonna shown = view.GetColonnaByNcd(2);
    shown.SetIntestazione1(QStringLiteral("Shown"));
    // 321 differs from the 999 given to the changed column, so the later check shows which width
    // won.
    shown.SetLargUnit(321);
    shown.SetVisible(false);
    view.ColonnaReplace(shown, false);
    TipoDefCampo def(TVC_IMPORTO);
    def.lunMax = 3;
    TipoColonna changed(QStringLiteral("New name"), 2, def, 999);
    changed.SetNomeCampoXML(QStringLiteral("New xml"));
    QVERIFY(view.ColonnaSetDatiCampo(changed));
    const TipoColonna after = view.GetColonnaByNcd(2);
    QCOMPARE(after.GetNomeCampo(), CStringConversione::ConvertiPerNomeCampo("New name"));
    QCOMPARE(after.GetNomeCampoXML(), CStringConversione::ConvertiPerNomeCampo("New xml"));
    QCOMPARE(int(after.GetDefCampo().tipo), 2);
    QCOMPARE(after.GetDefCampo().lunMax, 3);
    QCOMPARE(after.GetIntestazione1(), QStringLiteral("Shown"));
    QCOMPARE(after.GetLargUnit(), 321);
    QVERIFY(!after.IsVisible());
    // An absent number is appended with all its own values.
    QVERIFY(view.ColonnaSetDatiCampo(col(7, QStringLiteral("Seven"), 77)));
    QCOMPARE(view.GetColonnaAtPosition(2).GetLargUnit(), 77);

    QVERIFY(view.ColonnaSetValoriVisualizzazione(col(8), false));
    QCOMPARE(ncdsOf(view), (QList<int> { 1, 2, 7, 8 }));
    // The reverse of ColonnaSetDatiCampo: the width 11 is taken and the name stays "C1". The last
    // argument is false here, and the hidden state of the new column is not taken over.
    TipoColonna display = col(1, QStringLiteral("Other"), 11);
    display.SetVisible(false);
    QVERIFY(view.ColonnaSetValoriVisualizzazione(display, false));
    QCOMPARE(view.GetColonnaByNcd(1).GetLargUnit(), 11);
    QCOMPARE(view.GetColonnaByNcd(1).GetNomeCampo(), QStringLiteral("C1"));
    QVERIFY(view.GetColonnaByNcd(1).IsVisible());
}

void ColonnaListTest::visibilityAndParameters()
{
    ColonnaList list = listOf({ 1, 2, 3 });
    QVERIFY(!list.SetColonnaVisibile(9, false));
    // Shows the listed columns and hides the rest, so 2 disappears. 77 is not in the list and is
    // ignored.
    list.SetColonneVisibili({ 1, 3, 77 });
    QVERIFY(list.GetColonnaByNcd(1).IsVisible());
    QVERIFY(!list.GetColonnaByNcd(2).IsVisible());
    QVERIFY(list.GetColonnaByNcd(3).IsVisible());
    list.SetAllHidden(true);
    QVERIFY(!list.GetColonnaByNcd(1).IsVisible() && !list.GetColonnaByNcd(3).IsVisible());
    // Showing everything does not bring back the earlier selection: column 2, hidden by the call
    // with 1, 3 and 77, becomes visible too.
    list.SetAllHidden(false);
    QVERIFY(list.GetColonnaByNcd(2).IsVisible());
    list.SetColonnaParametro(2, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("Two"));
    // An unknown number is ignored and adds no column, as the length check shows.
    list.SetColonnaParametro(9, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("None"));
    QCOMPARE(list.GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("Two"));
    QCOMPARE(list.length(), 3);

    // Lookups that find nothing return a column that is not valid, so callers have to ask IsValid.
    // Positions -1 and 3 lie just outside the range 0 to 2.
    QVERIFY(!list.GetColonnaByNcd(9).IsValid());
    QVERIFY(!list.GetColonnaAtPosition(-1).IsValid());
    QVERIFY(!list.GetColonnaAtPosition(3).IsValid());
    QVERIFY(list.GetColonnaAtPosition(2).IsValid());
}

// Columns are matched by field number. Both headings, the format and the width are copied, while
// visibility, alignment and percentage stay as they were. Column 1 has no partner and is left
// alone, and 3 is not added.
void ColonnaListTest::copiaAttributiDa()
{
    ColonnaList list = listOf({ 1, 2 });
    ColonnaList altra = listOf({ 2, 3 });
    TipoColonna from = altra.GetColonnaByNcd(2);
    // The values set here differ from those of the target, so the checks can tell a copied
    // attribute from a kept one.
    from.SetIntestazione1(QStringLiteral("H1"));
    from.SetIntestazione2(QStringLiteral("H2"));
    from.SetFormato(QStringLiteral("f"));
    from.SetLargUnit(55);
    from.SetVisible(false);
    from.SetAllineamento(2);
    from.SetLargPercentuale(40);
    altra.ColonnaReplace(from, false);
    list.CopiaAttributiDa(altra);
    const TipoColonna c = list.GetColonnaByNcd(2);
    QCOMPARE(c.GetIntestazione1(), QStringLiteral("H1"));
    QCOMPARE(c.GetIntestazione2(), QStringLiteral("H2"));
    QCOMPARE(c.GetFormato(), QStringLiteral("f"));
    QCOMPARE(c.GetLargUnit(), 55);
    QVERIFY(c.IsVisible());
    QCOMPARE(c.GetAllineamento(), 0);
    QCOMPARE(c.GetLargPercentuale(), 0.0);
    QCOMPARE(list.GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("C1"));
    QVERIFY(!list.NcdExist(3));
}

// New numbers come from 4096 to 8191, and the lowest free one is taken. Numbers outside that
// range, such as 100 or 9000, have no influence; with 4096 and 4097 in use the answer is 4098.
void ColonnaListTest::nuovoNcd()
{
    QCOMPARE(listOf({ 1, 100 }).GetNuovoNcd(), 4096);
    QCOMPARE(listOf({ 4096, 4097, 9000 }).GetNuovoNcd(), 4098);
    ColonnaList full;
    for (int ncd = 4096; ncd <= 8191; ++ncd)
        full.append(col(ncd));
    // 0 means that the range is used up, so callers must check for it; append would accept 0 as a
    // number.
    QCOMPARE(full.GetNuovoNcd(), 0);
    full.RemoveColonna(8191);
    QCOMPARE(full.GetNuovoNcd(), 8191);
}

void ColonnaListTest::namesLookupAndValidity()
{
    ColonnaList list;
    list.append(col(1, QStringLiteral("Amount")));
    list.append(col(2, QStringLiteral("Date")));
    TipoColonna xml = col(3, QStringLiteral("Notes"));
    xml.SetNomeCampoXML(QStringLiteral("NotesXml"));
    list.append(xml);

    // A starting value that no lookup returns shows that the output argument is really written.
    int ncd = -5;
    QVERIFY(list.NomeCampoGetNcd(QStringLiteral("Date"), ncd, true));
    QCOMPARE(ncd, 2);
    // The last argument asks for matching letter case. On failure the output is set to 0, so the 2
    // from the previous call does not linger.
    QVERIFY(!list.NomeCampoGetNcd(QStringLiteral("date"), ncd, true));
    QCOMPARE(ncd, 0);
    QVERIFY(list.NomeCampoGetNcd(QStringLiteral("date"), ncd, false));
    QCOMPARE(ncd, 2);
    QVERIFY(list.NomeCampoXMLGetNcd(QStringLiteral("NotesXml"), ncd, true));
    QCOMPARE(ncd, 3);
    // Names and XML names are looked up separately: an XML name is not found among the plain
    // names.
    QVERIFY(!list.NomeCampoGetNcd(QStringLiteral("NotesXml"), ncd, true));

    QVERIFY(!list.NomeNuovoCampoValido(QString(), 0));
    // Name clashes are judged without regard to letter case. The second argument is the number of
    // the column being named, whose own name does not count as a clash: "AMOUNT" is refused for 0
    // but accepted for 1, the owner of "Amount".
    QVERIFY(!list.NomeNuovoCampoValido(QStringLiteral("AMOUNT"), 0));
    QVERIFY(list.NomeNuovoCampoValido(QStringLiteral("AMOUNT"), 1));
    QVERIFY(list.NomeNuovoCampoValido(QStringLiteral("Other"), 0));
    QVERIFY(!list.NomeNuovoCampoXMLValido(QStringLiteral("notesxml"), 1));
    QVERIFY(list.NomeNuovoCampoXMLValido(QStringLiteral("notesxml"), 3));
    QVERIFY(!list.NomeNuovoCampoXMLValido(QString(), 3));
}

// Each percentage is the width times 100 divided by the sum of widths, cut to a whole number.
// Three widths of 100 give 10000 / 300 = 33, so the total may stay below 100. A sum of zero gives
// zeros.
void ColonnaListTest::percentWidths_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("percent");
    QTest::newRow("thirds truncate") << QList<int> { 100, 100, 100 } << QList<int> { 33, 33, 33 };
    QTest::newRow("all zero") << QList<int> { 0, 0 } << QList<int> { 0, 0 };
    QTest::newRow("uneven") << QList<int> { 1, 2, 7 } << QList<int> { 10, 20, 70 };
    // The sum, 4000000000, exceeds a 32-bit int, and so does a width multiplied by 100. The
    // calculation therefore needs a wider type.
    QTest::newRow("large widths do not overflow")
        << QList<int> { 2000000000, 2000000000 } << QList<int> { 50, 50 };
}

void ColonnaListTest::percentWidths()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, percent);
    ColonnaList list;
    for (int i = 0; i < widths.size(); ++i) {
        TipoColonna c = col(i + 1, QString(), 1);
        c.SetLargUnit(widths.at(i));
        // Starting from 99 shows that the percentage is overwritten, including in the row where
        // the result is 0.
        c.SetLargPercentuale(99);
        // Hidden columns count as well. If the first were left out, the other two in the row of
        // thirds would get 50 instead of 33.
        if (i == 0)
            c.SetVisible(false);
        list.append(c);
    }
    list.SetLargPercenutaleColonne();
    for (int i = 0; i < percent.size(); ++i)
        QCOMPARE(list.GetColonnaAtPosition(i).GetLargPercentuale(), double(percent.at(i)));
}

// The expected orders are descending, and the column at position 0, 1010, is missing from the
// sorted results. Criteria 0 and 3 return all four columns in their original order.
void ColonnaListTest::sorted_data()
{
    QTest::addColumn<int>("criterio");
    QTest::addColumn<QList<int>>("result");
    // Headers of 1010, 1001, 1020, 1005: "b", "a10", "a2", "a2".
    QTest::newRow("9 by field number, column 0 left out") << 9 << QList<int> { 1020, 1005, 1001 };
    // Digits compare as numbers, so "a10" is greater than "a2" and comes first. The two equal
    // headers keep their original order, 1020 before 1005.
    QTest::newRow("1 by header, natural order, ties by position")
        << 1 << QList<int> { 1001, 1020, 1005 };
    QTest::newRow("2 by second header") << 2 << QList<int> { 1005, 1020, 1001 };
    // X20, X5, X1 is the descending order by number; comparing character by character would put X5
    // in front of X20.
    QTest::newRow("4 by xml name") << 4 << QList<int> { 1020, 1005, 1001 };
    QTest::newRow("5 by xml name") << 5 << QList<int> { 1020, 1005, 1001 };
    QTest::newRow("3 plain copy") << 3 << QList<int> { 1010, 1001, 1020, 1005 };
    QTest::newRow("0 plain copy") << 0 << QList<int> { 1010, 1001, 1020, 1005 };
}

void ColonnaListTest::sorted()
{
    QFETCH(int, criterio);
    ColonnaList list;
    list.SetNomeVista(QStringLiteral("Named"), true);
    list.SetNrVista(7);
    const QList<int> ncds { 1010, 1001, 1020, 1005 };
    const QStringList headers { "b", "a10", "a2", "a2" };
    const QStringList second { "x", "a", "b", "c" };
    const QStringList xml { "X10", "X1", "X20", "X5" };
    // The four lists run in parallel: entry i in each describes the same column.
    for (int i = 0; i < ncds.size(); ++i) {
        TipoColonna c = col(ncds.at(i));
        c.SetIntestazione1(headers.at(i));
        c.SetIntestazione2(second.at(i));
        c.SetNomeCampoXML(xml.at(i));
        list.append(c);
    }
    const ColonnaList result = list.GetColonnaListSorted(criterio);
    QTEST(ncdsOf(result), "result");
    QVERIFY(indexConsistent(result));
    // The length tells the two cases apart. A plain copy has all four columns and keeps the view's
    // name and number; a sorted result has three and starts with an empty name and number 0.
    if (result.length() == list.length()) {
        QCOMPARE(result.GetNomeVista(), QStringLiteral("Named"));
        QCOMPARE(result.GetNrVista(), 7);
    } else {
        QVERIFY(result.GetNomeVista().isEmpty());
        QCOMPARE(result.GetNrVista(), 0);
    }
}

// The view's settings are given distinctive values, so one that was not written or not read would
// show. The name contains "<", ">" and "&" to involve XML escaping.
void ColonnaListTest::xmlRoundTrip()
{
    ColonnaList list;
    list.SetNomeVista(QStringLiteral("Totals <A&B>"), true);
    list.SetNomeVistaXML(QStringLiteral("TotalsXml"));
    list.SetNrVista(12);
    list.SetDiSistema(true);
    list.SetVisibile(false);
    list.SetStileNrMaxSize(3);
    list.SetSequenzaVisualizza(-4);
    list.SetStampaOrizzontale(true);
    // Reserved text must not reach the XML: after reading, it is empty.
    list.SetTestoRiservato(1, QStringLiteral("reserved"));
    // 5 is added before 2 so that the reread list shows whether list order, and not number order,
    // is kept.
    list.append(col(5, QStringLiteral("Five"), 50));
    list.append(col(2, QStringLiteral("Two"), 20));
    list.SetColonnaVisibile(2, false);

    const QDomElement e = list.ToXml();
    QCOMPARE(e.tagName(), QStringLiteral("vista"));
    QStringList names;
    for (QDomElement child = e.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names.append(child.tagName());
    // Pins the child elements and their sequence. The view number is not among them because it is
    // an attribute of the vista element.
    QCOMPARE(names,
        (QStringList { "csNomeVista", "csNomeVistaXML", "diSistema", "visibile", "stileNrMaxSize",
            "sequenzaVisualizza", "defStruTabStampa", "listaColonne" }));

    QDomDocument doc;
    QVERIFY(doc.setContent(toText(e)));
    ColonnaList read;
    // FromXml accepts the whole document here, the vista element itself further down, and an
    // enclosing element in xmlReading().
    read.FromXml(doc);
    QCOMPARE(read.GetNomeVista(), list.GetNomeVista());
    QCOMPARE(read.GetNomeVistaXML(), QStringLiteral("TotalsXml"));
    QCOMPARE(read.GetNrVista(), 12);
    QVERIFY(read.IsDiSistema());
    QVERIFY(!read.IsVisibile());
    QCOMPARE(read.GetStileNrMaxSize(), 3);
    QCOMPARE(read.GetSequenzaVisualizza(), -4);
    QCOMPARE(read.GetDefStruTabStampa().csIntestTab1, list.GetNomeVista());
    QVERIFY(read.GetDefStruTabStampa().stOrizzontale);
    QVERIFY(read.GetTestoRiservato(1).isEmpty());
    QCOMPARE(ncdsOf(read), (QList<int> { 5, 2 }));
    QCOMPARE(read.GetColonnaByNcd(5).GetLargUnit(), 50);
    QVERIFY(!read.GetColonnaByNcd(2).IsVisible());
    QVERIFY(indexConsistent(read));

    // Reading into a list that has columns keeps them in front.
    ColonnaList held = listOf({ 9, 5 });
    held.FromXml(doc.documentElement());
    // 5 is already present, so the column from the XML is skipped and the held one keeps its name
    // "C5". Only 2 is added, at the end.
    QCOMPARE(ncdsOf(held), (QList<int> { 9, 5, 2 }));
    QCOMPARE(held.GetColonnaByNcd(5).GetNomeCampo(), QStringLiteral("C5"));
}

// Covers input that ToXml would not produce: unknown elements, repeated and empty columns, other
// tag names and unreadable numbers. None of these stops the rest from being read.
void ColonnaListTest::xmlReading()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<p><vista nrVista=\"3\"><csNomeVista>V</csNomeVista><unknown>1</unknown>"
        "<defStruTabStampa><other>2</other><testi><csIntestTab1>T</csIntestTab1></testi>"
        "</defStruTabStampa>"
        "<listaColonne>"
        "<tipoColonna nrCampoDati=\"7\"><intestazione1>first</intestazione1></tipoColonna>"
        "<tipoColonna nrCampoDati=\"8\"/>"
        "<tipoColonna nrCampoDati=\"7\"><intestazione1>second</intestazione1></tipoColonna>"
        "<anyName nrCampoDati=\"9\"><largUnit>5</largUnit></anyName>"
        "</listaColonne></vista></p>")));
    ColonnaList list;
    list.FromXml(doc.documentElement());
    QCOMPARE(list.GetNrVista(), 3);
    QCOMPARE(list.GetNomeVista(), QStringLiteral("V"));
    QCOMPARE(list.GetDefStruTabStampa().csIntestTab1, QStringLiteral("T"));
    // The second 7 is dropped in favour of the first, and 8 is skipped because its element has no
    // content. 9 is read although its tag is called anyName, so the tag name does not matter.
    QCOMPARE(ncdsOf(list), (QList<int> { 7, 9 }));
    QCOMPARE(list.GetColonnaByNcd(7).GetIntestazione1(), QStringLiteral("first"));
    QCOMPARE(list.GetColonnaByNcd(9).GetLargUnit(), 5);

    // Bad numbers are read as 0, and the rest is still read.
    QVERIFY(doc.setContent(
        QStringLiteral("<vista nrVista=\"x\"><stileNrMaxSize>big</stileNrMaxSize><listaColonne>"
                       "<tipoColonna nrCampoDati=\"4\"><defCampo>77</defCampo></tipoColonna>"
                       "<tipoColonna nrCampoDati=\"5\"><visibile/></tipoColonna>"
                       "</listaColonne></vista>")));
    ColonnaList bad;
    // The number is set beforehand to show that the unreadable attribute "x" replaces it with 0
    // and does not leave the 8 standing.
    bad.SetNrVista(8);
    bad.FromXml(doc);
    QCOMPARE(bad.GetNrVista(), 0);
    QCOMPARE(bad.GetStileNrMaxSize(), 0);
    // Column 5 is kept although its one child is empty; having a child element is what sets it
    // apart from the skipped 8 above.
    QCOMPARE(ncdsOf(bad), (QList<int> { 4, 5 }));
    // A definition given as bare text is taken as the type number, and 77 is stored as it stands.
    QCOMPARE(int(bad.GetColonnaByNcd(4).GetDefCampo().tipo), 77);

    ColonnaList untouched = listOf({ 1 });
    // A null node holds nothing to read, so the existing column must remain.
    untouched.FromXml(QDomNode());
    QCOMPARE(untouched.length(), 1);
}

KIVARA_REGISTER_TEST(ColonnaListTest)

#include "tst_colonnalist.moc"
