/*
 * Tests the fixed-asset engine through its tables: assets go into table 110, transactions into
 * 103, and the balance cells of the assets are read back. Two ways to these balances are set
 * against each other, the change hooks that adjust them as rows arrive or change, and
 * RicalcolaTutto, which works them out anew. Amortisation, journal and items report are then
 * checked on top. Field 100 is the id of an asset, 3802 the asset a transaction names, 1500 the
 * beginning amount, and 1501, 1505, 1509 and 1513 hold the variations of purchase, historical,
 * book and fiscal value.
 */
#include "base/services/infomessage.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/calcjournalparam.h"
#include "kivapp/flex/fassetscolumns.h"
#include "kivapp/flex/fassetsmsg.h"
#include "kivapp/flex/fassetstext.h"
#include "system/cdecimal.h"
#include "tests/kivapp/flex/assetsregister.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QTemporaryDir>
#include <QTest>

using Rows = QList<AssetRow>;
// Lets QTest carry the rows in a data column. The alias is needed because the type spelled out
// contains a comma, which the macro would take for a second argument.
Q_DECLARE_METATYPE(Rows)

namespace {

// The field numbers in the order of their positions, so a comparison checks order as well as
// content.
QList<int> columnsOf(const ColonnaList& list)
{
    QList<int> out;
    for (int i = 0; i < list.length(); ++i)
        out.append(list.GetColonnaAtPosition(i).GetNrCampoDati());
    return out;
}

QList<int> visibleOf(const ColonnaList& list)
{
    QList<int> out;
    for (int i = 0; i < list.length(); ++i) {
        if (list.GetColonnaAtPosition(i).IsVisible())
            out.append(list.GetColonnaAtPosition(i).GetNrCampoDati());
    }
    return out;
}

// Amount texts compared by value; an empty text stays empty.
QString amount(const QString& text)
{
    // Texts such as 5000 and 5000.00 become the same text. An empty one is not turned into a zero,
    // so a comparison still tells an empty cell from a cell with 0.
    return text.isEmpty() ? QString() : CDecimal(text).GetAsQString(CArrotonda(2, 3));
}

QStringList amounts(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out.append(amount(t));
    return out;
}

// A register with its tables emptied of the rows creation leaves.
std::unique_ptr<KivCartella> emptyRegister()
{
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    if (!reg)
        return nullptr;
    // Creation leaves an empty row in these tables; without it the first appended row has index 0,
    // which the tests count on. The code tables 200 and 201 keep their rows, as amortisation and
    // cell information need them.
    for (int id : { 110, 103 })
        reg->GetTabDati(id)->GetRigheMap(KDTabDati::ListaBase)->clear();
    return reg;
}

QStringList rowTexts(const RigaList& list, int ncd)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out.append(list.at(i)->CampoDatiGetString(ncd));
    return out;
}

// Cancels the progress after a number of row notifications, as Escape does.
class CancellingAssets : public FAssets
{
public:
    using FAssets::FAssets;
    bool ChangeNotifyRigaAfter(int table, int row, TabDatiPosition::SourceRequest source) override
    {
        // The equality makes the cancel happen once, at exactly that notification. The base class
        // is still called afterwards, so the engine handles the row as usual.
        if (++notified == cancelAfter && ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
        return FAssets::ChangeNotifyRigaAfter(table, row, source);
    }
    int notified = 0;
    // The counter starts at 0 and rises, so it does not meet -1 and nothing is cancelled.
    int cancelAfter = -1;
};

} // namespace

// Qt Test finds the private slots by name: one ending in _data fills the rows for the slot of the
// same name without that ending, which then runs once for each row.
class FAssetsTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogueColumns_data();
    void catalogueColumns();
    void catalogueTexts();
    void addColonneAddsEachIdOnce();
    void newRegisterHasItsTablesViewsAndCodes();
    void mergeTakesNewCodesAndOneEmptyRow_data();
    void mergeTakesNewCodesAndOneEmptyRow();
    void fileWithoutJournalIsRefused();
    void hooksKeepBalances_data();
    void hooksKeepBalances();
    void itemAndIdChangesWaitForTheRecheck();
    void wholeAssetRowsKeepTheirValues();
    void deletedAssetRowsLeaveTheOthersUntilTheRecheck_data();
    void deletedAssetRowsLeaveTheOthersUntilTheRecheck();
    void archivedRowsCountUntilTheRecheck();
    void informationOfCells();
    void renamingIsNotOffered();
    void amortisationRows_data();
    void amortisationRows();
    void amortisationInheritsFromGroups();
    void interruptedRecheckBooksNothing();
    void journalListsMovementsWithRunningBalances();
    void periodSplitsMovements();
    void groupRowsTotalTheirAssets();
    void itemsReportRows();
    void manyTransactionsAtOnce();
};

// In these rows -1 means that there is no such value to compare: no decimals for texts and dates,
// no fixed width. A type of -1 marks an id for which the catalogue has no definition.
void FAssetsTest::catalogueColumns_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("xml");
    // The document rounds amounts to three decimals here.
    QTest::newRow("months") << 1542 << int(TVC_NUMERO) << 0 << -1 << "AmortisationMonthFirstYear";
    QTest::newRow("percentage") << 1543 << int(TVC_NUMERO) << 3 << -1 << "AmortisationPercentage";
    QTest::newRow("percentage 2") << 1544 << int(TVC_NUMERO) << 3 << -1
                                  << "AmortisationPercentage2";
    QTest::newRow("amortisation type")
        << 1540 << int(TVC_TESTO) << -1 << 100 << "AmortisationTypeId";
    QTest::newRow("transaction type") << 1550 << int(TVC_TESTO) << -1 << 100 << "TransactionTypeId";
    QTest::newRow("book value") << 1512 << int(TVC_IMPORTO) << 3 << -1 << "BookValue";
    QTest::newRow("warranty") << 1561 << int(TVC_DATA) << -1 << -1 << "WarrantyDate";
    // 1502 lies between defined ids but has no entry of its own in the catalogue.
    QTest::newRow("no definition") << 1502 << -1 << -1 << -1 << "";
}

void FAssetsTest::catalogueColumns()
{
    QFETCH(int, id);
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, width);
    QFETCH(QString, xml);
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    // Replaces the two decimals of newAssetsRegister. A column that follows the document must now
    // show 3, while the months column keeps its own 0.
    reg->GetDatiBase().SetArrotondaImporto(CArrotonda(3, CArrotonda::ARROT_HALF_UP));
    const FAssetsColumns def(FAssetsColumns::TextId(id), -1);
    const TipoColonna column = FAssetsColumns::CreateColonna(
        FAssetsColumns::TextId(id), reg->GetDatiBase(), ColumnDef::ColumnStyles(), 0, QString());
    // An unknown id must not fail hard: the definition is empty, and the column made from it does
    // not carry the requested number.
    if (type < 0) {
        QCOMPARE(def.GetNrCampoDati(), -1);
        QVERIFY(def.source().isEmpty());
        QVERIFY(column.GetNrCampoDati() != id);
        return;
    }
    QCOMPARE(column.GetNrCampoDati(), id);
    QCOMPARE(column.GetNomeCampoXML(), xml);
    QCOMPARE(int(column.GetDefCampo().tipo), type);
    QVERIFY(column.IsDiSistema());
    if (decimals >= 0)
        QCOMPARE(column.GetDefCampo().arrotonda.decimals(), decimals);
    // Where no width is given, the column only has to differ from 100, the width of the two type
    // columns 1540 and 1550.
    if (width > 0)
        QCOMPARE(column.GetLargUnit(), width);
    else
        QVERIFY(column.GetLargUnit() != 100 || id == 1540);
}

