/*
 * Tests the container that keeps a table's field list beside its numbered views, each with its own
 * column order. Many tests start from twoViews, make a change and compare what ncdsOf, viewNumbers
 * or describe read back. The main question is which lists a change reaches: field data is shared
 * by the field list and the views, while headers, widths and visibility can differ per view.
 * SetVista also turns the stored view into the field list, so the order of calls decides the field
 * order expected later. The last tests write the container as XML, read it back and restore a
 * table from it.
 */
#include "base/tables/colonnevistecontainer.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>
#include <QTextStream>

namespace {

// Name, XML name and first header all come out as "C2" for number 2, and many checks below rely on
// that.
TipoColonna col(int ncd, int larg = 100)
{
    return TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), larg);
}

// An empty name becomes "View 10" for number 10, so views differ in name without each test naming
// them.
ColonnaList vista(int nr, const QList<int>& ncds, const QString& nome = QString())
{
    ColonnaList list;
    list.SetNrVista(nr);
    list.SetNomeVista(nome.isEmpty() ? QStringLiteral("View %1").arg(nr) : nome, true);
    for (const int ncd : ncds)
        list.append(col(ncd));
    return list;
}

// Gives the numbers in column order, so one comparison covers membership, order and repeats.
QList<int> ncdsOf(const ColonnaList& list)
{
    QList<int> result;
    for (int pos = 0; pos < list.length(); ++pos)
        result.append(list.GetColonnaAtPosition(pos).GetNrCampoDati());
    return result;
}

// Reads by index and not by number, so a view number held twice shows up twice.
QList<int> viewNumbers(const ColonneVisteContainer& c)
{
    QList<int> result;
    for (int i = 0; i < c.CountViste(); ++i)
        result.append(c.GetNrVista(i));
    return result;
}

// Views 1 and 10 over columns 1, 2, 3; default view 10.
ColonneVisteContainer twoViews()
{
    ColonneVisteContainer c;
    c.SetVista(vista(1, { 1, 2, 3 }));
    // Stored last, so the field list starts out as 3, 2, 1 and not 1, 2, 3. The default below can
    // be set only once view 10 exists.
    c.SetVista(vista(10, { 3, 2, 1 }));
    c.SetDefaultNrVista(10);
    return c;
}

QString toText(const QDomNode& node)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, 1);
    return text;
}

// Every stored detail of a container as text, for whole comparisons.
QStringList describe(const ColonneVisteContainer& c)
{
    QStringList out;
    out << QStringLiteral("default %1").arg(c.GetDefaultNrVista());
    const auto describeList = [&out](const ColonnaList& list) {
        out << QStringLiteral("view %1 %2 %3")
                   .arg(list.GetNrVista())
                   .arg(list.GetNomeVista(), list.GetNomeVistaXML());
        for (int pos = 0; pos < list.length(); ++pos) {
            const TipoColonna col = list.GetColonnaAtPosition(pos);
            out << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                       .arg(col.GetNrCampoDati())
                       .arg(col.GetNomeCampo(), col.GetIntestazione1())
                       .arg(col.GetLargUnit())
                       .arg(col.IsVisible())
                       .arg(int(col.GetDefCampo().tipo));
        }
    };
    out << QStringLiteral("fields:");
    // The field list is described by number and order alone, the views column by column.
    for (int pos = 0; pos < c.GetListaCampi().length(); ++pos)
        out << QString::number(c.GetListaCampi().GetColonnaAtPosition(pos).GetNrCampoDati());
    for (int i = 0; i < c.CountViste(); ++i)
        describeList(c.GetVistaAt(i));
    QString attr;
    c.GetAttributi().CampoDatiGet(5, attr);
    out << QStringLiteral("attr5 ") + attr;
    return out;
}

} // namespace

// The class has no data of its own: each slot builds its containers afresh, so no slot depends on
// another.
class ColonneVisteContainerTest : public QObject
{
    Q_OBJECT

private slots:
    void getVista();
    void setVistaStoresAndReplaces();
    void removeVista();
    void viewNumbersAndNames();
    void visibleViewSequence();
    void columnChangesReachEveryList();
    void datiCampoChange();
    void attributiChange();
    void parametersOfOneView();
    void findNcd();
    void copiesAreDeep();
    void xmlForm();
    void xmlRoundTrip();
    void xmlReadingAddsAndSkips();
    void xmlBadInputRead();
    void restoreKeepsFieldDefinitions();
};

