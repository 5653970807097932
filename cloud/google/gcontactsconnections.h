#pragma once

#include "cloud/google/googleconnections.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

// Requests to the contacts service the deployment names ("Google/
// ContactsAddress", https only): the two feeds and the two batch posts.
// Every request sent ends in one sigGotReply with its reply type; a failed
// one in sigErrorOccured and an empty reply. GUI thread only.
class GContactsConnections : public GoogleConnections
{
    Q_OBJECT

public:
    enum ReplyType { ContactsBatch = 0, ContactsFeed = 1, GroupsBatch = 2, GroupsFeed = 3 };

    // Empty without a valid https address.
    static QUrl ContactsAddress();

    GContactsConnections(QObject* parent, const QString& email);

    void DownloadGroups(const QDateTime& since);
    void DownloadContacts(const QDateTime& since);
    void SendGroups(const QString& feed);
    void SendContacts(const QString& feed);
    // Sends one request of the type: the feeds with `since` (contacts only),
    // the batches with `body`.
    void Request(int type, const QDateTime& since, const QByteArray& body);

signals:
    void sigGotReply(int type, const QString& body);

protected slots:
    void replyFinished(QNetworkReply* reply) override;

private:
    void get(const QString& feed, int type, const QDateTime& since);
    void post(const QString& feed, int type, const QByteArray& body);
};
