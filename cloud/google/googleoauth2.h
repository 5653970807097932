#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;
class QNetworkAccessManager;

// Sign-in to the accounts service the deployment names (group "Google":
// AuthorizationAddress, TokenAddress, ClientId and, if wanted,
// ClientSecret; https only). The person signs in in the system browser;
// the answer comes back to a handler on 127.0.0.1 only, with PKCE (S256)
// and the flow's state checked; the account's e-mail goes with the consent
// address as login hint, so the service preselects that account. Tokens
// live in memory; the expiry, two minutes before the stated lifetime, only
// clears the logged-in flag (no lifetime beyond two minutes arms no timer).
// A held refresh token signs in without the browser. An answer of the token
// service without an access token ends the sign-in with no signal, keeping a
// refresh token it carries; one with the token already held announces
// nothing and leaves the flag as it is. GUI thread only.
class GoogleOAuth2 : public QObject
{
    Q_OBJECT

public:
    struct Deployment
    {
        QUrl authorization;
        QUrl token;
        QString clientId;
        QString clientSecret;
        bool isValid() const { return authorization.isValid() && token.isValid() && !clientId.isEmpty(); }
    };
    static Deployment ReadDeployment();
    // Shows, while the person signs in in the browser, that the program
    // waits, with a way to cancel; set at start-up. Not called for a sign-in
    // with a held refresh token. Gives the box it opened (or null), which the
    // token service's answer closes.
    using LoginDialog = std::function<QObject*(GoogleOAuth2* oauth)>;
    static void SetLoginDialog(LoginDialog dialog);

    GoogleOAuth2(QObject* parent, const QString& loginHint, const QString& scope);
    ~GoogleOAuth2() override;

    void SetRefreshToken(const QString& token);
    QString RefreshToken() const;
    QString AccessToken() const { return accessToken; }
    bool IsLoggedIn() const { return loggedIn; }
    // The milliseconds until the held token counts as expired; -1 without a timer.
    // The interval of the timer the last answer armed; -1 when none runs.
    int ExpiryInterval() const { return expiry && expiry->isActive() ? expiry->interval() : -1; }
    // True when a login dialog exists and is the active window.
    bool isDialogActive() const;
    // Starts a sign-in unless one runs; an error signal when the deployment names none.
    void Login();
    void Cancel();
    // Forgets the access and the refresh token, so that the next sign-in
    // goes through the browser; the logged-in flag stays as it is.
    void forceNextLoginDialog();
    bool IsRunning() const { return running; }

signals:
    void loginDone();
    void loginFailed(const QString& message);
    // The address the browser is sent to.
    void browserOpened(const QUrl& url);

private:
    void tokensReceived(const QVariantMap& tokens);
    void fail(const QString& message);

    Deployment deployment;
    QString loginHint;
    QNetworkAccessManager* network;
    QOAuth2AuthorizationCodeFlow* flow;
    QOAuthHttpServerReplyHandler* handler = nullptr;
    QPointer<QObject> dialog;
    QString verifier;
    QString accessToken;
    QString refreshToken;
    bool loggedIn = false;
    bool running = false;
    // Each answer arms its own timer; an earlier one still fires.
    QPointer<QTimer> expiry;
};
