#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

// What the web server makes of the bytes a client sends before the body:
// where the request head ends, whether it is well formed, and the answer it
// gets. Plain values and functions, no sockets, so that every rule can be
// tried on any bytes. Any thread.
class HttpRequest
{
public:
    // The largest request head taken; a larger one gets 431.
    static constexpr int MaxHeadSize = 16 * 1024;
    // The largest request body read; a larger declared one gets 413 unread.
    static constexpr qint64 MaxBodySize = 1024 * 1024;

    // Where the head ends in the bytes received so far. `headEnd` is the
    // size of the head without its closing empty line, -1 while it has not
    // ended. A status is the answer to give at once: a bare LF (400) or a
    // head over the limit (431).
    static QByteArray ScanHead(const QByteArray& received, int& headEnd);

    // Reads a complete head (without its closing empty line) for a server
    // on `port` whose access token is `token`. The result is the request's
    // answer status; `bodyLength` is the body to read before answering, 0
    // when the answer goes at once, as it does for every refused request
    // (400, 403, 401, 413, 501). A request that does not carry the token
    // exactly once, as "Authorization: Bearer <token>" or as the query item
    // "token", gets 401; an empty server token admits nobody.
    static HttpRequest Take(const QByteArray& head, quint16 port, const QByteArray& token);

    // Equal texts, in a time that does not depend on where they differ.
    static bool SameSecret(const QByteArray& given, const QByteArray& expected);

    QByteArray method;
    QByteArray target;
    QByteArray version;
    // Names in lower case, values without surrounding blanks, in arrival order.
    QList<QPair<QByteArray, QByteArray>> fields;

    // The status line's code and reason, such as "404 Not Found".
    QByteArray status;
    // Bytes of body to read and drop before the answer goes out.
    qint64 bodyLength = 0;
    // A HEAD request's answer has no body.
    bool answerWithBody = true;
    // The client waits for "100 Continue" before it sends the body.
    bool expectsContinue = false;

    // The target passed every check and names the document API ("/v1"):
    // the server's request handler answers it when one is set.
    bool api = false;

    QList<QByteArray> values(const QByteArray& name) const;

    // The target's path as sent, still percent-encoded, and decoded.
    QByteArray rawPath() const;
    QByteArray getPath() const;
    // The query items in arrival order, names and values decoded as UTF-8
    // ("+" stays a plus sign).
    QList<QPair<QString, QString>> getParameters() const;
    // The decoded value of the first item of that name as UTF-8 bytes; empty
    // when absent.
    QByteArray getParameter(const QByteArray& name) const;
    // The complete answer for the status: a plain-text body naming it, and
    // the connection closed after it.
    QByteArray response() const;
    static QByteArray Response(const QByteArray& status, bool withBody);

private:
    QByteArray parse(const QByteArray& head);
    QByteArray refusal(quint16 port) const;
    bool carriesToken(const QByteArray& token) const;
};
