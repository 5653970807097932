/*
 * Looks up row numbers by field text, with and without an index on the field asked for. The rows
 * are chosen so that the two ways give different answers for duplicates and for empty text. The
 * last test shows that the index does not follow changes in the row list until it is refreshed.
 */
#include "base/tables/fastgetnrriga.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {

// Rows with field 1 and field 2 as given, "|" separating the two.
RigaList makeRows(const QStringList& rows)
{
    RigaList list;
    for (const QString& text : rows) {
        TipoRiga row;
        // "b|" gives "b" and an empty text, "|x" an empty text and "x".
        row.CampoDatiSet(1, text.section(QLatin1Char('|'), 0, 0));
        row.CampoDatiSet(2, text.section(QLatin1Char('|'), 1, 1));
        list.AddRiga(row, true);
    }
    return list;
}

// Also checks that the two results agree: "found" has to go with a row of 0 or more. A
// contradiction gives -99. The start value -2 would show up if a failed search left the row
// untouched instead of setting -1.
int find(const FastGetNrRiga& index, int ncd, const QString& text)
{
    int row = -2;
    const bool found = index.GetNrRiga(ncd, text, row);
    return found == (row >= 0) ? row : -99;
}

} // namespace

class FastGetNrRigaTest : public QObject
{
    Q_OBJECT

private slots:
    void lookUps_data();
    void lookUps();
    void changesNeedARefresh();
};

// The two keys name the indexed fields. A search on another field walks the rows from the top.
void FastGetNrRigaTest::lookUps_data()
{
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<int>("ncd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");

    // Rows: a|x, b|, a|y, |x
    QTest::newRow("first key, duplicate: last row") << 1 << 2 << 1 << "a" << 2;
    // Rows 0 and 3 hold "x". The index answers 3; the search without an index on this field, three
    // rows below, answers 0.
    QTest::newRow("second key, duplicate: last row") << 1 << 2 << 2 << "x" << 3;
    QTest::newRow("key, missing") << 1 << 2 << 1 << "c" << -1;
    // Row 1 has an empty second field, but an indexed search does not report it; the unindexed
    // search for empty text does.
    QTest::newRow("key never matches empty") << 1 << 2 << 2 << "" << -1;
    QTest::newRow("not a key: first row") << 1 << 0 << 2 << "x" << 0;
    QTest::newRow("not a key, empty: first empty row") << 1 << 0 << 2 << "" << 1;
    // 0 and -1 both stand for "no key".
    QTest::newRow("no keys: linear") << 0 << -1 << 1 << "a" << 0;
    QTest::newRow("keys compare exactly") << 1 << 2 << 1 << "A" << -1;
}

void FastGetNrRigaTest::lookUps()
{
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(int, ncd);
    QFETCH(QString, text);
    QFETCH(int, row);
    const RigaList rows = makeRows({ "a|x", "b|", "a|y", "|x" });
    const FastGetNrRiga index(rows, key1, key2);
    QCOMPARE(find(index, ncd, text), row);
}

// The index works on the caller's list, so it can be refreshed after a change without being built
// anew.
void FastGetNrRigaTest::changesNeedARefresh()
{
    RigaList rows = makeRows({ "a|", "b|" });
    FastGetNrRiga index(rows, 1, 0);
    rows.CampoDatiSet(0, 1, QStringLiteral("c"));
    // Until the refresh the old text is still found, at a row that no longer holds it, and the new
    // text is not.
    QCOMPARE(find(index, 1, QStringLiteral("a")), 0);
    QCOMPARE(find(index, 1, QStringLiteral("c")), -1);
    index.Aggiorna();
    QCOMPARE(find(index, 1, QStringLiteral("a")), -1);
    QCOMPARE(find(index, 1, QStringLiteral("c")), 0);
}

KIVARA_REGISTER_TEST(FastGetNrRigaTest)

#include "tst_fastgetnrriga.moc"
