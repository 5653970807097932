/*
 * Saves a table's views into an XML tree and restores them from it. A ParametriVisteXML record
 * holds a handle to a node of the caller's document: FromXml attaches it, SetParamVistaList writes
 * the table's views beneath it, and GetParamVistaList finds the element by table id and loads it
 * back into the KDTabDati. Because the node is shared, a save shows up directly in the caller's
 * tree, and a record without a node has nowhere to save. The tests also cover the lookup order,
 * malformed numbers and tables with nothing saved.
 */
#include "base/document/kivcartella.h"
#include "base/document/parametrivistexml.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// Builds a view whose columns follow the order of ncds, so vista(3, { 3, 1 }) has C3 before C1.
// Tests use that order to tell a true restore from a mere set of columns.
ColonnaList vista(int nr, const QList<int>& ncds)
{
    ColonnaList list;
    list.SetNrVista(nr);
    list.SetNomeVista(QStringLiteral("View %1").arg(nr), true);
    for (const int ncd : ncds)
        list.append(TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 80));
    return list;
}

// Reads the columns by position, so a comparison with this list also checks their order.
QList<int> ncds(const ColonnaList& list)
{
    QList<int> out;
    for (int pos = 0; pos < list.length(); ++pos)
        out << list.GetColonnaAtPosition(pos).GetNrCampoDati();
    return out;
}

// Gives the view numbers in list order, which makes missing, extra and reordered views all show up
// in one comparison.
QList<int> numeriViste(const KDTabDati& table)
{
    QList<int> out;
    for (int i = 0; i < table.GetVisteList().CountViste(); ++i)
        out << table.GetVisteList().GetNrVista(i);
    return out;
}

// The document belongs to the caller, so the tree stays alive while a record reads from it or adds
// to it.
QDomElement parse(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

class ParametriVisteXMLTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNodeItself();
    void findsTheSavedElementOfATable_data();
    void findsTheSavedElementOfATable();
    void saveAndRestoreViews();
    void malformedNumbersReadAsZero_data();
    void malformedNumbersReadAsZero();
    void contentTextLeavesTheTree();
};

void ParametriVisteXMLTest::keepsTheNodeItself()
{
    QDomDocument doc;
    const QDomElement root = parse(doc, QStringLiteral("<R><a/></R>"));
    ParametriVisteXML record;
    QVERIFY(record.ToXml().isNull());
    record.FromXml(root);
    // Comparing QDomNode objects tests whether they refer to the same node, not whether the
    // content is equal, so this shows that no copy was made.
    QVERIFY(record.ToXml() == root);
    record.InitValues();
    // After the reset the record no longer refers to the tree.
    QVERIFY(record.ToXml().isNull());
}

void ParametriVisteXMLTest::findsTheSavedElementOfATable_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("tabId");
    QTest::addColumn<QString>("atteso");

    // Table 100 appears twice and one element has another tag name, so the rows can show which
    // match wins and what counts as a match.
    const QString diretto = QStringLiteral(
        "<R><x/><ParametriVisteXML tabId=\"100\" n=\"first\"/>"
        "<ParametriVisteXML tabId=\"103\" n=\"t103\"/>"
        "<ParametriVisteXML tabId=\"100\" n=\"second\"/><other tabId=\"7\" n=\"other\"/></R>");
    QTest::newRow("direct child") << diretto << 103 << QStringLiteral("t103");
    QTest::newRow("first of two") << diretto << 100 << QStringLiteral("first");
    // The tabId attribute alone decides; the tag name is not looked at.
    QTest::newRow("any element with the attribute") << diretto << 7 << QStringLiteral("other");
    // When no element matches, the null node gives a null attribute string.
    QTest::newRow("none") << diretto << 5 << QString();
    QTest::newRow("one level down")
        << QStringLiteral("<R><a/><b><ParametriVisteXML tabId=\"100\" n=\"down\"/></b></R>") << 100
        << QStringLiteral("down");
    // The nested element comes first in the document, yet the direct child wins: the node's own
    // level is searched before the one below.
    QTest::newRow("own level first")
        << QStringLiteral("<R><b><ParametriVisteXML tabId=\"100\" n=\"down\"/></b>"
                          "<ParametriVisteXML tabId=\"100\" n=\"own\"/></R>")
        << 100 << QStringLiteral("own");
}

