#include "base/http/httpserver.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const quint16 kDefaultPort = 8081;
// A request head larger than this is refused rather than buffered.
const int kMaxHeadSize = 16 * 1024;
// A client that sends no complete request in this time is dropped.
const int kIdleTimeoutMs = 10000;

QByteArray response(const QByteArray& status)
{
    const QByteArray body = status + "\r\n";
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The API routes answer "not available" until they exist; everything else is unknown.
QByteArray responseFor(const QByteArray& head)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/"))
        return response("400 Bad Request");
    const QByteArray path = requestLine.at(1);
    if (path == "/v1" || path.startsWith("/v1/") || path.startsWith("/v1?"))
        return response("503 Service Unavailable");
    return response("404 Not Found");
}

} // namespace

HttpServer* HttpServer::instance = nullptr;

HttpServer* HttpServer::Instance()
{
    if (!instance)
        instance = new HttpServer;
    return instance;
}

void HttpServer::ReleaseInstance()
{
    if (!instance)
        return;
    instance->Stop();
    delete instance;
    instance = nullptr;
}

QString HttpServer::Version()
{
    return QString::fromLatin1(qVersion());
}

HttpServer::HttpServer()
    : QObject(nullptr)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_port(kDefaultPort)
{
}

HttpServer::~HttpServer() = default;

bool HttpServer::Start()
{
    if (!m_listener) {
        m_listener = new QTcpServer(this);
        connect(m_listener, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
    }
    if (m_listener->isListening())
        return true;
    if (!m_listener->listen(QHostAddress::LocalHost, m_port)) {
        m_lastError = m_listener->errorString();
        if (ToolMgr::msgMgr) {
            AppMsg message(AppMsg::ERR_WEBSERVER_CANNOTSTART, -1);
            message.addArg(m_host).addArg(int(m_port)).addArg(m_lastError);
            ToolMgr::msgMgr->Aggiungi(message, nullptr);
        }
        return false;
    }
    m_lastError.clear();
    return true;
}

void HttpServer::Stop()
{
    if (m_listener)
        m_listener->close();
}

bool HttpServer::isListening() const
{
    return m_listener && m_listener->isListening();
}

quint16 HttpServer::serverPort() const
{
    return isListening() ? m_listener->serverPort() : 0;
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readRequest(socket); });
        QTimer::singleShot(kIdleTimeoutMs, socket, [socket]() { socket->abort(); });
    }
}

void HttpServer::readRequest(QTcpSocket* socket)
{
    QByteArray head = socket->property("head").toByteArray();
    head += socket->read(kMaxHeadSize + 1 - head.size());
    if (!head.contains("\r\n\r\n") && head.size() <= kMaxHeadSize) {
        socket->setProperty("head", head);
        return;
    }
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write(head.contains("\r\n\r\n") ? responseFor(head)
                                            : response("431 Request Header Fields Too Large"));
    socket->disconnectFromHost();
}
