/*
 * Checks how GoogleOAuth2 and the connection built on it get, keep and lose their tokens, using a
 * local service and a browser object that records the pages opened. A test shapes the service's
 * answer through expiresIn, token, tokenError or override, starts a login and waits for its
 * signal, or for the login to stop running where no signal is due. A login takes one of two
 * routes: a held refresh token is exchanged directly, otherwise the consent page opens. The
 * tokens, the logged-in flag and the expiry interval are separate state, so a token can still be
 * held after the flag has gone.
 */
#include "cloud/google/gcontactsconnections.h"
#include "cloud/google/googleoauth2.h"
#include "devtools/testregistry.h"
#include "tests/support/contactsservice.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

using Fixture = BrowserSignIn;

class GoogleOAuth2Test : public QObject
{
    Q_OBJECT

private slots:
    void signsInThroughTheBrowser();
    void heldRefreshTokenSkipsTheBrowser();
    void lifetimeBeyondTheTimerIsHeldToIt();
    void shortLifetimes_data();
    void shortLifetimes();
    void eachAnswerArmsItsOwnExpiry();
    void refusedSignIns_data();
    void refusedSignIns();
    void answersWithoutTokenEndQuietly_data();
    void answersWithoutTokenEndQuietly();
    void sameTokenLeavesAnExpiredFlagCleared();
    void answersOfAnyStatusOrTypeEndTheSignIn_data();
    void answersOfAnyStatusOrTypeEndTheSignIn();
    void missingDeploymentSaysSo();
    void connectionLogsInOnceAndExpires();
    void testLoginAnnouncesNothing();
};

