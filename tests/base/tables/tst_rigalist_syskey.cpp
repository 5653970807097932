/*
 * Exercises a RigaList used as a keyed store, where a record is a row addressed by section, group,
 * key and an optional fourth key. Values go in as text, number, XML or a whole ContCampo and come
 * back through the matching read. A write returns whether the store changed, a read whether the
 * record was found, and most checks rest on that difference. The last tests delete by leading keys
 * and merge one store into another, then repeat the merge to see that it reports no change.
 */
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>

namespace {
const QString kSection = QStringLiteral("CARTELLA");
const QString kGroup = QStringLiteral("DATIBASECARTELLA");
} // namespace

class RigaListSysKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void textValues();
    void typedReads_data();
    void typedReads();
    void numbersAndXml();
    void duplicatesUseTheFirst();
    void fieldMaps();
    void deleteKeys();
    void copyFromOther_data();
    void copyFromOther();
    void addAndReplaceFromOther();
};

void RigaListSysKeyTest::textValues()
{
    RigaList store;
    QString value = QStringLiteral("stale");
    // A section is required: without one the write is refused and adds no row, and the read fails
    // and empties the stale text.
    QVERIFY(!store.SysKey_SetValue(QStringLiteral("v"), QString(), kGroup, QStringLiteral("k")));
    QCOMPARE(store.count(), 0);
    QVERIFY(!store.SysKey_GetValue(value, QString(), kGroup, QStringLiteral("k")));
    QVERIFY(value.isEmpty());
    QVERIFY(!store.SysKey_IsKeySet(QString(), kGroup, QStringLiteral("k"), QString()));

    // New records draw their number from the list's counter, so the next one gets 42.
    store.nrUnicoUltimo = 41;
    QVERIFY(store.SysKey_SetValue(QStringLiteral("v"), kSection, kGroup, QStringLiteral("k")));
    // Writing the same value again returns false, since nothing changes, and uses up no number.
    QVERIFY(!store.SysKey_SetValue(QStringLiteral("v"), kSection, kGroup, QStringLiteral("k")));
    QCOMPARE(store.at(0)->nrUnico, 42);
    QCOMPARE(store.nrUnicoUltimo, 42);
    QVERIFY(store.SysKey_GetValue(value, kSection, kGroup, QStringLiteral("k")));
    QCOMPARE(value, QStringLiteral("v"));
    // Keys are matched with regard to case, and a failed read empties the caller's variable here
    // too.
    QVERIFY(!store.SysKey_GetValue(value, kSection.toLower(), kGroup, QStringLiteral("k")));
    QVERIFY(value.isEmpty());

    // An empty text still creates a record. The key counts as set and reads succeed, but the row
    // holds no value field, as the check on Ncds shows.
    QVERIFY(store.SysKey_SetValue(QString(), kSection, kGroup, QStringLiteral("empty")));
    QVERIFY(store.SysKey_IsKeySet(kSection, kGroup, QStringLiteral("empty"), QString()));
    // The fourth key takes part in the match: this record has none, so asking for "4" does not
    // find it.
    QVERIFY(!store.SysKey_IsKeySet(kSection, kGroup, QStringLiteral("empty"), QStringLiteral("4")));
    QVERIFY(store.SysKey_GetValue(value, kSection, kGroup, QStringLiteral("empty")));
    QVERIFY(value.isEmpty());
    QVERIFY(!store.at(1)->contDati.Ncds().contains(RigaList::NcdSysValue));
    bool flag = true;
    // The result says the record exists and the flag carries its value: an empty text reads as
    // false.
    QVERIFY(store.SysKey_GetValue(flag, kSection, kGroup, QStringLiteral("empty")));
    QVERIFY(!flag);

    // Replacing keeps the record's place.
    QVERIFY(store.SysKey_SetValue(QStringLiteral("w"), kSection, kGroup, QStringLiteral("k")));
    QCOMPARE(store.at(0)->CampoDatiGetString(RigaList::NcdSysValue), QStringLiteral("w"));
    QCOMPARE(store.count(), 2);
}

void RigaListSysKeyTest::typedReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<bool>("asBool");
    // For a bool, text that is not empty is true, even "0" and "false". An int takes the leading
    // digits, so "12ab" gives 12 and "abc" gives 0.
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("false") << "false" << 0 << true;
    QTest::newRow("digits then letters") << "12ab" << 12 << true;
    QTest::newRow("letters") << "abc" << 0 << true;
    QTest::newRow("negative") << "-5" << -5 << true;
}

