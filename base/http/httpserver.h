#pragma once

#include "base/http/httpresponse.h"

#include <QObject>
#include <QString>

#include <functional>

class HttpRequest;
class HttpRequestHandler;
class QTcpServer;

// The embedded web server: one object for the run, in the main thread. It
// listens on the loopback address only, so no other machine reaches the open
// documents, and answers only requests addressed to that address and port
// from no other site, so a web page in the user's browser cannot reach it
// through a name of its own (DNS rebinding) or a cross-site request. Every
// answer closes the connection, after the client has read it: the body of
// a request that is served is read to its end first, a refused request
// (over the limit, without the token, ...) is answered before any of its
// body is read, and a client that closed its sending side still gets its
// answer; what a client sends after its answer is dropped for a moment, no
// longer. Every request must carry the server's access token, drawn
// afresh for each run and kept in memory only (never in settings, logs or
// messages); without it the answer is 401. Requests for the document API
// ("/v1") go to the request handler that the program sets at start-up (GET
// and HEAD only); without one, and for every other target, the answer is a
// short error page.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    // The single server object, created on first use; never null.
    static HttpServer* Instance();
    // Stops the server and deletes it with its listener.
    static void ReleaseInstance();
    // The version of the network library the server is built on.
    static QString Version();

    // Starts listening on the configured port, creating the listener on first
    // use; a failure is kept in lastError() and added to the program's
    // messages. True when listening.
    bool Start();
    // Closes the listener when there is one.
    void Stop();

    bool isListening() const;
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    // 0 asks the system for a free port when the server starts.
    void setPort(quint16 port) { m_port = port; }
    // The port listened on, 0 when not listening.
    quint16 serverPort() const;
    QString lastError() const { return m_lastError; }
    // The secret a client sends as "Authorization: Bearer <token>" or as the
    // query item "token"; the user copies it from the program options.
    QByteArray accessToken() const { return m_token; }

    // What makes the server's request handler, set once at start-up; the
    // server makes its handler on first use and owns it. An empty factory
    // leaves the API unavailable (503).
    using HandlerFactory = std::function<HttpRequestHandler*(QObject* parent)>;
    static void SetHandlerFactory(HandlerFactory factory);
    static HandlerFactory GetHandlerFactory();

    // The whole answer to a request whose head passed the checks, its body
    // already read. A request that comes while the main thread is inside a
    // nested event loop (a modal dialog, a progress, another request) gets
    // 503 with "Retry-After: 1": the documents may be half changed then.
    QByteArray answer(const HttpRequest& request);
    // The same, but a body that the handler makes while it is sent is not
    // made here: its source goes to `rest`, and the bytes are the head and
    // what was written, for a source's parts to follow as chunks (or, with
    // `chunked` off, as they are, up to the close).
    QByteArray answer(const HttpRequest& request, HttpResponse::BodySource* rest, bool chunked);

    // The connections open now, from their accept to their close.
    int connectionCount() const;
    // At most this many are open at once: when the limit is reached, one
    // already answered is closed to make room, else one still waiting for
    // its request after a short grace (the oldest that has sent nothing,
    // else the oldest with part of one); one that has sent its request is
    // not closed before its answer. While none may go, the
    // newcomers wait in the system's queue. Well below the process's file
    // limit.
    static int maxConnections();

    // Serves a connected stream socket as the listener serves the
    // connections it accepts (for a socket pair of a test or a fuzz run);
    // the server owns the descriptor from here.
    void Serve(int descriptor);

    // The largest request body read; a request declaring a larger one is
    // answered with 413 at once, without reading it.
    static qint64 maxBodySize();

private:
    HttpServer();
    ~HttpServer() override;

    static HttpServer* instance;

    static HandlerFactory handlerFactory;

    QTcpServer* m_listener = nullptr;
    HttpRequestHandler* m_handler = nullptr;
    bool m_serving = false;
    QString m_host;
    quint16 m_port;
    QString m_lastError;
    const QByteArray m_token;
};