// Follows a first sign-in from the consent page to the tokens, then logs in again, which now takes
// the refresh token route.
void GoogleOAuth2Test::signsInThroughTheBrowser()
{
    Fixture f;
    GoogleOAuth2 oauth(nullptr, QStringLiteral("me@example.org"), "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(oauth.RefreshToken(), f.service.refreshToken);
    // The interval is the token's lifetime less two minutes, in milliseconds: (3600 - 120) * 1000
    // = 3480000. The flag thus goes before the service itself would refuse the token.
    QCOMPARE(oauth.ExpiryInterval(), 3480000);
    QCOMPARE(f.browser.opened.size(), 1);
    const QUrlQuery asked(f.browser.opened.first());
    // With S256 the page receives only a hash of a secret. The secret itself, the code_verifier
    // checked further down, goes to the service with the token request and proves that both come
    // from the same program.
    QCOMPARE(asked.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    QCOMPARE(asked.queryItemValue("client_id"), QStringLiteral("client-1"));
    QCOMPARE(asked.queryItemValue("response_type"), QStringLiteral("code"));
    // Offline access is what asks the service for a refresh token beside the access token.
    QCOMPARE(asked.queryItemValue("access_type"), QStringLiteral("offline"));
    // Without it a repeated consent brings no refresh token.
    QCOMPARE(asked.queryItemValue("approval_prompt"), QStringLiteral("force"));
    // The account's e-mail preselects the account on the consent page.
    QCOMPARE(
        asked.queryItemValue("login_hint", QUrl::FullyDecoded), QStringLiteral("me@example.org"));
    // The browser returns to a listener on this machine. Only the start is compared, since the
    // port that follows is not fixed by the test.
    QVERIFY(
        asked.queryItemValue("redirect_uri", QUrl::FullyDecoded).startsWith("http://127.0.0.1:"));
    QCOMPARE(f.service.tokenRequests.size(), 1);
    QVERIFY(!f.service.tokenRequests.first().queryItemValue("code_verifier").isEmpty());

    // The same token again announces nothing new; a refresh keeps the old
    // refresh token when the answer has none.
    oauth.Login();
    // No signal is expected from the second login, so a fixed pause replaces the wait. The browser
    // count of one below shows that the refresh token was used.
    QTest::qWait(1500);
    QCOMPARE(done.count(), 1);
    QCOMPARE(oauth.RefreshToken(), f.service.refreshToken);
    QCOMPARE(f.browser.opened.size(), 1);
}

void GoogleOAuth2Test::heldRefreshTokenSkipsTheBrowser()
{
    Fixture f;
    // An empty lifetime makes the service leave expires_in out of its answer.
    f.service.expiresIn.clear();
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    // Must come before Login(), which picks its route by whether a refresh token is held.
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QVERIFY(f.browser.opened.isEmpty());
    QCOMPARE(f.service.tokenRequests.first().queryItemValue("grant_type"),
        QStringLiteral("refresh_token"));
    // Without expires_in the token is kept until the service refuses it.
    QCOMPARE(oauth.ExpiryInterval(), -1);
    QVERIFY(oauth.IsLoggedIn());
    // Forcing the consent page forgets both tokens but not the flag; the
    // next sign-in goes through the browser.
    oauth.forceNextLoginDialog();
    // The flag is not worked out from the tokens, so it can be set while both are empty.
    QVERIFY(oauth.IsLoggedIn());
    QVERIFY(oauth.AccessToken().isEmpty());
    QVERIFY(oauth.RefreshToken().isEmpty());
    oauth.Login();
    // The service hands out the same token as before, yet it is announced, because the held one
    // was forgotten and the token therefore counts as new.
    QVERIFY(done.wait(10000));
    QCOMPARE(f.browser.opened.size(), 1);
    QCOMPARE(oauth.AccessToken(), f.service.token);
}

void GoogleOAuth2Test::shortLifetimes_data()
{
    QTest::addColumn<QString>("expiresIn");
    QTest::addColumn<bool>("loggedInAfterwards");
    QTest::addColumn<int>("interval");
    // (120 - 120) * 1000 gives 0, a timer that fires on the next pass of the event loop. For 60
    // seconds the result would be negative, so no timer is armed and the interval reads -1, as it
    // does for a missing lifetime.
    QTest::newRow("exactly two minutes") << "120" << false << 0;
    QTest::newRow("under two minutes") << "60" << true << -1;
}

// A token that lives two minutes or less is still taken and announced; the
// flag then goes at once (120 s) or no timer is armed at all (less).
void GoogleOAuth2Test::shortLifetimes()
{
    QFETCH(QString, expiresIn);
    QFETCH(bool, loggedInAfterwards);
    QFETCH(int, interval);
    Fixture f;
    f.service.expiresIn = expiresIn;
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    bool loggedInWhenDone = false;
    // The flag is read inside the signal because a timer of 0 ms may clear it before wait() has
    // returned to the test.
    connect(&oauth, &GoogleOAuth2::loginDone, this,
        [&]() { loggedInWhenDone = oauth.IsLoggedIn(); });
    oauth.Login();
    QVERIFY(done.wait(10000));
    QVERIFY(loggedInWhenDone);
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(oauth.ExpiryInterval(), interval);
    // Runs the event loop long enough for the zero timer to fire.
    QTest::qWait(50);
    QCOMPARE(oauth.IsLoggedIn(), loggedInAfterwards);
    // Expiry clears the flag only: the token stays held, and no loginFailed is sent.
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(failed.count(), 0);
}

// Each answer with a token arms its own timer: a later answer does not move
// the expiry an earlier one armed.
void GoogleOAuth2Test::eachAnswerArmsItsOwnExpiry()
{
    Fixture f;
    // 121 seconds less the two minutes leaves 1000 ms, the shortest whole-second lifetime that
    // still arms a real timer, so the test sees an expiry without a long wait.
    f.service.expiresIn = QStringLiteral("121");
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(oauth.ExpiryInterval(), 1000);
    f.service.expiresIn = QStringLiteral("3600");
    f.service.token = QStringLiteral("second token");
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(oauth.AccessToken(), QStringLiteral("second token"));
    QCOMPARE(oauth.ExpiryInterval(), 3480000);
    QVERIFY(oauth.IsLoggedIn());
    // The second token alone would keep the flag for 3480 seconds. That it goes within five shows
    // that the first answer's one-second timer was neither stopped nor replaced.
    QTRY_VERIFY_WITH_TIMEOUT(!oauth.IsLoggedIn(), 5000);
    // Expiry does not open a new sign-in by itself.
    QVERIFY(!oauth.isDialogActive());
}

void GoogleOAuth2Test::lifetimeBeyondTheTimerIsHeldToIt()
{
    Fixture f;
    // The largest signed 64-bit number: turned into milliseconds it would overflow, and a QTimer
    // interval is an int of at most 2147483647. The lower bound checked below shows that the value
    // was held near that limit and did not wrap to a negative or small one.
    f.service.expiresIn = QStringLiteral("9223372036854775807");
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QVERIFY(oauth.IsLoggedIn());
    QVERIFY(oauth.ExpiryInterval() > 2000000000);
}

void GoogleOAuth2Test::refusedSignIns_data()
{
    // An empty tokenReply leaves the answer to the service, which then uses tokenError and
    // expiresIn; a filled one is sent as it stands.
    QTest::addColumn<QByteArray>("tokenReply");
    QTest::addColumn<QString>("tokenError");
    QTest::addColumn<QString>("expiresIn");
    QTest::addColumn<bool>("wrongState");
    // The failure's text, or its start where it ends in a line break; empty: none.
    QTest::addColumn<QString>("message");
    const QByteArray json("application/json");
    const QString bad = QStringLiteral("Bad response from server:\n");
    QTest::newRow("error answer") << QByteArray() << "invalid_client"
                                  << "3600" << false << "invalid_client";
    // The status is a success, so the error must be found in the body.
    QTest::newRow("error in a success answer") << LocalHttpsServer::httpReply(
        "200 OK", "{\"error\":\"invalid_scope\"}", QByteArray(), json)
                                               << ""
                                               << "3600" << false << "invalid_scope";
    // The expected text ends in a line break, which tells the test to compare the start only and
    // to require some detail after it.
    QTest::newRow("not json") << LocalHttpsServer::httpReply("200 OK", "<html>ok</html>") << ""
                              << "3600" << false << bad;
    QTest::newRow("server failure page")
        << LocalHttpsServer::httpReply("500 Internal Server Error", "<html>down</html>") << ""
        << "3600" << false << bad;
    // The only row without a message: an answer with a foreign state is dropped in silence instead
    // of being reported.
    QTest::newRow("another state") << QByteArray() << ""
                                   << "3600" << true << "";
}

void GoogleOAuth2Test::refusedSignIns()
{
    QFETCH(QByteArray, tokenReply);
    QFETCH(QString, tokenError);
    QFETCH(QString, expiresIn);
    QFETCH(bool, wrongState);
    QFETCH(QString, message);
    Fixture f;
    f.service.tokenError = tokenError;
    f.service.expiresIn = expiresIn;
    if (!tokenReply.isEmpty())
        f.service.override = [tokenReply](const QString& request) {
            return request == QLatin1String("POST /o/oauth2/token") ? tokenReply : QByteArray();
        };
    if (wrongState)
        f.browser.tamper = [](QUrlQuery& q) {
            // The state ties the browser's answer to the sign-in that asked for it. Both calls are
            // needed, as addQueryItem alone would leave the true value in place beside the changed
            // one.
            q.removeAllQueryItems("state");
            q.addQueryItem("state", "forged");
        };
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    if (!message.isEmpty()) {
        QVERIFY(failed.wait(10000));
        const QString said = failed.first().first().toString();
        if (message.endsWith(QLatin1Char('\n')))
            QVERIFY2(said.startsWith(message) && said.size() > message.size(), qPrintable(said));
        else
            QCOMPARE(said, message);
    } else {
        // Silence cannot be waited for through a signal, so the test gives a failure two seconds
        // to appear.
        QTest::qWait(2000);
        QCOMPARE(failed.count(), 0);
    }
    QCOMPARE(done.count(), 0);
    QVERIFY(!oauth.IsLoggedIn());
    QVERIFY(oauth.AccessToken().isEmpty());
    // The code that came with the foreign state must not be exchanged, so no token request may
    // reach the service.
    if (wrongState)
        QVERIFY(f.service.tokenRequests.isEmpty());
    // One page only: a refused sign-in does not start another by itself.
    QCOMPARE(f.browser.opened.size(), 1);
}

void GoogleOAuth2Test::answersWithoutTokenEndQuietly_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("refreshToken");
    QTest::newRow("empty object") << QByteArray("{}") << QString();
    // The lifetime comes without an access token, so there is nothing for it to apply to; only the
    // refresh token is kept.
    QTest::newRow("refresh token only")
        << QByteArray("{\"refresh_token\":\"refresh-2\",\"expires_in\":3600}") << "refresh-2";
}

// The sign-in ends without a signal, keeping the refresh token carried; the
// connection is not left waiting for it and signs in again when asked.
void GoogleOAuth2Test::answersWithoutTokenEndQuietly()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, refreshToken);
    Fixture f;
    const QByteArray reply
        = LocalHttpsServer::httpReply("200 OK", body, QByteArray(), "application/json");
    // Set when the service is asked for a token. The wait below needs it together with
    // IsRunning(), since at that moment the reply still has to travel back and be read.
    bool answered = false;
    f.service.override = [&](const QString& request) {
        if (request != QLatin1String("POST /o/oauth2/token"))
            return QByteArray();
        answered = true;
        return reply;
    };
    GContactsConnections connections(nullptr, QString());
    GoogleOAuth2& oauth = connections.OAuth();
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    // Spies sit on both levels: the sign-in object must stay silent, and the connection must not
    // turn that silence into a login or an error.
    QSignalSpy login(&connections, &GoogleConnections::sigLoginDone);
    QSignalSpy errors(&connections, &GoogleConnections::sigErrorOccured);
    connections.DoLogin();
    QTRY_VERIFY_WITH_TIMEOUT(answered && !oauth.IsRunning(), 10000);
    QTest::qWait(300);
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(login.count(), 0);
    QVERIFY(!oauth.IsLoggedIn());
    QVERIFY(oauth.AccessToken().isEmpty());
    QCOMPARE(oauth.RefreshToken(), refreshToken);
    QCOMPARE(f.browser.opened.size(), 1);

    f.service.override = nullptr;
    // The override handed out a refresh token that is not the service's own. The service takes it
    // over here, so that the next login can exchange it.
    if (!refreshToken.isEmpty())
        f.service.refreshToken = refreshToken;
    connections.DoLogin();
    QVERIFY(login.wait(10000));
    QCOMPARE(oauth.AccessToken(), f.service.token);
    // A carried refresh token signs in without the browser.
    QCOMPARE(f.browser.opened.size(), refreshToken.isEmpty() ? 2 : 1);
    QCOMPARE(errors.count(), 0);
}

