#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The answer a request handler gives the web server: status, reason text,
// header fields and one body, which the server sends with its own length
// and "Connection: close". Any thread; the server reads it once the handler
// has returned.
class HttpResponse
{
public:
    void setStatus(int code, const QByteArray& reason);
    // A field whose name or value would break the head (line ends, controls,
    // a name that is no token) is dropped: texts of a request must not add
    // fields of their own. The length and connection fields are the server's.
    void setHeader(const QByteArray& name, const QByteArray& value);
    // Appends to the body; after the last part further writes are ignored.
    void write(const QByteArray& data, bool lastPart = false);

    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    QByteArray header(const QByteArray& name) const;
    QByteArray body() const { return m_body; }
    // Nothing was set: the handler had no answer.
    bool isEmpty() const;

    // The bytes sent: a HEAD request gets the head alone, with the length
    // the body would have.
    QByteArray toBytes(bool withBody) const;

private:
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_fields;
    QByteArray m_body;
    bool m_finished = false;
};
