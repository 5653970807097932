#include "base/http/httpserver.h"

#include "base/http/httprequest.h"
#include "base/http/httprequesthandler.h"
#include "base/http/httpresponse.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/msgtopanel.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <list>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const quint16 kDefaultPort = 8081;
// A client that sends no complete request in this time is dropped, and so
// is one that reads nothing of its answer for as long.
const int kIdleTimeoutMs = 10000;
// After the answer, what the client still sends is dropped until it closes
// or has been quiet this long, so that closing does not reset the connection
// before the client reads the answer; past this many bytes it is cut off.
const int kLingerQuietMs = 300;
// However much the client goes on sending, the linger ends this long after
// the answer was written: a trickle of bytes cannot hold the connection.
const int kLingerMaxMs = 1000;
const qint64 kMaxDrainBytes = 1024 * 1024;
// The parts of a body made while it is sent are gathered up to this size;
// the next ones are made once the client has read them.
const int kStreamPartBytes = 256 * 1024;
// Connections open at once; a quarter of the file limit when that is
// lower, so that the program's own files (saves, backups, the log) can
// always be opened whatever clients do.
const int kMaxConnections = 256;
// After the system refused to hand over a connection (no file left),
// accepting resumes after this pause: not never, and not in a busy loop.
const int kAcceptPauseMs = 100;
// A connection is left this long after its accept to send its request
// before it may be closed to make room: a client may prepare its request
// after connecting.
const int kRequestGraceMs = 200;
// While every connection is held and none may make room yet, the system
// keeps the next ones queued, and the listener looks again at least this
// often.
const int kHoldLookMs = 50;

int connectionLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kMaxConnections;
    return int(std::max<rlim_t>(8, std::min<rlim_t>(kMaxConnections, limit.rlim_cur / 4)));
}

class Connection;

// Hands each accepted connection's descriptor to a connection of its own,
// and keeps their number within the limit. When it is reached, an answered
// connection that lingers for its client's close makes room first (its
// answer is written, the system still delivers it); else one still waiting
// for its request: the oldest that has sent nothing in its grace, else the
// oldest with part of a request; never one in its grace, one whose bytes
// wait unread, or one that has sent its request and is not answered yet.
// When none may go yet, accepting pauses and the system keeps the newcomers
// queued, in their order, until one may: a flood of clients that send
// nothing cannot push out a client that sends its request a moment after
// connecting, nor turn away one whose request is already there. Nor can
// clients that come back as fast as they are refused keep the listener
// accepting: it lets the events come round after each batch.
class Listener : public QTcpServer
{
public:
    Listener(const QByteArray& token, HttpServer* server);
    ~Listener() override;

    int count() const { return int(open.size()); }
    void closed(Connection* connection);
    // Before listening again after a close: accepting is not held.
    void release();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Connection* roomMaker() const;
    bool makeRoom();
    void hold(int lookMs);
    void lookAgain();
    int nextLookMs() const;

    HttpServer* const server;
    const QByteArray token;
    const int limit;
    const int acceptBatch;
    // In the order they were accepted, so the oldest first.
    std::list<Connection*> open;
    QTimer wake;
    bool holding = false;
    // Accepted since accepting last paused to let the events come round.
    int acceptedInTurn = 0;
};

// Reads one request from its connection and answers it, on the socket
// itself rather than through QTcpSocket, which closes the whole connection
// as soon as the client closes its sending side: an answer still to be
// written would be lost. Owns the descriptor and deletes itself once the
// connection is closed; it counts with its listener from the accept to the
// close. Main thread.
class Connection : public QObject
{
public:
    Connection(int descriptor, quint16 port, const QByteArray& token, HttpServer* server,
        Listener* listener)
        : QObject(listener)
        , server(server)
        , listener(listener)
        , fd(descriptor)
        , port(port)
        , token(token)
        , readable(descriptor, QSocketNotifier::Read)
        , writable(descriptor, QSocketNotifier::Write)
    {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        writable.setEnabled(false);
        connect(&readable, &QSocketNotifier::activated, this, &Connection::read);
        connect(&writable, &QSocketNotifier::activated, this, &Connection::write);
        idleTimer.setSingleShot(true);
        connect(&idleTimer, &QTimer::timeout, this, &Connection::close);
        idleTimer.start(kIdleTimeoutMs);
        accepted.start();
        quietTimer.setSingleShot(true);
        connect(&quietTimer, &QTimer::timeout, this, &Connection::close);
    }