void ColonneVisteContainerTest::getVista()
{
    ColonneVisteContainer c = twoViews();
    // Number 0 asks for the default view, 10 here, and an unknown number such as 77 falls back to
    // view 1.
    QCOMPARE(c.GetVista(0).GetNrVista(), 10);
    QCOMPARE(c.GetVista(77).GetNrVista(), 1);
    QCOMPARE(c.GetVista(1).GetNrVista(), 1);

    ColonneVisteContainer empty;
    ColonnaList fields;
    fields.append(col(4));
    empty.AppendColonne(fields);
    // Without views the field list itself is handed out for any number asked here, although index
    // 0 holds no view and reads as number 0.
    QCOMPARE(ncdsOf(empty.GetVista(0)), QList<int> { 4 });
    QCOMPARE(ncdsOf(empty.GetVista(5)), QList<int> { 4 });
    QVERIFY(!empty.isValidIndex(0));
    QCOMPARE(empty.GetNrVista(0), 0);
}

void ColonneVisteContainerTest::setVistaStoresAndReplaces()
{
    ColonneVisteContainer c = twoViews();
    // Number 12 is new, so the view goes to the end. The field list takes over its columns and its
    // number, and column 3 drops out of the field list.
    QVERIFY(c.SetVista(vista(12, { 2, 1 })));
    QCOMPARE(viewNumbers(c), (QList<int> { 1, 10, 12 }));
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 2, 1 }));
    QCOMPARE(c.GetListaCampi().GetNrVista(), 12);

    ColonnaList changed = c.GetVista(12);
    changed.append(col(3));
    changed.SetNomeVista(QStringLiteral("Renamed"), false);
    // Number 12 exists by now, so the view is replaced in its place instead of being added again,
    // and the field list follows once more.
    QVERIFY(c.SetVista(changed));
    QCOMPARE(viewNumbers(c), (QList<int> { 1, 10, 12 }));
    QCOMPARE(ncdsOf(c.GetVista(12)), (QList<int> { 2, 1, 3 }));
    QCOMPARE(c.GetVista(12).GetNomeVista(), QStringLiteral("Renamed"));
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 2, 1, 3 }));

    // InsertVista takes an index, not a view number: 0 puts view 5 ahead of view 1.
    c.InsertVista(0, vista(5, { 1 }));
    c.AppendVista(vista(6, { 1 }));
    QCOMPARE(viewNumbers(c), (QList<int> { 5, 1, 10, 12, 6 }));
    // Appending does not touch the field list.
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 2, 1, 3 }));
}

void ColonneVisteContainerTest::removeVista()
{
    ColonneVisteContainer c = twoViews();
    // Removing the default view leaves the stored default at 10. A request for view 0 then falls
    // back to view 1, and the field list changes from 3, 2, 1 to that view's 1, 2, 3.
    QVERIFY(c.RemoveVista(10));
    QCOMPARE(c.GetDefaultNrVista(), 10);
    QCOMPARE(c.GetVista(0).GetNrVista(), 1);
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 1, 2, 3 }));

    c.SetVista(vista(20, { 3 }));
    QCOMPARE(ncdsOf(c.GetListaCampi()), QList<int> { 3 });
    // Nothing is removed and the answer is false, yet the field list is still set anew: the single
    // column 3 left by view 20 gives way to the columns of view 1.
    QVERIFY(!c.RemoveVista(99));
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 1, 2, 3 }));

    QVERIFY(c.RemoveVista(1));
    QVERIFY(c.RemoveVista(20));
    // Once the last view is gone, the field list is emptied with it and its number returns to 0.
    QCOMPARE(c.CountViste(), 0);
    QCOMPARE(c.GetListaCampi().length(), 0);
    QCOMPARE(c.GetListaCampi().GetNrVista(), 0);
}

