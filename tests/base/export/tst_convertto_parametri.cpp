/*
 * Checks how a record of export options is filled, changed, written to XML and read back, and how
 * the two export drivers keep such options as favourites of a document. The record is tested first
 * with a null document, then against small documents built by options() and addTable().
 * InitValues() fills the list of items to include, so tests look items up after calling it; driver
 * tests load their options with Parametri_SysKey_GetValue() before storing or exporting. Records
 * and drivers take pointers to a document on the test's stack, which is why the document is
 * declared before them and outlives them.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/document/structfaistatistica.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttofilecompleto.h"
#include "base/export/converttosingolatabella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QBuffer>

#include <QDomDocument>
#include <QTest>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    // A fixed locale keeps the document's language independent of the machine, as some tests
    // compare displayed texts such as "Composition (Default)".
    o.lingua = QLocale::c();
    return o;
}

// The name follows from the id, so id 103 gives "T103". The table is handed to the document, and
// the tests use the returned pointer without ever deleting it.
KDTabDati* addTable(KivCartella& doc, int id, int ordine)
{
    auto* table = new KDTabDati(&doc, id);
    table->SetName(QStringLiteral("T%1").arg(id));
    table->SetSalvaConRighe(true);
    table->SetOrdineVisualizzazione(ordine);
    doc.AddKivDataUnit(table);
    return table;
}

QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the suffix then runs once per row. The class has no data members, so every
// test builds its own document and none depends on another having run.
class ConvertToParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void formatNames_data();
    void formatNames();
    void optionLetters_data();
    void optionLetters();
    void initValuesWithoutDocument();
    void initValuesListsTablesAndFileInfo();
    void anExistingFileInformationIsEmptiedUnlessItIsOpen();
    void xmlRoundTripAndItems();
    void favouritesItemOffersTheDefaultComposition();
    void driverStoresItsDefaultFavourite();
    void singleTableDriverOffersTheFileInformation();
    void driverFavouritesByFormat_data();
    void driverFavouritesByFormat();
    void formatWithoutWriterFailsWithoutAMessage();
};

// Names are matched with their exact case: "ods" gives 7 while "ODS" gives 0. An unknown or null
// name also gives 0, which is a result and not an error.
void ConvertToParametriTest::formatNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::newRow("html") << QStringLiteral("html") << 1;
    QTest::newRow("xml") << QStringLiteral("xml") << 2;
    QTest::newRow("excel") << QStringLiteral("excel") << 3;
    QTest::newRow("pdf") << QStringLiteral("pdf") << 5;
    QTest::newRow("jcsv") << QStringLiteral("jcsv") << 9;
    QTest::newRow("ods") << QStringLiteral("ods") << 7;
    QTest::newRow("ODS") << QStringLiteral("ODS") << 0;
    QTest::newRow("Excel") << QStringLiteral("Excel") << 0;
    QTest::newRow("PDF") << QStringLiteral("PDF") << 0;
    QTest::newRow("xls") << QStringLiteral("xls") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void ConvertToParametriTest::formatNames()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QCOMPARE(ConvertTo_Parametri::GetTipoDaStringa(name), format);
}

// Where a letter must act, the start value is the opposite of the expected one, so a letter that
// is ignored fails its row. With "aA" the flag starts true and must end false, which shows that
// the order of the letters does not let the capital win.
void ConvertToParametriTest::optionLetters_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("expected");
    QTest::newRow("upper sets") << QStringLiteral("A") << false << true;
    QTest::newRow("lower clears") << QStringLiteral("a") << true << false;
    QTest::newRow("lower wins") << QStringLiteral("aA") << true << false;
    QTest::newRow("absent keeps") << QStringLiteral("B") << true << true;
}

void ConvertToParametriTest::optionLetters()
{
    QFETCH(QString, options);
    QFETCH(bool, start);
    QFETCH(bool, expected);
    ConvertTo_Parametri param(ConvertTo_Parametri::Html, nullptr, nullptr);
    param.ricalcolaTutto = start;
    param.creaNomiCelle = start;
    // The same letters go in under both keys and both flags must follow them, so each row checks
    // two options at once.
    param.ConvertFrom_Map({ { QStringLiteral("export_include"), options },
        { QStringLiteral("export_op_excel"), options } });
    QCOMPARE(param.ricalcolaTutto, expected);
    QCOMPARE(param.creaNomiCelle, expected);

    param.csFileName = QStringLiteral("kept");
    // A key absent from the map leaves its option alone: the empty map keeps "kept", and the name
    // changes once cmd_p1 is given.
    param.ConvertFrom_Map({});
    QCOMPARE(param.csFileName, QStringLiteral("kept"));
    param.ConvertFrom_Map({ { QStringLiteral("cmd_p1"), QStringLiteral("out.jcsv") } });
    QCOMPARE(param.csFileName, QStringLiteral("out.jcsv"));
}

void ConvertToParametriTest::initValuesWithoutDocument()
{
    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, nullptr, nullptr);
    // Both fields get values that InitValues() has to overwrite; without them the checks below
    // would pass on a record that was never reset.
    param.csFileName = QStringLiteral("x");
    param.shellExecute = true;
    param.InitValues();
    QVERIFY(param.csFileName.isEmpty());
    QVERIFY(!param.shellExecute);
    QVERIFY(param.esportaComeDati);
    QVERIFY(!param.includiFileInfo);
    QCOMPARE(param.GetIncludeItemCount(), 0);

    ConvertTo_Parametri excel(ConvertTo_Parametri::Excel, nullptr, nullptr);
    excel.InitValues();
    QVERIFY(!excel.shellExecute);
    QVERIFY(excel.includiFieldList);
    // For Excel the result is a name ending with its suffix, not a bare suffix as for Ods, so
    // callers cannot treat the two alike.
    QCOMPARE(excel.GetFileExtension(), QStringLiteral("excel.xls"));
    // The export writes a spreadsheet package: neither an HTML page nor XML.
    QCOMPARE(ConvertTo_Parametri(ConvertTo_Parametri::Ods, nullptr, nullptr).GetFileExtension(),
        QStringLiteral("ods"));
}

void ConvertToParametriTest::initValuesListsTablesAndFileInfo()
{
    KivCartella doc(options());
    // Without this call the check below that the SysKey table is not listed could pass merely
    // because there is no such table.
    doc.SysKey_CreateUnit();
    addTable(doc, 103, 3);
    addTable(doc, 60, 800);
    addTable(doc, 100, 1);
    doc.GetDatiBase().intestazione1 = QStringLiteral("Head");

    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, &doc, nullptr);
    param.InitValues();
    QCOMPARE(param.csIntestazione1, QStringLiteral("Head"));
    QVERIFY(param.csFileName.endsWith(QStringLiteral(".jcsv")));
    QVERIFY(!param.GetIncludeItem(KivCartella::IdTabellaSysKey));
    QVERIFY(param.IncludeItemToPrint(100));
    QVERIFY(param.IncludeItemToPrint(103));
    QVERIFY(param.GetIncludeItem(60));
    // Being listed and being printed are separate: the item for table 60, whose display order is
    // 800, exists but is not selected, while tables 100 and 103, with orders 1 and 3, are both
    // listed and selected.
    QVERIFY(!param.IncludeItemToPrint(60));
    // The file information is offered under its own id, computed hidden.
    QVERIFY(param.IncludeItemToPrint(ConvertTo_Parametri::IdItemStatistica));
    // Nothing in this test asked for the file information, so InitValues() itself has to provide
    // the table.
    QVERIFY(param.tabella);
    QCOMPARE(param.tabella->GetId(), 1000);
    QVERIFY(!param.tabella->IsVisibile());
    QCOMPARE(param.GetIncludeItem(ConvertTo_Parametri::IdItemStatistica)->GetView(),
        QStringLiteral("Base"));

    // By list position: every item once, in list order, none outside.
    const int count = param.GetIncludeItemCount();
    // A lower bound, because the list holds the file information besides the added tables. QVERIFY
    // leaves the test on failure, so this also protects ids.at(1) below from a list that is too
    // short.
    QVERIFY(count >= 3);
    QList<int> ids;
    for (int n = 0; n < count; ++n) {
        QVERIFY(param.GetInlcudeItemByIndex(n));
        ids << param.GetInlcudeItemByIndex(n)->GetId();
    }
    QVERIFY(ids.contains(100) && ids.contains(103) && ids.contains(60));
    QCOMPARE(param.GetIncludeItem(ids.at(1)), param.GetInlcudeItemByIndex(1));
    // The positions just outside both ends, -1 and count, must give null.
    QVERIFY(!param.GetInlcudeItemByIndex(-1));
    QVERIFY(!param.GetInlcudeItemByIndex(count));
}

// The file information made for an earlier look is emptied and hidden
// again; one the user has open in a tab is left as it is.
void ConvertToParametriTest::anExistingFileInformationIsEmptiedUnlessItIsOpen()
{
    for (const bool aperta : { false, true }) {
        KivCartella doc(options());
        addTable(doc, 100, 1);
        StructFaiStatistica info(&doc);
        info.mostraTabella = aperta;
        doc.FaiStatistica(info);
        KDTabDati* tabella = doc.GetTabDati(1000);
        QVERIFY(tabella);
        QCOMPARE(tabella->IsVisibile(), aperta);
        const int righe = tabella->GetNrRighe();
        // There must be rows to begin with, or finding 0 rows after InitValues() would not prove
        // that the table was emptied.
        QVERIFY(righe > 0);
        ConvertTo_Parametri param(ConvertTo_Parametri::Html, &doc, nullptr);
        param.InitValues();
        // The existing table is reused, so the pointer must be the same one and not a second table
        // with the same content.
        QCOMPARE(param.tabella, tabella);
        QCOMPARE(tabella->IsVisibile(), aperta);
        QCOMPARE(tabella->GetNrRighe(), aperta ? righe : 0);
        QVERIFY(param.IncludeItemToPrint(ConvertTo_Parametri::IdItemStatistica));
    }
}

void ConvertToParametriTest::xmlRoundTripAndItems()
{
    KivCartella doc(options());
    addTable(doc, 103, 3);
    ConvertTo_Parametri stored(ConvertTo_Parametri::Html, &doc, nullptr);
    stored.InitValues();
    stored.csFileName = QStringLiteral("stored.html");
    stored.shellExecute = false;
    stored.maxNrPeriodi = 12;
    stored.GetIncludeItem(103)->SetPrint(false);
    // The table has no view of this name. It must still come back unchanged, which shows that
    // reading does not replace a view it cannot find.
    stored.GetIncludeItem(103)->SetView(QStringLiteral("NoSuchView"));
    QDomDocument holder;
    // A node belongs to the document that made it, so it is imported before it is appended; true
    // copies its children too, without which the options would be lost.
    holder.appendChild(holder.importNode(stored.ToXml(), true));

    ConvertTo_Parametri read(ConvertTo_Parametri::Html, &doc, nullptr);
    // The items must exist before FromXml(), which sets values on listed items and does not add
    // new ones. Without this call there would be no item 103 to receive the stored print flag and
    // view.
    read.InitValues();
    // The whole document is passed here and a root element further down; FromXml() has to accept
    // either.
    read.FromXml(holder);
    QCOMPARE(read.csFileName, QStringLiteral("stored.html"));
    QVERIFY(!read.shellExecute);
    QCOMPARE(read.maxNrPeriodi, 12);
    QVERIFY(!read.IncludeItemToPrint(103));
    QCOMPARE(read.GetIncludeItem(103)->GetView(), QStringLiteral("NoSuchView"));

    // Any text of a flag reads as set; a missing element keeps the value.
    ConvertTo_Parametri flags(ConvertTo_Parametri::Html, nullptr, nullptr);
    flags.shellExecute = false;
    flags.FromXml(parse(QStringLiteral("<ArchiviaOpzioni><shellExecute>0</shellExecute>"
                                       "</ArchiviaOpzioni>")));
    QVERIFY(flags.shellExecute);
    flags.conData = false;
    // The same record is used again, so the state carries over: conData stays false as just set,
    // and shellExecute stays true from the "0" read before.
    flags.FromXml(parse(QStringLiteral("<ArchiviaOpzioni/>")));
    QVERIFY(!flags.conData);
    QVERIFY(flags.shellExecute);
    // Items unknown to the record are ignored, items it has keep their values.
    flags.FromXml(parse(QStringLiteral("<ArchiviaOpzioni><exportItemList><exportItem>"
                                       "<ExportItem><print>1</print></ExportItem>"
                                       "</exportItem></exportItemList></ArchiviaOpzioni>")));
    QCOMPARE(flags.GetIncludeItemCount(), 0);
}

// The list is the one a favourites menu shows: a stored favourite does not
// push the default composition out of it or out of the selection.
void ConvertToParametriTest::favouritesItemOffersTheDefaultComposition()
{
    KivCartella doc(options());
    IPreferiti preferiti(&doc, QStringLiteral("SchedaConto"), QStringLiteral("Cards"));
    ParametriDlgXML record;
    // Stored before the item is built, so that the item finds a favourite that could displace the
    // default.
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Mine"), record));
    const ConvertTo_Parametri::Item item(10003, QStringLiteral("Cards"), preferiti);
    QCOMPARE(item.GetView(), QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    QStringList keys;
    QStringList texts;
    for (int i = 0; i < item.GetViewList().count(); ++i) {
        ContCampo voce;
        QVERIFY(item.GetViewList().GetContCampoAtIndex(i, voce));
        // Field 1 of an entry is the key and field 3 the text shown. They differ for the default,
        // whose text is "Composition (Default)", and are equal for "Mine".
        keys << voce.CampoDatiGetString(1);
        texts << voce.CampoDatiGetString(3);
    }
    QCOMPARE(keys, (QStringList { QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), "Mine" }));
    QCOMPARE(texts, (QStringList { "Composition (Default)", "Mine" }));
}

// Storing the options succeeds also when they did not change, and the
// options dialog opens on its first page next time.
void ConvertToParametriTest::driverStoresItsDefaultFavourite()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    KDTabDati* table = addTable(doc, 103, 3);
    // This has to equal the key the driver builds for itself, format key plus "Tab" plus the
    // table's XML name, or the driver would work on other favourites than the ones prepared here.
    const QString key = QStringLiteral("ArchiviaXmlTab") + table->GetNameXML();
    IPreferiti before(&doc, key, QStringLiteral("Export"));
    // A page other than the first, so that the 0 read at the end proves a reset.
    before.SetLastPageIndex(3);
    ParametriDlgXML record;
    QVERIFY(before.SetParametriPreferito(QStringLiteral("Mine"), record));
    // The objects before and after are separate and meet through the document, so the favourites
    // have to be saved before the driver loads them.
    QVERIFY(before.Salva(false));

    ConvertToSingolaTabella driver(table, ConvertTo_Parametri::Xml);
    QVERIFY(driver.Parametri_SysKey_GetValue());
    QVERIFY(driver.Parametri_SysKey_SetValue(false));
    const IPreferiti after(&doc, key, QStringLiteral("Export"));
    QCOMPARE(after.GetLastPageIndex(), 0);
    QVERIFY(after.EsistePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
    // Nothing has changed since the first store, and the result must still be true.
    QVERIFY(driver.Parametri_SysKey_SetValue(false));
}

// The one-table driver's options are the document's like any other: the
// file information item comes from the file information, not from the
// exported table.
void ConvertToParametriTest::singleTableDriverOffersTheFileInformation()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    KDTabDati* table = addTable(doc, 103, 3);
    ConvertToSingolaTabella driver(table, ConvertTo_Parametri::JCsv);
    QVERIFY(driver.Parametri_SysKey_GetValue());
    const ConvertTo_Parametri* param = driver.GetParametri();
    QVERIFY(param && param->tabella);
    // Id 1000 is the file information; 103 here would mean that the driver had put the exported
    // table in its place.
    QCOMPARE(param->tabella->GetId(), 1000);
    QCOMPARE(param->GetIncludeItem(ConvertTo_Parametri::IdItemStatistica)->GetView(),
        QStringLiteral("Base"));
    QVERIFY(param->IncludeItemToPrint(103));
}

void ConvertToParametriTest::driverFavouritesByFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("key");
    QTest::newRow("html") << int(ConvertTo_Parametri::Html) << "ArchiviaHtml";
    QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << "ArchiviaXml";
    QTest::newRow("excel") << int(ConvertTo_Parametri::Excel) << "ArchiviaExcel";
    QTest::newRow("pdf") << int(ConvertTo_Parametri::Pdf) << "ArchiviaPdf";
    QTest::newRow("jcsv") << int(ConvertTo_Parametri::JCsv) << "ArchiviaJCsv";
    QTest::newRow("ods") << int(ConvertTo_Parametri::Ods) << "ArchiviaOds";
    // Latex has no key of its own and shares the favourites of Html.
    QTest::newRow("latex") << int(ConvertTo_Parametri::Latex) << "ArchiviaHtml";
}

void ConvertToParametriTest::driverFavouritesByFormat()
{
    QFETCH(int, format);
    QFETCH(QString, key);
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    KDTabDati* table = addTable(doc, 103, 3);
    // The format travels through the test table as an int and becomes the enum value again here.
    const auto tipo = ConvertTo_Parametri::ConvertToTipo(format);
    QCOMPARE(ConvertToFileCompleto(&doc, tipo).GetFavouritesKey(), key);
    QCOMPARE(ConvertToSingolaTabella(table, tipo).GetFavouritesKey(),
        key + QStringLiteral("Tab") + table->GetNameXML());

    // What the driver stores as its default, the favourites of that key hold.
    ConvertToFileCompleto driver(&doc, tipo);
    QVERIFY(driver.Parametri_SysKey_GetValue());
    QVERIFY(driver.Parametri_SysKey_SetValue(false));
    // Opened after the driver has stored, and from the document, so it sees what was really kept
    // there and not the driver's own state.
    const IPreferiti stored(&doc, key, QStringLiteral("Export"));
    QVERIFY(stored.EsistePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
}

void ConvertToParametriTest::formatWithoutWriterFailsWithoutAMessage()
{
    // Declared before gestori, which is given its address, and therefore destroyed after it.
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    addTable(doc, 103, 3);
    // None of these numbers belongs to a name in formatNames_data(); 0 is what an unknown name
    // gives.
    for (const int tipo : { 0, 4, 6, 8, 12 }) {
        ConvertToFileCompleto driver(&doc, ConvertTo_Parametri::ConvertToTipo(tipo));
        // Loading the options succeeds even for these formats; the failure comes from Archivia(),
        // which must return false and leave the buffer empty.
        QVERIFY(driver.Parametri_SysKey_GetValue());
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(!driver.Archivia(&out));
        QCOMPARE(out.data(), QByteArray());
    }
    // Checked after all the formats have failed, so the return value is the caller's sole sign of
    // the failure.
    QCOMPARE(messaggi.GetListaMessaggi().size(), 0);
}

// The class with Q_OBJECT is defined in a source file, so the generated .moc file has to be
// included after it; without that its meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ConvertToParametriTest)
#include "tst_convertto_parametri.moc"