    ~Connection() override
    {
        if (fd >= 0)
            ::close(fd);
        if (listener)
            listener->closed(this);
    }

    bool isWaitingForRequest() const { return phase == Phase::Head; }
    // Its answer is written whole; it waits only for the client's close.
    bool isLingering() const { return phase == Phase::Answered && writtenAll(); }
    // Part of a request came, while it waits for the rest.
    bool hasSentSome() const { return !head.isEmpty(); }
    qint64 ageMs() const { return accepted.elapsed(); }
    // The client's bytes wait to be read: it is not idle, whatever the
    // connection has seen of it so far.
    bool hasUnread() const
    {
        char first = 0;
        return fd >= 0 && ::recv(fd, &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    // What the client sent before its accept is taken at once: a request
    // that waited behind a crowd is read before the crowd can push it out.
    void start() { read(); }

    void close()
    {
        if (phase == Phase::Closed)
            return;
        phase = Phase::Closed;
        readable.setEnabled(false);
        writable.setEnabled(false);
        idleTimer.stop();
        quietTimer.stop();
        source = nullptr;
        ::close(fd);
        fd = -1;
        if (listener)
            listener->closed(this);
        listener = nullptr;
        deleteLater();
    }

private:
    // While Answering the handler runs: the request is whole, the answer
    // not yet made, and nothing of the client is read.
    enum class Phase { Head, Body, Answering, Answered, Closed };

    void read()
    {
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    close();
                return;
            }
            if (n == 0) {
                peerFinished();
                return;
            }
            // Taking a request runs its handler, which may end the connection.
            const QPointer<Connection> alive(this);
            take(buffer, n);
            if (!alive || phase == Phase::Closed || phase == Phase::Answering)
                return;
        }
    }

    void take(const char* data, qint64 size)
    {
        switch (phase) {
        case Phase::Head:
            head.append(data, int(size));
            readHead();
            break;
        case Phase::Body:
            bodyLeft -= qMin(bodyLeft, size);
            if (bodyLeft == 0)
                answerRequest();
            break;
        case Phase::Answered:
            // What the client still sends after the answer is dropped, up to
            // a bound: a client that goes on sending is cut off.
            drained += size;
            if (drained > kMaxDrainBytes)
                close();
            else if (writtenAll())
                quietTimer.start(kLingerQuietMs);
            break;
        case Phase::Answering:
        case Phase::Closed:
            break;
        }
    }

    // The client closed its sending side: a request cut short is answered
    // as bad, and the answer still reaches the client.
    void peerFinished()
    {
        peerClosed = true;
        readable.setEnabled(false);
        if ((phase == Phase::Head && !head.isEmpty()) || phase == Phase::Body)
            answer(HttpRequest::Response("400 Bad Request", answerBody));
        else if (phase == Phase::Head || writtenAll())
            close();
    }

    void readHead()
    {
        int end = -1;
        const QByteArray refused = HttpRequest::ScanHead(head, end);
        if (!refused.isEmpty()) {
            answer(HttpRequest::Response(refused, true));
            return;
        }
        if (end < 0)
            return;
        const qint64 alreadyRead = head.size() - end - 4;
        request = HttpRequest::Take(head.left(end), port, token);
        answerBody = request.answerWithBody;
        bodyLeft = qMax<qint64>(0, request.bodyLength - alreadyRead);
        if (request.bodyLength == 0 || bodyLeft == 0) {
            answerRequest();
            return;
        }
        phase = Phase::Body;
        head.clear();
        // The client waits for leave before it sends the body.
        if (request.expectsContinue)
            send("HTTP/1.1 100 Continue\r\n\r\n");
    }

