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
    void refusedSignIns_data();
    void refusedSignIns();
    void missingDeploymentSaysSo();
};

void GoogleOAuth2Test::signsInThroughTheBrowser()
{
    Fixture f;
    GoogleOAuth2 oauth(nullptr, "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(oauth.RefreshToken(), f.service.refreshToken);
    QCOMPARE(oauth.ExpiryInterval(), 3480000);
    QCOMPARE(f.browser.opened.size(), 1);
    const QUrlQuery asked(f.browser.opened.first());
    QCOMPARE(asked.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    QCOMPARE(asked.queryItemValue("client_id"), QStringLiteral("client-1"));
    QVERIFY(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded).startsWith("http://127.0.0.1:"));
    QCOMPARE(f.service.tokenRequests.size(), 1);
    QVERIFY(!f.service.tokenRequests.first().queryItemValue("code_verifier").isEmpty());

    // The same token again announces nothing new; a refresh keeps the old
    // refresh token when the answer has none.
    oauth.Login();
    QTest::qWait(1500);
    QCOMPARE(done.count(), 1);
    QCOMPARE(oauth.RefreshToken(), f.service.refreshToken);
    QCOMPARE(f.browser.opened.size(), 1);
}

void GoogleOAuth2Test::heldRefreshTokenSkipsTheBrowser()
{
    Fixture f;
    f.service.expiresIn.clear();
    GoogleOAuth2 oauth(nullptr, "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QVERIFY(f.browser.opened.isEmpty());
    QCOMPARE(f.service.tokenRequests.first().queryItemValue("grant_type"), QStringLiteral("refresh_token"));
    // Without expires_in the token is kept until the service refuses it.
    QCOMPARE(oauth.ExpiryInterval(), -1);
    QVERIFY(oauth.IsLoggedIn());
    oauth.TokenRefused();
    QVERIFY(!oauth.IsLoggedIn());
    QVERIFY(oauth.AccessToken().isEmpty());
}

void GoogleOAuth2Test::lifetimeBeyondTheTimerIsHeldToIt()
{
    Fixture f;
    f.service.expiresIn = QStringLiteral("9223372036854775807");
    GoogleOAuth2 oauth(nullptr, "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QVERIFY(oauth.IsLoggedIn());
    QVERIFY(oauth.ExpiryInterval() > 2000000000);
}

void GoogleOAuth2Test::refusedSignIns_data()
{
    QTest::addColumn<QString>("tokenError");
    QTest::addColumn<QString>("expiresIn");
    QTest::addColumn<bool>("wrongState");
    QTest::addColumn<bool>("failureSignalled");
    QTest::newRow("error answer") << "invalid_client" << "3600" << false << true;
    QTest::newRow("expires within two minutes") << "" << "60" << false << true;
    QTest::newRow("another state") << "" << "3600" << true << false;
}

void GoogleOAuth2Test::refusedSignIns()
{
    QFETCH(QString, tokenError);
    QFETCH(QString, expiresIn);
    QFETCH(bool, wrongState);
    QFETCH(bool, failureSignalled);
    Fixture f;
    f.service.tokenError = tokenError;
    f.service.expiresIn = expiresIn;
    if (wrongState)
        f.browser.tamper = [](QUrlQuery& q) {
            q.removeAllQueryItems("state");
            q.addQueryItem("state", "forged");
        };
    GoogleOAuth2 oauth(nullptr, "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    if (failureSignalled)
        QVERIFY(failed.wait(10000));
    else
        QTest::qWait(2000);
    QCOMPARE(done.count(), 0);
    QVERIFY(!oauth.IsLoggedIn());
    QVERIFY(oauth.AccessToken().isEmpty());
    if (wrongState)
        QVERIFY(f.service.tokenRequests.isEmpty());
    QCOMPARE(f.browser.opened.size(), 1);
}

void GoogleOAuth2Test::missingDeploymentSaysSo()
{
    DeploymentSettings deployment("Google/AuthorizationAddress", "http://127.0.0.1:1/o/oauth2/auth");
    deployment.set("Google/TokenAddress", "https://127.0.0.1:1/o/oauth2/token");
    deployment.set("Google/ClientId", "client-1");
    GoogleOAuth2 oauth(nullptr, "scope-1");
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("No contacts service is set up."));
}

KIVARA_REGISTER_TEST(GoogleOAuth2Test)
#include "tst_googleoauth2.moc"
