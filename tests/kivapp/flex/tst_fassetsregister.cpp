// A register of a few hundred assets in nested groups worked at random:
// transactions typed, moved by saving the whole row, deleted, amortisation
// runs, new assets inserted and deleted, beginnings changed, undo and redo.
// None of these gives an asset id to other transactions (a renamed asset,
// a new or deleted copy of an id, a typed item id wait for the recheck), so
// the balances the change hooks keep must always be those a full recheck
// rebuilds; the journal must end each asset on its balances, and a save and
// reload must change nothing.
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/assetsregister.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/tabledump.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The balances of the asset rows; group rows carry totals, not balances.
QStringList assetBalances(KDTabDati* items)
{
    // Each entry starts with its row number, so a row that is added, lost or moved shows as a
    // difference even when its figures agree.
    QStringList out;
    const RigaList* rows = items->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < rows->count(); ++i) {
        if (!rows->at(i)->CampoDatiGetString(3035).isEmpty())
            continue;
        out.append(
            QString::number(i) + QLatin1Char(':') + balancesOf(items, i).join(QLatin1Char('|')));
    }
    return out;
}

class Worker
{
public:
    // One seeded generator feeds all the draws, so one draw more or less anywhere changes the
    // steps that follow it.
    Worker(KivCartella* reg, quint32 seed)
        : reg(reg)
        , engine(assetsOf(reg))
        , random(seed)
    {
    }

    // An n of zero or less counts as 1 and gives 0. That is why step compares a row drawn with
    // pick(n) or pick(n - 12) with n before using it.
    int pick(int n) { return int(random.bounded(quint32(qMax(1, n)))); }
    // Whole amounts from -8000 to 11999, so balances can fall as well as rise.
    QString money() { return QString::number(int(random.bounded(20000u)) - 8000); }
    QString date()
    {
        // Days stop at 28, so the date exists in any month. Month and day are padded: 2021, 3 and
        // 7 give 20210307.
        return QStringLiteral("%1%2%3")
            .arg(2019 + pick(5))
            .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(1 + pick(28), 2, 10, QLatin1Char('0'));
    }
    // build(300) makes A0 to A299, so about one draw in eleven (A300 to A329) names an asset the
    // register does not hold.
    QString someAsset() { return QStringLiteral("A%1").arg(pick(330)); }

    void build(int assets)
    {
        QList<AssetRow> rows;
        for (int g = 0; g < 12; ++g) {
            AssetRow group { { 3035, QStringLiteral("G%1").arg(g) } };
            // The parent is drawn among the groups before this one, so the nesting cannot form a
            // loop: G5 can hang from G0 to G4, and G0 has no parent.
            if (g > 0)
                group.insert(3036, QStringLiteral("G%1").arg(pick(g)));
            if (pick(3) == 0)
                group.insert(1540, QStringList({ "01", "10", "11" }).at(pick(3)));
            if (pick(2) == 0)
                group.insert(1543, QString::number(5 + pick(30)));
            rows.append(group);
        }
        // Assets follow the twelve groups and so start at row 12, which is where step begins when
        // it looks for one.
        for (int i = 0; i < assets; ++i)
            rows.append(asset(i));
        appendRows(engine->tabItems, rows);
    }

    AssetRow asset(int i)
    {
        AssetRow a { { 100, QStringLiteral("A%1").arg(i) },
            { 3036, QStringLiteral("G%1").arg(pick(12)) },
            { 1500, QString::number(1000 + pick(50000)) }, { 3412, date() } };
        // The empty text among the choices gives cells that are set but empty, beside cells that
        // are not set at all.
        if (pick(2) == 0)
            a.insert(1540, QStringList({ "00", "01", "02", "10", "11", "" }).at(pick(6)));
        if (pick(2) == 0)
            a.insert(1543, QString::number(pick(40)));
        if (pick(4) == 0)
            a.insert(1544, QString::number(pick(15)));
        if (pick(4) == 0)
            a.insert(1530, QString::number(pick(2000)));
        if (pick(4) == 0)
            a.insert(1545, QString::number(pick(5000)));
        if (pick(4) == 0)
            a.insert(1542, QString::number(pick(14)));
        return a;
    }

    TipoRiga transaction()
    {
        TipoRiga row;
        row.CampoDatiSet(3400, date());
        row.CampoDatiSet(3802, pick(15) == 0 ? QStringLiteral("nobody") : someAsset());
        // Each amount is drawn on its own, so a row may carry several or none; about a fifth of
        // the rows (16 of 81) get none.
        for (int ncd : { 1501, 1505, 1509, 1513 }) {
            if (pick(3) == 0)
                row.CampoDatiSet(ncd, money());
        }
        return row;
    }

