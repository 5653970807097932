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

// Gives the XML names of the visible columns in view order, so a comparison fails on a moved
// column as well as on a missing one. nr is the number of the view, not its position.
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
};

void FInventoryTest::tablesAndViews()
{
    // The type 400, 500, 100 selects the inventory engine, which the cast below confirms: with
    // another engine qobject_cast would give null.
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 500, 100)), false);
    QVERIFY(documento);
    auto* inventario = qobject_cast<FInventory*>(documento->GetKivAction());
    // QVERIFY leaves the test function on failure, so the pointers checked here can be
    // dereferenced further down.
    QVERIFY(inventario);
    QVERIFY(inventario->tabItems);
    QVERIFY(inventario->tabJournal);
    QCOMPARE(inventario->tabItems->GetNameXML(), QStringLiteral("Items"));
    QCOMPARE(inventario->tabJournal->GetNameXML(), QStringLiteral("Journal"));

    QCOMPARE(visibili(inventario->tabItems, 1),
        QStringList({ "RowId", "Notes", "DateEntry", "DateReturn" }));
    // For the items, view 3 is not view 1 plus the archive: Notes and both dates drop out. The
    // journal's view 3 keeps the four columns of its view 1 and appends the two archive columns.
    QCOMPARE(visibili(inventario->tabItems, 3),
        QStringList({ "RowId", "ArchivedDate", "ArchivedNotes" }));
    // Only the size of the complete view is fixed, so a column added to the items changes this 11.
    QCOMPARE(visibili(inventario->tabItems, 2).size(), 11);
    QCOMPARE(visibili(inventario->tabJournal, 1),
        QStringList({ "Date", "ItemsId", "ItemsDescription", "Notes" }));
    QCOMPARE(visibili(inventario->tabJournal, 3),
        QStringList({ "Date", "ItemsId", "ItemsDescription", "Notes", "ArchivedDate",
            "ArchivedNotes" }));
    const ColonneVisteContainer& journal = inventario->tabJournal->GetVisteList();
    QVERIFY(journal.GetColonna(3803).IsDiSistemaProtetto());
    // RowType was made hidden: only the complete view shows it.
    QVERIFY(!visibili(inventario->tabJournal, 1).contains(QStringLiteral("RowType")));
}

// Writes the same document twice, whole and then without its journal. The deletion has to follow
// the first write, or that file would be refused too.
void FInventoryTest::reopenedFromItsFile()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 500, 100)), false);
    QVERIFY(documento);
    const QString path = f.doc(QStringLiteral("stock.ac2"));
    QVERIFY(writeDocumentFile(*documento, path));
    // A second document beside the one just written: its engine has to find both tables from what
    // the file holds.
    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letto);
    auto* inventario = qobject_cast<FInventory*>(letto->GetKivAction());
    QVERIFY(inventario);
    QVERIFY(inventario->tabItems && inventario->tabJournal);

    // Without its journal the file is not an inventory.
    QVERIFY(documento->DeleteKivDataUnit(FInventory::IdJournal, false));
    const QString senza = f.doc(QStringLiteral("broken.ac2"));
    QVERIFY(writeDocumentFile(*documento, senza));
    // The refusal comes as a null pointer, though the items table is still in the file.
    QVERIFY(!f.mgr->LeggiDaFile(senza, QString(), false, false, false, false, false));
}

KIVARA_REGISTER_TEST(FInventoryTest)
#include "tst_finventory.moc"