void ColonneVisteContainerTest::viewNumbersAndNames()
{
    ColonneVisteContainer c;
    // New numbers start at 1000, and lower ones have no influence: 1, 10, 1000 and 1001 lead to
    // 1002.
    QCOMPARE(c.GetNuovoNrVista(), 1000);
    for (const int nr : { 1, 10, 1000, 1001 })
        c.AppendVista(vista(nr, { 1 }));
    QCOMPARE(c.GetNuovoNrVista(), 1002);

    QVERIFY(c.SetDefaultNrVista(10));
    QVERIFY(!c.SetDefaultNrVista(11));
    QCOMPARE(c.GetDefaultNrVista(), 10);

    QVERIFY(c.VistaExist(1000));
    QVERIFY(!c.VistaExist(2));
    // The old text shows that a successful lookup overwrites the name and that a failed one clears
    // it, so no earlier result is left behind.
    QString nome = QStringLiteral("stale");
    QVERIFY(c.GetNomeVista(10, nome));
    QCOMPARE(nome, QStringLiteral("View 10"));
    QVERIFY(!c.GetNomeVista(2, nome));
    QVERIFY(nome.isEmpty());

    // The second argument is the view whose own name does not count as taken. "VIEW 10" clashes
    // with "View 10" because case is ignored, but it is accepted for view 10 itself; 0 exempts no
    // view here.
    QVERIFY(!c.NuovoNomeVistaValido(QString(), 0));
    QVERIFY(!c.NuovoNomeVistaValido(QStringLiteral("VIEW 10"), 0));
    QVERIFY(c.NuovoNomeVistaValido(QStringLiteral("VIEW 10"), 10));
    QVERIFY(c.NuovoNomeVistaValido(QStringLiteral("Other"), 0));
    // XML names follow the same rule, and an empty one is refused even for the view that asks.
    QVERIFY(!c.NuovoNomeVistaXmlValido(c.GetVista(1).GetNomeVistaXML().toLower(), 0));
    QVERIFY(c.NuovoNomeVistaXmlValido(c.GetVista(1).GetNomeVistaXML(), 1));
    QVERIFY(!c.NuovoNomeVistaXmlValido(QString(), 1));
}

void ColonneVisteContainerTest::visibleViewSequence()
{
    ColonneVisteContainer c;
    for (const int nr : { 1, 2, 3, 4 }) {
        ColonnaList v = vista(nr, { 1 });
        // Views 2 and 4 are visible, so with true the positions 0 and 1 lead to them. With false,
        // position 0 is view 1. A position past the end gives 0 either way.
        v.SetVisibile(nr % 2 == 0);
        c.AppendVista(v);
    }
    QCOMPARE(c.CountVisteVisibili(), 2);
    QCOMPARE(c.GetNrVistaInSequenza(0, true), 2);
    QCOMPARE(c.GetNrVistaInSequenza(1, true), 4);
    QCOMPARE(c.GetNrVistaInSequenza(2, true), 0);
    QCOMPARE(c.GetNrVistaInSequenza(0, false), 1);
    QCOMPARE(c.GetNrVistaInSequenza(9, false), 0);
}