void RigaListSysKeyTest::typedReads()
{
    QFETCH(QString, text);
    QFETCH(int, asInt);
    QFETCH(bool, asBool);
    RigaList store;
    store.SysKey_SetValue(text, kSection, kGroup, QStringLiteral("k"));
    // The starting values differ from those expected, so a read that returned true without writing
    // its result would be noticed.
    int i = 99;
    long l = 99;
    bool b = !asBool;
    QVERIFY(store.SysKey_GetValue(i, kSection, kGroup, QStringLiteral("k")));
    QVERIFY(store.SysKey_GetValue(l, kSection, kGroup, QStringLiteral("k")));
    QVERIFY(store.SysKey_GetValue(b, kSection, kGroup, QStringLiteral("k")));
    QCOMPARE(i, asInt);
    QCOMPARE(l, long(asInt));
    QCOMPARE(b, asBool);
    // A missing key does not leave the old value standing: numbers go back to 0 and the flag to
    // false.
    QVERIFY(!store.SysKey_GetValue(i, kSection, kGroup, QStringLiteral("absent")));
    QVERIFY(!store.SysKey_GetValue(l, kSection, kGroup, QStringLiteral("absent")));
    QVERIFY(!store.SysKey_GetValue(b, kSection, kGroup, QStringLiteral("absent")));
    QCOMPARE(i, 0);
    QCOMPARE(l, 0L);
    QVERIFY(!b);
}

void RigaListSysKeyTest::numbersAndXml()
{
    RigaList store;
    QVERIFY(store.SysKey_SetValue(0L, kSection, kGroup, QStringLiteral("zero")));
    // The number lies below -2147483648, so it survives only if no step on the way narrows it to
    // 32 bits. The test itself needs a platform with a 64-bit long.
    QVERIFY(store.SysKey_SetValue(-4000000000L, kSection, kGroup, QStringLiteral("big")));
    QString text;
    store.SysKey_GetValue(text, kSection, kGroup, QStringLiteral("zero"));
    QCOMPARE(text, QStringLiteral("0"));
    bool b = false;
    store.SysKey_GetValue(b, kSection, kGroup, QStringLiteral("zero"));
    // The number 0 is stored as the text "0", which is not empty and so reads as true.
    QVERIFY(b);
    long l = 0;
    store.SysKey_GetValue(l, kSection, kGroup, QStringLiteral("big"));
    QCOMPARE(l, -4000000000L);

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement child = doc.createElement(QStringLiteral("child"));
    // An accented letter, an ampersand and a less-than sign must be escaped or encoded on the way
    // in and restored on the way out.
    child.appendChild(doc.createTextNode(QStringLiteral("\u00e8 & <")));
    root.appendChild(child);
    QVERIFY(store.SysKey_SetValue(doc, kSection, kGroup, QStringLiteral("xml")));
    QDomDocument read;
    QVERIFY(store.SysKey_GetValue(read, kSection, kGroup, QStringLiteral("xml")));
    QCOMPARE(read.documentElement().firstChildElement().text(), QStringLiteral("\u00e8 & <"));

    store.SysKey_SetValue(QStringLiteral("<broken"), kSection, kGroup, QStringLiteral("bad"));
    // Text that does not parse still counts as found, because the key exists. The document, which
    // held the earlier XML, must come back empty, so callers have to check the root element as
    // well as the result.
    QVERIFY(store.SysKey_GetValue(read, kSection, kGroup, QStringLiteral("bad")));
    QVERIFY(read.documentElement().isNull());
    QVERIFY(!store.SysKey_GetValue(read, kSection, kGroup, QStringLiteral("absent")));
}

void RigaListSysKeyTest::duplicatesUseTheFirst()
{
    RigaList store;
    // The rows are added directly, since SysKey_SetValue would replace the first record instead of
    // making a second with the same keys.
    for (const QString& value : { QStringLiteral("first"), QStringLiteral("second") }) {
        TipoRiga row;
        row.CampoDatiSet(RigaList::NcdSysKey1, kSection);
        row.CampoDatiSet(RigaList::NcdSysKey3, QStringLiteral("k"));
        row.CampoDatiSet(RigaList::NcdSysValue, value);
        store.AddRiga(row, true);
    }
    QString value;
    // The rows have no group field at all, and an empty group in the request matches that.
    QVERIFY(store.SysKey_GetValue(value, kSection, QString(), QStringLiteral("k")));
    QCOMPARE(value, QStringLiteral("first"));
    // A write goes to the same record that a read finds, the first one; the second keeps its
    // value.
    QVERIFY(store.SysKey_SetValue(QStringLiteral("new"), kSection, QString(), QStringLiteral("k")));
    QCOMPARE(store.at(0)->CampoDatiGetString(RigaList::NcdSysValue), QStringLiteral("new"));
    QCOMPARE(store.at(1)->CampoDatiGetString(RigaList::NcdSysValue), QStringLiteral("second"));
}