    // Asked only once the body is read: a handler answers a whole request.
    // The handler may run an event loop of its own (a progress, a box):
    // meanwhile the connection neither reads nor times out, so the client
    // cannot start a second answer nor have this one closed under it; and
    // a connection closed all the same (the server stopped) gets nothing.
    void answerRequest()
    {
        if (!request.api || !server) {
            answer(request.response());
            return;
        }
        phase = Phase::Answering;
        readable.setEnabled(false);
        idleTimer.stop();
        chunked = request.version == "HTTP/1.1";
        HttpResponse::BodySource made;
        const QPointer<Connection> alive(this);
        const QByteArray reply = server->answer(request, &made, chunked);
        if (!alive || phase == Phase::Closed)
            return;
        source = std::move(made);
        idleTimer.start(kIdleTimeoutMs);
        if (!peerClosed)
            readable.setEnabled(true);
        answer(reply);
    }

    // The final answer: written, then the sending side is closed so that the
    // client reads the answer to its end; the connection closes once the
    // client has closed too, or has been quiet or sent too much after it.
    void answer(const QByteArray& text)
    {
        phase = Phase::Answered;
        head.clear();
        send(text);
    }

    void send(const QByteArray& text)
    {
        pending += text;
        write();
    }

    bool writtenAll() const { return pending.size() == sent && !source; }

    // The next parts of a streamed body; false when the source failed and
    // the connection was reset, so that the client sees the body cut short.
    bool makeMore()
    {
        pending.clear();
        sent = 0;
        while (source && pending.size() < kStreamPartBytes) {
            const int before = pending.size();
            if (!source(pending)) {
                reset();
                return false;
            }
            if (pending.size() == before)
                source = nullptr;
        }
        if (chunked) {
            if (!pending.isEmpty())
                pending = QByteArray::number(pending.size(), 16) + "\r\n" + pending + "\r\n";
            if (!source)
                pending += "0\r\n\r\n";
        }
        return true;
    }

    void reset()
    {
        const linger abort { 1, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close();
    }

    void write()
    {
        for (;;) {
            while (sent < pending.size()) {
                const ssize_t n = ::send(
                    fd, pending.constData() + sent, size_t(pending.size() - sent), MSG_NOSIGNAL);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    if (errno == EAGAIN || errno == EWOULDBLOCK) {
                        writable.setEnabled(true);
                        return;
                    }
                    close();
                    return;
                }
                sent += int(n);
                // A client that reads is not idle, however long the answer.
                if (phase == Phase::Answered)
                    idleTimer.start(kIdleTimeoutMs);
            }
            if (!source || phase != Phase::Answered)
                break;
            if (!makeMore())
                return;
        }
        pending.clear();
        sent = 0;
        writable.setEnabled(false);
        if (phase != Phase::Answered)
            return;
        ::shutdown(fd, SHUT_WR);
        if (peerClosed) {
            close();
        } else {
            quietTimer.start(kLingerQuietMs);
            idleTimer.start(kLingerMaxMs);
        }
    }

    QPointer<HttpServer> server;
    Listener* listener;
    int fd;
    const quint16 port;
    const QByteArray token;
    QSocketNotifier readable;
    QSocketNotifier writable;
    QTimer idleTimer;
    QTimer quietTimer;
    QElapsedTimer accepted;
    Phase phase = Phase::Head;
    bool peerClosed = false;
    bool answerBody = true;
    bool chunked = true;
    QByteArray head;
    HttpRequest request;
    QByteArray pending;
    int sent = 0;
    HttpResponse::BodySource source;
    qint64 bodyLeft = 0;
    qint64 drained = 0;
};

Listener::Listener(const QByteArray& token, HttpServer* server)
    : QTcpServer(server)
    , server(server)
    , token(token)
    , limit(connectionLimit())
    , acceptBatch(maxPendingConnections())
{
    wake.setSingleShot(true);
    connect(&wake, &QTimer::timeout, this, [this]() { lookAgain(); });
    // The system refuses a connection when no file is left: accepting
    // pauses then (the library pauses it), and resumes a moment later.
    connect(this, &QTcpServer::acceptError, this, [this]() {
        holding = true;
        wake.start(kAcceptPauseMs);
    });
}