void FAssetsTest::catalogueTexts()
{
    // No text belongs to the number 10: text and id come back empty instead of raising an error.
    const FAssetsText none(FAssetsText::TextId(10), 3);
    QVERIFY(none.source().isEmpty());
    QVERIFY(none.id().isEmpty());
    QCOMPARE(FAssetsText(FAssetsText::ASSETS_TRANSTYPE_36, -1).source(),
        QStringLiteral("Supplementary depreciation"));
    QCOMPARE(FAssetsText(FAssetsText::ASSETS_AMRTTYPE_10, -1).id(),
        QStringLiteral("FAssetsText::ASSETS_AMRTTYPE_10"));
    QVERIFY(FAssetsText(FAssetsText::ASSETS_AMRTTYPE_10, -1).helpId().isEmpty());
    QCOMPARE(FAssetsMsg(FAssetsMsg::ASSETS_MSG_LOADING, -1).helpId(),
        QStringLiteral("XbrlMsg::ASSETS_MSG_LOADING"));
    QCOMPARE(FAssetsMsg(FAssetsMsg::ASSETS_MSG_LOADING, -1).source(),
        QStringLiteral("Loading table %1"));
    QVERIFY(FAssetsMsg(FAssetsMsg::TextId(9), -1).helpId().isEmpty());
}

void FAssetsTest::addColonneAddsEachIdOnce()
{
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    KDTabDati* items = reg->GetTabDati(110);
    ColonnaList view;
    FAssetsColumns::AddColonne(items, { 1509 }, view);
    // The view already holds 1509. Of this list 1500 is added once, 1509 is present, 1502 has no
    // definition and 1570 goes to the end, which gives 1509, 1500, 1570.
    FAssetsColumns::AddColonne(items, { 1500, 1500, 1509, 1502, 1570 }, view);
    QCOMPARE(columnsOf(view), QList<int>({ 1509, 1500, 1570 }));
    // The table's own field list must not grow either when a column is asked for again.
    const int before = items->GetVisteList().GetListaCampi().length();
    FAssetsColumns::AddColonne(items, { 1570 }, view);
    QCOMPARE(items->GetVisteList().GetListaCampi().length(), before);
}

void FAssetsTest::newRegisterHasItsTablesViewsAndCodes()
{
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    QVERIFY(engine);
    QStringList names;
    // The system key table is left out, since it is no table of the register itself. The ids
    // behind the names are 110 for items, 103 for transactions, 201 and 200 for the two code
    // tables and 111 for the journal.
    for (KDTabDati* table : reg->GetTabDatiList(false, false)) {
        if (table->GetId() != KivCartella::IdTabellaSysKey)
            names.append(table->GetNameXML());
    }
    QCOMPARE(names,
        QStringList({ "Items", "Transactions", "AmortisationType", "TransactionType", "Journal" }));
    QCOMPARE(reg->GetTabellaIniziale(), 103);
    QCOMPARE(engine->tabJournal, reg->GetTabDati(111));
    // The journal is worked out from the other tables, so the file keeps the table but not its
    // rows.
    QVERIFY(!engine->tabJournal->IsSalvaConRighe());
    QVERIFY(engine->tabJournal->IsSalvaSenzaRighe());

    KDTabDati* amrt = reg->GetTabDati(201);
    // The empty text at the end is the empty row that creation puts after the codes.
    QCOMPARE(
        rowTexts(*amrt->GetRigheMap(1), 100), QStringList({ "00", "01", "02", "10", "11", "" }));
    QCOMPARE(cell(amrt, 3, 102), QStringLiteral("On the historical value"));
    KDTabDati* trans = reg->GetTabDati(200);
    QCOMPARE(rowTexts(*trans->GetRigheMap(1), 100),
        QStringList({ "01", "11", "15", "21", "25", "31", "35", "36", "41", "45", "" }));
    QCOMPARE(cell(trans, 6, 102), QStringLiteral("Depreciation"));

    KDTabDati* items = reg->GetTabDati(110);
    const QList<int> itemColumns = columnsOf(items->GetVisteList().GetListaCampi());
    QCOMPARE(itemColumns.size(), 37);
    QCOMPARE(itemColumns.mid(0, 7), QList<int>({ 1, 2, 4, 3035, 100, 102, 3036 }));
    // Balances worked out by the engine are protected, while the beginning amount next to them
    // stays open to the user.
    QVERIFY(items->GetColonna(1512).IsDiSistemaProtetto());
    QVERIFY(!items->GetColonna(1500).IsDiSistemaProtetto());
    for (int ncd : itemColumns)
        QVERIFY2(items->GetColonna(ncd).IsDiSistema(), qPrintable(QString::number(ncd)));
    const ColonneVisteContainer& views = items->GetVisteList();
    QList<int> numbers;
    // The views are compared in their stored order, where view 2 comes last.
    for (int i = 0; i < views.CountViste(); ++i)
        numbers.append(views.GetVistaAt(i).GetNrVista());
    QCOMPARE(numbers, QList<int>({ 1, 100, 101, 102, 120, 2 }));
    const QList<int> complete = visibleOf(views.GetVista(2));
    for (int hidden : { 1, 2, 3630, 3631, 3632, 3633, 3634, 200, 201 })
        QVERIFY(!complete.contains(hidden));
    QVERIFY(complete.contains(4) && complete.contains(1516));
    QCOMPARE(visibleOf(views.GetVista(120)),
        QList<int>({ 3035, 100, 102, 3036, 3412, 1500, 1512, 3630, 3631, 3632, 3633, 3634 }));

    KDTabDati* transactions = reg->GetTabDati(103);
    KDTabDati* journal = reg->GetTabDati(111);
    // Running values belong to the journal. Transactions hold the variations only, so these
    // columns must not exist there.
    for (int balance : { 1504, 1508, 1512, 1516 }) {
        QVERIFY(!transactions->ExistColonna(balance));
        QVERIFY(journal->ExistColonna(balance));
    }
    QCOMPARE(columnsOf(transactions->GetVisteList().GetListaCampi()).size(), 18);
    QVERIFY(visibleOf(transactions->GetVisteList().GetVista(2)).contains(200));
    QVERIFY(visibleOf(journal->GetVisteList().GetVista(1)).contains(103));
}

// A row of a code table is refused when its code is already present, whatever its other texts say.
// An empty row is taken only after a row with content, so merging does not pile up empty rows.
void FAssetsTest::mergeTakesNewCodesAndOneEmptyRow_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("lastEmpty");
    QTest::addColumn<AssetRow>("incoming");
    QTest::addColumn<bool>("taken");
    QTest::newRow("known code") << 200 << true << AssetRow({ { 100, "35" }, { 102, "Other text" } })
                                << false;
    QTest::newRow("new code") << 200 << true << AssetRow({ { 100, "50" } }) << true;
    QTest::newRow("known amortisation") << 201 << true << AssetRow({ { 100, "10" } }) << false;
    QTest::newRow("empty after empty") << 200 << true << AssetRow() << false;
    QTest::newRow("empty after data") << 200 << false << AssetRow() << true;
    // The check for known codes belongs to the code tables; an asset may carry an id that is also
    // a transaction code.
    QTest::newRow("asset with a code id") << 110 << true << AssetRow({ { 100, "35" } }) << true;
}

void FAssetsTest::mergeTakesNewCodesAndOneEmptyRow()
{
    QFETCH(int, table);
    QFETCH(bool, lastEmpty);
    QFETCH(AssetRow, incoming);
    QFETCH(bool, taken);
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    KDTabDati* target = reg->GetTabDati(table);
    RigaList* rows = target->GetRigheMap(1);
    // Gives the asset table an id that begins like the incoming one without being equal to it.
    if (table == 110)
        rows->CampoDatiSet(0, 100, QStringLiteral("35x"));
    // Fills the empty row at the end with a code that is not in the table, so that the table ends
    // with data.
    if (!lastEmpty)
        rows->CampoDatiSet(rows->count() - 1, 100, QStringLiteral("99"));
    TipoRiga row;
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it)
        row.CampoDatiSet(it.key(), it.value());
    QCOMPARE(assetsOf(reg.get())->MergeDatiAddRiga(*target, row), taken);
    // In a table without rows an empty row is refused as well.
    rows->clear();
    QVERIFY(!assetsOf(reg.get())->MergeDatiAddRiga(*target, *std::make_unique<TipoRiga>()));
}