void ParametriVisteXMLTest::findsTheSavedElementOfATable()
{
    QFETCH(QString, xml);
    QFETCH(int, tabId);
    QDomDocument doc;
    ParametriVisteXML record;
    record.FromXml(parse(doc, xml));
    QTEST(record.GetXmlNode(tabId).toElement().attribute(QStringLiteral("n")), "atteso");
}

void ParametriVisteXMLTest::saveAndRestoreViews()
{
    KivCartella cartella(options());
    KDTabDati table(&cartella, 103);
    // The views differ in number, columns and column order, so a mix-up between them would be
    // noticed after the restore.
    table.GetVisteList().SetVista(vista(2, { 1, 2, 3 }));
    table.GetVisteList().SetVista(vista(3, { 3, 1 }));

    // A favourite's stored record, as the list keeps it.
    QDomDocument lista;
    // The three steps go from listaPreferiti through preferito and parametri to Rec, the node that
    // a record is given.
    const QDomElement stored = parse(lista,
        QStringLiteral("<listaPreferiti><preferito><parametri><Rec><p>1</p>"
                       "</Rec></parametri></preferito></listaPreferiti>"))
                                   .firstChildElement()
                                   .firstChildElement()
                                   .firstChildElement();

    ParametriVisteXML record;
    record.SetParamVistaList(&table);
    // Saving without an attached node is harmless and leaves nothing to find.
    QVERIFY(record.GetXmlNode(103).isNull());

    record.FromXml(stored);
    record.SetParamVistaList(&table);
    // Changes the table between two saves, so the second one has to replace the element of table
    // 103 and not add another.
    table.GetVisteList().SetVista(vista(5, { 2 }));
    record.SetParamVistaList(&table);
    QCOMPARE(stored.elementsByTagName(QStringLiteral("ParametriVisteXML")).size(), 1);
    // The record's own data next to the saved views is left in place.
    QCOMPARE(stored.firstChildElement(QStringLiteral("p")).text(), QStringLiteral("1"));

    // Taken after the last save of this table, so it is exactly the set of views that the restore
    // has to bring back.
    const QList<int> salvate = numeriViste(table);
    KDTabDati other(&cartella, 104);
    other.GetVisteList().SetVista(vista(2, { 9 }));
    record.SetParamVistaList(&other);
    // A second table gets an element of its own beside the first.
    QCOMPARE(stored.elementsByTagName(QStringLiteral("ParametriVisteXML")).size(), 2);

    // Change the table, then restore it through a record read back from text.
    table.GetVisteList().RemoveVista(3);
    table.GetVisteList().RemoveVista(5);
    // View 2 still exists but with other columns, so the restore must overwrite it as well as
    // bring back views 3 and 5.
    table.GetVisteList().SetVista(vista(2, { 4 }));

    QDomDocument reread;
    reread.setContent(lista.toString(1));
    ParametriVisteXML loaded;
    // Follows the same path as before in the reparsed tree, ending at Rec.
    loaded.FromXml(reread.documentElement().firstChildElement().firstChildElement().firstChild());
    // The spies must exist before the restore. They check that it is announced as one reset, with
    // one begin and one end.
    QSignalSpy inizio(&table, &KDTabDati::BeginResetTable);
    QSignalSpy fine(&table, &KDTabDati::EndResetTable);
    loaded.GetParamVistaList(&table);
    QCOMPARE(inizio.size(), 1);
    QCOMPARE(fine.size(), 1);
    QCOMPARE(numeriViste(table), salvate);
    QVERIFY(salvate.contains(5));
    QCOMPARE(ncds(table.GetVisteList().GetVista(3)), (QList<int> { 3, 1 }));
    QCOMPARE(ncds(table.GetVisteList().GetVista(2)), (QList<int> { 1, 2, 3 }));

    // A table with nothing saved keeps its views.
    KDTabDati unsaved(&cartella, 200);
    unsaved.GetVisteList().SetVista(vista(2, { 7 }));
    const QList<int> proprie = numeriViste(unsaved);
    QSignalSpy nessuno(&unsaved, &KDTabDati::BeginResetTable);
    loaded.GetParamVistaList(&unsaved);
    // With no element for table 200 the restore stops before the reset signal, so listeners are
    // not disturbed for nothing.
    QCOMPARE(nessuno.size(), 0);
    QCOMPARE(numeriViste(unsaved), proprie);
    // A null table is accepted and ignored.
    loaded.GetParamVistaList(nullptr);
}

