/*
 * Checks how KDTabDati finds, counts and names rows through its key fields. Each test builds its
 * own TableFixture, and fillKeys writes rows straight into list 1, the list the table searches.
 * NrCampoChiaveSet then switches a field from linear search to the key index, and lookUp or
 * ContaRighe reads the result. Table edits must show up in the next lookup, while edits made
 * directly on the row list need a forced RiordinaChiavi.
 */
#include "devtools/testregistry.h"
#include "tests/support/tablefixture.h"

#include <QTest>

namespace {

constexpr int Key = TableFixture::Testo;
constexpr int Key2 = TableFixture::Numero;
constexpr int Other = TableFixture::Data;

// Rows whose key field holds the given texts, in order.
void fillKeys(TableFixture& f, const QStringList& keys, int ncd = Key)
{
    // Filling through the list pointer bypasses the table's own setters, so the tests here fill
    // first and set the key field afterwards.
    RigaList* rows = f.table->GetRigheMap(1);
    rows->EveryDelete();
    for (const QString& key : keys) {
        TipoRiga row;
        row.CampoDatiSet(ncd, key);
        rows->AddRiga(row, true);
    }
    // Clears the flag so that a later IsModified check reports only what the test itself did.
    f.table->SetModified(false);
}

// The row found, -1 when none; -99 when the answer and the row disagree.
int lookUp(KDTabDati* table, int ncd, const QString& text)
{
    // Starting at -2 exposes a failed search that leaves the row untouched: lookUp would then
    // return -2, which matches neither a row nor the expected -1.
    int row = -2;
    const bool found = table->GetNrRiga(ncd, text, row);
    return found == (row >= 0) ? row : -99;
}

} // namespace

// QTest runs the private slots as tests and pairs countRows_data with countRows by name, so rename
// those two together. Because Q_OBJECT sits in a .cpp file, the .moc include at the end must stay
// after the class.
class KDTabDatiKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void keyLookUpGivesLastRowLinearGivesFirst();
    void withoutKeysLookUpIsLinear();
    void changesAreSeenWithoutExplicitRebuild();
    void emptyTextIsNeverFound();
    void countRows_data();
    void countRows();
    void indexedCellAndContainers();
    void indexNames();
    void indexNamesFromLogicOrNone();
};

void KDTabDatiKeysTest::keyLookUpGivesLastRowLinearGivesFirst()
{
    TableFixture f;
    fillKeys(f, { "1000", "2000", "1000" });
    f.table->NrCampoChiaveSet(Key);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("1000")), 2);
    int first = -1;
    // The same text asked of the list itself bypasses the index and stops at row 0, where the
    // keyed lookup gave row 2.
    QVERIFY(f.table->GetRigheMap(1)->GetNrRiga(Key, QStringLiteral("1000"), first));
    QCOMPARE(first, 0);
    QCOMPARE(f.table->ContaRighe(Key, QStringLiteral("1000"), Qt::CaseSensitive), 2);
    // Exact texts only.
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("100")), -1);

    // The second key works the same on its own field.
    RigaList* rows = f.table->GetRigheMap(1);
    rows->CampoDatiSet(0, Key2, QStringLiteral("7"));
    rows->CampoDatiSet(1, Key2, QStringLiteral("7"));
    f.table->NrCampoChiaveSet2(Key2);
    QCOMPARE(lookUp(f.table, Key2, QStringLiteral("7")), 1);
}

void KDTabDatiKeysTest::withoutKeysLookUpIsLinear()
{
    TableFixture f;
    fillKeys(f, { "a", "b", "a" });
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("a")), 0);
    QCOMPARE(f.table->ContaRighe(Key, QStringLiteral("A"), Qt::CaseInsensitive), 2);
    // A key on another field must not affect searches on Key: the answer stays at the first match,
    // 0, where an index on Key would give 2.
    f.table->NrCampoChiaveSet(Key2);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("a")), 0);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("c")), -1);
}