// Only a new token sets the flag: the held one again re-arms the timer but
// leaves an expired sign-in expired.
void GoogleOAuth2Test::sameTokenLeavesAnExpiredFlagCleared()
{
    Fixture f;
    f.service.expiresIn = QStringLiteral("121");
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!oauth.IsLoggedIn(), 5000);
    f.service.expiresIn = QStringLiteral("3600");
    // The second login announces nothing, so its end is recognised by one more token request
    // together with a login that no longer runs.
    const int asked = f.service.tokenRequests.size();
    oauth.Login();
    QTRY_VERIFY_WITH_TIMEOUT(f.service.tokenRequests.size() > asked && !oauth.IsRunning(), 10000);
    // The new interval shows that the answer was read and a timer armed, although the flag below
    // stays cleared and loginDone is not sent again.
    QCOMPARE(oauth.ExpiryInterval(), 3480000);
    QVERIFY(!oauth.IsLoggedIn());
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(done.count(), 1);
    QCOMPARE(failed.count(), 0);
}

void GoogleOAuth2Test::answersOfAnyStatusOrTypeEndTheSignIn_data()
{
    QTest::addColumn<QByteArray>("reply");
    // A held refresh token leads to a direct exchange, an empty one through the browser, so the
    // same replies are tried on both routes.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("accessToken");
    QTest::addColumn<QString>("refreshToken");
    const QByteArray json = "application/json";
    // The body is valid JSON without an error member: despite the status this ends without a token
    // and without a failure signal.
    const QByteArray down = LocalHttpsServer::httpReply(
        "500 Internal Server Error", "{\"message\":\"down\"}", QByteArray(), json);
    // The body is JSON under a text type; it must be read by its content, whatever the header
    // says.
    const QByteArray plain = LocalHttpsServer::httpReply("200 OK",
        "{\"access_token\":\"token-7\",\"expires_in\":3600}", QByteArray(), "text/plain");
    QTest::newRow("failure status without error") << down << "refresh-1" << "" << "refresh-1";
    QTest::newRow("token as plain text") << plain << "refresh-1" << "token-7" << "refresh-1";
    // An empty refresh token in the answer must not wipe out the one already held.
    QTest::newRow("empty refresh token")
        << LocalHttpsServer::httpReply("200 OK",
               "{\"access_token\":\"token-8\",\"refresh_token\":\"\",\"expires_in\":3600}",
               QByteArray(), json)
        << "refresh-1" << "token-8" << "refresh-1";
    QTest::newRow("browser, failure status without error") << down << "" << "" << "";
    QTest::newRow("browser, token as plain text") << plain << "" << "token-7" << "";
}

