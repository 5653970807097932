#pragma once

#include "cloud/cloudbase.h"
#include "cloud/google/googleoauth2.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

// The common part of the clients of one web service of the account: the
// sign-in (browser, held refresh token or the test login), the access token
// in the Authorization header only, kept in memory, and the reading of
// every answer: a network error, an HTTP status of 300 or more, an empty or
// oversized answer, or none within the time-out, ends in sigErrorOccured
// and an empty body. The account's e-mail is the sign-in's login hint.
// After the token's expiry a request says the session expired and forgets
// both tokens. GUI thread only.
class GoogleConnections : public CloudBase
{
    Q_OBJECT

public:
    static constexpr qint64 MaxAnswerBytes = 64 * 1024 * 1024;
    // Another way of signing in, in place of the browser: it calls
    // SetAccessToken and then LoginSucceeded.
    using SignIn = std::function<void(GoogleConnections* connections)>;
    static void SetSignIn(SignIn signIn);
    // The https address of the deployment's key in group "Google", with a
    // final "/"; empty when missing or not https.
    static QUrl ServiceAddress(const QString& key);
    // The access both the contacts and the calendar clients ask for: the
    // feeds root ("m8/feeds") of the contacts service; empty without one.
    static QString FeedsScope();

    // `notSetUp` is the message of a sign-in without the service's address.
    GoogleConnections(QObject* parent, const QString& email, const QString& scope,
        const QUrl& base, const QString& notSetUp);

    bool isAuthenticated() const { return !token().isEmpty(); }
    void SetAccessToken(const QString& token) { accessToken = token; }
    void LoginSucceeded();
    // Starts the sign-in unless logged in or one is running; sigLoginDone
    // follows.
    void DoLogin();
    // Signs in as the developer tests' account, without the browser; no
    // sigLoginDone follows.
    void DoTestLogin();
    bool IsLoggedIn() const;
    // Forgets both tokens: the next sign-in goes through the browser. The
    // logged-in flag stays as it is.
    void ForceNextLoginDialog();
    void SetTimeout(int milliseconds) { timeout = milliseconds; }
    GoogleOAuth2& OAuth() { return oauth; }

signals:
    void sigErrorOccured(const QString& error);
    void sigLoginDone();

protected:
    // False with "Session expired, retry!" when not logged in, forgetting
    // both tokens.
    bool checkSignedIn();
    QNetworkRequest request(const QUrl& url) const;
    // Sends and labels the request with its reply type.
    void send(QNetworkReply* reply, int type, const QUrl& url);
    // The body of a finished reply; empty with the error signalled when it failed.
    QString readAnswer(QNetworkReply* reply);
    // The reply type the request was labelled with; -1 for an unknown reply.
    static int replyTypeOf(QNetworkReply* reply);
    static void addFeedQuery(QUrlQuery& query, const QDateTime& since, bool changesOnly);

    QUrl base;

private:
    QString token() const;

    GoogleOAuth2 oauth;
    QString notSetUp;
    QString accessToken;
    // Another way of signing in is under way.
    bool loginRunning = false;
    // A DoLogin waits for its sigLoginDone.
    bool loginAwaited = false;
    int timeout = 30000;
};
