#include "base/http/httpserver.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const quint16 kDefaultPort = 8081;
// A request head larger than this is refused rather than buffered.
const int kMaxHeadSize = 16 * 1024;
// A client that sends no complete request in this time is dropped.
const int kIdleTimeoutMs = 10000;
const qint64 kMaxBodySize = 1024 * 1024;
// After an answer given before the end of the request is known, what the
// client still sends is dropped until it has been quiet this long, so that
// closing does not reset the connection before the client reads the answer.
const int kLingerQuietMs = 300;

QByteArray response(const QByteArray& status, bool withBody)
{
    const QByteArray body = status + "\r\n";
    const QByteArray head = "HTTP/1.1 " + status
        + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return withBody ? head + body : head;
}

struct RequestHead
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    // Names in lower case, values without surrounding blanks, in arrival order.
    QList<QPair<QByteArray, QByteArray>> fields;

    QList<QByteArray> values(const QByteArray& name) const
    {
        QList<QByteArray> found;
        for (const auto& field : fields) {
            if (field.first == name)
                found << field.second;
        }
        return found;
    }
};

bool isHttpVersionSyntax(const QByteArray& version)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return version.size() == 8 && version.startsWith("HTTP/") && isDigit(version.at(5))
        && version.at(6) == '.' && isDigit(version.at(7));
}