Listener::~Listener()
{
    wake.stop();
    holding = false;
    // The connections go first: they tell the list as they go.
    const std::list<Connection*> all = open;
    for (Connection* connection : all)
        delete connection;
}

void Listener::closed(Connection* connection)
{
    open.remove(connection);
    // Room now: the listener looks again once the events come round.
    if (holding)
        wake.start(0);
}

void Listener::release()
{
    wake.stop();
    holding = false;
    setMaxPendingConnections(acceptBatch);
}

Connection* Listener::roomMaker() const
{
    for (Connection* c : open) {
        if (c->isLingering())
            return c;
    }
    Connection* partial = nullptr;
    for (Connection* c : open) {
        // Oldest first: the rest are in their grace too.
        if (c->ageMs() < kRequestGraceMs)
            break;
        if (!c->isWaitingForRequest() || c->hasUnread())
            continue;
        if (!c->hasSentSome())
            return c;
        if (!partial)
            partial = c;
    }
    return partial;
}

bool Listener::makeRoom()
{
    if (count() < limit)
        return true;
    Connection* victim = roomMaker();
    if (!victim)
        return false;
    victim->close();
    return count() < limit;
}

// The library's accepting loop stops once no more connections may be
// pending; the system keeps the next ones queued meanwhile.
void Listener::hold(int lookMs)
{
    if (!isListening())
        return;
    holding = true;
    setMaxPendingConnections(0);
    pauseAccepting();
    wake.start(lookMs);
}

void Listener::lookAgain()
{
    if (!holding)
        return;
    if (!isListening()) {
        holding = false;
        return;
    }
    if (count() < limit || roomMaker()) {
        holding = false;
        setMaxPendingConnections(acceptBatch);
        resumeAccepting();
        return;
    }
    wake.start(nextLookMs());
}

// When the oldest connection waiting for its request ends its grace.
int Listener::nextLookMs() const
{
    for (Connection* c : open) {
        if (c->isWaitingForRequest())
            return int(qBound<qint64>(5, kRequestGraceMs - c->ageMs() + 1, kHoldLookMs));
    }
    return kHoldLookMs;
}

void Listener::incomingConnection(qintptr descriptor)
{
    const int fd = int(descriptor);
    if (!makeRoom()) {
        // Only when what could make room came to life since accepting
        // resumed: nothing may go, so the newcomer cannot stay.
        static const QByteArray busy = HttpRequest::Response("503 Service Unavailable", true);
        (void)::send(fd, busy.constData(), size_t(busy.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(fd);
        hold(nextLookMs());
        return;
    }
    auto* connection = new Connection(fd, serverPort(), token, server, this);
    open.push_back(connection);
    // What the client sent before its accept is taken at once.
    const QPointer<Listener> alive(this);
    if (connection->hasUnread())
        connection->start();
    if (!alive)
        return;
    if (count() >= limit && !roomMaker()) {
        hold(nextLookMs());
    } else if (++acceptedInTurn >= acceptBatch) {
        // The library accepts for as long as connections come; clients that
        // come back as fast as they are answered would keep every other
        // connection and timer waiting.
        acceptedInTurn = 0;
        hold(0);
    }
}

// 256 bits from the system's generator, as hexadecimal text.
QByteArray newAccessToken()
{
    quint32 words[8];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return QByteArray(reinterpret_cast<const char*>(words), int(sizeof words)).toHex();
}

void showProgressText(const QString& text)
{
    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EnableDeveloperOptions
        && ToolMgr::waitTool)
        emit ToolMgr::waitTool->stateChanged(text, 0);
}

} // namespace

HttpServer* HttpServer::instance = nullptr;
HttpServer::HandlerFactory HttpServer::handlerFactory;

void HttpServer::SetHandlerFactory(HandlerFactory factory)
{
    handlerFactory = std::move(factory);
}

HttpServer::HandlerFactory HttpServer::GetHandlerFactory()
{
    return handlerFactory;
}