void KDTabDatiKeysTest::changesAreSeenWithoutExplicitRebuild()
{
    TableFixture f;
    fillKeys(f, { "a", "b", "c" });
    f.table->NrCampoChiaveSet(Key);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("b")), 1);

    QString v = QStringLiteral("B2");
    QVERIFY(f.table->CampoDatiSet(1, Key, v));
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("b")), -1);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("B2")), 1);

    // Rows moving under the index.
    QVERIFY(f.table->RigheInsert(0, 2));
    // Two rows inserted at the top move "c" from 2 to 4. Deleting three from the top then brings
    // it to 1, and inserting the "z" row makes it 2.
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("c")), 4);
    QVERIFY(f.table->RigheDelete(0, 3));
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("c")), 1);
    RigaList more;
    TipoRiga row;
    row.CampoDatiSet(Key, QStringLiteral("z"));
    more.AddRiga(row, true);
    QVERIFY(f.table->RigheInsert(0, more));
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("c")), 2);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("z")), 0);

    TipoRiga replaced;
    replaced.CampoDatiSet(Key, QStringLiteral("y"));
    QVERIFY(f.table->RigaSet(0, replaced));
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("y")), 0);

    RigaList main;
    // Matches the list number that GetRigheMap(1) reads, so this list replaces the rows being
    // searched.
    main.tipoLista = 1;
    main.AddRiga(row, true);
    f.table->SetRigheMap(main);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("c")), -1);
    QCOMPARE(lookUp(f.table, Key, QStringLiteral("z")), 0);
}

void KDTabDatiKeysTest::emptyTextIsNeverFound()
{
    TableFixture f;
    fillKeys(f, { "", "a" });
    for (const int ncd : { Key, Other }) {
        // A start value of 5 proves that the failed search writes -1 itself.
        int row = 5;
        QVERIFY(!f.table->GetNrRiga(ncd, QString(), row));
        QCOMPARE(row, -1);
        QCOMPARE(f.table->ContaRighe(ncd, QString(), Qt::CaseInsensitive), 0);
    }
    f.table->NrCampoChiaveSet(Key);
    int row = 5;
    QVERIFY(!f.table->GetNrRiga(Key, QString(), row));
    QCOMPARE(row, -1);
}

void KDTabDatiKeysTest::countRows_data()
{
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<int>("sensitive");
    QTest::addColumn<int>("insensitive");

    // Both data rows expect the same numbers, since the index may change how rows are found but
    // not how many are counted.
    QTest::newRow("key field") << true << 1 << 3;
    QTest::newRow("plain field") << false << 1 << 3;
}

void KDTabDatiKeysTest::countRows()
{
    QFETCH(bool, keyed);
    QFETCH(int, sensitive);
    QFETCH(int, insensitive);
    TableFixture f;
    fillKeys(f, { "Abc", "ABC", "abc", "x" });
    if (keyed)
        f.table->NrCampoChiaveSet(Key);
    QCOMPARE(f.table->ContaRighe(Key, QStringLiteral("abc"), Qt::CaseSensitive), sensitive);
    QCOMPARE(f.table->ContaRighe(Key, QStringLiteral("abc"), Qt::CaseInsensitive), insensitive);
    // A later change is counted case-insensitively too.
    QString v = QStringLiteral("aBC");
    // Turns "x" into a fourth spelling of "abc", so the count that ignores case goes from 3 to 4.
    QVERIFY(f.table->CampoDatiSet(3, Key, v));
    QCOMPARE(f.table->ContaRighe(Key, QStringLiteral("abc"), Qt::CaseInsensitive), insensitive + 1);
}