// Whatever the status or the content type, the answer ends the sign-in, and
// the next one is sent: nothing waits for an answer already given.
void GoogleOAuth2Test::answersOfAnyStatusOrTypeEndTheSignIn()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, held);
    QFETCH(QString, accessToken);
    QFETCH(QString, refreshToken);
    Fixture f;
    // Makes the service's own refresh token equal to the held one, so that the login after the
    // override is removed can succeed.
    f.service.refreshToken = QStringLiteral("refresh-1");
    f.service.override = [&](const QString& request) {
        return request == QLatin1String("POST /o/oauth2/token") ? reply : QByteArray();
    };
    GContactsConnections connections(nullptr, QString());
    GoogleOAuth2& oauth = connections.OAuth();
    oauth.SetRefreshToken(held);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    QSignalSpy login(&connections, &GoogleConnections::sigLoginDone);
    connections.DoLogin();
    // The login runs as soon as DoLogin() returns. Without this check the wait for its end could
    // pass on a login that had not begun.
    QVERIFY(oauth.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!oauth.IsRunning(), 10000);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(oauth.AccessToken(), accessToken);
    QCOMPARE(oauth.RefreshToken(), refreshToken);
    QCOMPARE(done.count(), accessToken.isEmpty() ? 0 : 1);
    QCOMPARE(oauth.IsLoggedIn(), !accessToken.isEmpty());
    QCOMPARE(login.count(), accessToken.isEmpty() ? 0 : 1);
    QCOMPARE(f.browser.opened.size(), held.isEmpty() ? 1 : 0);

    // The same way of signing in works again once the service answers well.
    f.service.override = nullptr;
    // Forgets both tokens, so the next answer counts as new and is announced. The held token is
    // set after it, since the reverse order would drop it and send the login through the browser.
    oauth.forceNextLoginDialog();
    oauth.SetRefreshToken(held);
    const int asked = f.service.tokenRequests.size();
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QVERIFY(f.service.tokenRequests.size() > asked);
    // The browser route opens a page for each of the two logins, the refresh route none at all.
    QCOMPARE(f.browser.opened.size(), held.isEmpty() ? 2 : 0);
}