void FAssetsTest::fileWithoutJournalIsRefused()
{
    QTemporaryDir dir;
    std::unique_ptr<KivCartella> whole = newAssetsRegister();
    QVERIFY(whole);
    appendRows(whole->GetTabDati(110), { { { 100, "A" }, { 1500, "100" } } });
    const QString good = dir.filePath(QStringLiteral("assets.ac2"));
    QVERIFY(writeDocumentFile(*whole, good));
    std::unique_ptr<KivCartella> partial = newAssetsRegister();
    // Without table 111 the register no longer counts as completely read, which is what makes the
    // file unreadable below.
    QVERIFY(partial->DeleteKivDataUnit(111, false));
    QVERIFY(!assetsOf(partial.get())->VerifyLettoTuttoDaFile());
    const QString bad = dir.filePath(QStringLiteral("nojournal.ac2"));
    QVERIFY(writeDocumentFile(*partial, bad));

    // The managers hold the address of messages, so messages is declared first: locals are
    // destroyed in reverse order, and the address stays valid as long as it is held.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    KivCartMgr mgr;
    KivCartella* read = mgr.LeggiDaFile(good, QString(), false);
    QVERIFY(read);
    FAssets* engine = assetsOf(read);
    QVERIFY(engine);
    QCOMPARE(engine->tabItems, read->GetTabDati(110));
    // This register was not emptied, so row 0 is the empty row of creation and the asset sits at
    // row 1. Without transactions its book value is the beginning amount.
    QCOMPARE(amount(cell(engine->tabItems, 1, 1512)), amount("100"));
    // After this call neither read nor engine may be used.
    mgr.RilasciaKivCartella(read, false);
    QVERIFY(!mgr.LeggiDaFile(bad, QString(), false));
}

// An edit column of 0 means no edit, 1500 edits the asset, and another number edits the first
// transaction. An empty edit text clears the cell.
void FAssetsTest::hooksKeepBalances_data()
{
    QTest::addColumn<Rows>("transactions");
    QTest::addColumn<int>("editColumn");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QStringList>("balances");
    // Asset A begins with 5000; balances are the variations of purchase,
    // historical, book and fiscal, then the four values.
    const QString a = QStringLiteral("A");
    QTest::newRow("begin alone") << Rows() << 0 << QString()
                                 << QStringList({ "", "", "", "", "5000", "5000", "5000", "5000" });
    QTest::newRow("purchase") << Rows({ { { 3802, a }, { 1501, "1000" } } }) << 0 << QString()
                              << QStringList(
                                     { "1000", "", "", "", "6000", "6000", "6000", "6000" });
    // Changing 100 to 150 must add the difference, not the new amount: the book value is 5000 plus
    // 150, not 5000 plus 250. The fiscal value follows the book value.
    QTest::newRow("book 100 to 150")
        << Rows({ { { 3802, a }, { 1509, "100" } } }) << 1509 << "150"
        << QStringList({ "", "", "150", "", "5000", "5000", "5150", "5150" });
    // The values build on one another: 5000 plus 10 gives 5010 for purchase, plus 20 gives 5030
    // for historical, less 30 gives 5000 for book, plus 40 gives 5040 for fiscal.
    QTest::newRow("each kind") << Rows(
        { { { 3802, a }, { 1501, "10" }, { 1505, "20" }, { 1509, "-30" }, { 1513, "40" } } })
                               << 0 << QString()
                               << QStringList(
                                      { "10", "20", "-30", "40", "5010", "5030", "5000", "5040" });
    QTest::newRow("back to zero is empty")
        << Rows({ { { 3802, a }, { 1509, "100" } } }) << 1509 << ""
        << QStringList({ "", "", "", "", "5000", "5000", "5000", "5000" });
    // A transaction that names no asset moves no balance and raises no failure.
    QTest::newRow("unknown asset")
        << Rows({ { { 3802, "X" }, { 1501, "100" } } }) << 0 << QString()
        << QStringList({ "", "", "", "", "5000", "5000", "5000", "5000" });
    // The new beginning replaces the old one under the variations: 7000 plus 1000 gives 8000.
    QTest::newRow("begin changed")
        << Rows({ { { 3802, a }, { 1501, "1000" } } }) << 1500 << "7000"
        << QStringList({ "1000", "", "", "", "8000", "8000", "8000", "8000" });
}

void FAssetsTest::hooksKeepBalances()
{
    QFETCH(Rows, transactions);
    QFETCH(int, editColumn);
    QFETCH(QString, editText);
    QFETCH(QStringList, balances);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems, { { { 100, "A" } } });
    // The beginning is typed into a row that already exists, so it reaches the balances through
    // the cell hook and not with the insertion of the row.
    QVERIFY(setCell(engine->tabItems, 0, 1500, QStringLiteral("5000")));
    appendRows(engine->tabTransactions, transactions);
    if (editColumn == 1500)
        QVERIFY(setCell(engine->tabItems, 0, 1500, editText));
    else if (editColumn > 0)
        QVERIFY(setCell(engine->tabTransactions, 0, editColumn, editText));
    QCOMPARE(balancesOf(engine->tabItems, 0), amounts(balances));
    // Zero is an empty cell, never "0".
    for (const QString& text : balancesOf(engine->tabItems, 0))
        QVERIFY(text.isEmpty() || !CDecimal(text).IsZero());
    // The full recalculation must give the same cells, even in their notation, as the step-by-step
    // changes; amount is left out on purpose.
    const QStringList kept = balancesOf(engine->tabItems, 0);
    engine->RicalcolaTutto();
    QCOMPARE(balancesOf(engine->tabItems, 0), kept);
}

void FAssetsTest::itemAndIdChangesWaitForTheRecheck()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    KDTabDati* items = engine->tabItems;
    KDTabDati* trans = engine->tabTransactions;
    appendRows(items, { { { 100, "A" }, { 1500, "100" } }, { { 100, "B" }, { 1500, "200" } } });
    appendRows(trans, { { { 3802, "A" }, { 1501, "1000" } }, { { 3802, "A" }, { 1509, "-10" } } });
    // 100 plus 1000 gives 1100, and the book variation of -10 takes the book and fiscal values to
    // 1090.
    const QStringList onA = amounts({ "1000", "", "-10", "", "1100", "1100", "1090", "1090" });
    const QStringList begin200 = amounts({ "", "", "", "", "200", "200", "200", "200" });
    QCOMPARE(balancesOf(items, 0), onA);
    // A transaction given to B leaves its amounts on A until the recheck.
    QVERIFY(setCell(trans, 0, 3802, QStringLiteral("B")));
    // The hook for field 3802 moves nothing, neither away from A nor on to B. Only RicalcolaTutto
    // assigns the transactions again.
    QCOMPARE(balancesOf(items, 0), onA);
    QCOMPARE(balancesOf(items, 1), begin200);
    engine->RicalcolaTutto();
    // A keeps just the book variation: 100 less 10 is 90.
    QCOMPARE(balancesOf(items, 0), amounts({ "", "", "-10", "", "100", "100", "90", "90" }));
    const QStringList onB = amounts({ "1000", "", "", "", "1200", "1200", "1200", "1200" });
    QCOMPARE(balancesOf(items, 1), onB);
    // Deleting the only transaction of A brings it back to its beginning.
    QVERIFY(trans->RigheDelete(1, 1));
    QCOMPARE(balancesOf(items, 0), amounts({ "", "", "", "", "100", "100", "100", "100" }));
    // A renamed asset keeps its balances, and a new asset with the old name
    // starts from its own beginning, until the recheck.
    QVERIFY(setCell(items, 1, 100, QStringLiteral("C")));
    QCOMPARE(balancesOf(items, 1), onB);
    appendRows(items, { { { 100, "B" }, { 1500, "1" } } });
    QCOMPARE(balancesOf(items, 2), amounts({ "", "", "", "", "1", "1", "1", "1" }));
    engine->RicalcolaTutto();
    // The transactions still name B. After the recheck the row renamed to C is back at its 200,
    // and the new B has 1 plus 1000.
    QCOMPARE(balancesOf(items, 1), begin200);
    QCOMPARE(balancesOf(items, 2), amounts({ "1000", "", "", "", "1001", "1001", "1001", "1001" }));
}