void ColonneVisteContainerTest::columnChangesReachEveryList()
{
    ColonneVisteContainer c = twoViews();
    // The new column goes behind number 2 in each list's own order: 3, 2, 1 becomes 3, 2, 4, 1,
    // while 1, 2, 3 becomes 1, 2, 4, 3.
    QVERIFY(c.ColonnaInsertAfterNcd(col(4), 2));
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 3, 2, 4, 1 }));
    QCOMPARE(ncdsOf(c.GetVista(1)), (QList<int> { 1, 2, 4, 3 }));

    c.RemoveColonna(2);
    // Only the number changes, not the place: 40 stands where 4 stood in each list.
    c.CambiaNcd(4, 40);
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 3, 40, 1 }));
    QCOMPARE(ncdsOf(c.GetVista(1)), (QList<int> { 1, 40, 3 }));
    QCOMPARE(ncdsOf(c.GetVista(10)), (QList<int> { 3, 40, 1 }));

    ColonnaList extra;
    extra.append(col(50));
    c.AppendColonne(extra);
    QCOMPARE(ncdsOf(c.GetVista(1)), (QList<int> { 1, 40, 3, 50 }));
    QVERIFY(c.ColonnaExist(50));

    // Column 3 is hidden in view 1 alone, so that the two replacements below differ. With true
    // each list keeps its own visible flag and still takes the width 333; with false the flag is
    // overwritten as well.
    c.SetColonnaVisibileInVista(1, 3, false);
    TipoColonna replaced = col(3, 333);
    QVERIFY(c.ColonnaReplace(replaced, true));
    QVERIFY(!c.GetVista(1).GetColonnaByNcd(3).IsVisible());
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(3).GetLargUnit(), 333);
    QVERIFY(c.GetColonna(3).IsVisible());
    QCOMPARE(c.GetColonna(3).GetLargUnit(), 333);
    QVERIFY(c.ColonnaReplace(replaced, false));
    QVERIFY(c.GetVista(1).GetColonnaByNcd(3).IsVisible());

    // Without a view number the value goes to the field list and to both views. The form that
    // names a view refuses a field name.
    c.SetColonnaParametro(1, TipoColonna::COL_NOMECAMPO, QStringLiteral("Renamed"));
    c.SetColonnaIntestazione2(1, QStringLiteral("Second"));
    for (const ColonnaList& list : { c.GetListaCampi(), c.GetVista(1), c.GetVista(10) }) {
        QCOMPARE(list.GetColonnaByNcd(1).GetNomeCampo(), QStringLiteral("Renamed"));
        QCOMPARE(list.GetColonnaByNcd(1).GetIntestazione2(), QStringLiteral("Second"));
    }
    // An unknown number or position gives an invalid column, so callers have to test IsValid.
    // Position 0 is column 3, as in the field list 3, 40, 1, 50, and not column 1 as in view 1.
    QVERIFY(!c.GetColonna(99).IsValid());
    QVERIFY(!c.GetColonnaAtPosition(99).IsValid());
    QCOMPARE(c.GetColonnaAtPosition(0).GetNrCampoDati(), 3);
}

void ColonneVisteContainerTest::datiCampoChange()
{
    ColonneVisteContainer c = twoViews();
    // Column 2 first gets a header, width and visibility of its own in view 10, so that the later
    // change of field data meets values it must leave alone.
    TipoColonna shown = c.GetVista(10).GetColonnaByNcd(2);
    shown.SetIntestazione1(QStringLiteral("Shown"));
    shown.SetLargUnit(222);
    shown.SetVisible(false);
    ColonnaList display = c.GetVista(10);
    display.ColonnaReplace(shown, false);
    c.NotifyAttributiChange(display, true);

    // One change list carries three cases: column 2 exists and is updated, column 3 is marked
    // deleted and must disappear, and column 60 is unknown and must be added.
    ColonnaList modificate;
    TipoDefCampo def(TVC_IMPORTO);
    def.lunMax = 0;
    TipoColonna changed(QStringLiteral("Price net"), 2, def, 999);
    modificate.append(changed);
    TipoColonna deleted = col(3);
    deleted.SetCancellata(true);
    modificate.append(deleted);
    TipoColonna added = col(60, 66);
    added.SetVisible(false);
    modificate.append(added);
    c.NotifyDatiCampoChange(modificate);

    // Field data has to agree in all three lists. The new column stands last in each and brings
    // its own width 66 and hidden state, as there are no earlier display values to keep.
    for (const ColonnaList& list : { c.GetListaCampi(), c.GetVista(1), c.GetVista(10) }) {
        QVERIFY(!list.NcdExist(3));
        const TipoColonna two = list.GetColonnaByNcd(2);
        // The expected name goes through the same constructor as the changed column, so the check
        // holds whatever that constructor does with the space.
        QCOMPARE(
            two.GetNomeCampo(), TipoColonna(QStringLiteral("Price net"), 2, def, 0).GetNomeCampo());
        QCOMPARE(int(two.GetDefCampo().tipo), 2);
        QCOMPARE(two.GetDefCampo().lunMax, 0);
        QCOMPARE(list.GetColonnaAtPosition(list.length() - 1).GetNrCampoDati(), 60);
        QVERIFY(!list.GetColonnaByNcd(60).IsVisible());
        QCOMPARE(list.GetColonnaByNcd(60).GetLargUnit(), 66);
    }
    // Display values stay per view.
    QCOMPARE(c.GetVista(10).GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("Shown"));
    // The width 999 sent with the change does not reach a column that already exists; view 10
    // keeps its 222.
    QCOMPARE(c.GetVista(10).GetColonnaByNcd(2).GetLargUnit(), 222);
    QVERIFY(!c.GetVista(10).GetColonnaByNcd(2).IsVisible());
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("C2"));
    QVERIFY(c.GetVista(1).GetColonnaByNcd(2).IsVisible());
}

