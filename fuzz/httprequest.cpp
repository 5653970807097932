// The bytes a client sends before the body, as the web server reads them:
// never a crash, every answer one of the server's own, complete, and a head
// the server takes is found only once all of it has arrived.
#include "fuzz/fuzzsupport.h"

#include "base/http/httprequest.h"

namespace {

const quint16 kPort = 8081;
// A fixed token, so that the corpora can also reach the routes.
const QByteArray kToken = "00112233445566778899aabbccddeeff";

bool isKnownStatus(const QByteArray& status)
{
    for (const char* known :
        { "400 Bad Request", "401 Unauthorized", "403 Forbidden", "404 Not Found", "413 Payload Too Large",
            "431 Request Header Fields Too Large", "501 Not Implemented",
            "503 Service Unavailable", "505 HTTP Version Not Supported" }) {
        if (status == known)
            return true;
    }
    return false;
}

void checkRequest(const QByteArray& head)
{
    const HttpRequest request = HttpRequest::Take(head, kPort, kToken);
    if (!isKnownStatus(request.status))
        FuzzSupport::fail("httprequest", QStringLiteral("status [%1]").arg(QString::fromLatin1(request.status)));
    if (request.bodyLength < 0 || request.bodyLength > HttpRequest::MaxBodySize)
        FuzzSupport::fail("httprequest", QStringLiteral("body of %1 bytes").arg(request.bodyLength));
    if (request.expectsContinue && request.bodyLength == 0)
        FuzzSupport::fail("httprequest", QStringLiteral("continue without a body"));
    // A request routed to a page has a target of visible characters from "/".
    if (request.status == "404 Not Found" || request.status == "503 Service Unavailable") {
        if (!request.target.startsWith('/'))
            FuzzSupport::fail("httprequest", QStringLiteral("target without a slash"));
        for (const char c : request.target) {
            if (uchar(c) <= 0x20 || uchar(c) >= 0x7F)
                FuzzSupport::fail("httprequest", QStringLiteral("target with a control or blank"));
        }
    }
    const QByteArray answer = request.response();
    const int bodyStart = answer.indexOf("\r\n\r\n") + 4;
    const QByteArray length = "Content-Length: "
        + QByteArray::number(request.answerWithBody ? answer.size() - bodyStart
                                                    : request.status.size() + 2)
        + "\r\n";
    if (!answer.startsWith("HTTP/1.1 " + request.status + "\r\n") || !answer.contains(length))
        FuzzSupport::fail("httprequest", QStringLiteral("answer [%1]").arg(QString::fromLatin1(answer)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    // Half the inputs are taken as a whole head, so that the fuzzer reaches
    // the request line and fields without having to end the head first.
    if (data[0] & 1) {
        checkRequest(bytes);
        return 0;
    }
    int end = -1;
    const QByteArray status = HttpRequest::ScanHead(bytes, end);
    if (!status.isEmpty() && (!isKnownStatus(status) || end != -1))
        FuzzSupport::fail("httprequest", QStringLiteral("scan gave [%1]").arg(QString::fromLatin1(status)));
    if (!status.isEmpty() || end < 0)
        return 0;
    if (end > HttpRequest::MaxHeadSize || bytes.mid(end, 4) != "\r\n\r\n")
        FuzzSupport::fail("httprequest", QStringLiteral("head end at %1").arg(end));
    // The same bytes arriving in two pieces: the first piece alone is no
    // complete head and no refusal.
    const int cut = int(data[0] >> 1) * (end + 4) / 128;
    int partEnd = -1;
    const QByteArray partStatus = HttpRequest::ScanHead(bytes.left(cut), partEnd);
    if (!partStatus.isEmpty() || partEnd != -1)
        FuzzSupport::fail("httprequest", QStringLiteral("a piece of %1 bytes was taken").arg(cut));
    checkRequest(bytes.left(end));
    return 0;
}