// A whole asset row written back (a saved row, an undo) carries the values
// it had; its beginning must count once in them, not on top of them.
void FAssetsTest::wholeAssetRowsKeepTheirValues()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    // Gives the undo history room for the saved row, which is undone and redone below.
    reg->GetStoriaUndo().SetNrMaxUndo(10);
    FAssets* engine = assetsOf(reg.get());
    KDTabDati* items = engine->tabItems;
    appendRows(items, { { { 100, "A" }, { 1500, "100" } } });
    appendRows(engine->tabTransactions,
        { { { 3802, "A" }, { 1501, "1000" } }, { { 3802, "A" }, { 1509, "-10" } } });
    QCOMPARE(balancesOf(items, 0),
        amounts({ "1000", "", "-10", "", "1100", "1100", "1090", "1090" }));
    TipoRiga row;
    QVERIFY(items->RigaGet(0, row));
    // The copied row still holds the balances worked out for a beginning of 100. Saving it must
    // give 300 plus 1000, which is 1300, and not 300 on top of the old 1100.
    row.CampoDatiSet(1500, QStringLiteral("300"));
    QVERIFY(reg->TabDatiSalvaRigaConUndoEConNotify(items, 0, row));
    const QStringList begin300 = amounts({ "1000", "", "-10", "", "1300", "1300", "1290", "1290" });
    QCOMPARE(balancesOf(items, 0), begin300);
    QVERIFY(reg->GetStoriaUndo().UndoOperazione());
    QCOMPARE(balancesOf(items, 0),
        amounts({ "1000", "", "-10", "", "1100", "1100", "1090", "1090" }));
    // Undo and redo write whole rows too, so they go through the same hooks and must not count the
    // beginning twice.
    QVERIFY(reg->GetStoriaUndo().RedoOperazione());
    QCOMPARE(balancesOf(items, 0), begin300);
    engine->RicalcolaTutto();
    QCOMPARE(balancesOf(items, 0), begin300);
}

// The rows vary which copies of a repeated id are deleted; first and count name one block of
// neighbouring rows.
void FAssetsTest::deletedAssetRowsLeaveTheOthersUntilTheRecheck_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withUndo");
    const QStringList three { "X", "X", "Y", "X" };
    QTest::newRow("two later copies of three")
        << QStringList { "X", "Y", "X", "X" } << 2 << 2 << false;
    QTest::newRow("both copies") << QStringList { "Y", "X", "X" } << 1 << 2 << false;
    QTest::newRow("both copies with undo") << QStringList { "Y", "X", "X" } << 1 << 2 << true;
    QTest::newRow("last copy and another asset") << three << 2 << 2 << false;
    QTest::newRow("three copies with undo") << QStringList { "X", "X", "X" } << 1 << 2 << true;
    QTest::newRow("one copy of two") << QStringList { "X", "X", "Y" } << 1 << 1 << false;
}

// Deleting asset rows only takes their own beginning amounts away: the rows
// left keep their balances, and the recheck then gives each id's
// transactions to the row that carries it.
void FAssetsTest::deletedAssetRowsLeaveTheOthersUntilTheRecheck()
{
    QFETCH(QStringList, ids);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, withUndo);
    const QList<AssetRow> transactions { { { 3802, "X" }, { 1501, "1000" } },
        { { 3802, "X" }, { 1509, "-10" } }, { { 3802, "Y" }, { 1505, "7" } } };
    const auto assets = [](const QStringList& ids, const QList<int>& begins) {
        QList<AssetRow> rows;
        for (int i = 0; i < ids.size(); ++i)
            rows.append({ { 100, ids.at(i) }, { 1500, QString::number(begins.at(i)) } });
        return rows;
    };
    const auto all = [](KDTabDati* items) {
        QList<QStringList> out;
        for (int i = 0; i < items->GetNrRighe(); ++i)
            out.append(balancesOf(items, i));
        return out;
    };
    QList<int> begins;
    // Beginnings of 100, 200, 300 and so on make the rows distinguishable even where ids repeat.
    for (int i = 0; i < ids.size(); ++i)
        begins.append(100 * (i + 1));
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    KDTabDati* items = engine->tabItems;
    appendRows(items, assets(ids, begins));
    appendRows(engine->tabTransactions, transactions);
    // Settles first which of several rows with the same id carries the transactions, so that
    // before is a state the recheck itself produces.
    engine->RicalcolaTutto();
    const QList<QStringList> before = all(items);

    // The same register without the deleted rows, rechecked.
    QStringList leftIds = ids;
    QList<int> leftBegins = begins;
    QList<QStringList> leftBefore = before;
    // Removing at the same index takes neighbours away one by one, as the later entries move up:
    // for X, Y, X, X with first 2 and count 2, X and Y remain.
    for (int k = 0; k < count; ++k) {
        leftIds.removeAt(first);
        leftBegins.removeAt(first);
        leftBefore.removeAt(first);
    }
    std::unique_ptr<KivCartella> fresh = emptyRegister();
    QVERIFY(fresh);
    FAssets* freshEngine = assetsOf(fresh.get());
    appendRows(freshEngine->tabItems, assets(leftIds, leftBegins));
    appendRows(freshEngine->tabTransactions, transactions);
    freshEngine->RicalcolaTutto();

    // The block goes either through the document with undo or straight through the table; the
    // balances must come out the same.
    if (withUndo) {
        reg->GetStoriaUndo().SetNrMaxUndo(10);
        QVERIFY(reg->TabDatiRigheDeleteConUndoEConNotify(items, first, count, true));
    } else {
        QVERIFY(items->RigheDelete(first, count));
    }
    // Directly after the deletion the rows left show their old balances, even if the row that
    // carried the transactions of their id is gone.
    QCOMPARE(all(items), leftBefore);
    engine->RicalcolaTutto();
    // After the recheck the register must equal one that never had the deleted rows.
    QCOMPARE(all(items), all(freshEngine->tabItems));
    if (!withUndo)
        return;
    QVERIFY(reg->GetStoriaUndo().UndoOperazione());
    QCOMPARE(items->GetNrRighe(), ids.size());
    // The balances are compared after a recheck, when the transactions are again assigned to the
    // rows they had at the start.
    engine->RicalcolaTutto();
    QCOMPARE(all(items), before);
}