void ColonneVisteContainerTest::attributiChange()
{
    ColonneVisteContainer c = twoViews();
    ColonnaList copy = c.GetVista(10);
    TipoColonna two = copy.GetColonnaByNcd(2);
    two.SetIntestazione1(QStringLiteral("New header"));
    two.SetLargUnit(444);
    two.SetVisible(false);
    copy.ColonnaReplace(two, false);
    copy.SetPosizione(2, 0);
    // With false the header and width are taken over but not the visible flag. The new position in
    // the copy is not taken over either, so view 10 stays 3, 2, 1. Only the view whose number the
    // copy carries changes, not view 1 or the field list.
    c.NotifyAttributiChange(copy, false);

    const ColonnaList ten = c.GetVista(10);
    QCOMPARE(ten.GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("New header"));
    QCOMPARE(ten.GetColonnaByNcd(2).GetLargUnit(), 444);
    QVERIFY(ten.GetColonnaByNcd(2).IsVisible());
    QCOMPARE(ncdsOf(ten), (QList<int> { 3, 2, 1 }));
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("C2"));
    QCOMPARE(c.GetListaCampi().GetColonnaByNcd(2).GetIntestazione1(), QStringLiteral("C2"));

    // The same copy sent with true now hides the column too.
    c.NotifyAttributiChange(copy, true);
    QVERIFY(!c.GetVista(10).GetColonnaByNcd(2).IsVisible());

    // An empty list with number 10 changes nothing: columns that it lacks stay in the view.
    ColonnaList empty;
    empty.SetNrVista(10);
    c.NotifyAttributiChange(empty, true);
    QCOMPARE(c.GetVista(10).length(), 3);
}

void ColonneVisteContainerTest::parametersOfOneView()
{
    ColonneVisteContainer c = twoViews();
    // View 0 stands for the default, so the header changes in view 10 and in no other list.
    c.SetColonnaParametro(0, 1, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("Only ten"));
    QCOMPARE(c.GetVista(10).GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("Only ten"));
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("C1"));
    QCOMPARE(c.GetListaCampi().GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("C1"));

    // The field name and XML name are common to all lists, so the form for one view leaves them as
    // they are, whether the view is given as 0 or as 1.
    c.SetColonnaParametro(0, 1, TipoColonna::COL_NOMECAMPO, QStringLiteral("Refused"));
    c.SetColonnaParametro(1, 1, TipoColonna::COL_NOMECAMPOXML, QStringLiteral("Refused"));
    QCOMPARE(c.GetVista(10).GetColonnaByNcd(1).GetNomeCampo(), QStringLiteral("C1"));
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(1).GetNomeCampoXML(), QStringLiteral("C1"));

    QVERIFY(c.SetColonnaVisibileInVista(1, 2, false));
    QVERIFY(!c.GetVista(1).GetColonnaByNcd(2).IsVisible());
    QVERIFY(c.GetVista(10).GetColonnaByNcd(2).IsVisible());
    // Here 0 does not stand for the default view, unlike in SetColonnaParametro: the call returns
    // false, as it does for the unknown column 99.
    QVERIFY(!c.SetColonnaVisibileInVista(0, 2, false));
    QVERIFY(!c.SetColonnaVisibileInVista(1, 99, false));
}

