#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cstring>

// A finished network reply made of given bytes: a status, a content type,
// an error or none, and a body, as a server would have sent them. Readers
// that take a QNetworkReply get outside data without a server. Main thread.
class CannedReply : public QNetworkReply
{
public:
    CannedReply(const QUrl& address, int status, const QByteArray& contentType,
        const QByteArray& body, NetworkError failure = NoError)
        : body(body)
    {
        setUrl(address);
        setOperation(QNetworkAccessManager::GetOperation);
        setRequest(QNetworkRequest(address));
        if (status > 0)
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (!contentType.isEmpty())
            setHeader(QNetworkRequest::ContentTypeHeader, QString::fromLatin1(contentType));
        setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        if (failure != NoError)
            setError(failure, QStringLiteral("canned failure"));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
    }

    void abort() override { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return body.size() - offset + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, body.size() - offset);
        if (n <= 0)
            return offset >= body.size() ? -1 : 0;
        std::memcpy(data, body.constData() + offset, size_t(n));
        offset += n;
        return n;
    }

private:
    QByteArray body;
    qint64 offset = 0;
};