// Archiving deletes a transaction from the main rows, which takes its
// amounts away; the hooks then follow an archived row as any other, so an
// edit of it moves the balances until the recheck, which counts the main
// rows only.
void FAssetsTest::archivedRowsCountUntilTheRecheck()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    reg->GetStoriaUndo().SetNrMaxUndo(10);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems, { { { 100, "A" }, { 1500, "100" } } });
    // Of the two transactions the first has field 200 filled, and it is the one that goes into the
    // archive.
    appendRows(engine->tabTransactions,
        { { { 3802, "A" }, { 1501, "10" }, { 200, "20211231" } },
            { { 3802, "A" }, { 1509, "-1" } } });
    const QStringList both = amounts({ "10", "", "-1", "", "110", "110", "109", "109" });
    // With the 10 gone, purchase and historical values are back at 100, and the book value is 100
    // less 1.
    const QStringList mainOnly = amounts({ "", "", "-1", "", "100", "100", "99", "99" });
    QVERIFY(engine->ArchiviaDatiTabelle({ engine->tabTransactions }));
    QCOMPARE(engine->tabTransactions->GetNrRighe(), 1);
    QCOMPARE(engine->tabTransactions->GetNrRighe(KDTabDati::ListaArchivio), 1);
    QCOMPARE(balancesOf(engine->tabItems, 0), mainOnly);
    // An archived transaction edited still moves the balances of its asset.
    RigaList* archive = engine->tabTransactions->GetRigheMap(KDTabDati::ListaArchivio);
    QVERIFY(archive);
    const TabDatiPosition archived(103, KDTabDati::ListaArchivio, 0, 1501,
        TabDatiPosition::SourceNone);
    // The archive list is written directly, which notifies nobody, so the test calls the hooks
    // itself. The one before must see the old amount and the one after the new amount.
    QVERIFY(engine->ChangeNotifyCampoBefore(archived));
    archive->CampoDatiSet(0, 1501, QStringLiteral("30"));
    QVERIFY(engine->ChangeNotifyCampoAfter(archived));
    // The hooks add the difference of 30 and 10 to a balance from which the 10 had already gone.
    // The variation therefore reads 20, and the value is 100 plus 20.
    QCOMPARE(balancesOf(engine->tabItems, 0),
        amounts({ "20", "", "-1", "", "120", "120", "119", "119" }));
    engine->RicalcolaTutto();
    QCOMPARE(balancesOf(engine->tabItems, 0), mainOnly);
    // Taken back, the archived transaction counts again after the recheck.
    QVERIFY(reg->GetStoriaUndo().UndoOperazione());
    // One undo step covers the whole archiving and brings the row back among the main rows.
    QCOMPARE(engine->tabTransactions->GetNrRighe(), 2);
    // The row returns with its amount of 10, not with the 30 written into the archive list: 100
    // plus 10 gives 110.
    engine->RicalcolaTutto();
    QCOMPARE(balancesOf(engine->tabItems, 0), both);
}

void FAssetsTest::informationOfCells()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(
        engine->tabItems, { { { 100, "A" }, { 102, "Van" }, { 1500, "900" }, { 1540, "11" } } });
    // The first transaction is left empty and the second names an asset, an amortisation type and
    // a transaction type.
    appendRows(engine->tabTransactions, { {}, { { 3802, "A" }, { 1540, "10" }, { 1550, "35" } } });
    InfoMessages empty;
    engine->RecuperaInfo(empty, TabDatiPosition(103, 1, 0, 3802, TabDatiPosition::SourceNone));
    // An empty transaction still gives three messages, so the number does not depend on the
    // content. Id and description are joined by a blank, which is all that is left of the first
    // one.
    QCOMPARE(empty.count(), 3);
    QCOMPARE(empty.at(0).descr, QStringLiteral(" "));
    QVERIFY(empty.at(0).amount1.isEmpty());
    InfoMessages full;
    engine->RecuperaInfo(full, TabDatiPosition(103, 1, 1, 3802, TabDatiPosition::SourceNone));
    QCOMPARE(full.count(), 3);
    QCOMPARE(full.at(0).descr, QStringLiteral("A Van"));
    QCOMPARE(amount(full.at(0).amount1), amount("900"));
    // The texts beside the codes come from the code tables, which emptyRegister leaves filled.
    QCOMPARE(full.at(1).descr, QStringLiteral("10 On the historical value"));
    QCOMPARE(full.at(2).descr, QStringLiteral("35 Depreciation"));
    InfoMessages item;
    engine->RecuperaInfo(item, TabDatiPosition(110, 1, 0, 100, TabDatiPosition::SourceNone));
    // On an asset there is one message, that of its amortisation type.
    QCOMPARE(item.count(), 1);
    QCOMPARE(item.at(0).descr, QStringLiteral("11 On the book value"));
}

void FAssetsTest::renamingIsNotOffered()
{
    std::unique_ptr<KivCartella> reg = newAssetsRegister();
    QVERIFY(reg);
    appendRows(reg->GetTabDati(110), { { { 100, "A" }, { 3035, "G" } } });
    // Both the question and the call itself must refuse, in all five tables, so a caller that
    // skips the question changes nothing either.
    for (int table : { 110, 103, 201, 200, 111 }) {
        const TabDatiPosition p(table, 1, 0, 100, TabDatiPosition::SourceNone);
        QVERIFY(!assetsOf(reg.get())->Rinomina_IsAvailable(p));
        QVERIFY(!assetsOf(reg.get())->Rinomina(p, QStringLiteral("B")));
    }
}

