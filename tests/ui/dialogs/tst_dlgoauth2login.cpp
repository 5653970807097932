/*
 * Runs a Google sign-in whose browser and token service are under the test's control, and checks
 * when the modal sign-in dialog appears, when it goes away and what the sign-in reports.
 * CountedDialogs swaps in a counting hook for the static function that opens the dialog, so a test
 * can also prove that no dialog was asked for. The signal spies are attached before Login() runs,
 * and the dialog is picked up afterwards as the application's active modal widget.
 */
#include "cloud/google/googleoauth2.h"
#include "devtools/testregistry.h"
#include "tests/support/contactsservice.h"
#include "ui/dialogs/dlgoauth2login.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

DlgOauth2Login* shownDialog()
{
    // Null when no modal widget is active or when it is of another type, so callers can poll this
    // until the dialog is up.
    return qobject_cast<DlgOauth2Login*>(QApplication::activeModalWidget());
}

// Counts the dialogs the sign-in asks for, and opens them as the program does.
struct CountedDialogs
{
    int opened = 0;
    CountedDialogs()
    {
        // The lambda captures this, so it must not stay installed after the object is gone; the
        // destructor puts the plain Open function back.
        GoogleOAuth2::SetLoginDialog([this](GoogleOAuth2* oauth) -> QObject* {
            ++opened;
            return DlgOauth2Login::Open(oauth);
        });
    }
    ~CountedDialogs() { GoogleOAuth2::SetLoginDialog(&DlgOauth2Login::Open); }
};

} // namespace

class DlgOauth2LoginTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelEndsTheSignIn();
    void closesWhenTheBrowserAnswers();
    void answerWithoutTokenClosesTheDialog();
    void heldRefreshTokenShowsNoDialog();
};

void DlgOauth2LoginTest::cancelEndsTheSignIn()
{
    BrowserSignIn f;
    CountedDialogs dialogs;
    // While the browser holds its answer, the sign-in stays pending and the dialog stays open for
    // the test to act on.
    f.browser.hold = true;
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    QTRY_VERIFY(shownDialog());
    // The QPointer turns null when the dialog is deleted, so the later isNull() check proves
    // deletion and not mere hiding.
    QPointer<DlgOauth2Login> dialog = shownDialog();
    QCOMPARE(dialogs.opened, 1);
    QVERIFY(dialog->windowTitle().endsWith(" - Authentication"));
    QCOMPARE(dialog->objectName(), QStringLiteral("DlgOauth2Login"));
    QVERIFY(dialog->isModal());
    QPushButton* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    cancel->click();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("The sign-in was cancelled."));
    QVERIFY(!oauth.IsRunning());
    QTRY_VERIFY(dialog.isNull());

    // The person finishes in the browser after all: the program no longer listens.
    f.browser.answer();
    // Nothing is expected to happen, so there is no signal to wait for; the test gives a late
    // answer one second to do harm.
    QTest::qWait(1000);
    QVERIFY(f.service.tokenRequests.isEmpty());
    QCOMPARE(done.count(), 0);
    QVERIFY(oauth.AccessToken().isEmpty());
    QCOMPARE(failed.count(), 1);
}

void DlgOauth2LoginTest::closesWhenTheBrowserAnswers()
{
    BrowserSignIn f;
    CountedDialogs dialogs;
    f.browser.hold = true;
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    QTRY_VERIFY(shownDialog());
    QPointer<DlgOauth2Login> dialog = shownDialog();
    f.browser.answer();
    QVERIFY(done.wait(10000));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(oauth.AccessToken(), f.service.token);
    QCOMPARE(dialogs.opened, 1);
}

// The sign-in ends without a signal: the box closes all the same.
void DlgOauth2LoginTest::answerWithoutTokenClosesTheDialog()
{
    BrowserSignIn f;
    CountedDialogs dialogs;
    f.browser.hold = true;
    // Only the token request gets the empty JSON object, a valid reply that carries no access
    // token.
    f.service.override = [](const QString& request) {
        return request == QLatin1String("POST /o/oauth2/token")
            ? LocalHttpsServer::httpReply("200 OK", "{}", QByteArray(), "application/json")
            : QByteArray();
    };
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    QSignalSpy failed(&oauth, &GoogleOAuth2::loginFailed);
    oauth.Login();
    QTRY_VERIFY(shownDialog());
    QPointer<DlgOauth2Login> dialog = shownDialog();
    f.browser.answer();
    // With no signal to wait on, the deletion of the dialog is what gets polled, for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 10000);
    QVERIFY(!oauth.IsRunning());
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(dialogs.opened, 1);
}

void DlgOauth2LoginTest::heldRefreshTokenShowsNoDialog()
{
    BrowserSignIn f;
    CountedDialogs dialogs;
    GoogleOAuth2 oauth(nullptr, QString(), "scope-1");
    oauth.SetRefreshToken(f.service.refreshToken);
    QSignalSpy done(&oauth, &GoogleOAuth2::loginDone);
    oauth.Login();
    QVERIFY(done.wait(10000));
    QCOMPARE(dialogs.opened, 0);
    QVERIFY(f.browser.opened.isEmpty());
    QVERIFY(!shownDialog());
}

KIVARA_REGISTER_TEST(DlgOauth2LoginTest)
#include "tst_dlgoauth2login.moc"