QByteArray HttpServer::answer(const HttpRequest& request)
{
    HttpResponse::BodySource source;
    QByteArray bytes = answer(request, &source, false);
    if (source) {
        QByteArray part;
        while (source(part)) {
            if (part.isEmpty())
                break;
            bytes += part;
            part.clear();
        }
    }
    return bytes;
}

QByteArray HttpServer::answer(
    const HttpRequest& request, HttpResponse::BodySource* rest, bool chunked)
{
    if (!request.api)
        return request.response();
    if (!m_handler && handlerFactory)
        m_handler = handlerFactory(this);
    if (!m_handler)
        return request.response();
    HttpResponse response;
    if (request.method != "GET" && request.method != "HEAD") {
        response.setStatus(405, "Method Not Allowed");
        response.setHeader("Allow", "GET, HEAD");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("405 Method Not Allowed\r\n", true);
        return response.toBytes(request.answerWithBody);
    }
    // A modal dialog, a progress or a request still being answered runs
    // its own event loop over documents that may be half changed.
    const bool nested = QThread::currentThread()->loopLevel() > 1;
    const bool progress = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    if (m_serving || nested || progress) {
        response.setStatus(503, "Service Unavailable");
        response.setHeader("Retry-After", "1");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("503 Busy, try again\r\n", true);
        return response.toBytes(request.answerWithBody);
    }
    const QScopedValueRollback<bool> serving(m_serving, true);
    HttpRequest copy = request;
    {
        // Nobody at the screen asked: no question and no message box.
        const UnattendedScope nobodyToAsk;
        const MsgToPanel messagesToPanel;
        m_handler->service(copy, response);
    }
    if (response.isEmpty()) {
        response.setStatus(404, "Not Found");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("404 Not Found\r\n", true);
    }
    const QByteArray head = response.toBytes(request.answerWithBody, chunked);
    // A HEAD request gets no body, so its source is not run.
    HttpResponse::BodySource source = response.takeBodySource();
    if (rest && request.answerWithBody)
        *rest = std::move(source);
    return head;
}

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

void HttpServer::Serve(int descriptor)
{
    if (descriptor < 0)
        return;
    // Outside the listener's count: it is not one of the accepted ones.
    auto* connection = new Connection(descriptor, m_port, m_token, this, nullptr);
    connection->setParent(this);
}

qint64 HttpServer::maxBodySize()
{
    return HttpRequest::MaxBodySize;
}

HttpServer::HttpServer()
    : QObject(nullptr)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_port(kDefaultPort)
    , m_token(newAccessToken())
{
}

HttpServer::~HttpServer() = default;

bool HttpServer::Start()
{
    if (!m_listener) {
        m_listener = new Listener(m_token, this);
    }
    if (m_listener->isListening())
        return true;
    static_cast<Listener*>(m_listener)->release();
    if (!m_listener->listen(QHostAddress::LocalHost, m_port)) {
        m_lastError = m_listener->errorString();
        if (ToolMgr::msgMgr) {
            AppMsg message(AppMsg::ERR_WEBSERVER_CANNOTSTART, -1);
            message.addArg(m_host).addArg(int(m_port)).addArg(m_lastError);
            ToolMgr::msgMgr->Aggiungi(message, nullptr);
        }
        return false;
    }
    // A longer queue of connections not yet accepted than the library's
    // own, so that a burst of clients does not leave the next one waiting
    // for the system's retry.
    ::listen(int(m_listener->socketDescriptor()), SOMAXCONN);
    m_lastError.clear();
    showProgressText(tr("Web server listening on %1:%2").arg(m_host).arg(serverPort()));
    return true;
}

void HttpServer::Stop()
{
    if (!m_listener)
        return;
    const bool wasListening = m_listener->isListening();
    m_listener->close();
    if (wasListening)
        showProgressText(tr("Web server closed"));
}

bool HttpServer::isListening() const
{
    return m_listener && m_listener->isListening();
}

int HttpServer::connectionCount() const
{
    return m_listener ? static_cast<Listener*>(m_listener)->count() : 0;
}

int HttpServer::maxConnections()
{
    return connectionLimit();
}

quint16 HttpServer::serverPort() const
{
    return isListening() ? m_listener->serverPort() : 0;
}