void RigaListSysKeyTest::fieldMaps()
{
    RigaList store;
    ContCampo map;
    map.CampoDatiSet(1, QStringLiteral("one"));
    map.CampoDatiSet(RigaList::NcdSysValue, QStringLiteral("value"));
    // The call has no argument for the fourth key, so it travels inside the map and becomes part
    // of the record's address. That is why the lookup with an empty fourth key fails below.
    map.CampoDatiSet(RigaList::NcdSysKey4, QStringLiteral("fourth"));
    QVERIFY(!store.SysKey_ContCampoSet(map, QString(), kGroup, QStringLiteral("m")));
    QVERIFY(store.SysKey_ContCampoSet(map, kSection, kGroup, QStringLiteral("m")));
    QVERIFY(store.SysKey_IsKeySet(kSection, kGroup, QStringLiteral("m"), QStringLiteral("fourth")));
    QVERIFY(!store.SysKey_IsKeySet(kSection, kGroup, QStringLiteral("m"), QString()));

    ContCampo whole;
    whole.CampoDatiSet(RigaList::NcdSysKey1, kSection);
    whole.CampoDatiSet(RigaList::NcdSysKey2, kGroup);
    whole.CampoDatiSet(RigaList::NcdSysKey3, QStringLiteral("m"));
    whole.CampoDatiSet(RigaList::NcdSysKey4, QStringLiteral("fourth"));
    whole.CampoDatiSet(7, QStringLiteral("dropped first"));
    // This form takes the keys from the map that it fills. On success the record's fields replace
    // the others, so field 7 goes, while the keys remain.
    QVERIFY(store.SysKey_ContCampoGet(whole));
    QCOMPARE(whole.CampoDatiGetString(1), QStringLiteral("one"));
    QCOMPARE(whole.CampoDatiGetString(RigaList::NcdSysKey3), QStringLiteral("m"));
    QVERIFY(!whole.Ncds().contains(7));
    // With the fourth key emptied the record no longer matches. The failed read drops all but the
    // keys, and three are left because the empty one is not counted.
    whole.CampoDatiSet(RigaList::NcdSysKey4, QString());
    whole.CampoDatiSet(7, QStringLiteral("dropped"));
    QVERIFY(!store.SysKey_ContCampoGet(whole));
    QCOMPARE(whole.count(), 3);

    // A plain record read back without its keys and written back changes nothing.
    ContCampo values;
    values.CampoDatiSet(2, QStringLiteral("two"));
    values.CampoDatiSet(RigaList::NcdSysValue, QStringLiteral("v"));
    QVERIFY(store.SysKey_ContCampoSet(values, kSection, kGroup, QStringLiteral("plain")));
    ContCampo read;
    read.CampoDatiSet(9, QStringLiteral("emptied"));
    QVERIFY(store.SysKey_ContCampoGet(read, kSection, kGroup, QStringLiteral("plain")));
    // Read by separate keys, the map comes back without any key fields. That makes it equal to
    // what was written, and writing it back reports no change.
    QVERIFY(read.ContentIsSame(values));
    QVERIFY(!store.SysKey_ContCampoSet(read, kSection, kGroup, QStringLiteral("plain")));
    QVERIFY(!store.SysKey_ContCampoGet(read, kSection, kGroup, QStringLiteral("absent")));
    QVERIFY(read.isEmpty());
    QVERIFY(!store.SysKey_ContCampoGet(read, QString(), kGroup, QStringLiteral("plain")));

    // A text value over a whole map drops the map's other fields.
    QVERIFY(store.SysKey_SetValue(QStringLiteral("t"), kSection, kGroup, QStringLiteral("plain")));
    QVERIFY(store.SysKey_ContCampoGet(read, kSection, kGroup, QStringLiteral("plain")));
    // Only the value field is left; field 2 went with the old map.
    QCOMPARE(read.count(), 1);

    // The map held nothing but its three keys, so clearing the keys leaves it empty.
    RigaList::SysKey_ContCampoVuotaKey(whole);
    QCOMPARE(whole.count(), 0);
}