// An expected list with no entry means that nothing may be booked. The date is 20211231 in all
// cases, so an asset is judged by that day.
void FAssetsTest::amortisationRows_data()
{
    QTest::addColumn<AssetRow>("asset");
    QTest::addColumn<QString>("bookChange");
    QTest::addColumn<bool>("monthly");
    // Per booked row: book variation, type, percentage, reference, note.
    QTest::addColumn<QList<QStringList>>("booked");
    // An asset with id A that starts on 1 January 2021, with the given amortisation type and
    // beginning amount.
    const auto on = [](const QString& type, const QString& begin) {
        return AssetRow({ { 100, "A" }, { 3412, "20210101" }, { 1500, begin }, { 1540, type } });
    };
    // The row is taken by value, so a variant leaves the row it was made from unchanged. A field
    // already present is replaced.
    const auto with = [](AssetRow row, int ncd, const QString& value) {
        row.insert(ncd, value);
        return row;
    };
    // Type 10 works on the historical value less the residual in 1530: 10000 less 1000 gives the
    // reference of 9000, and 20 percent of it is 1800.
    AssetRow historical = with(with(on("10", "10000"), 1543, "20"), 1530, "1000");
    QTest::newRow("on historical")
        << historical << QString() << false
        << QList<QStringList>({ { "-1800", "35", "20.00", "9000", "" } });
    // Six of twelve months: 1800 times 6 divided by 12 is 900.
    QTest::newRow("first year of six months")
        << with(historical, 1542, "6") << QString() << false
        << QList<QStringList>({ { "-900", "35", "20.00", "9000", "First year" } });
    // A monthly booking takes a twelfth of the year: 1800 divided by 12 is 150.
    QTest::newRow("monthly") << historical << QString() << true
                             << QList<QStringList>(
                                    { { "-150", "35", "20.00", "9000", "Monthly" } });
    // Months above twelve are not cut to one year: 1800 times 15 divided by 12 is 2250.
    QTest::newRow("fifteen months")
        << with(historical, 1542, "15") << QString() << false
        << QList<QStringList>({ { "-2250", "35", "20.00", "9000", "First year" } });
    // Type 11 takes the current book value as its reference: 20 percent of 5000 is 1000.
    QTest::newRow("on book") << with(on("11", "5000"), 1543, "20") << QString() << false
                             << QList<QStringList>({ { "-1000", "35", "20.00", "5000", "" } });
    // Type 01 books everything down to the residual in one step: 4000 less 500. It needs neither
    // percentage nor reference, so both cells stay empty.
    QTest::newRow("full") << with(on("01", "4000"), 1530, "500") << QString() << false
                          << QList<QStringList>({ { "-3500", "35", "", "", "" } });
    // A rest below half a cent is still booked, as a row of nothing.
    QTest::newRow("rest below a cent") << with(on("10", "0.40"), 1543, "1") << QString() << false
                                       << QList<QStringList>({ { "", "35", "1.00", "0.40", "" } });
    // Type 02 books the fixed amount of field 1545, here cut from 3000 to the 2500 that are left;
    // the note records the cut.
    QTest::newRow("fixed amount limited")
        << with(on("02", "2500"), 1545, "3000") << QString() << false
        << QList<QStringList>({ { "-2500", "35", "", "", "Limited to residual" } });
    AssetRow two = with(with(on("10", "10000"), 1543, "20"), 1544, "10");
    // The two percentages are booked as separate rows, types 35 and 36, and both are taken from
    // 10000, not the second from what the first leaves.
    QTest::newRow("two percentages")
        << two << QString() << false
        << QList<QStringList>({ { "-2000", "35", "20.00", "10000", "" },
               { "-1000", "36", "10.00", "10000", "" } });
    // The earlier change leaves a book value of 2500. The first row takes 2000, so the second is
    // cut from 1000 to 500, and this cut leaves no note.
    QTest::newRow("second limited") << two << "-7500" << false
                                    << QList<QStringList>({ { "-2000", "35", "20.00", "10000", "" },
                                           { "-500", "36", "10.00", "10000", "" } });
    // Without a first percentage there is no empty row of type 35; the second one is booked alone.
    QTest::newRow("only the second percentage")
        << with(on("11", "5000"), 1544, "10") << QString() << false
        << QList<QStringList>({ { "-500", "36", "10.00", "5000", "" } });
    // The book value already equals the residual of 500, so there is nothing left to book.
    QTest::newRow("book at residual") << with(with(on("01", "500"), 1530, "500"), 1543, "20")
                                      << QString() << false << QList<QStringList>();
    QTest::newRow("no amortisation")
        << with(on("00", "500"), 1543, "20") << QString() << false << QList<QStringList>();
    QTest::newRow("no type") << with(on("", "500"), 1543, "20") << QString() << false
                             << QList<QStringList>();
    // The asset starts on 1 January 2022, after the booking date.
    QTest::newRow("begins later") << with(with(on("01", "500"), 3412, "20220101"), 1543, "20")
                                  << QString() << false << QList<QStringList>();
    // 77 is not in the amortisation table; such an asset is skipped.
    QTest::newRow("unknown type") << with(on("77", "500"), 1543, "20") << QString() << false
                                  << QList<QStringList>();
    // A negative percentage books what it gives, a rise of the value.
    QTest::newRow("negative percentage")
        << with(on("10", "1000"), 1543, "-5") << QString() << false
        << QList<QStringList>({ { "50", "35", "-5.00", "1000", "" } });
    // The second row raises the value by 1000 after the first has lowered it by 2000.
    QTest::newRow("negative second percentage")
        << with(two, 1544, "-10") << QString() << false
        << QList<QStringList>({ { "-2000", "35", "20.00", "10000", "" },
               { "1000", "36", "-10.00", "10000", "" } });
    // 1000 percent of 9000 would be 90000; it is cut to 9000, which leaves exactly the residual of
    // 1000.
    QTest::newRow("huge percentage")
        << with(with(on("10", "10000"), 1543, "1000"), 1530, "1000") << QString() << false
        << QList<QStringList>({ { "-9000", "35", "1000.00", "9000", "Limited to residual" } });
    // A negative number of months counts as none given: the full year is booked, without the note
    // on the first year.
    QTest::newRow("negative months")
        << with(historical, 1542, "-3") << QString() << false
        << QList<QStringList>({ { "-1800", "35", "20.00", "9000", "" } });
    // A very large number of months must neither overflow nor go below the residual. The two notes
    // follow each other without a separator.
    QTest::newRow("huge months") << with(historical, 1542, "100000000") << QString() << false
                                 << QList<QStringList>({ { "-9000", "35", "20.00", "9000",
                                        "First yearLimited to residual" } });
}

void FAssetsTest::amortisationRows()
{
    QFETCH(AssetRow, asset);
    QFETCH(QString, bookChange);
    QFETCH(bool, monthly);
    QFETCH(QList<QStringList>, booked);
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems, { asset });
    // An earlier booking, dated before the amortisation, lowers the book value before the run.
    if (!bookChange.isEmpty())
        appendRows(engine->tabTransactions,
            { { { 3400, "20210601" }, { 3802, "A" }, { 1509, bookChange } } });
    // Booked rows are appended, so the first new one has the old row count as its index.
    const int before = engine->tabTransactions->GetNrRighe();
    const QString bookBefore = cell(engine->tabItems, 0, 1512);
    engine->CreateAmortisationRows(QStringLiteral("20211231"), monthly);
    // This comes before the loop, so the loop reads no row that was not booked.
    QCOMPARE(engine->tabTransactions->GetNrRighe() - before, booked.size());
    CDecimal total;
    for (int i = 0; i < booked.size(); ++i) {
        const int row = before + i;
        const QStringList& expected = booked.at(i);
        KDTabDati* t = engine->tabTransactions;
        QCOMPARE(cell(t, row, 3400), QStringLiteral("20211231"));
        QCOMPARE(cell(t, row, 3802), QStringLiteral("A"));
        QCOMPARE(amount(cell(t, row, 1509)), amount(expected.at(0)));
        QCOMPARE(cell(t, row, 1550), expected.at(1));
        // The percentage is compared as text and must have two decimals; the amounts around it are
        // compared by value.
        QCOMPARE(cell(t, row, 1543), expected.at(2));
        QCOMPARE(amount(cell(t, row, 1570)), amount(expected.at(3)));
        QCOMPARE(cell(t, row, 103), expected.at(4));
        QCOMPARE(cell(t, row, 1540), asset.value(1540));
        total += CDecimal(expected.at(0));
    }
    // The booked rows lowered the book value through the hooks.
    CDecimal book(bookBefore);
    book += total;
    QCOMPARE(amount(cell(engine->tabItems, 0, 1512)), amount(book.GetAsQString()));
}

void FAssetsTest::amortisationInheritsFromGroups()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    // A names its group with blanks around it, and they must be ignored. The type comes from G1,
    // while percentage and field 3051 come from G2, one level higher. L1 and L2 are each other's
    // group, so the search for L must stop by itself.
    appendRows(engine->tabItems,
        { { { 100, "A" }, { 1500, "5000" }, { 3036, " G1 " } },
            { { 3035, "G1" }, { 3036, "G2" }, { 1540, "11" } },
            { { 3035, "G2" }, { 1543, "20" }, { 3051, "1500" } },
            { { 100, "L" }, { 1500, "5000" }, { 3036, "L1" } }, { { 3035, "L1" }, { 3036, "L2" } },
            { { 3035, "L2" }, { 3036, "L1" } } });
    QCOMPARE(engine->CreateAmortisationRows_GetItemOrGroupValue("A", 1540), QStringLiteral("11"));
    QCOMPARE(engine->CreateAmortisationRows_GetItemOrGroupValue("A", 1543), QStringLiteral("20"));
    // A search that runs in a circle ends like one for an unknown id, with an empty text.
    QVERIFY(engine->CreateAmortisationRows_GetItemOrGroupValue("L", 1540).isEmpty());
    QVERIFY(engine->CreateAmortisationRows_GetItemOrGroupValue("none", 1540).isEmpty());
    const int before = engine->tabTransactions->GetNrRighe();
    engine->CreateAmortisationRows(QStringLiteral("20211231"), false);
    // L finds no type in its groups, so A alone gets a row.
    QCOMPARE(engine->tabTransactions->GetNrRighe(), before + 1);
    QCOMPARE(cell(engine->tabTransactions, before, 1540), QStringLiteral("11"));
    // Values found in a group are written into the booked row, just like the asset's own.
    QCOMPARE(cell(engine->tabTransactions, before, 3051), QStringLiteral("1500"));
    // Type 11 from G1 and 20 percent from G2 act together: 20 percent of 5000 is 1000.
    QCOMPARE(amount(cell(engine->tabTransactions, before, 1509)), amount("-1000"));
    // An empty date books nothing.
    engine->CreateAmortisationRows(QString(), false);
    QCOMPARE(engine->tabTransactions->GetNrRighe(), before + 1);
}