void KDTabDatiKeysTest::indexedCellAndContainers()
{
    TableFixture f;
    fillKeys(f, { "a", "b" });
    f.table->GetRigheMap(1)->CampoDatiSet(1, Other, QStringLiteral("20240102"));
    f.table->NrCampoChiaveSet(Key);
    QString out = QStringLiteral("stale");
    QVERIFY(f.table->CampoDatiGetIndexed(Key, QStringLiteral("b"), Other, out));
    QCOMPARE(out, QStringLiteral("20240102"));
    // Refilled so the next check shows that a failed lookup empties the output instead of leaving
    // old text.
    out = QStringLiteral("stale");
    QVERIFY(!f.table->CampoDatiGetIndexed(Key, QStringLiteral("q"), Other, out));
    QVERIFY(out.isEmpty());

    // A copy of a container does not follow later rebuilds.
    const TipoChiave copy = f.table->GetChiaviContainer();
    QCOMPARE(copy.GetNrRiga(QStringLiteral("b"), Qt::CaseSensitive), 1);
    // Removing row 0 moves "b" from 1 to 0; the copy keeps answering 1 while the table's container
    // answers 0.
    QVERIFY(f.table->RigheDelete(0, 1));
    QVERIFY(f.table->RiordinaChiavi(false));
    QCOMPARE(copy.GetNrRiga(QStringLiteral("b"), Qt::CaseSensitive), 1);
    QCOMPARE(f.table->GetChiaviContainer().GetNrRiga(QStringLiteral("b"), Qt::CaseSensitive), 0);
    // No second key was set in this test, so its container holds nothing.
    QVERIFY(f.table->GetChiaviContainer2().chiavi.isEmpty());

    // A forced rebuild sees rows changed behind the table's back.
    f.table->GetRigheMap(1)->CampoDatiSet(0, Key, QStringLiteral("c"));
    QVERIFY(f.table->RiordinaChiavi(true));
    QCOMPARE(f.table->GetChiaviContainer().GetNrRiga(QStringLiteral("c"), Qt::CaseSensitive), 0);
}

void KDTabDatiKeysTest::indexNames()
{
    TableFixture f;
    fillKeys(f, { "1000", "1000", "", "1000", "1000", "2 000" });
    f.table->NrCampoChiaveSet(Key);
    ViewLog log(f.table);

    f.table->Index_SetAll(QString());
    // Repeated keys get suffixes 2, 4 and 6, which is neither a running count nor the row number:
    // the fifth row ends in 6. The space in "2 000" is dropped.
    QCOMPARE(f.column(1),
        (QStringList { "Accounts_1000", "Accounts_1000_2", "", "Accounts_1000_4", "Accounts_1000_6",
            "Accounts_2000" }));
    // Naming rows must leave no trace as an edit: nothing logged for views, no modified flag and
    // no call recorded by the action.
    QVERIFY(log.take().isEmpty());
    QVERIFY(!f.table->IsModified());
    QVERIFY(f.action->before.isEmpty());

    f.table->Index_SetAll(QStringLiteral("Acc"));
    QCOMPARE(f.column(1).first(), QStringLiteral("Acc_1000"));

    f.table->Index_RemoveAll();
    QCOMPARE(f.column(1), QStringList({ "", "", "", "", "", "" }));
    QVERIFY(!f.table->IsModified());

    // Without prefix and XML name the column is emptied.
    f.table->Index_SetAll(QStringLiteral("Acc"));
    f.table->SetNameXML(QString());
    f.table->Index_SetAll(QString());
    QCOMPARE(f.column(1), QStringList({ "", "", "", "", "", "" }));
}

void KDTabDatiKeysTest::indexNamesFromLogicOrNone()
{
    TableFixture f;
    fillKeys(f, { "1", "2", "3" });
    RigaList* rows = f.table->GetRigheMap(1);
    rows->CampoDatiSet(0, Other, QStringLiteral("Own name"));
    rows->CampoDatiSet(2, Other, QStringLiteral("Own name"));
    // Makes the action supply names from Other, which only rows 0 and 2 have filled.
    f.action->nameField = Other;

    // No key field: only the logic names rows; names are made valid and unique.
    f.table->Index_SetAll(QString());
    QCOMPARE(f.column(1), (QStringList { "OwnName", "", "OwnName_2" }));

    f.table->NrCampoChiaveSet(Key);
    f.table->Index_SetAll(QString());
    // Names from the logic win over the key, so only row 1 falls back to it; its "_2" is the key
    // text, not a duplicate suffix. Row 0 is "OwnName" again, so names from the previous run do
    // not count as taken.
    QCOMPARE(f.column(1), (QStringList { "OwnName", "Accounts_2", "OwnName_2" }));
}

KIVARA_REGISTER_TEST(KDTabDatiKeysTest)

#include "tst_kdtabdati_keys.moc"
