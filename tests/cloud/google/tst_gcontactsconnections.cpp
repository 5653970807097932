/*
 * Checks which HTTP request a contacts connection sends for each reply type, and how it ends a
 * request that gets no answer. The table test signs in, sends one request to a local HTTPS service
 * and compares the recorded request with the type that comes back in the reply signal. The other
 * test points the connection at a bare TCP socket that stays silent. Both sign in through the same
 * helper, which has to run before a request is made.
 */
#include "cloud/google/gcontactsconnections.h"
#include "devtools/testregistry.h"
#include "tests/support/contactsservice.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

// Signs the connection in with the stand-in's token, without the browser.
void signIn(GContactsConnections& connections, const QString& token)
{
    // The token is captured by value, so the handler does not depend on the caller's string.
    GoogleConnections::SetSignIn([token](GoogleConnections* c) {
        c->SetAccessToken(token);
        c->LoginSucceeded();
    });
    connections.DoLogin();
    // The handler is static and would otherwise serve later tests too. It can be removed at once
    // because DoLogin() calls it before returning.
    GoogleConnections::SetSignIn(nullptr);
}

} // namespace

class GContactsConnectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void requestsByType_data();
    void requestsByType();
    void unansweredRequestEndsInTime();
};

void GContactsConnectionsTest::requestsByType_data()
{
    // The type is carried as int, the form in which the reply signal's first argument is compared.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("request");
    QTest::newRow("contacts batch") << int(GContactsConnections::ContactsBatch)
                                    << "POST /m8/feeds/contacts/default/full/batch";
    QTest::newRow("contacts feed") << int(GContactsConnections::ContactsFeed)
                                   << "GET /m8/feeds/contacts/default/full";
    QTest::newRow("groups batch") << int(GContactsConnections::GroupsBatch)
                                  << "POST /m8/feeds/groups/default/full/batch";
    QTest::newRow("groups feed") << int(GContactsConnections::GroupsFeed)
                                 << "GET /m8/feeds/groups/default/full";
}

// Each reply type sends its own request and its answer comes back with that
// type; the protocol version travels in the query alone.
void GContactsConnectionsTest::requestsByType()
{
    QFETCH(int, type);
    QFETCH(QString, request);
    ContactsService service;
    LocalHttpsServer::TrustTestCertificate trust;
    QVERIFY(service.start());
    DeploymentSettings deployment("Google/ContactsAddress", service.address());
    GContactsConnections connections(nullptr, QString());
    signIn(connections, service.token);
    QSignalSpy replies(&connections, &GContactsConnections::sigGotReply);
    QSignalSpy errors(&connections, &GoogleConnections::sigErrorOccured);
    // The same body is handed over for the feed types as well, though their request goes out as
    // GET.
    connections.Request(type, QDateTime(), "<feed xmlns='http://www.w3.org/2005/Atom'/>");
    QVERIFY(replies.wait(10000));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(replies.first().at(0).toInt(), type);
    QVERIFY(!replies.first().at(1).toString().isEmpty());
    // The whole list is compared, so a second request, a repeat for instance, would fail here too.
    // The entries hold method and path without the query, which is why the version is looked up in
    // the head.
    QCOMPARE(service.requests, QStringList { request });
    const QByteArray head = service.heads.first();
    // Header names may come in either case, hence the lower-casing.
    QVERIFY2(!head.toLower().contains("gdata-version"), head.constData());
    QVERIFY(head.split('\n').first().contains("v=3.0"));
}

// A service that takes the connection and never answers does not hold the
// synchronisation for ever: the request fails after the time-out.
void GContactsConnectionsTest::unansweredRequestEndsInTime()
{
    // The system completes the TCP connection by itself, but nobody answers the TLS handshake.
    // listen() picks a free port, so the address can only be put together afterwards.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    DeploymentSettings deployment("Google/ContactsAddress",
        QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort()));
    GContactsConnections connections(nullptr, QString());
    signIn(connections, QStringLiteral("token-1"));
    // Lowered before the request goes out, so that the failure falls within the five seconds
    // waited for below.
    connections.SetTimeout(500);
    QSignalSpy replies(&connections, &GContactsConnections::sigGotReply);
    QSignalSpy errors(&connections, &GoogleConnections::sigErrorOccured);
    connections.DownloadGroups(QDateTime());
    // A failed request is still answered by a reply signal, with its type and an empty text, so
    // whoever waits for the reply is released. The error has been signalled by then, as its count
    // is read without another wait.
    QVERIFY(replies.wait(5000));
    QCOMPARE(replies.first().at(0).toInt(), int(GContactsConnections::GroupsFeed));
    QCOMPARE(replies.first().at(1).toString(), QString());
    QCOMPARE(errors.count(), 1);
    // Only the start of the message is fixed here; what follows the bracket is shown if the check
    // fails.
    QVERIFY2(errors.first().first().toString().startsWith("Connection error ("),
        qPrintable(errors.first().first().toString()));
}

KIVARA_REGISTER_TEST(GContactsConnectionsTest)
#include "tst_gcontactsconnections.moc"