void FAssetsTest::interruptedRecheckBooksNothing()
{
    MsgMgr messages;
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&messages).set(&progress);
    OpzioniCreaCartella o(CartellaAppDes(400, 150, 100));
    // The document is put together by hand here, because the catalogue would give it the ordinary
    // engine and not the one that cancels.
    KivCartella reg(o);
    auto* engine = new CancellingAssets(&reg, o);
    reg.SetKivAction(engine);
    QVERIFY(reg.CreateAllDataUnits(o));
    for (int id : { 110, 103 })
        reg.GetTabDati(id)->GetRigheMap(1)->clear();
    appendRows(engine->tabItems,
        { { { 100, "A" }, { 1500, "1000" }, { 1540, "01" } },
            { { 100, "B" }, { 1500, "1000" }, { 1540, "01" } } });
    // Creating the tables and appending the rows have already been counted, so the counter starts
    // again just before the run.
    engine->notified = 0;
    engine->cancelAfter = 1;
    engine->CreateAmortisationRows(QStringLiteral("20211231"), false);
    // The recheck that precedes the booking was cut short, so its balances cannot be relied on.
    // Not even the first asset may be booked.
    QCOMPARE(engine->tabTransactions->GetNrRighe(), 0);
    QCOMPARE(messages.GetListaMessaggi().last().testo, QStringLiteral("Recalculation interrupted"));
    engine->cancelAfter = -1;
    engine->CreateAmortisationRows(QStringLiteral("20211231"), false);
    // Once nothing cancels, the same call books one row for each of the two assets, so the
    // interruption left nothing behind that blocks a later run.
    QCOMPARE(engine->tabTransactions->GetNrRighe(), 2);
}

void FAssetsTest::journalListsMovementsWithRunningBalances()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    // E has neither an amount nor transactions, and the last row has an amount but no id; neither
    // of them may appear in the journal.
    appendRows(engine->tabItems,
        { { { 100, "E" } },
            { { 100, "A" }, { 102, "Lathe" }, { 3412, "20200101" }, { 1500, "10000" } },
            { { 102, "no id" }, { 1500, "5" } } });
    // The transactions are entered out of date order, so the journal has to sort them. The two of
    // the same day must keep the order in which they were entered.
    appendRows(engine->tabTransactions,
        { { { 3400, "20210315" }, { 3802, "A" }, { 1501, "500" } },
            { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } },
            { { 3400, "20200101" }, { 3802, "A" }, { 103, "same day" } },
            { { 3400, "20200101" }, { 3802, "A" }, { 103, "same day 2" } },
            { { 3802, "A" }, { 103, "undated" } } });
    QVERIFY(engine->ShowJournal());
    const RigaList& j = *engine->tabJournal->GetRigheMap(1);
    // Undated first, the initial value before that day's transactions.
    QCOMPARE(rowTexts(j, 103).mid(0, 4), QStringList({ "undated", "", "same day", "same day 2" }));
    // Undated row, initial value, four dated transactions, totals and a closing empty row make 8.
    QCOMPARE(j.count(), 8);
    QCOMPARE(j.at(1)->CampoDatiGetString(1550), QStringLiteral("01"));
    QCOMPARE(j.at(1)->CampoDatiGetString(1551), QStringLiteral("Initial value"));
    QCOMPARE(j.at(1)->CampoDatiGetString(3803), QStringLiteral("Lathe"));
    // The running purchase, historical, book and fiscal values of one journal row.
    const auto values = [&j](int row) {
        QStringList out;
        for (int ncd : { 1504, 1508, 1512, 1516 })
            out.append(amount(j.at(row)->CampoDatiGetString(ncd)));
        return out;
    };
    QCOMPARE(values(1), amounts({ "10000", "10000", "10000", "10000" }));
    // The variation of -2000 is one of the book value, so the first two values stay at 10000.
    QCOMPARE(values(4), amounts({ "10000", "10000", "8000", "8000" }));
    QCOMPARE(values(5), amounts({ "10500", "10500", "8500", "8500" }));
    const TipoRiga& totals = *j.at(6);
    // The initial value counts as a purchase in the totals: 10000 plus 500. Field 1502 holds the
    // increases, and 1511 the decreases of the book value as a positive amount.
    QCOMPARE(amount(totals.CampoDatiGetString(1501)), amount("10500"));
    QCOMPARE(amount(totals.CampoDatiGetString(1502)), amount("10500"));
    QCOMPARE(amount(totals.CampoDatiGetString(1509)), amount("-2000"));
    QCOMPARE(amount(totals.CampoDatiGetString(1511)), amount("2000"));
    QVERIFY(totals.CampoDatiGetString(3400).isEmpty() && totals.CampoDatiGetString(3802).isEmpty());
    // The totals row repeats the last running values instead of adding them up over the rows.
    QCOMPARE(values(6), values(5));
    QVERIFY(j.at(7)->IsRigaVuota());
    // The last movement of the asset equals the balances the hooks keep.
    QCOMPARE(values(5), amounts(balancesOf(engine->tabItems, 1).mid(4)));
}

void FAssetsTest::periodSplitsMovements()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems, { { { 100, "A" }, { 3412, "20200101" }, { 1500, "10000" } } });
    appendRows(engine->tabTransactions,
        { { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } },
            { { 3400, "20211231" }, { 3802, "A" }, { 1509, "-1600" } },
            { { 3400, "20210601" }, { 3802, "A" }, { 1501, "-300" } },
            { { 3400, "20220301" }, { 3802, "A" }, { 1501, "777" } } });
    // Sorted by date, the list holds the initial value, the end of 2020, June 2021, the end of
    // 2021 and March 2022 at index 4.
    RigaList moves = engine->CreateJournalList();
    CalcJournalParam param;
    param.SetPeriodo(QStringLiteral("20210101"), QStringLiteral("20211231"));
    param.itemIds = QStringList { "A" };
    // The movements are changed in place: they receive their running balances, while param
    // collects the rows and sums of the period.
    engine->CreateJournal_CalcolaProgressivi(moves, param);
    // Both bounds count: the movement on 20211231, the last day, is one of the two.
    QCOMPARE(param.rows.count(), 2);
    // What lies before the period goes into the opening row: purchases of 10000, and a book value
    // of 10000 less 2000.
    QCOMPARE(amount(param.openingRow.CampoDatiGetString(1501)), amount("10000"));
    QCOMPARE(amount(param.openingRow.CampoDatiGetString(1512)), amount("8000"));
    QCOMPARE(amount(param.totalsRow.CampoDatiGetString(1509)), amount("-1600"));
    // The purchase of -300 appears as a decrease of 300, and the field for increases stays empty,
    // not 0.
    QCOMPARE(amount(param.totalsRow.CampoDatiGetString(1503)), amount("300"));
    QVERIFY(param.totalsRow.CampoDatiGetString(1502).isEmpty());
    // 8000 less 300 less 1600 gives 6100. The purchase value is 10000 less 300, which is 9700.
    QCOMPARE(amount(param.totalsRow.CampoDatiGetString(1512)), amount("6100"));
    QCOMPARE(amount(param.totalsRow.CampoDatiGetString(1504)), amount("9700"));
    // The 2022 movement only has its own balance written.
    QCOMPARE(amount(moves.at(4)->CampoDatiGetString(1504)), amount("10477"));
    // Another asset's filter sees nothing; the run starts from zero again.
    param.itemIds = QStringList { "a" };
    engine->CreateJournal_CalcolaProgressivi(moves, param);
    QCOMPARE(param.rows.count(), 0);
    QVERIFY(param.totalsRow.CampoDatiGetString(1512).isEmpty());
}

