/*
 * Watches one network reply, passes on its finished signal with the mapper itself as argument, and
 * disposes of the reply on destruction. The QPointer turns null when the reply is deleted
 * elsewhere, and the accessors then give neutral values.
 */
#include "portal/networkreplymapper.h"

NetworkReplyMapper::NetworkReplyMapper(QNetworkReply* reply, QObject* parent)
    : NetworkReplyMapper(reply, QString(), parent)
{
}

NetworkReplyMapper::NetworkReplyMapper(QNetworkReply* reply, const QString& id, QObject* parent)
    : QObject(parent)
    , id(id)
    , reply(reply)
{
    if (reply)
        connect(reply, &QNetworkReply::finished, this,
            static_cast<void (NetworkReplyMapper::*)()>(&NetworkReplyMapper::finished));
}

NetworkReplyMapper::~NetworkReplyMapper()
{
    if (reply) {
        // abort emits finished at once; disconnecting first keeps it from reaching a mapper that
        // is being destroyed.
        disconnect(reply, nullptr, this, nullptr);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    reply = nullptr;
}

QNetworkReply::NetworkError NetworkReplyMapper::Error() const
{
    return reply ? reply->error() : QNetworkReply::NoError;
}

QString NetworkReplyMapper::GetUrl() const
{
    return reply ? reply->url().toString() : QString();
}

QByteArray NetworkReplyMapper::GetData() const
{
    return reply ? reply->readAll() : QByteArray();
}

void NetworkReplyMapper::finished()
{
    emit finished(this);
}
