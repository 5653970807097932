/*
 * Checks the key/value list model by adding pairs and comparing counts, cells and row order. The
 * sort test is table driven: its data function supplies column, order, sort string and expected
 * keys, and the test body runs once for each row on a newly filled model.
 */
#include "base/models/kivpairmodel.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList column(const KivPairModel& model, int col)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(col == 0 ? model.kivGetKey(row) : model.kivGetValue(row));
    return out;
}

} // namespace

// Since Q_OBJECT stands in a source file, the .moc include at the end must stay.
class KivPairModelTest : public QObject
{
    Q_OBJECT

private slots:
    void pairsAndKeysOnly();
    void sort_data();
    void sort();
};

void KivPairModelTest::pairsAndKeysOnly()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("1000"), QStringLiteral("Cash"));
    // A pair added without a value still takes a row, and its value reads as empty.
    model.kivAddPair(QStringLiteral("Yes"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Cash"));
    QVERIFY(model.kivGetValue(1).isEmpty());
    model.setShowOnlyKey(true);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.index(0, 1).isValid());
    // Spying starts after the model is filled, so the one reset counted below comes from clear().
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.count(), 1);
}

void KivPairModelTest::sort_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("sortString");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("keys ignore case") << 0 << int(Qt::AscendingOrder) << QString()
                                      << QStringList { "apple", "Banana", "cherry", "date" };
    // "Ch" matches "cherry" despite the case and moves it to the top; the others stay ascending.
    QTest::newRow("sort string first") << 0 << int(Qt::AscendingOrder) << "Ch"
                                       << QStringList { "cherry", "apple", "Banana", "date" };
    QTest::newRow("descending") << 0 << int(Qt::DescendingOrder) << QString()
                                << QStringList { "date", "cherry", "Banana", "apple" };
    // Values 1, 2, 3, 4 belong to date, cherry, Banana, apple, which gives the expected keys.
    QTest::newRow("values") << 1 << int(Qt::AscendingOrder) << QString()
                            << QStringList { "date", "cherry", "Banana", "apple" };
    // Column 2 lies outside the two columns, and the rows keep their insertion order.
    QTest::newRow("other column") << 2 << int(Qt::AscendingOrder) << QString()
                                  << QStringList { "Banana", "apple", "date", "cherry" };
}

void KivPairModelTest::sort()
{
    QFETCH(int, col);
    QFETCH(int, order);
    QFETCH(QString, sortString);
    QFETCH(QStringList, expected);
    KivPairModel model;
    model.kivAddPair(QStringLiteral("Banana"), QStringLiteral("3"));
    model.kivAddPair(QStringLiteral("apple"), QStringLiteral("4"));
    model.kivAddPair(QStringLiteral("date"), QStringLiteral("1"));
    model.kivAddPair(QStringLiteral("cherry"), QStringLiteral("2"));
    model.setSortString(sortString);
    model.sort(col, Qt::SortOrder(order));
    QCOMPARE(column(model, 0), expected);
}

KIVARA_REGISTER_TEST(KivPairModelTest)
#include "tst_kivpairmodel.moc"
