#include "base/document/kivcartella.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontacts_tabmanager.h"
#include "devtools/testregistry.h"
#include "devtools/testunit/cloud/google/gcontacts_test.h"
#include "kivapp/flex/fcontacts.h"
#include "tests/support/contactsservice.h"
#include "tests/support/managerfixture.h"

#include <QElapsedTimer>
#include <QTest>

using Conv = GContacts_RigaConverter;

namespace {

// "3101=Ada|3702=id1": field numbers and texts.
TipoRiga row(const QString& fields)
{
    TipoRiga r;
    for (const QString& f : fields.split('|', Qt::SkipEmptyParts))
        r.CampoDatiSet(f.section('=', 0, 0).toInt(), f.section('=', 1));
    return r;
}

} // namespace

class TestGContactsTest : public QObject
{
    Q_OBJECT

private slots:
    void checkRigaNamesTheFirstDifference_data();
    void checkRigaNamesTheFirstDifference();
    void testRowsOfBothVariants();
    void passesAgainstTheStandIn();
};

void TestGContactsTest::checkRigaNamesTheFirstDifference_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");
    const QList<int> order = Conv::GetListNcd();
    const bool nameFirst = order.indexOf(3101) < order.indexOf(3103);
    // Fields outside the synchronised ones do not count.
    QTest::newRow("equal") << "3101=Ada|3702=id1|3704=<entry/>"
                           << "3101=Ada|3702=id2"
                           << "";
    QTest::newRow("first difference in list order")
        << "3101=Ada|3103=Rossi"
        << "3101=Bea|3103=Neri" << (nameFirst ? "Ada at element 3101" : "Rossi at element 3103");
    QTest::newRow("empty in the first row") << ""
                                            << "3121=m"
                                            << " at element 3121";
}

void TestGContactsTest::checkRigaNamesTheFirstDifference()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QCOMPARE(TestGContacts::CheckRiga(row(first), row(second)), result);
}

void TestGContactsTest::testRowsOfBothVariants()
{
    GoogleThread thread;
    QVERIFY(thread.getCurrentSyncRiga().CampoDatiGetString(3101).isEmpty());
    const TipoRiga converter = thread.creaRiga(false);
    const TipoRiga service = thread.creaRiga(true);
    QCOMPARE(Conv::GetListNcd().size(), 42);
    for (int ncd : Conv::GetListNcd())
        QVERIFY2(!converter.CampoDatiGetString(ncd).isEmpty(), qPrintable(QString::number(ncd)));
    QCOMPARE(converter.CampoDatiGetString(3702), QStringLiteral("CD_GOOGLE_ID"));
    QVERIFY(service.CampoDatiGetString(3700).isEmpty());
    QVERIFY(service.CampoDatiGetString(3702).isEmpty());
    QVERIFY(service.CampoDatiGetString(3703).isEmpty());
    QCOMPARE(service.CampoDatiGetString(3189).split(';').size(), 3);
    QVERIFY(service.CampoDatiGetString(3182).endsWith("CD_COMMUNICATION_PHONE_WORk3"));
    // Depends on the argument only.
    QCOMPARE(TestGContacts::CheckRiga(thread.creaRiga(true), service), QString());

    // An unknown operation starts nothing and waits out the time; the
    // manager belongs to the address book's engine.
    cartmgrtest::ManagerFixture managers;
    GoogleThread worker;
    worker.setOperation(9);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!worker.run(300));
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(worker.getCurrentSyncRiga().CampoDatiGetString(3101).isEmpty());
    QVERIFY(worker.Document());
    auto* engine = qobject_cast<FContacts*>(worker.Document()->GetKivAction());
    QVERIFY(engine);
    QVERIFY(worker.Manager());
    QCOMPARE(engine->ContactsSync(), static_cast<IContactsSync*>(worker.Manager()));
}

// The self-test's own checks run here, against the stand-in: a failure in
// them fails this test.
void TestGContactsTest::passesAgainstTheStandIn()
{
    cartmgrtest::ManagerFixture managers;
    ContactsTestAccount account;
    std::unique_ptr<QObject> test(TestRegistry::create("TestGContacts"));
    QVERIFY(test);
    QVERIFY(TestRegistry::isSelfTest("TestGContacts"));
    QVERIFY(QMetaObject::invokeMethod(test.get(), "TestRigaConverter", Qt::DirectConnection));
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(QMetaObject::invokeMethod(test.get(), "TestConnectivity", Qt::DirectConnection));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(account.afterConnectivityRun(), QString());
}

KIVARA_REGISTER_TEST(TestGContactsTest)
#include "tst_testgcontacts.moc"
