#include "base/http/httprequest.h"

#include <QUrlQuery>

namespace {

bool isHttpVersionSyntax(const QByteArray& version)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return version.size() == 8 && version.startsWith("HTTP/") && isDigit(version.at(5))
        && version.at(6) == '.' && isDigit(version.at(7));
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

// Visible ASCII: a request target holds no blanks, controls or raw
// non-ASCII bytes.
bool isTargetSyntax(const QByteArray& target)
{
    if (!target.startsWith('/'))
        return false;
    for (const char c : target) {
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7F)
            return false;
    }
    return true;
}

bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return c != 0 && QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// A field value holds no control characters other than tabs.
bool isFieldValue(const QByteArray& value)
{
    for (const char c : value) {
        if ((uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7F)
            return false;
    }
    return true;
}

} // namespace

QByteArray HttpRequest::ScanHead(const QByteArray& received, int& headEnd)
{
    headEnd = received.indexOf("\r\n\r\n");
    // Every line of the head ends in CR LF; a bare LF is refused at once
    // rather than waited on until the end of a head never seen.
    const int scanned = headEnd < 0 ? received.size() : headEnd + 2;
    for (int i = 0; i < scanned; ++i) {
        if (received.at(i) == '\n' && (i == 0 || received.at(i - 1) != '\r')) {
            headEnd = -1;
            return "400 Bad Request";
        }
    }
    if ((headEnd < 0 && received.size() > MaxHeadSize) || headEnd > MaxHeadSize) {
        headEnd = -1;
        return "431 Request Header Fields Too Large";
    }
    return QByteArray();
}

HttpRequest HttpRequest::Take(const QByteArray& head, quint16 port, const QByteArray& token)
{
    HttpRequest request;
    request.status = request.parse(head);
    if (!request.status.isEmpty())
        return request;
    request.answerWithBody = request.method != "HEAD";

    // The end of the body must be known before anything is answered.
    if (!request.values("transfer-encoding").isEmpty()) {
        request.status = "501 Not Implemented";
        return request;
    }
    const QList<QByteArray> lengths = request.values("content-length");
    qint64 length = 0;
    for (const QByteArray& text : lengths) {
        bool ok = !text.isEmpty() && text.size() <= 18;
        for (const char c : text)
            ok = ok && c >= '0' && c <= '9';
        if (!ok || text.toLongLong() != lengths.first().toLongLong()) {
            request.status = "400 Bad Request";
            return request;
        }
        length = text.toLongLong();
    }
    // A body over the limit is refused before any of it is read.
    if (length > MaxBodySize) {
        request.status = "413 Payload Too Large";
        return request;
    }
    QByteArray refused = request.refusal(port);
    if (refused.isEmpty() && !request.carriesToken(token))
        refused = "401 Unauthorized";
    request.status = refused.isEmpty() ? routeStatus(request.target) : refused;
    request.api = refused.isEmpty() && request.status.startsWith("503 ");
    request.bodyLength = length;
    request.expectsContinue = request.version == "HTTP/1.1" && length > 0
        && request.values("expect").contains("100-continue");
    // A refused request is answered at once, its body not awaited: a
    // client without the token cannot hold a connection by announcing a
    // body it never sends. What it still sends is dropped after the answer.
    if (!refused.isEmpty()) {
        request.expectsContinue = false;
        request.bodyLength = 0;
    }
    return request;
}

bool HttpRequest::SameSecret(const QByteArray& given, const QByteArray& expected)
{
    // The length of the secret is no secret; its bytes are all compared.
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < expected.size(); ++i)
        difference |= uchar(given.at(i)) ^ uchar(expected.at(i));
    return difference == 0;
}

bool HttpRequest::carriesToken(const QByteArray& token) const
{
    QList<QByteArray> given;
    for (const QByteArray& value : values("authorization")) {
        const int blank = value.indexOf(' ');
        if (blank < 0 || value.left(blank).toLower() != "bearer")
            return false;
        given << value.mid(blank + 1).trimmed();
    }
    const int question = target.indexOf('?');
    if (question >= 0) {
        for (const QByteArray& item : target.mid(question + 1).split('&')) {
            if (item == "token" || item.startsWith("token="))
                given << item.mid(6);
        }
    }
    // Exactly one, so that two differing copies cannot be read two ways.
    return given.size() == 1 && SameSecret(given.first(), token);
}

QList<QByteArray> HttpRequest::values(const QByteArray& name) const
{
    QList<QByteArray> found;
    for (const auto& field : fields) {
        if (field.first == name)
            found << field.second;
    }
    return found;
}

QByteArray HttpRequest::rawPath() const
{
    const int question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

QByteArray HttpRequest::getPath() const
{
    return QByteArray::fromPercentEncoding(rawPath());
}

QList<QPair<QString, QString>> HttpRequest::getParameters() const
{
    const int question = target.indexOf('?');
    if (question < 0)
        return {};
    QUrlQuery query;
    query.setQuery(QString::fromLatin1(target.mid(question + 1)));
    return query.queryItems(QUrl::FullyDecoded);
}

QByteArray HttpRequest::getParameter(const QByteArray& name) const
{
    const QString wanted = QString::fromUtf8(name);
    for (const auto& item : getParameters()) {
        if (item.first == wanted)
            return item.second.toUtf8();
    }
    return QByteArray();
}

QByteArray HttpRequest::response() const
{
    return Response(status, answerWithBody);
}

QByteArray HttpRequest::Response(const QByteArray& status, bool withBody)
{
    const QByteArray body = status + "\r\n";
    const QByteArray challenge
        = status.startsWith("401 ") ? QByteArray("\r\nWWW-Authenticate: Bearer") : QByteArray();
    const QByteArray head = "HTTP/1.1 " + status + challenge
        + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return withBody ? head + body : head;
}

// The status of a head that cannot be taken as a request, or empty.
QByteArray HttpRequest::parse(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    const auto withoutCr = [](const QByteArray& line) {
        return line.endsWith('\r') ? line.left(line.size() - 1) : line;
    };
    const QList<QByteArray> requestLine = withoutCr(lines.first()).split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine.at(0))
        || !isTargetSyntax(requestLine.at(1)) || !isHttpVersionSyntax(requestLine.at(2)))
        return "400 Bad Request";
    method = requestLine.at(0);
    target = requestLine.at(1);
    version = requestLine.at(2);
    if (version != "HTTP/1.0" && version != "HTTP/1.1")
        return "505 HTTP Version Not Supported";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCr(lines.at(i));
        const int colon = line.indexOf(':');
        // A folded line, a name with blanks or a value with controls could
        // be read differently by a proxy in front of the server.
        if (colon <= 0 || !isToken(line.left(colon)) || !isFieldValue(line.mid(colon + 1)))
            return "400 Bad Request";
        fields << qMakePair(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return QByteArray();
}

// The status of a request the server does not serve, or empty.
QByteArray HttpRequest::refusal(quint16 port) const
{
    const QList<QByteArray> hosts = values("host");
    const QList<QByteArray> origins = values("origin");
    if (hosts.size() > 1 || (hosts.isEmpty() && version == "HTTP/1.1"))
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
    return QByteArray();
}
