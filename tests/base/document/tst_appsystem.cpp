/*
 * Checks the logic that the catalogue creates for a document of type 600, 100, 100 and the two
 * tables, 100 and 101, that this logic builds. Each test starts from a document that has its logic
 * but no table, then either asks the logic for both tables through CreateAllDataUnits or adds them
 * by hand. The table tests compare views and columns by number, in order. The last test follows
 * the check that tells whether a file was read completely while the tables arrive one at a time.
 */
#include "base/document/appsystem.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"

#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella systemOptions()
{
    // The fixed C locale keeps the language of the document from depending on the machine that
    // runs the test.
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

QList<int> ncdsOf(const ColonnaList& list)
{
    // Keeps the position order, so one comparison covers how many columns there are, which ones
    // and in what order.
    QList<int> result;
    for (int pos = 0; pos < list.length(); ++pos)
        result.append(list.GetColonnaAtPosition(pos).GetNrCampoDati());
    return result;
}

// A document of the given options with its logic and no table yet, as the
// document manager makes it before reading a file.
std::unique_ptr<KivCartella> newDocument(const OpzioniCreaCartella& o)
{
    return DocumentBuilder(o).programEngine(false).build();
}

} // namespace

class AppSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogueCreatesTheLogic();
    void newDocumentHasBothTables();
    void dataTable();
    void fileInformationTable();
    void readVerification();
};

void AppSystemTest::catalogueCreatesTheLogic()
{
    const OpzioniCreaCartella o = systemOptions();
    auto cartella = newDocument(o);
    // qobject_cast gives null for a logic of another class as well as for a missing one, so this
    // check covers both.
    QVERIFY(qobject_cast<AppSystem*>(cartella->GetKivAction()));
    QCOMPARE(cartella->GetDatiBase().GetTipo().versione, 100);
    QVERIFY(cartella->GetDatiBase().GetTipo() == CartellaAppDes(600, 100, 100));
    QCOMPARE(cartella->GetTabellaIniziale(), 100);
    // Kind 10 keeps the document out of the recently used files.
    QCOMPARE(cartella->GetIdCartella(), 10);
    // Creating the logic adds no table; that is left to CreateAllDataUnits or AddKivDataUnit.
    QCOMPARE(cartella->GetKivDataUnitCount(), 0);

    // The catalogue has no logic for this type: the call gives null, the document keeps its type,
    // and its initial table stays 0 instead of 100.
    OpzioniCreaCartella other(CartellaAppDes(135, 110, 100));
    KivCartella plain(other);
    QVERIFY(!GruppiApplicazioni::CreaKivAction(&plain, other));
    QVERIFY(plain.GetDatiBase().GetTipo() == CartellaAppDes(135, 110, 100));
    QCOMPARE(plain.GetTabellaIniziale(), 0);
    QVERIFY(!GruppiApplicazioni::CreaKivAction(nullptr, o));
}

void AppSystemTest::newDocumentHasBothTables()
{
    const OpzioniCreaCartella o = systemOptions();
    auto cartella = newDocument(o);
    QVERIFY(cartella->GetKivAction()->CreateAllDataUnits(o));
    QCOMPARE(cartella->GetKivDataUnitCount(), 2);
    const QList<int> ids { cartella->GetKivDataUnitAt(0)->GetId(),
        cartella->GetKivDataUnitAt(1)->GetId() };
    // The order matters as well as the ids: the loop below expects table 100 at index 0 with
    // display order 1 and table 101 at index 1 with display order 2.
    QCOMPARE(ids, (QList<int> { 100, 101 }));
    for (int i = 0; i < 2; ++i) {
        const KivDataUnit* unit = cartella->GetKivDataUnitAt(i);
        QVERIFY(unit->IsVisibile());
        QCOMPARE(unit->GetOrdineVisualizzazione(), i + 1);
        QCOMPARE(unit->GetTipoDataUnit(), 1);
        QCOMPARE(unit->GetCartella(), cartella.get());
    }
    // The initial table is given by id, so it has to be one that the logic really created.
    QVERIFY(cartella->GetTabDati(cartella->GetTabellaIniziale()));
    cartella->SysKey_CreateUnit();
    QVERIFY(cartella->VerifyLettoTuttoDaFile());
}

