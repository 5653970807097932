/*
 * Collects a handler's answer and turns it into the bytes sent to the client. The setters filter
 * status, fields and body as they arrive, so serialization can join them without checking again. A
 * body is either text gathered in memory or that text followed by a source's parts, and toBytes
 * picks the framing by whether a source is still held. The server therefore calls toBytes first
 * and takes the source afterwards.
 */
#include "base/http/httpresponse.h"

namespace {

bool isHeadText(const QByteArray& text)
{
    for (const char c : text) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // count as controls.
        if ((uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7F)
            return false;
    }
    return true;
}

bool isFieldName(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
            || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

void HttpResponse::setStatus(int code, const QByteArray& reason)
{
    // A code outside three digits leaves the earlier status and reason untouched.
    if (code < 100 || code > 999)
        return;
    m_status = code;
    m_reason = isHeadText(reason) ? reason : QByteArray();
}

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    const QByteArray lower = name.toLower();
    // Checked before the search, so a refused value leaves an earlier field of that name as it
    // was.
    if (!isFieldName(name) || !isHeadText(value) || lower == "content-length"
        || lower == "connection" || lower == "transfer-encoding")
        return;
    for (auto& field : m_fields) {
        if (field.first.toLower() == lower) {
            // The first spelling of the name and its place in the order stay; only the value
            // changes.
            field.second = value;
            return;
        }
    }
    m_fields << qMakePair(name, value);
}

void HttpResponse::write(const QByteArray& data, bool lastPart)
{
    if (m_finished)
        return;
    m_body += data;
    m_finished = lastPart;
}

void HttpResponse::setBodySource(BodySource source)
{
    // An empty source is ignored without finishing the body, so writes still work.
    if (m_finished || !source)
        return;
    m_source = std::move(source);
    m_finished = true;
}

bool HttpResponse::collectBody()
{
    // Taken out first, so the source runs once at most; after a failure the parts already made
    // stay in the body.
    BodySource source = takeBodySource();
    if (!source)
        return true;
    for (;;) {
        const int before = m_body.size();
        if (!source(m_body))
            return false;
        if (m_body.size() == before)
            return true;
    }
}

HttpResponse::BodySource HttpResponse::takeBodySource()
{
    BodySource source = std::move(m_source);
    // A moved-from std::function has an unspecified state; clearing it makes isStreamed() reliably
    // false.
    m_source = nullptr;
    return source;
}

QByteArray HttpResponse::header(const QByteArray& name) const
{
    const QByteArray lower = name.toLower();
    for (const auto& field : m_fields) {
        if (field.first.toLower() == lower)
            return field.second;
    }
    return QByteArray();
}

bool HttpResponse::isEmpty() const
{
    // Writing empty data still counts as no answer, which the server turns into 404.
    return m_status == 0 && m_fields.isEmpty() && m_body.isEmpty() && !m_source;
}

QByteArray HttpResponse::toBytes(bool withBody, bool chunked) const
{
    const int code = m_status == 0 ? 200 : m_status;
    // The handler's reason text is its own wording; the status line carries
    // the phrase every client expects for the code.
    QByteArray reason = StandardReason(code);
    // Code 404 keeps "Not Found" whatever the handler said; 418, unknown here, takes the handler's
    // text.
    if (reason.isEmpty())
        reason = m_reason;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code);
    if (!reason.isEmpty())
        head += ' ' + reason;
    head += "\r\n";
    bool typed = false;
    for (const auto& field : m_fields) {
        head += field.first + ": " + field.second + "\r\n";
        typed = typed || field.first.compare("content-type", Qt::CaseInsensitive) == 0;
    }
    // An answer without a type would be sniffed: an echoed request text
    // could then run as a page in the user's browser.
    if (!typed)
        head += "Content-Type: text/plain; charset=utf-8\r\n";
    head += "X-Content-Type-Options: nosniff\r\n";
    if (!m_source) {
        head += "Content-Length: " + QByteArray::number(m_body.size())
            + "\r\nConnection: close\r\n\r\n";
        return withBody ? head + m_body : head;
    }
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    head += "Connection: close\r\n\r\n";
    // An empty chunk would mark the end of the body, so none is written before the source's parts.
    if (!withBody || m_body.isEmpty())
        return head;
    if (!chunked)
        return head + m_body;
    // Chunk sizes are hexadecimal: 300 bytes give "12c". The closing zero chunk comes from the
    // connection when the source ends.
    return head + QByteArray::number(m_body.size(), 16) + "\r\n" + m_body + "\r\n";
}

QByteArray HttpResponse::StandardReason(int code)
{
    switch (code) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return QByteArray();
    }
}