void ColonneVisteContainerTest::findNcd()
{
    ColonneVisteContainer c = twoViews();
    // An empty name gives -1, the same answer as a name that no column has.
    QCOMPARE(c.FindNcd(QString(), false, true), -1);
    QCOMPARE(c.FindNcd(QStringLiteral("Nothing"), false, true), -1);
    QCOMPARE(c.FindNcd(QStringLiteral("C2"), false, true), 2);
    // With false, true the case has to match, so "c2" misses "C2"; the next call turns both flags
    // round and finds it.
    QCOMPARE(c.FindNcd(QStringLiteral("c2"), false, true), -1);
    QCOMPARE(c.FindNcd(QStringLiteral("c2"), true, false), 2);
}

void ColonneVisteContainerTest::copiesAreDeep()
{
    ColonneVisteContainer c = twoViews();
    ColonneVisteContainer copy = c;
    // The two edits reach every list of the copy. If the containers shared any of them, the
    // original would show the header "Copy" or have lost view 1.
    copy.SetColonnaParametro(1, TipoColonna::COL_INTESTAZIONE1, QStringLiteral("Copy"));
    copy.RemoveVista(1);
    QCOMPARE(c.CountViste(), 2);
    QCOMPARE(c.GetVista(1).GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("C1"));
    QCOMPARE(c.GetVista(10).GetColonnaByNcd(1).GetIntestazione1(), QStringLiteral("C1"));
}

void ColonneVisteContainerTest::xmlForm()
{
    ColonneVisteContainer c;
    // AppendColonne fills the field list without making a view, so listaViste must be written but
    // stay empty.
    c.AppendColonne(vista(0, { 1 }));
    const QDomElement e = c.ToXml();
    QCOMPARE(e.tagName(), QStringLiteral("tipoVisteList"));
    QStringList names;
    for (QDomElement child = e.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names.append(child.tagName());
    // The order of the four elements is part of the form, and they are written even when they have
    // nothing to hold; without a default view the number is 0.
    QCOMPARE(names, (QStringList { "defaultNrVista", "listaCampi", "listaViste", "ContCampo" }));
    QCOMPARE(e.firstChildElement(QStringLiteral("defaultNrVista")).text(), QStringLiteral("0"));
    QVERIFY(!e.firstChildElement(QStringLiteral("listaViste")).hasChildNodes());
    QVERIFY(!e.firstChildElement(QStringLiteral("ContCampo")).hasChildNodes());
    const QDomElement campi = e.firstChildElement(QStringLiteral("listaCampi"));
    QCOMPARE(campi.firstChildElement().tagName(), QStringLiteral("tipoColonna"));
    // The field list's own view properties are not written.
    QVERIFY(campi.firstChildElement(QStringLiteral("csNomeVista")).isNull());
}

void ColonneVisteContainerTest::xmlRoundTrip()
{
    // The first pass has a field list and no views, the second has both, since a field list can
    // exist without a view to take it from.
    for (const bool withViews : { false, true }) {
        ColonneVisteContainer c;
        if (withViews) {
            c = twoViews();
            // Replaces view 1 with a name whose special characters must be escaped in the text and
            // come back unchanged. It also turns the field list to 1, 2, 3.
            c.SetVista(vista(1, { 1, 2, 3 }, QStringLiteral("Base <&> view")));
        } else {
            c.AppendColonne(vista(0, { 7, 8 }));
        }
        c.Attributi().CampoDatiSet(5, QStringLiteral("five"));
        // The reserved text is not part of the XML, so it must be empty after reading. As describe
        // does not list it, the comparison of the two containers still holds.
        c.SetTestoRiservato(0, QStringLiteral("reserved"));

        QDomDocument doc;
        QVERIFY(doc.setContent(toText(c.ToXml())));
        ColonneVisteContainer read;
        read.FromXml(doc);
        QCOMPARE(describe(read), describe(c));
        QVERIFY(read.GetTestoRiservato(0).isEmpty());
    }
}

void ColonneVisteContainerTest::xmlReadingAddsAndSkips()
{
    // Reading adds to what is already there, so the container starts out filled.
    ColonneVisteContainer c = twoViews();
    QDomDocument doc;
    QVERIFY(doc.setContent(
        QStringLiteral("<tipoVisteList><listaViste><vista nrVista=\"1\"/>"
                       "<vista nrVista=\"1\"><csNomeVista>Dup</csNomeVista></vista></listaViste>"
                       "</tipoVisteList>")));
    c.FromXml(doc);
    // Without listaCampi the field list stays; the empty view is skipped and a
    // duplicate view number accepted.
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 3, 2, 1 }));
    QCOMPARE(viewNumbers(c), (QList<int> { 1, 10, 1 }));
    QCOMPARE(c.GetVistaAt(2).GetNomeVista(), QStringLiteral("Dup"));
    // The text has no defaultNrVista, and the earlier default stays.
    QCOMPARE(c.GetDefaultNrVista(), 10);

    // The list is found inside the outer p element, and its columns are recognised by nrCampoDati
    // whatever their tag. Number 1 exists and keeps its width 100, number 70 is added, and 71 has
    // no content and is skipped.
    QVERIFY(doc.setContent(QStringLiteral(
        "<p><tipoVisteList><listaCampi><x nrCampoDati=\"1\"><largUnit>9</largUnit></x>"
        "<x nrCampoDati=\"70\"><largUnit>9</largUnit></x><x nrCampoDati=\"71\"/></listaCampi>"
        "</tipoVisteList></p>")));
    c.FromXml(doc.documentElement());
    QCOMPARE(ncdsOf(c.GetListaCampi()), (QList<int> { 3, 2, 1, 70 }));
    QCOMPARE(c.GetColonna(1).GetLargUnit(), 100);
    // A null node has to be accepted as well, with nothing to read from it.
    c.FromXml(QDomNode());
}