void AppSystemTest::dataTable()
{
    const OpzioniCreaCartella o = systemOptions();
    auto cartella = newDocument(o);
    // The result is not checked here; a table that was not created shows up as a null pointer in
    // the QVERIFY below.
    cartella->GetKivAction()->CreateAllDataUnits(o);
    const KDTabDati* data = cartella->GetTabDati(100);
    QVERIFY(data);
    QCOMPARE(data->GetNameXML(), QStringLiteral("TabData"));
    QCOMPARE(data->GetHeader(), QStringLiteral("TabData"));
    const ColonneVisteContainer& viste = data->GetVisteList();
    QCOMPARE(viste.CountViste(), 1);
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    // Asking for view 0 gives the view numbered 1, which is also the default number. The test of
    // table 101 asks by the numbers 1 and 2 instead.
    const ColonnaList base = viste.GetVista(0);
    QCOMPARE(base.GetNrVista(), 1);
    QVERIFY(base.IsDiSistema());
    QCOMPARE(base.GetNomeVistaXML(), QStringLiteral("Base"));
    QCOMPARE(ncdsOf(base), (QList<int> { 32010, 32011, 32012, 32020 }));
    QCOMPARE(ncdsOf(viste.GetListaCampi()), ncdsOf(base));
    QCOMPARE(base.GetColonnaByNcd(32020).GetIntestazione1(), QStringLiteral("Value"));
}

void AppSystemTest::fileInformationTable()
{
    const OpzioniCreaCartella o = systemOptions();
    auto cartella = newDocument(o);
    cartella->GetKivAction()->CreateAllDataUnits(o);
    const KDTabDati* info = cartella->GetTabDati(101);
    QVERIFY(info);
    QCOMPARE(info->GetNameXML(), QStringLiteral("FileInfo"));
    QCOMPARE(info->GetHeader(), QStringLiteral("Info file"));

    const ColonneVisteContainer& viste = info->GetVisteList();
    QCOMPARE(viste.CountViste(), 2);
    // This is the order of the view, not of the numbers: 1002 and 1003 come after 1005.
    const QList<int> columns { 1, 2, 4, 1000, 1001, 1004, 1005, 1002, 1003, 1006 };
    const ColonnaList base = viste.GetVista(1);
    const ColonnaList complete = viste.GetVista(2);
    QCOMPARE(ncdsOf(base), columns);
    QCOMPARE(ncdsOf(complete), columns);
    // The field list is the view stored last.
    QCOMPARE(viste.GetListaCampi().GetNrVista(), 2);
    QCOMPARE(base.GetNomeVistaXML(), QStringLiteral("Base"));
    QCOMPARE(complete.GetNomeVistaXML(), QStringLiteral("Complete"));
    QCOMPARE(complete.GetDefStruTabStampa().csIntestTab1, QStringLiteral("Base"));

    const QList<int> shownInBase { 1004, 1005 };
    for (const int ncd : columns) {
        // Base shows 1004 and 1005, and Complete adds 1002, 1003 and 1006. So 1002 must be hidden
        // in the first and visible in the second, while 1 is hidden in both.
        const bool xmlColumn = ncd == 1002 || ncd == 1003 || ncd == 1006;
        QVERIFY2(base.GetColonnaByNcd(ncd).IsVisible() == shownInBase.contains(ncd),
            qPrintable(QString::number(ncd)));
        QVERIFY2(
            complete.GetColonnaByNcd(ncd).IsVisible() == (shownInBase.contains(ncd) || xmlColumn),
            qPrintable(QString::number(ncd)));
    }
}

void AppSystemTest::readVerification()
{
    const OpzioniCreaCartella o = systemOptions();
    auto cartella = newDocument(o);
    cartella->SysKey_CreateUnit();
    // The answer turns step by step: false with no table, false with 100 alone, true with 100 and
    // 101.
    QVERIFY(!cartella->VerifyLettoTuttoDaFile());
    cartella->AddKivDataUnit(new KDTabDati(cartella.get(), 100));
    QVERIFY(!cartella->VerifyLettoTuttoDaFile());
    cartella->AddKivDataUnit(new KDTabDati(cartella.get(), 101));
    QVERIFY(cartella->VerifyLettoTuttoDaFile());

    // The opposite gap: 101 without 100 must fail too, so the second table alone does not satisfy
    // the check.
    auto onlyInfo = newDocument(o);
    onlyInfo->SysKey_CreateUnit();
    onlyInfo->AddKivDataUnit(new KDTabDati(onlyInfo.get(), 101));
    QVERIFY(!onlyInfo->VerifyLettoTuttoDaFile());

    // Built directly, without the builder or the catalogue, this document has no logic to ask, and
    // the verification then answers false.
    KivCartella withoutLogic(o);
    QVERIFY(!withoutLogic.VerifyLettoTuttoDaFile());
    QVERIFY(!withoutLogic.AddKivDataUnit(nullptr));
}

KIVARA_REGISTER_TEST(AppSystemTest)

#include "tst_appsystem.moc"
