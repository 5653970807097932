#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

// The answer a request handler gives the web server: status, reason text,
// header fields and one body, which the server sends with its own length
// and "Connection: close". A large body may instead be made while it is
// sent (setBodySource): the server then asks the source for one part after
// another as the client reads, so the whole body never sits in memory.
// Any thread; the server reads it once the handler has returned, and runs a
// body source in the main thread.
class HttpResponse
{
public:
    // Appends the next part of the body to `part` and returns true; a true
    // with nothing appended ends the body. False: the body cannot be
    // completed, and the client must see it cut short.
    using BodySource = std::function<bool(QByteArray& part)>;

    void setStatus(int code, const QByteArray& reason);
    // A field whose name or value would break the head (line ends, controls,
    // a name that is no token) is dropped: texts of a request must not add
    // fields of their own. The length and connection fields are the server's.
    void setHeader(const QByteArray& name, const QByteArray& value);
    // Appends to the body; after the last part further writes are ignored.
    void write(const QByteArray& data, bool lastPart = false);
    // The body is made by the source, after whatever was written; nothing
    // more can be written.
    void setBodySource(BodySource source);

    int status() const { return m_status; }
    // As the handler set it; the status line carries the standard phrase.
    QByteArray reason() const { return m_reason; }
    QByteArray header(const QByteArray& name) const;
    // What was written; without the part a body source still has to make.
    QByteArray body() const { return m_body; }
    bool isStreamed() const { return bool(m_source); }
    // Runs a body source to its end into the body; false when it failed.
    bool collectBody();
    // Nothing was set: the handler had no answer.
    bool isEmpty() const;

    // The bytes sent: a HEAD request gets the head alone, with the length
    // the body would have. Every answer names its content type (plain text
    // unless the handler named one) and forbids the browser to guess
    // another. For a streamed body only the head and what was written: the
    // parts of the source follow as chunks, or, with `chunked` off (an
    // HTTP/1.0 client), as they are, up to the close.
    QByteArray toBytes(bool withBody, bool chunked = true) const;
    // Takes the body source away, for the server to run; empty when none.
    BodySource takeBodySource();

    // The standard reason phrase of a status code; empty for an unknown one.
    static QByteArray StandardReason(int code);

private:
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_fields;
    QByteArray m_body;
    BodySource m_source;
    bool m_finished = false;
};
