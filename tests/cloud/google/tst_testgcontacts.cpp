/*
 * Tests the contacts self-test and its GoogleThread worker. CheckRiga is fed small rows built from
 * text, creaRiga is checked in both variants, and two of the self-test's methods are run by name
 * against a ContactsTestAccount. The worker is also run with an unknown operation, with an update
 * that has no contacts, and in a forked child, where an expected abort can be observed without
 * ending the test program.
 */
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
#include <QThread>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Conv = GContacts_RigaConverter;

namespace {

// "3101=Ada|3702=id1": field numbers and texts.
TipoRiga row(const QString& fields)
{
    // section('=', 1) takes everything after the first equals sign, so "3101=a=b" stores "a=b" in
    // field 3101. Empty parts are skipped, and an empty text gives a row with no field set.
    TipoRiga r;
    for (const QString& f : fields.split('|', Qt::SkipEmptyParts))
        r.CampoDatiSet(f.section('=', 0, 0).toInt(), f.section('=', 1));
    return r;
}

// Set in the forked child only, so the test program's own copy stays -1. It is global because a Qt
// message handler is a plain function and cannot capture it.
int messagePipe = -1;

// Writes directly to the descriptor, with no buffer that would be lost when the assertion aborts
// the child.
void toMessagePipe(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QByteArray line = message.toLocal8Bit() + '\n';
    if (::write(messagePipe, line.constData(), line.size()) < 0)
        return;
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
    void updateOfAnEmptyBookStillSends();
    void addressBookMadeOffTheGuiThreadStopsTheRun();
};

void TestGContactsTest::checkRigaNamesTheFirstDifference_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");
    const QList<int> order = Conv::GetListNcd();
    // The expected text follows the converter's own field order: with 3101 ahead of 3103 the
    // result is "Ada at element 3101", otherwise field 3103 is named.
    const bool nameFirst = order.indexOf(3101) < order.indexOf(3103);
    // Fields outside the synchronised ones do not count.
    QTest::newRow("equal") << "3101=Ada|3702=id1|3704=<entry/>"
                           << "3101=Ada|3702=id2"
                           << "";
    QTest::newRow("first difference in list order")
        << "3101=Ada|3103=Rossi"
        << "3101=Bea|3103=Neri" << (nameFirst ? "Ada at element 3101" : "Rossi at element 3103");
    // The value quoted is that of the first row; it has none for 3121, so the result starts with
    // the space.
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
    // Fixes the number of synchronised fields; a field added to the list must also be filled by
    // creaRiga(false) to pass the loop.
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
    // invokeMethod only tells that the slot was found and called; whether its checks passed is
    // seen from currentTestFailed afterwards.
    QVERIFY(QMetaObject::invokeMethod(test.get(), "TestRigaConverter", Qt::DirectConnection));
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(QMetaObject::invokeMethod(test.get(), "TestConnectivity", Qt::DirectConnection));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(account.afterConnectivityRun(), QString());
}

// With no contact to update, the update still sends and waits for its end.
void TestGContactsTest::updateOfAnEmptyBookStillSends()
{
    cartmgrtest::ManagerFixture managers;
    ContactsTestAccount account;
    GoogleThread worker;
    worker.setOperation(2);
    // The time is an upper limit: true means that the operation ended, whereas an unknown one runs
    // out its time and gives false.
    QVERIFY(worker.run(10000));
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(worker.Errors().isEmpty());
    QVERIFY(worker.getCurrentSyncRiga().CampoDatiGetString(3101).isEmpty());
}

// Documents belong to the GUI thread: the worker's operation, run where
// the worker is, sets up its address book and ends; set up on a started
// thread of its own, the address book stops the program at the check.
void TestGContactsTest::addressBookMadeOffTheGuiThreadStopsTheRun()
{
    cartmgrtest::ManagerFixture managers;
    // The child's exit status and the messages it logged.
    auto inChild = [](bool offTheGuiThread, int& status, QByteArray& messages) {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        const pid_t pid = ::fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            ::close(fds[0]);
            // One of the two runs is expected to abort, and it should leave no core file behind.
            const rlimit noCore { 0, 0 };
            ::setrlimit(RLIMIT_CORE, &noCore);
            messagePipe = fds[1];
            qInstallMessageHandler(toMessagePipe);
            // The worker is made in the child's main thread in both cases; only initialize moves
            // to the other thread. The child leaves by _exit, which skips the exit handlers and
            // static destructors copied from the parent.
            GoogleThread worker;
            worker.setOperation(9);
            if (offTheGuiThread) {
                std::unique_ptr<QThread> thread(
                    QThread::create([&worker]() { worker.initialize(); }));
                thread->start();
                // An abort ends the whole child during this wait; if none comes, the child exits
                // normally and the signal check below fails.
                thread->wait(20000);
            } else {
                worker.run(100);
            }
            ::_exit(worker.Document() ? 0 : 1);
        }
        ::close(fds[1]);
        char buffer[4096];
        // Read until 0, which comes once all write ends are closed; that is why the parent closes
        // its own first. Reading before waitpid keeps a child with much output from blocking on a
        // full pipe.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                messages.append(buffer, static_cast<int>(n));
        }
        ::close(fds[0]);
        while (::waitpid(pid, &status, 0) < 0) { }
        return true;
    };

    int status = -1;
    QByteArray messages;
    QVERIFY(inChild(false, status, messages));
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, messages.constData());

    messages.clear();
    QVERIFY(inChild(true, status, messages));
    // WTERMSIG has a meaning only for a child ended by a signal, so this is checked first.
    QVERIFY2(WIFSIGNALED(status), messages.constData());
    QCOMPARE(WTERMSIG(status), SIGABRT);
    QVERIFY2(messages.contains("ASSERT") && messages.contains("QThread::currentThread()"),
        messages.constData());
}

KIVARA_REGISTER_TEST(TestGContactsTest)
#include "tst_testgcontacts.moc"
