/*
 * Exercises a key/value item model through Qt Test: searching, filling, sorting, hiding the value
 * column, inserting and removing pairs, and copying. Each test builds its own models on the stack,
 * fills them through small helpers and reads them back mostly with the model's own getters, while
 * signal spies check what attached views are told. The text that sorting puts first is the one
 * state the models share, so it is reset after each test. Data-driven tests take their inputs and
 * expected results from the matching _data slot.
 */
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Column 0 gives the keys and any other number the values. It reads through the getters and not
// through data(), so the values can be listed even while the model shows only its keys.
QStringList column(const KivPairModel& model, int col)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(col == 0 ? model.kivGetKey(row) : model.kivGetValue(row));
    return out;
}

// The accounts of the built-in self-test, in its order.
void fillAccounts(KivPairModel& model)
{
    // The order matters, because find_data() expects row numbers: "5100" is row 4 and "51" is row
    // 6. A pair inserted or moved here shifts those expectations.
    const char* const pairs[][2] = { { "1000", "Cassa" }, { "1020", "Conto corrente postale" },
        { "1030", "Conto corrente bancario" }, { "2000", "Conto prestito (Raiffeisen 39774.02)" },
        { "5100", "Manutenzione bosco e sentieri" }, { "4100", "Cancelleria, ufficio" },
        { "51", "Manutenzione" }, { "6850", "Interessi avere" }, { "4300", "Assicurazioni" } };
    for (const auto& pair : pairs)
        model.kivAddPair(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
}

// Appends one pair per key, with "v" plus the key as value ("a" gives "va"), so a test can tell
// whether values stay with their keys. The returned pointer is the caller's own model, not a new
// one.
KivPairModel* withKeys(KivPairModel& model, const QStringList& keys)
{
    for (const QString& key : keys)
        model.kivAddPair(key, QStringLiteral("v") + key);
    return &model;
}

} // namespace

class KivPairModelTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void find_data();
    void find();
    void containsPrefersKeys();
    void oneTextIsKeyAndValue();
    void countsIgnoreTheParent();
    void fillFromFieldsAppends();
    void fillFromListReplacesAndSelectsWholeRows();
    void sort_data();
    void sort();
    void sortStringIsProgramWide();
    void naturalOrderOfKeysNotifiesViews();
    void showOnlyKeyRemovesTheColumnOnce();
    void removeOutsideTheListChangesNothing();
    void insertAndFlags();
    void setPairsAndAssignment();
};

// Qt Test runs this after each test function and after each data row. A temporary model is enough
// for the reset, since the sort string set on one instance acts on the others; without it, a row
// such as "CH" would influence later sorts.
void KivPairModelTest::cleanup()
{
    KivPairModel().setSortString(QString());
}

// Where several pairs match, the expected row is the lowest one; -1 means that nothing matched.
void KivPairModelTest::find_data()
{
    QTest::addColumn<bool>("onKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("row");
    QTest::newRow("exact value skips the longer one")
        << false << "Manutenzione" << int(KivPairModel::matchEqual) << 6;
    // The lower-case text still finds "Manutenzione bosco e sentieri", so a prefix search ignores
    // case, unlike the exact search for "cassa" below.
    QTest::newRow("value prefix") << false << "manutenzione" << int(KivPairModel::matchStartsWith)
                                  << 4;
    QTest::newRow("value contained")
        << false << "Manutenzione" << int(KivPairModel::matchContains) << 4;
    // Both "5100" in row 4 and "51" in row 6 start with "5"; the first one is returned.
    QTest::newRow("key prefix") << true << "5" << int(KivPairModel::matchStartsWith) << 4;
    QTest::newRow("exact key") << true << "51" << int(KivPairModel::matchEqual) << 6;
    QTest::newRow("contained, any case")
        << false << "CONTO" << int(KivPairModel::matchContains) << 1;
    QTest::newRow("exact is case-sensitive")
        << false << "cassa" << int(KivPairModel::matchEqual) << -1;
    QTest::newRow("number as value") << false << "10" << int(KivPairModel::matchEqual) << -1;
    QTest::newRow("unknown") << false << "xxxx" << int(KivPairModel::matchEqual) << -1;
    // No account has an empty value, so an exact search for empty text finds nothing, while as a
    // prefix it fits any key and stops at row 0.
    QTest::newRow("empty exact") << false << "" << int(KivPairModel::matchEqual) << -1;
    QTest::newRow("empty prefix") << true << "" << int(KivPairModel::matchStartsWith) << 0;
    // The key "51" exists in row 6, yet a search mode of 7 must give -1 and not fall back to
    // another way of matching.
    QTest::newRow("unknown way") << true << "51" << 7 << -1;
}

void KivPairModelTest::find()
{
    QFETCH(bool, onKey);
    QFETCH(QString, text);
    QFETCH(int, how);
    KivPairModel model;
    fillAccounts(model);
    QTEST(onKey ? model.kivFindRowFromKey(text, how) : model.kivFindRowFromValue(text, how), "row");
}

// "b" is the value of row 0 and the key of row 1, and the answer is 0: the lower row wins,
// whichever side matches. The comparison is case-sensitive, so "B" gives -1.
void KivPairModelTest::containsPrefersKeys()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("a"), QStringLiteral("b"));
    model.kivAddPair(QStringLiteral("b"), QStringLiteral("c"));
    QCOMPARE(model.contains(QStringLiteral("b")), 0);
    QCOMPARE(model.contains(QStringLiteral("c")), 1);
    QCOMPARE(model.contains(QStringLiteral("B")), -1);
    QCOMPARE(model.kivGetKeys({}), QStringList({ "a", "b" }));
}