void FAssetsTest::groupRowsTotalTheirAssets()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems,
        { { { 100, "A" }, { 1500, "100" }, { 3036, "G" } },
            { { 100, "B" }, { 1500, "50" }, { 3036, "G" } }, { { 3035, "G" } },
            { { 100, "C" }, { 1500, "1" }, { 3036, "nowhere" } } });
    appendRows(engine->tabTransactions, { { { 3802, "A" }, { 1501, "1000" } } });
    // Group rows are not totalled by the single cell hooks; this call, made after a command,
    // brings them up to date.
    engine->ChangeNotifyAfterCommand(true);
    // A has 100 plus 1000 and B has 50, which makes 1150 for the group, while the beginnings alone
    // make 150.
    QCOMPARE(amount(cell(engine->tabItems, 2, 1512)), amount("1150"));
    QCOMPARE(amount(cell(engine->tabItems, 2, 1500)), amount("150"));
    // The purchase variation and value are not totalled: the group has none of its own.
    QCOMPARE(cell(engine->tabItems, 2, 1501), QString());
    QCOMPARE(cell(engine->tabItems, 2, 1504), QString());
    QVERIFY(setCell(engine->tabItems, 1, 1500, QStringLiteral("70")));
    engine->ChangeNotifyAfterCommand(true);
    const QStringList gruppo = balancesOf(engine->tabItems, 2);
    // Index 6 of the balances is the book value; it rises by the 20 added to the beginning of B.
    QCOMPARE(amount(gruppo.at(6)), amount("1170"));
    engine->RicalcolaTutto();
    // The recheck gives the same totals; the purchase value is the group's
    // own, from its beginning amount.
    QCOMPARE(balancesOf(engine->tabItems, 2).mid(5), gruppo.mid(5));
    QCOMPARE(cell(engine->tabItems, 2, 1501), QString());
    QCOMPARE(amount(cell(engine->tabItems, 2, 1504)), amount("170"));
    bool reported = false;
    // C belongs to a group that no row defines. This is reported, and the totals of the other
    // groups are still made.
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        reported = reported || m.testo.contains(QLatin1String("Totalization group not found"));
    QVERIFY(reported);
    // The list is emptied so that the next check sees only what VerificaStrutturaGruppi itself
    // reports.
    messages.ClearList();
    engine->VerificaStrutturaGruppi(engine->tabItems, 3035, 3036);
    QVERIFY(!messages.GetListaMessaggi().isEmpty());
    // Two groups in each other: reported, and no endless pass.
    appendRows(
        engine->tabItems, { { { 3035, "X" }, { 3036, "Y" } }, { { 3035, "Y" }, { 3036, "X" } } });
    messages.ClearList();
    engine->VerificaStrutturaGruppi(engine->tabItems, 3035, 3036);
    bool loop = false;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        loop = loop || m.testo.contains(QLatin1String("Infinite loop"));
    QVERIFY(loop);
}

void FAssetsTest::itemsReportRows()
{
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    appendRows(engine->tabItems,
        { { { 100, "A" }, { 3412, "20200101" }, { 1500, "10000" }, { 3036, "G" } },
            { { 100, "N" }, { 3412, "20210301" }, { 1500, "5000" }, { 3036, "G" } },
            { { 100, "S" }, { 3412, "20190101" }, { 1500, "5000" } },
            { { 100, "I" }, { 3412, "20190101" }, { 1500, "700" } }, {}, { { 3035, "G" } } });
    appendRows(engine->tabTransactions,
        { { { 3400, "20201231" }, { 3802, "A" }, { 1509, "-2000" } },
            { { 3400, "20211231" }, { 3802, "A" }, { 1509, "-1600" } },
            { { 3400, "20210505" }, { 3802, "S" }, { 1501, "-5000" } } });
    CalcJournalParam period;
    period.SetPeriodo(QStringLiteral("20210101"), QStringLiteral("20211231"));
    const RigaList rows = engine->ShowItemsReport_Righe(period);
    // The report has one row for each asset row, the empty one and the group included, so the
    // indexes of both match.
    QCOMPARE(rows.count(), 6);
    const auto figures = [&rows](int row) {
        QStringList out;
        // The report uses some fields in its own way: 1504 holds the book value at the start of
        // the period, and 1512 the one at its end.
        for (int ncd : { 1504, 1502, 1503, 1505, 1509, 1512, 1508, 23000 })
            out.append(amount(rows.at(row)->CampoDatiGetString(ncd)));
        return out;
    };
    // A starts the period at 10000 less 2000 and ends at 6400 after another 1600. Field 23000
    // gives both reductions together, -3600, measured from the historical 10000.
    QCOMPARE(figures(0), amounts({ "8000", "", "", "", "-1600", "6400", "10000", "-3600" }));
    // The beginning amount of N falls into the period, so it is an increase of 5000 and not an
    // opening value.
    QCOMPARE(figures(1), amounts({ "", "5000", "", "", "", "5000", "5000", "" }));
    // S opens with 5000 and loses all of it; the values at the end are zero and therefore empty.
    QCOMPARE(figures(2), amounts({ "5000", "", "5000", "", "", "", "", "" }));
    // Idle in the period: nothing, though it has a value from earlier.
    QCOMPARE(figures(3), amounts({ "", "", "", "", "", "", "", "" }));
    // The group sums every figure but the end book value.
    QCOMPARE(figures(5), amounts({ "8000", "5000", "", "", "-1600", "", "15000", "-3600" }));
    // Creating the report leaves the register as it was.
    QCOMPARE(amount(cell(engine->tabItems, 0, 1512)), amount("6400"));
}

void FAssetsTest::manyTransactionsAtOnce()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> reg = emptyRegister();
    QVERIFY(reg);
    FAssets* engine = assetsOf(reg.get());
    QList<AssetRow> assets;
    // Type 11 with 10 percent gives each asset exactly one amortisation row, which the counts
    // below rely on.
    for (int i = 0; i < 200; ++i)
        assets.append({ { 100, QStringLiteral("A%1").arg(i) }, { 1500, "1000" }, { 1540, "11" },
            { 1543, "10" } });
    appendRows(engine->tabItems, assets);
    RigaList rows;
    // Some name no asset: those are skipped everywhere.
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        TipoRiga row;
        // Months run from 1 to 12 and days from 1 to 28, so each date exists. For i equal to 13
        // the text is 20210214.
        row.CampoDatiSet(3400,
            QStringLiteral("2021%1%2")
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        // The remainder runs to 249 but the assets end at A199, so A200 to A249 name none. Each
        // number occurs 5000 / 250, which is 20 times.
        row.CampoDatiSet(3802, QStringLiteral("A%1").arg(i % 250));
        row.CampoDatiSet(1501, QString::number(i % 97));
        rows.AddRiga(row, true);
    }
    // One single insertion brings all the rows, so the hooks have to cope with a block and not
    // just with single rows.
    engine->tabTransactions->RigheInsert(-1, rows);
    // A7 stands for the others: the balances after the block insertion must equal those of the
    // full recalculation.
    const QStringList kept = balancesOf(engine->tabItems, 7);
    engine->RicalcolaTutto();
    QCOMPARE(balancesOf(engine->tabItems, 7), kept);
    const int before = engine->tabTransactions->GetNrRighe();
    engine->CreateAmortisationRows(QStringLiteral("20211231"), false);
    // Transactions of unknown assets lead to no booking, so the number of new rows is that of the
    // assets.
    QCOMPARE(engine->tabTransactions->GetNrRighe(), before + 200);
    // The count below is 4800, which is 24 rows for each of the 200 assets; the thousand
    // transactions without an asset add none.
    QVERIFY(engine->ShowJournal());
    // Each asset: its initial value, its twenty transactions and the amortisation,
    // a totals and an empty row.
    QCOMPARE(engine->tabJournal->GetNrRighe(), 200 * 3 + 200 * count / 250 + 200);
    CalcJournalParam period;
    period.SetPeriodo(QStringLiteral("20210101"), QStringLiteral("20211231"));
    // The report gives one row for each asset, however many transactions lie in the period.
    QCOMPARE(engine->ShowItemsReport_Righe(period).count(), 200);
}

KIVARA_REGISTER_TEST(FAssetsTest)
#include "tst_fassets.moc"