void ParametriVisteXMLTest::malformedNumbersReadAsZero_data()
{
    QTest::addColumn<QString>("defaultNr");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<int>("expectedWidth");
    QTest::newRow("default view not a number") << "abc"
                                               << "120" << 0 << 120;
    // The two numbers are read independently: a bad width does not affect the valid default view
    // 7.
    QTest::newRow("one width not a number") << "7"
                                            << "wide" << 7 << 0;
    // A leading number is not enough: 12px gives 0 and not 12, and 1e3 gives 0 and not 1000.
    QTest::newRow("both") << "1e3"
                          << "12px" << 0 << 0;
}

// A saved record with a number that is not a whole number still restores
// the table's views, with that number read as 0.
void ParametriVisteXMLTest::malformedNumbersReadAsZero()
{
    QFETCH(QString, defaultNr);
    QFETCH(QString, width);
    KivCartella cartella(options());
    KDTabDati table(&cartella, 103);
    // View 2 is not in the saved record, so the list holding only 7 afterwards shows that a
    // restore replaces the views instead of merging them.
    table.GetVisteList().SetVista(vista(2, { 1, 2 }));

    // The same column goes into both the field list and the view, so the width is checked in each
    // of the two places where it is read.
    const QString colonna = QStringLiteral(
        "<tipoColonna nrCampoDati=\"1\"><nomeCampo>C1</nomeCampo><largUnit>%1</largUnit>"
        "<visibile>1</visibile></tipoColonna>")
                                .arg(width);
    QDomDocument doc;
    ParametriVisteXML record;
    record.FromXml(parse(doc,
        QStringLiteral("<R><ParametriVisteXML tabId=\"103\"><tipoVisteList>"
                       "<defaultNrVista>%1</defaultNrVista><listaCampi>%2</listaCampi>"
                       "<listaViste><vista nrVista=\"7\"><listaColonne>%2</listaColonne>"
                       "</vista></listaViste></tipoVisteList></ParametriVisteXML></R>")
            .arg(defaultNr, colonna)));
    QSignalSpy inizio(&table, &KDTabDati::BeginResetTable);
    record.GetParamVistaList(&table);
    QCOMPARE(inizio.size(), 1);
    QCOMPARE(numeriViste(table), QList<int> { 7 });
    QTEST(table.GetVisteList().GetDefaultNrVista(), "expectedDefault");
    QCOMPARE(ncds(table.GetVisteList().GetVista(7)), QList<int> { 1 });
    QTEST(table.GetVisteList().GetVista(7).GetColonnaAtPosition(0).GetLargUnit(), "expectedWidth");
    QTEST(table.GetVisteList().GetListaCampi().GetColonnaByNcd(1).GetLargUnit(), "expectedWidth");
}

void ParametriVisteXMLTest::contentTextLeavesTheTree()
{
    QDomDocument doc;
    const QDomElement root = parse(doc, QStringLiteral("<R><a>x</a></R>"));
    const QDomNode a = root.firstChild();
    // Appending a QDom node to another document would move it out of its tree, so the text has to
    // be produced without disturbing the original.
    const QString testo = ParametriVisteXML::GetContentXmlNode(a);
    QVERIFY(testo.startsWith(QStringLiteral("<!DOCTYPE xml>")));
    QVERIFY(testo.contains(QStringLiteral("<a>x</a>")));
    // Compares identity: the very same node is still the first child.
    QVERIFY(root.firstChild() == a);
}

KIVARA_REGISTER_TEST(ParametriVisteXMLTest)

#include "tst_parametrivistexml.moc"
