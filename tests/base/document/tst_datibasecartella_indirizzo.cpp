/*
 * Checks how an address is written to and read from the key store, one key per member. The table
 * in voci() links each key to its member, and the tests loop over it instead of naming members one
 * by one. filled() supplies a distinct text for each member, and stored() reads a key directly,
 * without going through the address class.
 */
#include "base/document/datibaseindirizzo.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {

// Pairs a key with a pointer to member, so one loop can reach any text of an address. A member
// missing from the table would go untested.
struct Voce
{
    const char* key;
    QString DatiBaseIndirizzo::*member;
};

// Every member with its key.
const QVector<Voce>& voci()
{
    static const QVector<Voce> list = {
        { "csAddressCourtesy", &DatiBaseIndirizzo::courtesy },
        { "csAddressCompany", &DatiBaseIndirizzo::company },
        { "csAddressName", &DatiBaseIndirizzo::name },
        { "csAddressFamilyName", &DatiBaseIndirizzo::familyName },
        { "csAddressStreet1", &DatiBaseIndirizzo::street1 },
        { "csAddressStreet2", &DatiBaseIndirizzo::street2 },
        { "csAddressZip", &DatiBaseIndirizzo::zip },
        { "csAddressCity", &DatiBaseIndirizzo::city },
        { "csAddressRegion", &DatiBaseIndirizzo::region },
        { "csAddressCountry", &DatiBaseIndirizzo::country },
        { "csAddressWeb", &DatiBaseIndirizzo::web },
        { "csAddressEmail", &DatiBaseIndirizzo::email },
        { "csAddressPhone", &DatiBaseIndirizzo::phone },
        { "csAddressMobile", &DatiBaseIndirizzo::mobile },
        { "csAddressFax", &DatiBaseIndirizzo::fax },
        { "csAddressFiscalNumber", &DatiBaseIndirizzo::fiscalNumber },
        { "csAddressVatNumber", &DatiBaseIndirizzo::vatNumber },
    };
    return list;
}

// Each member its own text, so a swapped key shows.
DatiBaseIndirizzo filled()
{
    // The text contains the key itself: city becomes "value of csAddressCity". Equal texts would
    // hide two members written under each other's key.
    DatiBaseIndirizzo a;
    for (const Voce& v : voci())
        a.*v.member = QStringLiteral("value of ") + QLatin1String(v.key);
    return a;
}

// Ignores whether the key was found and returns just the text, which starts out empty.
QString stored(const RigaList& store, const char* key)
{
    QString value;
    store.SysKey_GetValue(
        value, QStringLiteral("CONTADATIBASE"), QStringLiteral("ADDRESS"), QLatin1String(key));
    return value;
}

} // namespace

class DatiBaseIndirizzoTest : public QObject
{
    Q_OBJECT

private slots:
    void writesEveryKey();
    void readsBack();
    void absentKeysEmptyTheMembers();
    void emptyMemberStoresNothingVisible();
};

void DatiBaseIndirizzoTest::writesEveryKey()
{
    RigaList store;
    filled().SysKey_SetSysKeyConValoriVariabili(store);
    for (const Voce& v : voci())
        QCOMPARE(stored(store, v.key), QStringLiteral("value of ") + QLatin1String(v.key));
    // Nothing outside the address group.
    QString other;
    // Same group and key under another section: the lookup must report that nothing is there.
    QVERIFY(!store.SysKey_GetValue(other, QStringLiteral("CARTELLA"), QStringLiteral("ADDRESS"),
        QStringLiteral("csAddressCity")));
}

void DatiBaseIndirizzoTest::readsBack()
{
    RigaList store;
    const DatiBaseIndirizzo source = filled();
    source.SysKey_SetSysKeyConValoriVariabili(store);
    // Starts empty, so whatever it holds afterwards came from the store.
    DatiBaseIndirizzo read;
    read.SysKey_SetVaribiliConValoriSysKey(store);
    for (const Voce& v : voci())
        QCOMPARE(read.*v.member, source.*v.member);
}

void DatiBaseIndirizzoTest::absentKeysEmptyTheMembers()
{
    RigaList store;
    // Only one of the seventeen keys exists in this store.
    store.SysKey_SetValue(QStringLiteral("Bellinzona"), QStringLiteral("CONTADATIBASE"),
        QStringLiteral("ADDRESS"), QStringLiteral("csAddressCity"));
    // Begins with all members filled, because reading must also clear old texts whose key is
    // absent, not just leave them as they were.
    DatiBaseIndirizzo a = filled();
    a.SysKey_SetVaribiliConValoriSysKey(store);
    for (const Voce& v : voci()) {
        // Pointers to members compare equal only for the same member, which singles out city.
        if (v.member == &DatiBaseIndirizzo::city)
            QCOMPARE(a.*v.member, QStringLiteral("Bellinzona"));
        else
            QVERIFY2((a.*v.member).isEmpty(), v.key);
    }
}

void DatiBaseIndirizzoTest::emptyMemberStoresNothingVisible()
{
    // Clearing a member and writing again replaces the old text.
    RigaList store;
    DatiBaseIndirizzo a = filled();
    a.SysKey_SetSysKeyConValoriVariabili(store);
    a.city.clear();
    // Written to the same store a second time: skipping empty members here would leave the old
    // city behind.
    a.SysKey_SetSysKeyConValoriVariabili(store);
    QVERIFY(stored(store, "csAddressCity").isEmpty());
    DatiBaseIndirizzo read;
    read.SysKey_SetVaribiliConValoriSysKey(store);
    QVERIFY(read.city.isEmpty());
    // The neighbouring member shows that only the cleared one lost its text.
    QCOMPARE(read.zip, QStringLiteral("value of csAddressZip"));
}

KIVARA_REGISTER_TEST(DatiBaseIndirizzoTest)

#include "tst_datibasecartella_indirizzo.moc"