    void step()
    {
        KDTabDati* items = engine->tabItems;
        KDTabDati* trans = engine->tabTransactions;
        // Two of the eleven draws add transactions, which helps the table grow against the
        // deletions and undos.
        switch (pick(11)) {
        case 0:
        case 1: {
            RigaList rows;
            for (int k = 1 + pick(6); k > 0; --k)
                rows.AddRiga(transaction(), true);
            reg->TabDatiAggiungiRigheConUndoEConNotify(
                trans, rows, true, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
            break;
        }
        case 2: {
            // A transaction edited: its asset, an amount, or both.
            const int n = trans->GetNrRighe();
            if (n == 0)
                break;
            const int r = pick(n);
            TipoRiga row;
            trans->RigaGet(r, row);
            if (pick(2) == 0)
                row.CampoDatiSet(3802, someAsset());
            // An amount is replaced on each pass here, the asset on about half of them. Both reach
            // the table in one save, so the hooks may have to move a row between assets and change
            // its amount at once.
            row.CampoDatiSet(QList<int>({ 1501, 1505, 1509, 1513 }).at(pick(4)), money());
            reg->TabDatiSalvaRigaConUndoEConNotify(trans, r, row);
            break;
        }
        case 3: {
            const int n = trans->GetNrRighe();
            if (n > 1)
                reg->TabDatiRigheDeleteConUndoEConNotify(trans, pick(n), 1 + pick(3), true);
            break;
        }
        case 4: {
            // A new asset inserted, under an id no transaction names.
            RigaList rows;
            TipoRiga row;
            AssetRow a = asset(0);
            // Replaces the id A0 that asset(0) gave. The counter never goes back, so an id is not
            // used again after its row is deleted or its insertion undone.
            a.insert(100, QStringLiteral("N%1").arg(newAssets++));
            for (auto it = a.cbegin(); it != a.cend(); ++it)
                row.CampoDatiSet(it.key(), it.value());
            rows.AddRiga(row, true);
            // The position can lie among the first rows, which pushes groups down past row 11.
            reg->TabDatiInsertRigheConUndoEConNotify(
                items, pick(items->GetNrRighe()), rows, true, nullptr);
            break;
        }
        case 5: {
            // One of the new assets deleted.
            const int n = items->GetNrRighe();
            const int r = 12 + pick(n - 12);
            TipoRiga row;
            // Rows whose id starts with N are the ones no transaction names, so deleting one
            // leaves no transaction without its asset. A draw that hits another row does nothing.
            if (r < n && items->RigaGet(r, row)
                && row.CampoDatiGetString(100).startsWith(QLatin1Char('N')))
                reg->TabDatiRigheDeleteConUndoEConNotify(items, r, 1, true);
            break;
        }
        case 6: {
            // An asset's beginning changed.
            const int n = items->GetNrRighe();
            const int r = 12 + pick(n - 12);
            TipoRiga row;
            // Earlier insertions may have pushed a group past row 11, so the row's own group id
            // decides, not its position.
            if (r >= n || !items->RigaGet(r, row) || !row.CampoDatiGetString(3035).isEmpty())
                break;
            row.CampoDatiSet(1500, QString::number(pick(30000)));
            reg->TabDatiSalvaRigaConUndoEConNotify(items, r, row);
            break;
        }
        case 7:
            engine->CreateAmortisationRows(date(), pick(4) == 0);
            break;
        case 8:
            // The results of undo and redo are not looked at: having nothing to take back or
            // repeat is a normal step.
            reg->GetStoriaUndo().UndoOperazione();
            break;
        case 9:
            reg->GetStoriaUndo().RedoOperazione();
            break;
        case 10: {
            // One cell typed, as in the grid: a beginning or an amount.
            const bool item = pick(3) == 0;
            KDTabDati* table = item ? items : trans;
            const int n = table->GetNrRighe();
            const int r = item ? 12 + pick(n - 12) : pick(n);
            if (r >= n)
                break;
            if (item)
                setCell(items, r, 1500, QString::number(pick(9000)));
            else
                setCell(trans, r, QList<int>({ 1501, 1505, 1509, 1513 }).at(pick(4)), money());
            break;
        }
        }
        // Each break above leaves only the switch, so this call also ends a step that changed
        // nothing.
        engine->ChangeNotifyAfterCommand(true);
    }

    KivCartella* reg;
    FAssets* engine;
    QRandomGenerator random;
    int newAssets = 0;
};

} // namespace

class FAssetsRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void hooksAlwaysEqualRecheckJournalAndReload();
};

void FAssetsRegisterTest::hooksAlwaysEqualRecheckJournalAndReload()
{
    // Declared before the managers that point to it, so it is destroyed after them.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    reg->GetStoriaUndo().SetNrMaxUndo(40);
    // The rows a new register comes with must go first, or the groups would not be rows 0 to 11.
    for (int id : { 110, 103 })
        reg->GetTabDati(id)->GetRigheMap(KDTabDati::ListaBase)->clear();
    Worker worker(reg.get(), 20260101u);
    worker.build(300);
    FAssets* engine = worker.engine;
    for (int i = 0; i < 120; ++i) {
        worker.step();
        // Must be read before RicalcolaTutto, which rebuilds the same cells. As the check runs
        // after each step, a difference belongs to step i and not to an earlier one.
        const QStringList kept = assetBalances(engine->tabItems);
        engine->RicalcolaTutto();
        const QStringList rebuilt = assetBalances(engine->tabItems);
        if (kept != rebuilt) {
            for (int k = 0; k < kept.size(); ++k) {
                if (k >= rebuilt.size() || kept.at(k) != rebuilt.at(k)) {
                    QFAIL(qPrintable(
                        QStringLiteral("step %1: kept %2, recheck %3")
                            .arg(i)
                            .arg(kept.at(k), k < rebuilt.size() ? rebuilt.at(k) : QString())));
                }
            }
            // Reached when the rebuilt list is longer and the shared part agrees; a longer kept
            // list already fails in the loop.
            QFAIL("the balance lists differ in length");
        }
    }
    // Makes sure that the run had real work to compare and did not pass on a nearly empty table.
    QVERIFY(engine->tabTransactions->GetNrRighe() > 100);

    // Each asset of a unique id ends its journal on the balances of Items.
    QVERIFY(engine->ShowJournal());
    const RigaList& journal = *engine->tabJournal->GetRigheMap(KDTabDati::ListaBase);
    QMap<QString, int> lastRowOfId;
    QMap<QString, int> countOfId;
    const RigaList& items = *engine->tabItems->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < items.count(); ++i) {
        const QString id = items.at(i)->CampoDatiGetString(100);
        if (!id.isEmpty()) {
            lastRowOfId[id] = i;
            ++countOfId[id];
        }
    }
    int compared = 0;
    QString current;
    for (int i = 0; i < journal.count(); ++i) {
        const TipoRiga* row = journal.at(i);
        // An empty row ends a block, a row with an id names its asset, and a row with content but
        // no id holds the closing balances of the asset last named.
        if (row->IsRigaVuota()) {
            current.clear();
            continue;
        }
        const QString id = row->CampoDatiGetString(3802);
        if (!id.isEmpty()) {
            current = id;
            continue;
        }
        // Gives 0 for ids missing from Items, such as nobody or A305, so their blocks are skipped
        // as duplicates are.
        if (countOfId.value(current) != 1)
            continue;
        QStringList journalValues;
        for (int ncd : { 1504, 1508, 1512, 1516 })
            journalValues.append(row->CampoDatiGetString(ncd));
        // The journal shows four closing values, which match the entries of balancesOf from the
        // fifth on.
        QCOMPARE(journalValues, balancesOf(engine->tabItems, lastRowOfId.value(current)).mid(4));
        ++compared;
    }
    QVERIFY(compared > 100);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.ac2"));
    QVERIFY(writeDocumentFile(*reg, path));
    KivCartMgr mgr;
    KivCartella* read = mgr.LeggiDaFile(path, QString(), false);
    QVERIFY(read);
    // Both dumps are taken before the recheck, so they show what was read from the file and not
    // what was rebuilt.
    const QStringList itemsRead = tableDump(read->GetTabDati(110));
    const QStringList transRead = tableDump(read->GetTabDati(103));
    assetsOf(read)->RicalcolaTutto();
    const QStringList balancesRead = assetBalances(read->GetTabDati(110));
    // Released before the comparisons, since a failing QCOMPARE returns at once and would skip the
    // release.
    mgr.RilasciaKivCartella(read, false);
    QCOMPARE(itemsRead, tableDump(engine->tabItems));
    QCOMPARE(transRead, tableDump(engine->tabTransactions));
    QCOMPARE(balancesRead, assetBalances(engine->tabItems));
}

KIVARA_REGISTER_TEST(FAssetsRegisterTest)
#include "tst_fassetsregister.moc"
