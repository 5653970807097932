#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

// Ties a network reply to the id it was asked for. The reply goes with the
// mapper, which cancels a transfer still running. Main thread.
class NetworkReplyMapper : public QObject
{
    Q_OBJECT

public:
    NetworkReplyMapper(QNetworkReply* reply, QObject* parent);
    NetworkReplyMapper(QNetworkReply* reply, const QString& id, QObject* parent);
    ~NetworkReplyMapper() override;

    // NoError without a reply.
    QNetworkReply::NetworkError Error() const;
    QString GetUrl() const;
    // Everything the reply still holds, read once.
    QByteArray GetData() const;
    QString GetId() const { return id; }
    QNetworkReply* GetNetworkReply() const { return reply; }

signals:
    void finished(NetworkReplyMapper* mapper);

protected slots:
    void finished();

private:
    QString id;
    QPointer<QNetworkReply> reply;
};
