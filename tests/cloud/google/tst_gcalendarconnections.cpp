/*
 * Runs a calendar connection against a local HTTPS service and compares what the service received
 * with what the connection signalled. Sign-in goes through a handler shared by the whole process,
 * which hands over a fixed token, so no browser is opened. Requests are then read back from the
 * service's recorded heads, while replies and errors are counted by signal spies. The spies have
 * to be attached before the call they watch, since several of these signals are emitted before the
 * call returns.
 */
#include "cloud/google/gcalendarconnections.h"
#include "devtools/testregistry.h"
#include "tests/support/contactsservice.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The query of the last request the stand-in received on `path`.
QUrlQuery lastQuery(const ContactsService& service, const QString& path)
{
    // Goes from newest to oldest, because the same path is requested more than once in a test and
    // the latest query counts. From a first line such as "GET /a?v=3.0 HTTP/1.1" the second word
    // is the target; value(1) gives an empty string if the line has no second word.
    for (int i = service.heads.size() - 1; i >= 0; --i) {
        const QUrl url(
            QString::fromLatin1(service.heads.at(i).split('\n').first().split(' ').value(1)));
        if (url.path() == path)
            return QUrlQuery(url);
    }
    // A path that was not requested gives an empty query, on which hasQueryItem() is false.
    return QUrlQuery();
}

} // namespace

// QTest runs each private slot as a test, so a plain helper must not be declared among them.
class GCalendarConnectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void requestsAndReplyTypes();
    void signedOutSendsNothing();
};

void GCalendarConnectionsTest::requestsAndReplyTypes()
{
    ContactsService service;
    LocalHttpsServer::TrustTestCertificate trust;
    QVERIFY(service.start());
    DeploymentSettings deployment("Google/CalendarAddress", service.address());
    // The token has to be set before success is announced. The lambda holds the local service by
    // reference, so it must not stay installed after this test; it is cleared right after
    // DoLogin().
    GoogleConnections::SetSignIn([&](GoogleConnections* c) {
        c->SetAccessToken(service.token);
        c->LoginSucceeded();
    });
    GCalendarConnections calendar(nullptr, QString());
    // Attached before DoLogin(), and counted below without waiting: the login signal comes while
    // DoLogin() is still running.
    QSignalSpy login(&calendar, &GoogleConnections::sigLoginDone);
    calendar.DoLogin();
    GoogleConnections::SetSignIn(nullptr);
    QCOMPARE(login.count(), 1);
    QSignalSpy replies(&calendar, &GCalendarConnections::sigGotReply);
    QSignalSpy errors(&calendar, &GoogleConnections::sigErrorOccured);

    const QDateTime ten(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    calendar.DownloadCalendarList(ten);
    QVERIFY(replies.wait(10000));
    QCOMPARE(replies.last().at(0).toInt(), int(GCalendarConnections::CalendarList));
    QVERIFY(!replies.last().at(1).toString().isEmpty());
    const QUrlQuery list = lastQuery(service, "/calendar/v3/users/me/calendarList");
    QCOMPARE(list.queryItemValue("v"), QStringLiteral("3.0"));
    QCOMPARE(list.queryItemValue("max-results"), QStringLiteral("2147483647"));
    QCOMPARE(list.queryItemValue("start-index"), QStringLiteral("1"));
    // A date was passed, yet the calendar list is asked for whole; the date limits the events
    // request alone.
    QVERIFY(!list.hasQueryItem("updated-min"));

    calendar.DownloadCalendars(ten);
    QVERIFY(replies.wait(10000));
    QCOMPARE(replies.last().at(0).toInt(), int(GCalendarConnections::Calendars));
    const QUrlQuery events = lastQuery(service, "/calendar/v3/calendars/calendarId");
    // The limit sent lies five minutes before the one given: 10:00 becomes 09:55. The value is
    // fully decoded so that percent-encoded colons compare equal.
    QCOMPARE(events.queryItemValue("updated-min", QUrl::FullyDecoded),
        QStringLiteral("2024-05-01T09:55:00Z"));
    QCOMPARE(events.queryItemValue("showdeleted"), QStringLiteral("true"));
    // A null date means no lower limit. The check works because lastQuery() takes the newest
    // request on this path, not the one above that carried the limit.
    calendar.DownloadCalendars(QDateTime());
    QVERIFY(replies.wait(10000));
    QVERIFY(!lastQuery(service, "/calendar/v3/calendars/calendarId").hasQueryItem("updated-min"));

    // The batch answer is told apart from the calendar's, whose address begins it.
    calendar.Request(GCalendarConnections::CalendarBatch, QDateTime(), "<feed/>");
    QVERIFY(replies.wait(10000));
    QCOMPARE(replies.last().at(0).toInt(), int(GCalendarConnections::CalendarBatch));
    QCOMPARE(
        service.requests.last(), QStringLiteral("POST /calendar/v3/calendars/calendarId/batch"));

    // Neither an unknown type nor SendCalendar sends anything.
    const int sent = service.requests.size();
    calendar.Request(3, QDateTime(), QByteArray());
    calendar.SendCalendar("<entry/>");
    // That nothing was sent can only be shown by giving a request time to arrive and then
    // comparing the count.
    QTest::qWait(300);
    QCOMPARE(service.requests.size(), sent);
    QCOMPARE(errors.count(), 0);
    // The token belongs in the header and must stay out of the request line, where it would be
    // part of the address.
    for (const QByteArray& head : service.heads)
        QVERIFY(head.contains("Authorization: Bearer token-1")
            && !head.split('\n').first().contains("token"));

    // Forgetting the sign-in: the next request says so and sends nothing.
    calendar.ForceNextLoginDialog();
    QVERIFY(!calendar.isAuthenticated());
    calendar.DownloadCalendarList(QDateTime());
    // Read without waiting, as the refusal is signalled from inside the call.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Session expired, retry!"));
    QTest::qWait(200);
    QCOMPARE(service.requests.size(), sent);
}

void GCalendarConnectionsTest::signedOutSendsNothing()
{
    // No sign-in takes place here, so each of the two downloads has to report its own error.
    ContactsService service;
    LocalHttpsServer::TrustTestCertificate trust;
    QVERIFY(service.start());
    DeploymentSettings deployment("Google/CalendarAddress", service.address());
    GCalendarConnections calendar(nullptr, QString());
    QSignalSpy errors(&calendar, &GoogleConnections::sigErrorOccured);
    calendar.DownloadCalendarList(QDateTime());
    calendar.DownloadCalendars(QDateTime());
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Session expired, retry!"));
    QVERIFY(!calendar.isAuthenticated());
    QTest::qWait(200);
    QVERIFY(service.requests.isEmpty());

    // Without a calendar address in the deployment there is nothing to sign in to.
    DeploymentSettings none("Google/CalendarAddress", "http://127.0.0.1:1/");
    // The address just set is not empty but plain http, and DoLogin() answers it with the message
    // for no service at all.
    GCalendarConnections plain(nullptr, QString());
    QSignalSpy plainErrors(&plain, &GoogleConnections::sigErrorOccured);
    plain.DoLogin();
    QCOMPARE(plainErrors.count(), 1);
    QCOMPARE(
        plainErrors.first().first().toString(), QStringLiteral("No calendar service is set up."));
}

KIVARA_REGISTER_TEST(GCalendarConnectionsTest)
#include "tst_gcalendarconnections.moc"
