/*
 * Checks TipoChiave, an index from key text to row number that can be searched with or without
 * regard to case. Exact searches use chiavi, while searches that ignore case also need
 * chiaviMaiuscole, a second table derived from it. That second table is built on demand and does
 * not follow later additions, so the order of filling, searching and rebuilding decides what is
 * found. The tests read both tables directly to check this.
 */
#include "base/tables/tipochiave.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {
// Fills the index the way the row list does: one entry per row whose key
// field is not empty, in row order.
void fillInRowOrder(TipoChiave& index, const QStringList& keyFields)
{
    index.clear();
    // Row order matters because a repeated key answers with the row inserted last. Skipped empty
    // keys still use up a row number.
    for (int row = 0; row < keyFields.size(); ++row) {
        if (!keyFields.at(row).isEmpty())
            index.chiavi.insert(keyFields.at(row), row);
    }
}
} // namespace

class TipoChiaveTest : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void emptyIndexBuildsNothing();
    void addIfAbsent();
    void upperCaseTableRebuiltOnlyWhenEmpty();
};

void TipoChiaveTest::lookup_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    // "A" is stored for rows 0, 2 and 4, and row 3 is left out, so the count is 3 and the answer
    // is row 4.
    const QStringList repeated { "A", "B", "A", "", "A" };
    QTest::newRow("repeated key answers last row") << repeated << "A" << true << 3 << 4;
    QTest::newRow("repeated key ignoring case") << repeated << "a" << false << 3 << 4;
    QTest::newRow("repeated key wrong case") << repeated << "a" << true << 0 << -1;
    QTest::newRow("single key") << repeated << "B" << true << 1 << 1;
    QTest::newRow("empty key") << repeated << "" << true << 0 << -1;
    QTest::newRow("absent key") << repeated << "Z" << true << 0 << -1;
    QTest::newRow("absent key ignoring case") << repeated << "z" << false << 0 << -1;
    const QStringList lower { "x", "y", "abc" };
    QTest::newRow("upper-case query of lower-case key") << lower << "ABC" << false << 1 << 2;
    QTest::newRow("upper-case query case-sensitive") << lower << "ABC" << true << 0 << -1;
    // All three spellings become "AB", so the count is 3. The -2 is a marker of this table and not
    // a result of GetNrRiga: it tells the test to accept any valid row.
    QTest::newRow("mixed cases merge ignoring case")
        << QStringList { "Ab", "aB", "ab" } << "AB" << false << 3 << -2;
}

void TipoChiaveTest::lookup()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, key);
    QFETCH(bool, caseSensitive);
    QFETCH(int, count);
    QFETCH(int, row);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    TipoChiave index;
    fillInRowOrder(index, rows);
    QCOMPARE(index.count(key, cs), count);
    const int found = index.GetNrRiga(key, cs);
    if (row == -2)
        QVERIFY(found >= 0 && found < rows.size()); // any of the rows that differ in case
    else
        QCOMPARE(found, row);
}

void TipoChiaveTest::emptyIndexBuildsNothing()
{
    TipoChiave index;
    QCOMPARE(index.count(QStringLiteral("a"), Qt::CaseSensitive), 0);
    QCOMPARE(index.count(QStringLiteral("a"), Qt::CaseInsensitive), 0);
    QCOMPARE(index.count(QString(), Qt::CaseInsensitive), 0);
    // Counting without regard to case on an empty index must not leave entries in the upper-case
    // table.
    QVERIFY(index.chiaviMaiuscole.isEmpty());
    QCOMPARE(index.GetNrRiga(QStringLiteral("a"), Qt::CaseInsensitive), -1);
}

void TipoChiaveTest::addIfAbsent()
{
    TipoChiave index;
    QVERIFY(index.AggiungiChiaveSeNonEsisteGia(QStringLiteral("k"), 3));
    // The second call returns false and must neither replace row 3 nor add an entry, which the
    // next two checks confirm.
    QVERIFY(!index.AggiungiChiaveSeNonEsisteGia(QStringLiteral("k"), 7));
    QCOMPARE(index.GetNrRiga(QStringLiteral("k"), Qt::CaseSensitive), 3);
    QCOMPARE(index.count(QStringLiteral("k"), Qt::CaseSensitive), 1);
    // The test for an existing key is case-sensitive, so "K" is new beside "k".
    QVERIFY(index.AggiungiChiaveSeNonEsisteGia(QStringLiteral("K"), 8));
    QCOMPARE(index.GetNrRiga(QStringLiteral("K"), Qt::CaseSensitive), 8);
}

void TipoChiaveTest::upperCaseTableRebuiltOnlyWhenEmpty()
{
    TipoChiave index;
    fillInRowOrder(index, { QStringLiteral("abc") });
    // This search builds the upper-case table, which the steps below depend on: without it the
    // later addition would be seen at once.
    QCOMPARE(index.GetNrRiga(QStringLiteral("ABC"), Qt::CaseInsensitive), 0);

    // Added after the upper-case table was built: unseen ignoring case ...
    QVERIFY(index.AggiungiChiaveSeNonEsisteGia(QStringLiteral("def"), 5));
    QCOMPARE(index.GetNrRiga(QStringLiteral("DEF"), Qt::CaseInsensitive), -1);
    // The exact spelling is found even now, so a search that ignores case does not rely on the
    // upper-case table alone.
    QCOMPARE(index.GetNrRiga(QStringLiteral("def"), Qt::CaseInsensitive), 5);
    // ... until the table is built again.
    index.createHashUpperCase();
    QCOMPARE(index.GetNrRiga(QStringLiteral("DEF"), Qt::CaseInsensitive), 5);
    QCOMPARE(index.count(QStringLiteral("Def"), Qt::CaseInsensitive), 1);

    // Both tables must be emptied together, or "ABC" would still be found through the upper-case
    // one.
    index.clear();
    QVERIFY(index.chiavi.isEmpty() && index.chiaviMaiuscole.isEmpty());
    QCOMPARE(index.GetNrRiga(QStringLiteral("ABC"), Qt::CaseInsensitive), -1);
}

KIVARA_REGISTER_TEST(TipoChiaveTest)

#include "tst_tipochiave.moc"