// The status of a head that cannot be taken as a request, or empty.
QByteArray parseHead(const QByteArray& head, RequestHead& request)
{
    const QList<QByteArray> lines = head.split('\n');
    const auto withoutCr = [](const QByteArray& line) {
        return line.endsWith('\r') ? line.left(line.size() - 1) : line;
    };
    const QList<QByteArray> requestLine = withoutCr(lines.first()).split(' ');
    if (requestLine.size() != 3 || requestLine.at(0).isEmpty()
        || !requestLine.at(1).startsWith('/') || !isHttpVersionSyntax(requestLine.at(2)))
        return "400 Bad Request";
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.version = requestLine.at(2);
    if (request.version != "HTTP/1.0" && request.version != "HTTP/1.1")
        return "505 HTTP Version Not Supported";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCr(lines.at(i));
        const int colon = line.indexOf(':');
        // A folded line or a name with blanks could be read differently by a
        // proxy in front of the server.
        if (colon <= 0 || line.left(colon).contains(' ') || line.left(colon).contains('\t'))
            return "400 Bad Request";
        request.fields << qMakePair(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return QByteArray();
}

// Host names under which the server is reached on this machine.
bool isLoopbackAuthority(const QByteArray& authority, quint16 port)
{
    const QByteArray lower = authority.toLower();
    for (const char* name : { "localhost", "127.0.0.1", "[::1]" }) {
        if (lower == QByteArray(name) + ':' + QByteArray::number(port))
            return true;
        if (port == 80 && lower == name)
            return true;
    }
    return false;
}

// The API routes answer "not available" until they exist; everything else is unknown.
QByteArray routeStatus(const QByteArray& target)
{
    if (target == "/v1" || target.startsWith("/v1/") || target.startsWith("/v1?"))
        return "503 Service Unavailable";
    return "404 Not Found";
}

// Reads one request from its connection and answers it; a child of the
// socket, so it goes when the connection goes. Main thread.
class RequestReader : public QObject
{
public:
    RequestReader(QTcpSocket* socket, quint16 port)
        : QObject(socket)
        , socket(socket)
        , port(port)
    {
        connect(socket, &QTcpSocket::readyRead, this, &RequestReader::read);
        lingerTimer.setSingleShot(true);
        lingerTimer.setInterval(kLingerQuietMs);
        connect(&lingerTimer, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
    }

private:
    enum class Phase { Head, Body, Lingering, Done };

    void read()
    {
        if (phase == Phase::Head)
            readHead();
        if (phase == Phase::Body) {
            const qint64 skipped = socket->skip(bodyLeft);
            if (skipped > 0)
                bodyLeft -= skipped;
            if (bodyLeft == 0) {
                socket->write(reply);
                phase = Phase::Done;
                socket->disconnectFromHost();
            }
        }
        if (phase == Phase::Lingering) {
            socket->skip(socket->bytesAvailable());
            lingerTimer.start();
        }
    }

    void readHead()
    {
        head += socket->read(kMaxHeadSize + 4 - head.size());
        const int end = head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head.size() > kMaxHeadSize)
                answerNow(response("431 Request Header Fields Too Large", true));
            return;
        }
        if (end > kMaxHeadSize) {
            answerNow(response("431 Request Header Fields Too Large", true));
            return;
        }
        const qint64 alreadyRead = head.size() - end - 4;
        head.truncate(end);
        takeRequest();
        if (phase == Phase::Body)
            bodyLeft = qMax<qint64>(0, bodyLeft - alreadyRead);
    }

    void takeRequest()
    {
        RequestHead request;
        const QByteArray malformed = parseHead(head, request);
        if (!malformed.isEmpty()) {
            answerNow(response(malformed, true));
            return;
        }
        const bool withBody = request.method != "HEAD";

        // The end of the body must be known before anything is answered.
        if (!request.values("transfer-encoding").isEmpty()) {
            answerNow(response("501 Not Implemented", withBody));
            return;
        }
        const QList<QByteArray> lengths = request.values("content-length");
        qint64 length = 0;
        for (const QByteArray& text : lengths) {
            bool ok = !text.isEmpty() && text.size() <= 18;
            for (const char c : text)
                ok = ok && c >= '0' && c <= '9';
            if (!ok || (text.toLongLong() != lengths.first().toLongLong())) {
                answerNow(response("400 Bad Request", withBody));
                return;
            }
            length = text.toLongLong();
        }

        const QByteArray refusal = refusalStatus(request, length);
        reply = response(refusal.isEmpty() ? routeStatus(request.target) : refusal, withBody);
        bodyLeft = length;
        phase = Phase::Body;
        const bool expectsContinue = request.version == "HTTP/1.1" && length > 0
            && request.values("expect").contains("100-continue");
        if (expectsContinue) {
            // The client waits before it sends the body: a refusal is
            // answered at once, an accepted request asks for the body.
            if (!refusal.isEmpty())
                answerNow(reply);
            else
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
    }

    // The status of a request the server does not serve, or empty.
    QByteArray refusalStatus(const RequestHead& request, qint64 bodyLength) const
    {
        const QList<QByteArray> hosts = request.values("host");
        const QList<QByteArray> origins = request.values("origin");
        if (hosts.size() > 1 || (hosts.isEmpty() && request.version == "HTTP/1.1"))
            return "400 Bad Request";
        // An HTTP/1.0 client without a host name is no browser.
        if (!hosts.isEmpty() && !isLoopbackAuthority(hosts.first(), port))
            return "403 Forbidden";
        // Only pages served from this very server may send requests with
        // an origin; "null" and every other site are refused.
        if (!origins.isEmpty()) {
            const QByteArray origin = origins.first().toLower();
            if (origins.size() > 1 || !origin.startsWith("http://")
                || !isLoopbackAuthority(origin.mid(7), port))
                return "403 Forbidden";
        }
        if (bodyLength > kMaxBodySize)
            return "413 Payload Too Large";
        return QByteArray();
    }

    // Answers before the end of the request is known or has been read, and
    // drops what the client still sends until it closes or stays quiet.
    void answerNow(const QByteArray& answer)
    {
        socket->write(answer);
        phase = Phase::Lingering;
        socket->skip(socket->bytesAvailable());
        lingerTimer.start();
    }

    QTcpSocket* socket;
    const quint16 port;
    Phase phase = Phase::Head;
    QByteArray head;
    QByteArray reply;
    qint64 bodyLeft = 0;
    QTimer lingerTimer;
};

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

qint64 HttpServer::maxBodySize()
{
    return kMaxBodySize;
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
        new RequestReader(socket, m_listener->serverPort());
        QTimer::singleShot(kIdleTimeoutMs, socket, [socket]() { socket->abort(); });
    }
}