void RigaListSysKeyTest::deleteKeys()
{
    // Builds the same five records for each case, since a deletion would spoil the store for the
    // next. Two of them share section, group and key and differ in the fourth key alone.
    auto filled = [] {
        RigaList store;
        store.SysKey_SetValue(
            QStringLiteral("1"), kSection, QStringLiteral("A"), QStringLiteral("x"));
        store.SysKey_SetValue(
            QStringLiteral("2"), kSection, QStringLiteral("A"), QStringLiteral("y"));
        store.SysKey_SetValue(
            QStringLiteral("3"), kSection, QStringLiteral("B"), QStringLiteral("x"));
        store.SysKey_SetValue(
            QStringLiteral("4"), QStringLiteral("OTHER"), QStringLiteral("A"), QStringLiteral("x"));
        ContCampo withFourth;
        withFourth.CampoDatiSet(RigaList::NcdSysKey4, QStringLiteral("4th"));
        withFourth.CampoDatiSet(RigaList::NcdSysValue, QStringLiteral("5"));
        store.SysKey_ContCampoSet(withFourth, kSection, QStringLiteral("A"), QStringLiteral("x"));
        return store;
    };
    struct Case
    {
        QString section, group, key;
        int left;
    };
    // Empty trailing keys widen the deletion: section alone removes four of five, section and "A"
    // three. With all three keys two go, because the fourth key is ignored. A gap, such as a key
    // without its group, or a missing section deletes nothing, and so do three empty keys.
    const Case cases[] = {
        { kSection, QString(), QString(), 1 },
        { kSection, QStringLiteral("A"), QString(), 2 },
        { kSection, QStringLiteral("A"), QStringLiteral("x"), 3 },
        { kSection, QString(), QStringLiteral("x"), 5 },
        { QString(), QStringLiteral("A"), QStringLiteral("x"), 5 },
        { QString(), QString(), QString(), 5 },
    };
    for (const Case& c : cases) {
        RigaList store = filled();
        store.SysKey_DeleteAllKey(c.section, c.group, c.key);
        QCOMPARE(store.count(), c.left);
    }
}

void RigaListSysKeyTest::copyFromOther_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("count");
    // Three empty keys mean the whole source here, unlike in SysKey_DeleteAllKey, where they
    // select nothing. The count includes the store's own record: 1 plus 3 makes 4.
    QTest::newRow("everything") << ""
                                << ""
                                << "" << true << 4;
    // As with deletion, a group without its section or a key without its group selects nothing, so
    // the store keeps its single record.
    QTest::newRow("group without section") << ""
                                           << "A"
                                           << "" << false << 1;
    QTest::newRow("key without group") << "S"
                                       << ""
                                       << "x" << false << 1;
    QTest::newRow("one section") << "S"
                                 << ""
                                 << "" << true << 3;
    QTest::newRow("one key") << "S"
                             << "A"
                             << "x" << true << 2;
}

void RigaListSysKeyTest::copyFromOther()
{
    QFETCH(QString, section);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, changed);
    QFETCH(int, count);
    RigaList other;
    other.SysKey_SetValue(
        QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("x"));
    other.SysKey_SetValue(
        QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("y"));
    other.SysKey_SetValue(
        QStringLiteral("3"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("x"));
    RigaList store;
    store.SysKey_SetValue(QStringLiteral("own"), QStringLiteral("Z"), QString(), QString());
    QCOMPARE(store.SysKey_CopyFromOther(other, section, group, key), changed);
    QCOMPARE(store.count(), count);
    // The second call returns false in each case, either because the records are already equal or
    // because nothing was selected.
    QVERIFY(!store.SysKey_CopyFromOther(other, section, group, key));
}

void RigaListSysKeyTest::addAndReplaceFromOther()
{
    RigaList other;
    ContCampo map;
    map.CampoDatiSet(5, QStringLiteral("extra"));
    map.CampoDatiSet(RigaList::NcdSysValue, QStringLiteral("v1"));
    map.CampoDatiSet(RigaList::NcdSysKey4, QStringLiteral("4th"));
    other.SysKey_ContCampoSet(map, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("k"));
    other.SysKey_SetValue(
        QStringLiteral("v2"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("j"));

    RigaList store;
    QVERIFY(store.SysKey_AddReplaceFromOther(other));
    // Repeating the merge changes nothing, so it returns false.
    QVERIFY(!store.SysKey_AddReplaceFromOther(other));
    QCOMPARE(store.count(), 2);
    ContCampo read;
    // The record is found without its fourth key and holds one field. This merge therefore carries
    // over section, group, key and value, and leaves behind the fourth key and field 5.
    QVERIFY(store.SysKey_ContCampoGet(
        read, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("k")));
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.CampoDatiGetString(RigaList::NcdSysValue), QStringLiteral("v1"));

    RigaList target;
    target.SysKey_SetValue(
        QStringLiteral("old"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("j"));
    target.SysKey_SetValue(
        QStringLiteral("mine"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("only"));
    // Only records that the target already has are updated: "j" takes v2, "k" is not added, and
    // "only", unknown to the source, keeps its value. The count stays at 2.
    QVERIFY(target.SysKey_ReplaceValueFromOther(other));
    QVERIFY(!target.SysKey_ReplaceValueFromOther(other));
    QCOMPARE(target.count(), 2);
    QString value;
    target.SysKey_GetValue(value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("j"));
    QCOMPARE(value, QStringLiteral("v2"));
    target.SysKey_GetValue(value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("only"));
    QCOMPARE(value, QStringLiteral("mine"));
}

KIVARA_REGISTER_TEST(RigaListSysKeyTest)

#include "tst_rigalist_syskey.moc"
