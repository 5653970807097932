#include "cloud/google/gcontactsconnections.h"

#include "base/app/cprogrversion.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrlQuery>

namespace {

GContactsConnections::SignIn& signInStore()
{
    static GContactsConnections::SignIn signIn;
    return signIn;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GContactsConnections", text);
}

const char* const contactsPath = "m8/feeds/contacts/default/full";
const char* const groupsPath = "m8/feeds/groups/default/full";

} // namespace

QUrl GContactsConnections::ContactsAddress()
{
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    QUrl address(deployment.value(QStringLiteral("Google/ContactsAddress")).toString(), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()
        || !address.userInfo().isEmpty())
        return QUrl();
    address.setQuery(QString());
    address.setFragment(QString());
    QString path = address.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path);
    return address;
}

void GContactsConnections::SetSignIn(SignIn signIn)
{
    signInStore() = std::move(signIn);
}

GContactsConnections::GContactsConnections(QObject* parent)
    : CloudBase(parent)
    , base(ContactsAddress())
    , oauth(this, QStringLiteral("https://www.google.com/m8/feeds/"))
{
    connect(&oauth, &GoogleOAuth2::loginDone, this, [this]() {
        loginRunning = false;
        emit sigLoginDone();
    });
    connect(&oauth, &GoogleOAuth2::loginFailed, this, [this](const QString& message) {
        loginRunning = false;
        emit sigErrorOccured(message);
    });
    // No redirect may carry the token elsewhere.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void GContactsConnections::LoginSucceeded()
{
    loginRunning = false;
    if (isAuthenticated())
        emit sigLoginDone();
}

void GContactsConnections::DoLogin()
{
    if (loginRunning)
        return;
    if (base.isEmpty()) {
        emit sigErrorOccured(tr("No contacts service is set up."));
        return;
    }
    loginRunning = true;
    if (signInStore())
        signInStore()(this);
    else
        oauth.Login();
}

QString GContactsConnections::token() const
{
    return accessToken.isEmpty() ? oauth.AccessToken() : accessToken;
}

QNetworkRequest GContactsConnections::request(const QUrl& url) const
{
    QNetworkRequest r(url);
    r.setTransferTimeout(timeout);
    r.setRawHeader("Authorization", "Bearer " + token().toUtf8());
    r.setRawHeader("GData-Version", "3.0");
    return r;
}

void GContactsConnections::get(const QString& feed, int type, const QDateTime& since)
{
    if (!isAuthenticated()) {
        emit sigErrorOccured(tr("Session expired, retry!"));
        return;
    }
    QUrl url = base.resolved(QUrl(feed));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3.0"));
    query.addQueryItem(QStringLiteral("max-results"), QStringLiteral("100000"));
    query.addQueryItem(QStringLiteral("start-index"), QStringLiteral("1"));
    if (since.isValid()) {
        // A margin for clocks that differ between here and the service.
        query.addQueryItem(QStringLiteral("showdeleted"), QStringLiteral("true"));
        query.addQueryItem(QStringLiteral("updated-min"),
            since.addSecs(-300).toString(Qt::ISODate));
    }
    url.setQuery(query);
    QNetworkReply* reply = manager.get(request(url));
    reply->setProperty("type", type);
    reply->setProperty("url", url.toString(QUrl::RemoveQuery));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxAnswerBytes || total > MaxAnswerBytes)
            reply->abort();
    });
}

void GContactsConnections::post(const QString& feed, int type, const QString& body)
{
    if (!isAuthenticated()) {
        emit sigErrorOccured(tr("Session expired, retry!"));
        return;
    }
    QUrl url = base.resolved(QUrl(feed + QStringLiteral("/batch")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3.0"));
    url.setQuery(query);
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/atom+xml"));
    QNetworkReply* reply = manager.post(r, body.toUtf8());
    reply->setProperty("type", type);
    reply->setProperty("url", url.toString(QUrl::RemoveQuery));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxAnswerBytes || total > MaxAnswerBytes)
            reply->abort();
    });
}

void GContactsConnections::DownloadGroups(const QDateTime& since)
{
    get(QLatin1String(groupsPath), GroupsFeed, since);
}

void GContactsConnections::DownloadContacts(const QDateTime& since)
{
    get(QLatin1String(contactsPath), ContactsFeed, since);
}

void GContactsConnections::SendGroups(const QString& feed)
{
    post(QLatin1String(groupsPath), GroupsBatch, feed);
}

void GContactsConnections::SendContacts(const QString& feed)
{
    post(QLatin1String(contactsPath), ContactsBatch, feed);
}

void GContactsConnections::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const QVariant type = reply->property("type");
    const QString url = reply->property("url").toString();
    if (!type.isValid()) {
        emit sigErrorOccured(tr("Unknown response from") + QLatin1Char('\n') + reply->url().toString(QUrl::RemoveQuery));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body = reply->read(MaxAnswerBytes + 1);
    int error = int(reply->error());
    if (error == 0 && (status >= 300 || status == 0))
        error = status;
    if (error == 0 && (body.isEmpty() || body.size() > MaxAnswerBytes))
        error = int(QNetworkReply::UnknownContentError);
    if (status == 401) {
        // The token is no longer good: the next operation signs in again.
        accessToken.clear();
        oauth.TokenRefused();
    }
    if (error != 0) {
        emit sigErrorOccured(tr("Connection error (%1) for request %2").arg(error).arg(url));
        emit sigGotReply(type.toInt(), QString());
        return;
    }
    emit sigGotReply(type.toInt(), QString::fromUtf8(body));
}
