#pragma once

#include "cloud/cloudbase.h"
#include "cloud/google/googleoauth2.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

// Requests to the contacts service the deployment names ("Google/
// ContactsAddress", https only): the two feeds and the two batch posts.
// The access token travels in the Authorization header only and lives in
// memory. Every request sent ends in one sigGotReply with its reply type;
// a failed request (network error, HTTP status of 400 or more, empty or
// oversized answer) ends in sigErrorOccured and an empty reply instead.
// GUI thread only.
class GContactsConnections : public CloudBase
{
    Q_OBJECT

public:
    enum ReplyType { ContactsBatch = 0, ContactsFeed = 1, GroupsBatch = 2, GroupsFeed = 3 };
    static constexpr qint64 MaxAnswerBytes = 64 * 1024 * 1024;
    // Another way of signing in, in place of the browser: it calls
    // SetAccessToken and then LoginSucceeded.
    using SignIn = std::function<void(GContactsConnections* connections)>;

    // Empty without a valid https address.
    static QUrl ContactsAddress();
    static void SetSignIn(SignIn signIn);

    explicit GContactsConnections(QObject* parent);

    bool isAuthenticated() const { return !token().isEmpty(); }
    void SetAccessToken(const QString& token) { accessToken = token; }
    void LoginSucceeded();
    // Starts the sign-in unless one is running.
    void DoLogin();

    void DownloadGroups(const QDateTime& since);
    void DownloadContacts(const QDateTime& since);
    void SendGroups(const QString& feed);
    void SendContacts(const QString& feed);
    void SetTimeout(int milliseconds) { timeout = milliseconds; }
    GoogleOAuth2& OAuth() { return oauth; }

signals:
    void sigGotReply(int type, const QString& body);
    void sigErrorOccured(const QString& error);
    void sigLoginDone();

protected slots:
    void replyFinished(QNetworkReply* reply) override;

private:
    void get(const QString& feed, int type, const QDateTime& since);
    void post(const QString& feed, int type, const QString& body);
    QNetworkRequest request(const QUrl& url) const;

    QString token() const;

    QUrl base;
    GoogleOAuth2 oauth;
    QString accessToken;
    bool loginRunning = false;
    int timeout = 30000;
};