void KivPairModelTest::oneTextIsKeyAndValue()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("Yes"));
    QCOMPARE(model.kivGetKey(0), QStringLiteral("Yes"));
    QCOMPARE(model.kivGetValue(0), QStringLiteral("Yes"));
    // Row 1 is just past the end; the getter answers with an empty string.
    QVERIFY(model.kivGetKey(1).isEmpty());
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), QStringLiteral("Yes"));
}

void KivPairModelTest::countsIgnoreTheParent()
{
    KivPairModel model;
    withKeys(model, { "a", "b", "c" });
    // The counts stay at 3 rows and 2 columns even under a valid index, and only the key-only mode
    // lowers the columns to 1.
    const QModelIndex parent = model.index(1, 0);
    QVERIFY(parent.isValid());
    QCOMPARE(model.rowCount(parent), 3);
    QCOMPARE(model.columnCount(parent), 2);
    model.setShowOnlyKey(true);
    QCOMPARE(model.columnCount(parent), 1);
}

void KivPairModelTest::fillFromFieldsAppends()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("old"), QStringLiteral("pair"));
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("a"));
    campi.CampoDatiSet(3, QStringLiteral("c"));
    model.kivFill(campi);
    // Field 2 was never set, but the fill goes through the numbers without a gap and gives it a
    // row with an empty value. The pair already present stays in front.
    QCOMPARE(column(model, 0), QStringList({ "old", "1", "2", "3" }));
    QCOMPARE(column(model, 1), QStringList({ "pair", "a", "", "c" }));
}

void KivPairModelTest::fillFromListReplacesAndSelectsWholeRows()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("old"), QStringLiteral("pair"));
    ListaContCampo lista;
    for (int i = 0; i < 3; ++i) {
        ContCampo campi;
        campi.CampoDatiSet(1, QString::number(i));
        campi.CampoDatiSet(3, QStringLiteral("text %1").arg(i));
        // Only the middle record gets field 6, and only its row appears in the selection, as one
        // range over columns 0 to 1.
        if (i == 1)
            campi.CampoDatiSet(6, QStringLiteral("1"));
        lista.AddContCampo(campi);
    }
    QItemSelection selection;
    model.kivFill(lista, &selection);
    QCOMPARE(column(model, 0), QStringList({ "0", "1", "2" }));
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first().top(), 1);
    QCOMPARE(selection.first().left(), 0);
    QCOMPARE(selection.first().right(), 1);
    // The selection is optional. Three rows after a second fill show that the list replaces the
    // pairs; appending would give six.
    model.kivFill(lista, nullptr);
    QCOMPARE(model.rowCount(), 3);
}

void KivPairModelTest::sort_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("sortString");
    QTest::addColumn<QStringList>("expected");
    // Order 1 is Qt::DescendingOrder and 0 is ascending. "a" comes out before "A" although it went
    // in after it, so case takes part in the descending order.
    QTest::newRow("descending keeps case")
        << QStringList { "b", "A", "a" } << 1 << QString() << QStringList { "b", "a", "A" };
    // Keys compare character by character: "1000" precedes "9" because '1' sorts before '9'.
    QTest::newRow("text order of numbers")
        << QStringList { "10", "9", "1000" } << 0 << QString() << QStringList { "10", "1000", "9" };
    // "CH" lifts "cherry" to the top; the others follow in ascending order without regard to case,
    // or "Banana" would precede "apple".
    QTest::newRow("sort string first, any case") << QStringList { "apple", "Banana", "cherry",
        "date" } << 0 << "CH" << QStringList { "cherry", "apple", "Banana", "date" };
}

void KivPairModelTest::sort()
{
    QFETCH(QStringList, keys);
    QFETCH(int, order);
    QFETCH(QString, sortString);
    KivPairModel model;
    withKeys(model, keys);
    model.setSortString(sortString);
    // Reordered in place: an attached view is told nothing.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.sort(0, Qt::SortOrder(order));
    QTEST(column(model, 0), "expected");
    QCOMPARE(reset.count() + layout.count() + changed.count(), 0);
    // Values follow their keys.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.kivGetValue(row), QStringLiteral("v") + model.kivGetKey(row));
}

