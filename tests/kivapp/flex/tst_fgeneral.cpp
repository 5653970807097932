/*
 * Drives the general document engine from outside: it builds documents in memory, hands tables to
 * them and reads back columns, views and rules. newGeneral makes a document together with its
 * engine, and each test starts from a fresh one, so nothing carries over between tests. The tests
 * cover what creation gives, how loading renumbers an old contacts table, how reading from a file
 * makes the rules not yet made, and which columns and views the ready-made tables get. For the
 * loading tests the table has to be added to the document before the load check is called.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/autocompletecontainer.h"
#include "kivapp/flex/fgeneral.h"
#include "kivapp/flex/flextext.h"
#include "tests/kivapp/flex/addressbook.h"

#include <QTest>

namespace {

std::unique_ptr<KivCartella> newGeneral(int numero = 100)
{
    OpzioniCreaCartella o(CartellaAppDes(400, numero, 100));
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    // The engine must be attached before CreateAllDataUnits runs. The || stops at once when there
    // is none, so that call is not made without an engine. Either failure gives null, which each
    // test checks before using the document.
    if (!cartella->GetKivAction() || !cartella->CreateAllDataUnits(o))
        return nullptr;
    return cartella;
}

void addText(KDTabDati* table, int ncd)
{
    // The name is formed from the number: 1010 gives a text column named F1010.
    table->AppendColonna(
        TipoColonna(QStringLiteral("F%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 0));
}

} // namespace

class FGeneralTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasOneUserTable();
    void oldContactsTableIsRenumberedOnLoading();
    void readDocumentGetsTheRulesOfItsTables();
    void predefinedTablesHaveTheirColumnsAndViews();
};

void FGeneralTest::newDocumentHasOneUserTable()
{
    for (int numero : { 100, 110, 130 }) {
        std::unique_ptr<KivCartella> doc = newGeneral(numero);
        QVERIFY(doc);
        QVERIFY(qobject_cast<FGeneral*>(doc->GetKivAction()));
        // 110 and 130 are accepted on creation but end as type 100, so the three numbers give the
        // same kind of document.
        QCOMPARE(doc->GetDatiBase().GetTipo(), CartellaAppDes(400, 100, 100));
        QStringList names;
        for (KDTabDati* table : doc->GetTabDatiList(false, false)) {
            if (table->GetId() != KivCartella::IdTabellaSysKey)
                names.append(table->GetName());
        }
        QCOMPARE(names, QStringList({ "Table1" }));
        // The window asks for table 105, which the document does not have,
        // and so opens on its first tab.
        QCOMPARE(doc->GetTabellaIniziale(), 105);
        QVERIFY(!doc->GetTabDati(105));
        // Without table 100 there is nothing to convert.
        QVERIFY(!qobject_cast<FGeneral*>(doc->GetKivAction())
                     ->VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7());
    }
}

void FGeneralTest::oldContactsTableIsRenumberedOnLoading()
{
    std::unique_ptr<KivCartella> doc = newGeneral();
    QVERIFY(doc);
    auto* engine = qobject_cast<FGeneral*>(doc->GetKivAction());
    auto* old = new KDTabDati(doc.get(), 100);
    old->SetName(QStringLiteral("Contacts"));
    for (int ncd : { 1000, 1001, 1002, 1050 })
        addText(old, ncd);
    for (int i = 0; i < 10; ++i)
        addText(old, 1010 + i);
    // Occupies 4097 before the load, so the new numbers have a gap to jump: 1010 goes to 4096,
    // 1011 to 4098, and 1019 ends at 4106.
    addText(old, 4097);
    QMap<int, QString> row;
    for (int i = 0; i < 10; ++i)
        row.insert(1010 + i, QStringLiteral("v%1").arg(i));
    row.insert(1000, QStringLiteral("code"));
    row.insert(1050, QStringLiteral("x"));
    doc->AddKivDataUnit(old);
    setRows(old, { row });
    engine->VerifyLettoTutto_AggiornaValori();
    // The ten fields take the first ten free numbers from 4096, 4097 being used.
    const QList<int> expected { 4096, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4106 };
    // Value and column move together: v1 was stored under 1011 and is read back from 4098, and
    // 1011 itself must be gone.
    for (int i = 0; i < 10; ++i) {
        QString value;
        old->CampoDatiGet(0, expected.at(i), value);
        QCOMPARE(value, QStringLiteral("v%1").arg(i));
        QVERIFY(!old->ExistColonna(1010 + i));
    }
    for (int ncd : { 3020, 3021, 3022, 140 })
        QVERIFY(old->ExistColonna(ncd));
    // The value stored under 1000 has to arrive in 3020; for the other three new columns only
    // their presence is checked.
    QString code;
    old->CampoDatiGet(0, 3020, code);
    QCOMPARE(code, QStringLiteral("code"));
    // Converted once: a second load changes nothing.
    addText(old, 1011);
    // The first load moved 1011 away. If the conversion ran again it would move this new one too,
    // so its staying shows that the table counts as converted.
    engine->VerifyLettoTutto_AggiornaValori();
    QVERIFY(old->ExistColonna(1011));
}

void FGeneralTest::readDocumentGetsTheRulesOfItsTables()
{
    std::unique_ptr<KivCartella> doc = newGeneral();
    QVERIFY(doc);
    auto* engine = qobject_cast<FGeneral*>(doc->GetKivAction());
    // A contacts table as a file brings it: no rule was made for it yet.
    doc->AddKivDataUnit(engine->CreateTabDatiContacts(100, FlexText(FlexText::TAB_CONTACTS, -1)));
    // Asked before and after the read check: the first miss shows that adding the table makes no
    // rule by itself, so the later hit comes from VerifyLettoTuttoDaFile.
    ColumnRelationship found;
    QVERIFY(!engine->GetAutocompleteContainer().relationshipList.findInfo(100, 100, found));
    QVERIFY(engine->VerifyLettoTuttoDaFile());
    QVERIFY(engine->GetAutocompleteContainer().relationshipList.findInfo(100, 100, found));
}

void FGeneralTest::predefinedTablesHaveTheirColumnsAndViews()
{
    std::unique_ptr<KivCartella> doc = newGeneral();
    QVERIFY(doc);
    auto* engine = qobject_cast<FGeneral*>(doc->GetKivAction());
    // A view's list holds hidden columns as well, so visibility is tested per column; the result
    // keeps the order of the view.
    auto visibleOf = [](const ColonnaList& view) {
        QList<int> out;
        for (int i = 0; i < view.length(); ++i) {
            if (view.GetColonnaAtPosition(i).IsVisible())
                out.append(view.GetColonnaAtPosition(i).GetNrCampoDati());
        }
        return out;
    };
    // This table is not added to the document, so the unique_ptr frees it; being declared after
    // doc, it is destroyed first.
    std::unique_ptr<KDTabDati> contacts(engine->CreateTabDatiContacts(100, TextDef()));
    QCOMPARE(contacts->NrCampoChiaveGet(), 100);
    QCOMPARE(contacts->GetVisteList().GetListaCampi().length(), 43);
    QCOMPARE(visibleOf(contacts->GetVisteList().GetVista(1)),
        QList<int>({ 100, 3101, 3103, 3183, 3184, 3187 }));
    QList<int> views;
    // GetVistaAt goes by position, GetVista by view number: position 1 holds view 106. The order
    // of the views is part of the expectation.
    for (int i = 0; i < contacts->GetVisteList().CountViste(); ++i)
        views.append(contacts->GetVisteList().GetVistaAt(i).GetNrVista());
    QCOMPARE(views, QList<int>({ 1, 106, 108, 101, 3, 2 }));

    std::unique_ptr<KDTabDati> products(engine->CreateTabDatiProducts(120, TextDef()));
    const ColonnaList& fields = products->GetVisteList().GetListaCampi();
    QList<int> ids;
    for (int i = 0; i < fields.length(); ++i)
        ids.append(fields.GetColonnaAtPosition(i).GetNrCampoDati());
    // The total of 31 alone would not reveal a doubled field, so these three are counted one by
    // one.
    for (int shared : { 3308, 3310, 3329 })
        QCOMPARE(ids.count(shared), 1);
    QCOMPARE(ids.size(), 31);

    std::unique_ptr<KDTabDati> transactions(engine->CreateTabDatiTransactions(130, TextDef()));
    QCOMPARE(transactions->GetVisteList().CountViste(), 1);
    const ColonnaList base = transactions->GetVisteList().GetVista(1);
    QCOMPARE(visibleOf(base), QList<int>({ 3400, 3802, 3803, 3800, 3801, 102 }));
    QVERIFY(base.GetColonnaByNcd(3803).IsDiSistema());
    QVERIFY(base.GetColonnaByNcd(3801).IsDiSistema());
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it the
// test's meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(FGeneralTest)
#include "tst_fgeneral.moc"
