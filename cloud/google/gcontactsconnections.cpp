/*
 * Maps the four reply types onto two service paths: a feed is fetched with GET from the path
 * itself, a batch is posted to the same path plus "/batch". The type is stored on the reply when
 * it is sent and read back in replyFinished, so answers may arrive in any order. Sign-in, token,
 * time-out and the checks of an answer come from GoogleConnections.
 */
#include "cloud/google/gcontactsconnections.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GContactsConnections", text);
}

// No leading slash: with a base path of "/api/" the feed resolves to "/api/m8/feeds/...", while
// "/m8/feeds/..." would drop the "/api".
const char* const contactsPath = "m8/feeds/contacts/default/full";
const char* const groupsPath = "m8/feeds/groups/default/full";

} // namespace

QUrl GContactsConnections::ContactsAddress()
{
    return ServiceAddress(QStringLiteral("ContactsAddress"));
}

GContactsConnections::GContactsConnections(QObject* parent, const QString& email)
    : GoogleConnections(parent, email, FeedsScope(),
        ContactsAddress(), tr("No contacts service is set up."))
{
}

void GContactsConnections::get(const QString& feed, int type, const QDateTime& since)
{
    // Without a sign-in nothing is sent, so an error signal comes but no sigGotReply.
    if (!checkSignedIn())
        return;
    QUrl url = base.resolved(QUrl(feed));
    QUrlQuery query;
    // Only the contacts feed is narrowed by `since`; groups come whole each time.
    addFeedQuery(query, since, type == ContactsFeed);
    url.setQuery(query);
    send(manager.get(request(url)), type, url);
}

void GContactsConnections::post(const QString& feed, int type, const QByteArray& body)
{
    if (!checkSignedIn())
        return;
    QUrl url = base.resolved(QUrl(feed + QStringLiteral("/batch")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3.0"));
    url.setQuery(query);
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/atom+xml"));
    send(manager.post(r, body), type, url);
}

void GContactsConnections::DownloadGroups(const QDateTime& since)
{
    Request(GroupsFeed, since, QByteArray());
}

void GContactsConnections::DownloadContacts(const QDateTime& since)
{
    Request(ContactsFeed, since, QByteArray());
}

void GContactsConnections::SendGroups(const QString& feed)
{
    Request(GroupsBatch, QDateTime(), feed.toUtf8());
}

void GContactsConnections::SendContacts(const QString& feed)
{
    Request(ContactsBatch, QDateTime(), feed.toUtf8());
}

void GContactsConnections::Request(int type, const QDateTime& since, const QByteArray& body)
{
    switch (type) {
    case ContactsBatch:
        post(QLatin1String(contactsPath), type, body);
        break;
    case ContactsFeed:
        get(QLatin1String(contactsPath), type, since);
        break;
    case GroupsBatch:
        post(QLatin1String(groupsPath), type, body);
        break;
    case GroupsFeed:
        get(QLatin1String(groupsPath), type, since);
        break;
    default:
        break;
    }
}

void GContactsConnections::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const int type = replyTypeOf(reply);
    if (type < 0) {
        emit sigErrorOccured(tr("Unknown response from") + QLatin1Char('\n')
            + reply->url().toString(QUrl::RemoveQuery));
        return;
    }
    // On failure readAnswer signals the error first, so receivers hear sigErrorOccured before the
    // sigGotReply with the empty body.
    emit sigGotReply(type, readAnswer(reply));
}