void GoogleOAuth2Test::missingDeploymentSaysSo()
{
    DeploymentSettings deployment(
        "Google/AuthorizationAddress", "http://127.0.0.1:1/o/oauth2/auth");
    deployment.set("Google/TokenAddress", "https://127.0.0.1:1/o/oauth2/token");
    deployment.set("Google/ClientId", "client-1");
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    // The failure is raised inside Login() itself, so it is counted without running the event
    // loop.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("No contacts service is set up."));
}

// A connection logged in does not sign in again; after the token's expiry
// a request says the session expired and forgets both tokens, so the next
// sign-in goes through the consent page.
void GoogleOAuth2Test::connectionLogsInOnceAndExpires()
{
    Fixture f;
    // Leaves the flag one second to live, as (121 - 120) * 1000 is 1000 ms.
    f.service.expiresIn = QStringLiteral("121");
    GContactsConnections connections(nullptr, QStringLiteral("me@example.org"));
    QSignalSpy login(&connections, &GoogleConnections::sigLoginDone);
    QSignalSpy errors(&connections, &GoogleConnections::sigErrorOccured);
    connections.DoLogin();
    QVERIFY(login.wait(10000));
    const QUrlQuery asked(f.browser.opened.value(0));
    QCOMPARE(asked.queryItemValue("login_hint", QUrl::FullyDecoded),
        QStringLiteral("me@example.org"));
    // The feeds root of the contacts service.
    QCOMPARE(asked.queryItemValue("scope", QUrl::FullyDecoded),
        f.service.address() + QStringLiteral("m8/feeds"));
    // The flag is still set, so this call ends without a token request and without repeating
    // sigLoginDone.
    connections.DoLogin();
    QTest::qWait(300);
    QCOMPARE(login.count(), 1);
    QCOMPARE(f.service.tokenRequests.size(), 1);
    QCOMPARE(errors.count(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(!connections.OAuth().IsLoggedIn(), 5000);
    // The connection still counts as authenticated after the flag has gone: it notices the expiry
    // only when a request is made.
    QVERIFY(connections.isAuthenticated());
    const int sent = f.service.requests.size();
    // The request is refused on this side. The error comes within the call, and the number of
    // requests at the service stays the same even after a pause.
    connections.DownloadGroups(QDateTime());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Session expired, retry!"));
    QVERIFY(!connections.isAuthenticated());
    QVERIFY(connections.OAuth().RefreshToken().isEmpty());
    QTest::qWait(200);
    QCOMPARE(f.service.requests.size(), sent);
}

// The developers' test login signs in without the browser and without
// sigLoginDone.
void GoogleOAuth2Test::testLoginAnnouncesNothing()
{
    ContactsTestAccount account;
    GContactsConnections connections(nullptr, account.service.account);
    QSignalSpy login(&connections, &GoogleConnections::sigLoginDone);
    // Waiting needs the signal of the sign-in object, because the connection is expected to send
    // none.
    QSignalSpy done(&connections.OAuth(), &GoogleOAuth2::loginDone);
    connections.DoTestLogin();
    QVERIFY(done.wait(10000));
    QVERIFY(connections.IsLoggedIn());
    // Delivers signals that may still be queued, so that a late sigLoginDone would be counted.
    QCoreApplication::processEvents();
    QCOMPARE(login.count(), 0);
    QVERIFY(account.browser.opened.isEmpty());
}

// As the class with Q_OBJECT is defined in this .cpp file, its moc code has to be included after
// it.
KIVARA_REGISTER_TEST(GoogleOAuth2Test)
#include "tst_googleoauth2.moc"
