#pragma once

#include <QByteArray>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include "devtools/testsuite.h"

#include <functional>
#include <memory>

// A stand-in for the portal: an https server on the loopback address with
// the test certificate of tests/fixtures/portal, answering each request from
// `answer` (given the request's path and query) or else with `reply`, and
// keeping the paths and the request heads it received. With `plain` it
// speaks plain http; `delay` holds an answer back for some milliseconds.
// Main thread.
class LocalHttpsServer : public QTcpServer
{
public:
    QByteArray reply;
    std::function<QByteArray(const QString& path)> answer;
    QStringList paths;
    QList<QByteArray> heads;
    bool plain = false;
    std::function<int(const QString& path)> delay;

    static QByteArray fixture(const char* name)
    {
        QFile file(TestSuite::getInstance()->getTestBaseDir() + QLatin1String("portal/")
            + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray httpReply(const QByteArray& status, const QByteArray& body,
        const QByteArray& headers = QByteArray(),
        const QByteArray& type = QByteArrayLiteral("text/plain"))
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + type
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers
            + "Connection: close\r\n\r\n" + body;
    }

    // Makes the test certificate trusted until the object goes.
    class TrustTestCertificate
    {
    public:
        TrustTestCertificate()
            : m_before(QSslConfiguration::defaultConfiguration())
        {
            QSslConfiguration trusting = m_before;
            trusting.addCaCertificate(QSslCertificate(fixture("localhost.crt")));
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(m_before); }

    private:
        QSslConfiguration m_before;
    };

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (!plain) {
            socket->setLocalCertificate(QSslCertificate(fixture("localhost.crt")));
            socket->setPrivateKey(QSslKey(fixture("localhost.key"), QSsl::Ec));
        }
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request]() {
            request->append(socket->readAll());
            const int end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QString path = QString::fromLatin1(request->split(' ').value(1));
            paths << path;
            heads << request->left(end);
            const QByteArray data = answer ? answer(path) : reply;
            auto send = [socket, data]() {
                socket->write(data);
                socket->disconnectFromHost();
            };
            if (delay)
                QTimer::singleShot(delay(path), socket, send);
            else
                send();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        if (!plain)
            socket->startServerEncryption();
    }
};
