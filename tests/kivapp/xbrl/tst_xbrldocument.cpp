/*
 * Checks the tables that a ContXbrlProsp engine gives a document: their ids and XML names, the
 * column order of view 1, the default script parameters and the cell values that are refused. All
 * tests but the last build their document with newDocument(), reach the engine through engineOf()
 * and read rows from the ListaBase row map. Later tests attach a second engine to an existing
 * document, load a small schema from a temporary directory, and save a document and read it back.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace XbrlFixtures;

namespace {

// Works in two steps: the builder makes a document whose engine comes from the lambda, then
// CreateAllDataUnits() is run on that engine. Null means that one of the steps failed, so a caller
// has to test the result before using it.
std::unique_ptr<KivCartella> newDocument()
{
    auto doc = DocumentBuilder(CartellaAppDes(100, 510, 0))
                   .engine([](KivCartella* c, const OpzioniCreaCartella& o) {
                       return new ContXbrlProsp(c, o);
                   })
                   .build();
    if (doc && !doc->GetKivAction()->CreateAllDataUnits(OpzioniCreaCartella()))
        return nullptr;
    return doc;
}

// Gives null both for a null document and for an engine of another class, so a single
// QVERIFY(engine) in a test covers a failed build as well.
ContXbrlProsp* engineOf(KivCartella* doc)
{
    return doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr;
}

// Keeps the order of the view and drops column numbers below 1000, so a view running 1, 1000, 1010
// gives 1000, 1010.
QList<int> ownColumns(const ColonnaList& view)
{
    QList<int> result;
    for (int i = 0; i < view.length(); ++i) {
        const int ncd = view.GetColonnaAtPosition(i).GetNrCampoDati();
        if (ncd >= 1000)
            result.append(ncd);
    }
    return result;
}

int rowCount(KDTabDati* table)
{
    return table->GetRigheMap(KDTabDati::ListaBase)->count();
}

} // namespace

// The class has no fields, so each test starts from a document of its own. The slot ending in
// _data is no test: QtTest calls it to fill the rows with which the slot of the same name is then
// run, once per row.
class XbrlDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasSevenTables();
    void viewsHoldTheirColumnsInOrder_data();
    void viewsHoldTheirColumnsInOrder();
    void scriptParametersAreTheDefaults();
    void cellChecksFollowTheColumns();
    void readDocumentNeedsAllSevenTables();
    void loadKeepsMappingAndScriptParam();
    void newFileSavesAndOpensAgain();
};

void XbrlDocumentTest::newDocumentHasSevenTables()
{
    auto doc = newDocument();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QCOMPARE(doc->GetTabellaIniziale(), 100);
    const struct
    {
        KDTabDati* table;
        int id;
        const char* xml;
    } expected[] = {
        { engine->tabConcepts, 100, "XbrlConcepts" },
        { engine->tabCalculation, 140, "XbrlCalculation" },
        { engine->tabPresentation, 120, "XbrlPresentation" },
        { engine->tabDimension, 160, "XbrlDimension" },
        { engine->tabMapping, 180, "XbrlMapping" },
        { engine->tabInfo, 190, "XbrlInfo" },
        { engine->tabScriptParam, 200, "XbrlScriptParam" },
    };
    for (const auto& e : expected) {
        QVERIFY(e.table);
        QCOMPARE(e.table->GetId(), e.id);
        // The lookup by id must return the very object the engine's field points to, not an equal
        // copy.
        QCOMPARE(doc->GetTabDati(e.id), e.table);
        QCOMPARE(e.table->GetNameXML(), QLatin1String(e.xml));
        QCOMPARE(e.table->GetVisteList().GetDefaultNrVista(), 1);
        QCOMPARE(e.table->GetVisteList().GetVista(1).GetNomeVistaXML(), QStringLiteral("Base"));
        // Table 200 is left out because it starts with its default parameters instead of a single
        // blank row.
        if (e.id != 200) {
            QCOMPARE(rowCount(e.table), 1);
            QVERIFY(e.table->GetRigheMap(KDTabDati::ListaBase)->at(0)->IsRigaVuota());
        }
    }
    QCOMPARE(engine->tabConcepts->NrCampoChiaveGet(), 1000);
    QCOMPARE(engine->tabMapping->NrCampoChiaveGet(), 2720);
}

// The expected order is that of the view, not of the numbers: in Concepts 1030 follows 1120. Some
// numbers, such as 1010, occur in several tables, so a column number alone does not tell which
// table it belongs to.
void XbrlDocumentTest::viewsHoldTheirColumnsInOrder_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("Concepts") << 100
                              << QList<int> { 1000, 1010, 1020, 1090, 1100, 1110, 1120, 1030, 1050,
                                     1070, 1080, 1060, 1040 };
    QTest::newRow("Calculation") << 140
                                 << QList<int> { 1010, 1012, 1014, 2090, 2040, 2050, 2060, 2070,
                                        2080, 2100 };
    QTest::newRow("Presentation") << 120
                                  << QList<int> { 1010, 1012, 1545, 1014, 1590, 1540, 1550, 1560,
                                         1570, 1580, 1600 };
    QTest::newRow("Dimension") << 160
                               << QList<int> { 1010, 1012, 1014, 2570, 2500, 2510, 2520, 2530, 2540,
                                      2550, 2560, 2580 };
    QTest::newRow("Mapping") << 180 << QList<int> { 2720, 2721, 2730, 2740 };
    QTest::newRow("Info") << 190 << QList<int> { 3100, 3110, 3120, 3130 };
    QTest::newRow("ScriptParam") << 200 << QList<int> { 3000, 3010, 3020, 3030 };
}

void XbrlDocumentTest::viewsHoldTheirColumnsInOrder()
{
    QFETCH(int, id);
    QFETCH(QList<int>, columns);
    auto doc = newDocument();
    QVERIFY(doc);
    const ColonnaList view = doc->GetTabDati(id)->GetVisteList().GetVista(1);
    // Comparing the whole list catches a missing, extra or swapped column from 1000 upwards; of
    // the lower ones just position 0 is checked, below.
    QCOMPARE(ownColumns(view), columns);
    // The base columns come first.
    QCOMPARE(view.GetColonnaAtPosition(0).GetNrCampoDati(), 1);
    for (int ncd : columns)
        QVERIFY(view.GetColonnaByNcd(ncd).IsDiSistema());
}

void XbrlDocumentTest::scriptParametersAreTheDefaults()
{
    auto doc = newDocument();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    const RigaList* rows = engine->tabScriptParam->GetRigheMap(KDTabDati::ListaBase);
    QCOMPARE(rows->count(), 28);
    // Positions count from 0 and nrUnico from 1, so the row at position 23 has number 24.
    for (int i = 0; i < 28; ++i) {
        QCOMPARE(rows->at(i)->nrUnico, i + 1);
        QVERIFY(rows->at(i)->CampoDatiGetString(3020).isEmpty());
    }
    QCOMPARE(rows->at(0)->CampoDatiGetString(3030), QStringLiteral("ch.kivara.script.filename"));
    QCOMPARE(rows->at(23)->CampoDatiGetString(3010), QStringLiteral("xmlns:iso4217"));
    QCOMPARE(
        rows->at(23)->CampoDatiGetString(3030), QStringLiteral("http://www.xbrl.org/2003/iso4217"));
    QCOMPARE(rows->at(27)->CampoDatiGetString(3000), QStringLiteral("VARIABLE_LIABILITIES"));
    // Column 3000 is not unique: six rows share the text SCRIPT_FILE and differ in their values.
    QStringList files;
    for (int i = 0; i < 28; ++i) {
        if (rows->at(i)->CampoDatiGetString(3000) == QLatin1String("SCRIPT_FILE"))
            files.append(rows->at(i)->CampoDatiGetString(3030));
    }
    QCOMPARE(files.size(), 6);
    // User rows give way to the defaults again.
    engine->tabScriptParam->RigaAppend();
    // Called on a table that already has the defaults and one appended row, this must replace the
    // rows; adding to them would leave 29 + 28 = 57. The count is read through the pointer fetched
    // earlier, so the row map itself has to stay in place.
    engine->AddRowsScriptParam();
    QCOMPARE(rows->count(), 28);
}

void XbrlDocumentTest::cellChecksFollowTheColumns()
{
    auto doc = newDocument();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QString negative = QStringLiteral("-1");
    QVERIFY(!engine->tabCalculation->CampoDatiSet(0, 2090, negative));
    // The text is set again so that the second check does not depend on what the first call left
    // in the variable.
    negative = QStringLiteral("-1");
    QVERIFY(!engine->tabCalculation->CampoDatiSet(0, 2040, negative));
    // A calculation weight may be negative, since a child can be subtracted from its parent, so
    // 2050 accepts the value that 2090 and 2040 refuse.
    QString weight = QStringLiteral("-1");
    QVERIFY(engine->tabCalculation->CampoDatiSet(0, 2050, weight));
}

void XbrlDocumentTest::readDocumentNeedsAllSevenTables()
{
    auto doc = newDocument();
    QVERIFY(doc);
    // This engine creates no tables; it takes over those the document already has, which is why
    // its field must equal the document's table 200.
    ContXbrlProsp reading(doc.get(), OpzioniCreaCartella());
    QVERIFY(reading.VerifyLettoTuttoDaFile());
    QCOMPARE(reading.tabScriptParam, doc->GetTabDati(200));
    // With 180 gone, tabInfo stays null although table 190 was not deleted: the lookup ends at the
    // first table it cannot find, after 160 has been set.
    QVERIFY(doc->DeleteKivDataUnit(180, false));
    ContXbrlProsp missing(doc.get(), OpzioniCreaCartella());
    QVERIFY(!missing.VerifyLettoTuttoDaFile());
    QVERIFY(missing.tabDimension);
    QVERIFY(!missing.tabMapping);
    QVERIFY(!missing.tabInfo);
}

void XbrlDocumentTest::loadKeepsMappingAndScriptParam()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString entry = dir.filePath(QStringLiteral("e.xsd"));
    QVERIFY(writeFile(entry, schema("urn:e", "e", element("e1") + element("e2"))));
    auto doc = newDocument();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    // A value in the blank first row makes a kept row distinguishable from a newly made blank one.
    engine->tabMapping->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.front()
        ->CampoDatiSet(2720, QStringLiteral("1000"));
    // The second round loads into tables that are already filled. Equal counts show that rows are
    // replaced: two concepts, not four, and eight info rows, not sixteen.
    for (int round = 0; round < 2; ++round) {
        XbrlDocumentParam param;
        param.schema_path = entry;
        engine->LoadTaxonomy(param);
        QCOMPARE(rowCount(engine->tabConcepts), 2);
        QCOMPARE(rowCount(engine->tabMapping), 1);
        QCOMPARE(
            engine->tabMapping->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(2720),
            QStringLiteral("1000"));
        QCOMPARE(rowCount(engine->tabScriptParam), 28);
        QCOMPARE(rowCount(engine->tabInfo), 8);
        // The schema names no linkbase, so the load also removes the blank row with which this
        // table started.
        QCOMPARE(rowCount(engine->tabCalculation), 0);
    }
}

void XbrlDocumentTest::newFileSavesAndOpensAgain()
{
    // As File > New makes it: the program's engine of the type.
    OpzioniCreaCartella options(CartellaAppDes(100, 510, 100));
    options.lingua = QLocale::c();
    auto doc = DocumentBuilder(options).programEngine().build();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString entry = dir.filePath(QStringLiteral("e.xsd"));
    QVERIFY(writeFile(entry, schema("urn:e", "e", element("e1"))));
    XbrlDocumentParam param;
    param.schema_path = entry;
    engine->LoadTaxonomy(param);
    QString error;
    auto reread = saveAndReload(*doc, dir.filePath(QStringLiteral("statement.ac2")),
        DocumentBuilder(options).programEngine(false), &error);
    QVERIFY2(reread, qPrintable(error));
    ContXbrlProsp* again = engineOf(reread.get());
    QVERIFY(again);
    QVERIFY(again->tabScriptParam);
    // A count of 28 after reading shows that the defaults were not added a second time to the rows
    // from the file.
    QCOMPARE(rowCount(again->tabScriptParam), 28);
    QCOMPARE(again->tabConcepts->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(1000),
        QStringLiteral("e1"));
}

// The generated .moc file has to be included after the class, because a Q_OBJECT class declared in
// a .cpp file gets its meta-object code from there.
KIVARA_REGISTER_TEST(XbrlDocumentTest)
#include "tst_xbrldocument.moc"
