// Inventory documents: the item register and the movement journal with
// their views, made by the catalogue and opened again from their files.
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/finventory.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace cartmgrtest;

namespace {

QStringList visibili(KDTabDati* tabella, int nr)
{
    QStringList out;
    const ColonnaList v = tabella->GetVisteList().GetVista(nr);
    for (int i = 0; i < v.length(); ++i)
        if (v.GetColonnaAtPosition(i).IsVisible())
            out << v.GetColonnaAtPosition(i).GetNomeCampoXML();
    return out;
}

} // namespace

class FInventoryTest : public QObject
{
    Q_OBJECT

private slots:
    void tablesAndViews();
    void reopenedFromItsFile();
    void stockIsTheOpeningQuantityPlusTheMovements();
};

void FInventoryTest::tablesAndViews()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 500, 100)), false);
    QVERIFY(documento);
    auto* inventario = qobject_cast<FInventory*>(documento->GetKivAction());
    QVERIFY(inventario);
    QVERIFY(inventario->tabItems);
    QVERIFY(inventario->tabJournal);
    QCOMPARE(inventario->tabItems->GetNameXML(), QStringLiteral("Items"));
    QCOMPARE(inventario->tabJournal->GetNameXML(), QStringLiteral("Journal"));

    QCOMPARE(visibili(inventario->tabItems, 1),
        QStringList({ "RowId", "Description", "ProductId", "UnitPrice", "QuantityBegin",
            "QuantityBalance", "Notes", "DateEntry", "DateReturn" }));
    QCOMPARE(visibili(inventario->tabItems, 3),
        QStringList({ "RowId", "Description", "ArchivedDate", "ArchivedNotes" }));
    QCOMPARE(visibili(inventario->tabItems, 2).size(), 15);
    QCOMPARE(visibili(inventario->tabJournal, 1),
        QStringList({ "Date", "ItemsId", "ItemsDescription", "Quantity", "Notes" }));
    QCOMPARE(visibili(inventario->tabJournal, 3),
        QStringList({ "Date", "ItemsId", "ItemsDescription", "Quantity", "Notes", "ArchivedDate",
            "ArchivedNotes" }));
    QVERIFY(inventario->tabItems->GetVisteList().GetColonna(3366).IsDiSistemaProtetto());
    const ColonneVisteContainer& journal = inventario->tabJournal->GetVisteList();
    QVERIFY(journal.GetColonna(3803).IsDiSistemaProtetto());
    // RowType was made hidden: only the complete view shows it.
    QVERIFY(!visibili(inventario->tabJournal, 1).contains(QStringLiteral("RowType")));
}

void FInventoryTest::reopenedFromItsFile()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 500, 100)), false);
    QVERIFY(documento);
    const QString path = f.doc(QStringLiteral("stock.ac2"));
    QVERIFY(writeDocumentFile(*documento, path));
    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letto);
    auto* inventario = qobject_cast<FInventory*>(letto->GetKivAction());
    QVERIFY(inventario);
    QVERIFY(inventario->tabItems && inventario->tabJournal);

    // Without its journal the file is not an inventory.
    QVERIFY(documento->DeleteKivDataUnit(FInventory::IdJournal, false));
    const QString senza = f.doc(QStringLiteral("broken.ac2"));
    QVERIFY(writeDocumentFile(*documento, senza));
    QVERIFY(!f.mgr->LeggiDaFile(senza, QString(), false, false, false, false, false));
}

// Items 1 and 2 with their opening stock, movements in and out in the
// journal, one of an item the register does not list.
void FInventoryTest::stockIsTheOpeningQuantityPlusTheMovements()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 500, 100)), false);
    QVERIFY(documento);
    auto* inventario = qobject_cast<FInventory*>(documento->GetKivAction());
    QVERIFY(inventario);
    KDTabDati* items = inventario->tabItems;
    KDTabDati* journal = inventario->tabJournal;
    const auto put = [](KDTabDati* t, int r, int ncd, const QString& v) {
        while (t->GetNrRighe() <= r)
            t->RigaAppend();
        QString valore = v;
        return t->CampoDatiSet(r, ncd, valore);
    };
    QVERIFY(put(items, 0, 100, QStringLiteral("A1")));
    QVERIFY(put(items, 0, FInventory::NcdQuantityBegin, QStringLiteral("10")));
    QVERIFY(put(items, 1, 100, QStringLiteral("B2")));
    QVERIFY(put(items, 2, 100, QStringLiteral("C3")));
    const QList<QPair<QString, QString>> movements { { "A1", "5" }, { "A1", "-2.5" },
        { "B2", "-1" }, { "X9", "7" } };
    for (int r = 0; r < movements.size(); ++r) {
        QVERIFY(put(journal, r, FInventory::NcdItemId, movements.at(r).first));
        QVERIFY(put(journal, r, FInventory::NcdQuantity, movements.at(r).second));
    }
    documento->ChangeNotifyAfterCommand(true);
    const auto stock = [items](int r) {
        QString v;
        items->CampoDatiGet(r, FInventory::NcdQuantityBalance, v);
        return v;
    };
    // In the four decimals of the quantity columns.
    QCOMPARE(stock(0), QStringLiteral("12.5000"));
    QCOMPARE(stock(1), QStringLiteral("-1.0000"));
    QString empty;
    items->CampoDatiGet(2, FInventory::NcdQuantityBalance, empty);
    QVERIFY(empty.isEmpty());
}

KIVARA_REGISTER_TEST(FInventoryTest)
#include "tst_finventory.moc"