void ColonneVisteContainerTest::xmlBadInputRead()
{
    ColonneVisteContainer saved = twoViews();
    const QString text = toText(saved.ToXml());

    // A cut text reads nothing, wherever it is cut.
    ColonneVisteContainer c;
    QString errore;
    // The cuts leave nothing, 30 characters, half the text, and all but the last 20. Even the last
    // one is unreadable, as it takes away the whole 16 characters of the closing tag. Columns that
    // stand before the cut must not be stored either.
    for (const int length : { 0, 30, int(text.size()) / 2, int(text.size()) - 20 }) {
        QVERIFY(!c.FromXmlText(text.left(length), &errore));
        QVERIFY2(errore.contains(QLatin1String("unreadable")), qPrintable(errore));
        QCOMPARE(c.CountViste(), 0);
        QCOMPARE(c.GetListaCampi().length(), 0);
    }
    // Here the end is present but listaCampi is not closed. The call also shows that the error
    // pointer can be left out.
    QVERIFY(!c.FromXmlText(QStringLiteral("<tipoVisteList><listaCampi></tipoVisteList>")));
    QCOMPARE(c.GetListaCampi().length(), 0);
    // The container that refused the bad texts now reads the good one; anything left over from
    // them would show up in the comparison.
    QVERIFY2(c.FromXmlText(text, &errore), qPrintable(errore));
    QCOMPARE(describe(c), describe(saved));

    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<tipoVisteList><defaultNrVista>ten</defaultNrVista><listaCampi>"
        "<tipoColonna nrCampoDati=\"1\"><defCampo>250</defCampo></tipoColonna></listaCampi>"
        "<listaViste><vista nrVista=\"2\"><listaColonne>"
        "<tipoColonna nrCampoDati=\"1e3\"><intestazione1>h</intestazione1></tipoColonna>"
        "</listaColonne></vista></listaViste></tipoVisteList>")));
    // FromXml adds to what it finds, so the views read above must go for the count of 1 below to
    // hold.
    c = ColonneVisteContainer();
    // Reading never fails: malformed numbers read as 0, the rest is there.
    c.FromXml(doc);
    // "ten" gives 0, and "1e3" also gives 0 rather than 1000, while that column stays in its view
    // with the header h. The type 250 is kept as read.
    QCOMPARE(c.GetDefaultNrVista(), 0);
    QCOMPARE(int(c.GetListaCampi().GetColonnaByNcd(1).GetDefCampo().tipo), 250);
    QCOMPARE(c.CountViste(), 1);
    QCOMPARE(c.GetVistaAt(0).GetColonnaAtPosition(0).GetNrCampoDati(), 0);
    QCOMPARE(c.GetVistaAt(0).GetColonnaAtPosition(0).GetIntestazione1(), QStringLiteral("h"));
}

