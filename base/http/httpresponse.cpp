#include "base/http/httpresponse.h"

namespace {

bool isHeadText(const QByteArray& text)
{
    for (const char c : text) {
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
    if (code < 100 || code > 999)
        return;
    m_status = code;
    m_reason = isHeadText(reason) ? reason : QByteArray();
}

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    const QByteArray lower = name.toLower();
    if (!isFieldName(name) || !isHeadText(value) || lower == "content-length"
        || lower == "connection" || lower == "transfer-encoding")
        return;
    for (auto& field : m_fields) {
        if (field.first.toLower() == lower) {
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
    return m_status == 0 && m_fields.isEmpty() && m_body.isEmpty();
}

QByteArray HttpResponse::toBytes(bool withBody) const
{
    const int code = m_status == 0 ? 200 : m_status;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code);
    if (!m_reason.isEmpty())
        head += ' ' + m_reason;
    head += "\r\n";
    for (const auto& field : m_fields)
        head += field.first + ": " + field.second + "\r\n";
    head
        += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n";
    return withBody ? head + m_body : head;
}