void KivPairModelTest::sortStringIsProgramWide()
{
    KivPairModel ascending;
    withKeys(ascending, { "b", "A", "a" });
    ascending.sort(0, Qt::AscendingOrder);
    // Ascending order leaves open which of "A" and "a" comes first, so the two are joined and
    // lower-cased before comparing.
    QCOMPARE(column(ascending, 0).mid(0, 2).join(QString()).toLower(), QStringLiteral("aa"));
    QCOMPARE(ascending.kivGetKey(2), QStringLiteral("b"));

    KivPairModel other;
    // Set on one model, the string takes effect in the sort of another one below.
    other.setSortString(QStringLiteral("conto"));
    KivPairModel model;
    for (const char* value : { "Cassa", "Conto corrente postale", "Assicurazioni",
             "Conto corrente bancario", "Cancelleria, ufficio" })
        model.kivAddPair(QStringLiteral("k"), QString::fromUtf8(value));
    // All keys are equal, so only the values can decide. The two starting with "Conto" come first,
    // sorted between themselves, then the rest alphabetically.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(column(model, 1),
        QStringList({ "Conto corrente bancario", "Conto corrente postale", "Assicurazioni",
            "Cancelleria, ufficio", "Cassa" }));
}

void KivPairModelTest::naturalOrderOfKeysNotifiesViews()
{
    KivPairModel empty;
    QSignalSpy none(&empty, &QAbstractItemModel::dataChanged);
    // With no rows there is no range of cells to report, so no dataChanged may be emitted.
    empty.sortNormalOnKey();
    QCOMPARE(none.count(), 0);

    KivPairModel model;
    withKeys(model, { "10", "9", "1000" });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Here keys order by number, 9 before 10 before 1000. Unlike sort(), this reports one change
    // spanning the whole table, from cell (0, 0) to (2, 1).
    model.sortNormalOnKey();
    QCOMPARE(column(model, 0), QStringList({ "9", "10", "1000" }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(2, 1));
}

void KivPairModelTest::showOnlyKeyRemovesTheColumnOnce()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("1000"), QStringLiteral("Cash"));
    QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    model.setShowOnlyKey(true);
    // Repeating the current setting must do nothing: a second columnsRemoved would announce the
    // loss of a column that views have already dropped.
    model.setShowOnlyKey(true);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1000"));
    model.setShowOnlyKey(false);
    QCOMPARE(inserted.count(), 1);
    // Hiding the column keeps the values, so "Cash" is back once it is shown again.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Cash"));
}

void KivPairModelTest::removeOutsideTheListChangesNothing()
{
    KivPairModel model;
    withKeys(model, { "a", "b" });
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.kivRemovePair(-1);
    // rowCount() is the first row past the end; like -1 it is ignored, with no signal sent.
    model.kivRemovePair(model.rowCount());
    QCOMPARE(removed.count(), 0);
    QCOMPARE(model.rowCount(), 2);
    model.kivRemovePair(0);
    QCOMPARE(column(model, 0), QStringList({ "b" }));
    QCOMPARE(removed.count(), 1);
}

void KivPairModelTest::insertAndFlags()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("b"), QString(), stringPair::ExecuteMacro);
    model.kivInsertPair(0, QStringLiteral("a"), QString());
    // Inserting at rowCount() is allowed and appends. The flag given to "b" moves with its pair
    // from row 0 to row 1, and asking for row 3, past the end, gives false.
    model.kivInsertPair(model.rowCount(), QStringLiteral("c"), QString());
    QCOMPARE(column(model, 0), QStringList({ "a", "b", "c" }));
    QVERIFY(!model.kivHasFlag(0, stringPair::ExecuteMacro));
    QVERIFY(model.kivHasFlag(1, stringPair::ExecuteMacro));
    QVERIFY(!model.kivHasFlag(3, stringPair::ExecuteMacro));
    // Plain text order would put "10" before "9".
    QVERIFY(stringPair(QStringLiteral("9"), QStringLiteral("x"))
        < stringPair(QStringLiteral("10"), QStringLiteral("y")));
    // Equality leaves the flags out, and comparing a pair with a string looks at its value, not
    // its key.
    QVERIFY(stringPair(QStringLiteral("k"), QStringLiteral("v"), stringPair::ExecuteMacro)
        == stringPair(QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(stringPair(QStringLiteral("k"), QStringLiteral("v")) == QStringLiteral("v"));
}

void KivPairModelTest::setPairsAndAssignment()
{
    KivPairModel a;
    withKeys(a, { "x", "y" });
    a.setShowOnlyKey(true);
    KivPairModel b;
    QSignalSpy reset(&b, &QAbstractItemModel::modelReset);
    // Takes over the pairs with a single reset but not the key-only mode, so b keeps its 2
    // columns. The assignment to c below copies that mode as well.
    b.kivSetPairs(a);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(column(b, 0), QStringList({ "x", "y" }));
    QCOMPARE(b.columnCount(), 2);
    KivPairModel c;
    c = a;
    QCOMPARE(c.columnCount(), 1);
    QCOMPARE(column(c, 1), QStringList({ "vx", "vy" }));
    c.clear();
    QCOMPARE(c.rowCount(), 0);
}

// The Q_OBJECT class is declared in a .cpp file, so the moc output has to be included here, after
// the class definition.
KIVARA_REGISTER_TEST(KivPairModelTest)
#include "tst_kivpairmodel.moc"