void ColonneVisteContainerTest::restoreKeepsFieldDefinitions()
{
    // A table whose Notes column has no length limit and whose code column
    // has limits, upper case and a round type.
    ColonneVisteContainer table;
    TipoDefCampo notes(TVC_TESTO);
    notes.lunMax = 0;
    TipoDefCampo code(TVC_TESTO);
    code.lunMax = 8;
    code.maiuscolo = true;
    code.SetValMin(QStringLiteral("A"));
    TipoDefCampo amount(TVC_IMPORTO);
    amount.arrotonda = CArrotonda(3, CArrotonda::ARROT_HALF_EVEN);
    ColonnaList base;
    base.SetNrVista(1);
    base.append(TipoColonna(QStringLiteral("Notes"), 103, notes, 0));
    base.append(TipoColonna(QStringLiteral("Code"), 1001, code, 0));
    base.append(TipoColonna(QStringLiteral("Amount"), 1002, amount, 0));
    table.SetVista(base);
    table.SetDefaultNrVista(1);

    // The saved copy has a second view and a column the table does not have.
    ColonneVisteContainer saved = table;
    ColonnaList second = saved.GetVista(1);
    // The copy needs a new number before it is stored: with 1 still on it, SetVista would replace
    // view 1 instead of adding a second view.
    second.SetNrVista(1000);
    second.SetColonnaVisibile(1001, false);
    second.append(TipoColonna(QStringLiteral("Extra"), 4096, TipoDefCampo(TVC_NUMERO), 0));
    // This also makes the four columns of the second view the saved field list, so column 4096
    // belongs to that list too.
    saved.SetVista(second);
    QDomDocument doc;
    QVERIFY(doc.setContent(toText(saved.ToXml())));

    // Restoring replaces the views instead of adding to them; adding as FromXml does would give 1,
    // 1, 1000. The layout, such as the hidden column 1001, comes from the text, while a column
    // number that the table already has keeps the table's definition.
    table.RipristinaDaXml(doc);
    QCOMPARE(viewNumbers(table), (QList<int> { 1, 1000 }));
    QVERIFY(!table.GetVista(1000).GetColonnaByNcd(1001).IsVisible());
    // Each list holds its own columns, so the definitions are checked in all three. View 1000 is
    // new to the table, and its columns still get the table's definitions by their field numbers.
    for (const ColonnaList& list :
        { table.GetListaCampi(), table.GetVista(1), table.GetVista(1000) }) {
        QCOMPARE(list.GetColonnaByNcd(103).GetDefCampo().lunMax, 0);
        const TipoDefCampo kept = list.GetColonnaByNcd(1001).GetDefCampo();
        QCOMPARE(kept.lunMax, 8);
        QVERIFY(kept.maiuscolo);
        QCOMPARE(kept.valMin, QStringLiteral("A"));
        const CArrotonda round = list.GetColonnaByNcd(1002).GetDefCampo().arrotonda;
        QCOMPARE(round.decimals(), 3);
        QCOMPARE(round.roundType(), int(CArrotonda::ARROT_HALF_EVEN));
    }
    // A column the table did not have gets the plain definition of its type.
    QCOMPARE(int(table.GetColonna(4096).GetDefCampo().tipo), 1);
    QCOMPARE(table.GetColonna(4096).GetDefCampo().lunMax, 256);

    // A long note survives the check of the restored column uncut.
    QString note(5000, QLatin1Char('n'));
    // The result 0 means that the value was accepted. The size is checked as well, because a cut
    // could leave an accepted but shorter text; 5000 characters are far beyond the 256 of the
    // plain definition above.
    QCOMPARE(int(table.GetColonna(103).GetDefCampo().TestaValore(note)), 0);
    QCOMPARE(note.size(), 5000);
}

KIVARA_REGISTER_TEST(ColonneVisteContainerTest)

#include "tst_colonnevistecontainer.moc"
