/*
 * Hands requests under /v1 to the v1 mapper and answers the others with a plain 404; Register
 * makes the server create this handler.
 */
#include "kivapp/http/httprequestmapper.h"

#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/http/httpserver.h"
#include "kivapp/http/httprequestmapperv1.h"

#include <QRegularExpression>

HttpRequestMapper::HttpRequestMapper(QObject* parent)
    : HttpRequestHandler(parent)
    , m_v1(new HttpRequestMapperV1(this))
{
}

HttpRequestMapper::~HttpRequestMapper() = default;

void HttpRequestMapper::service(HttpRequest& request, HttpResponse& response)
{
    // The version must be a whole path segment: "/v1" and "/v1/x" match, "/v10" does not.
    static const QRegularExpression v1(QStringLiteral("^/v1($|/)"));
    if (v1.match(QString::fromLatin1(request.rawPath())).hasMatch()) {
        m_v1->service(request, response);
        // Without this return the 404 below would be written into a response the v1 mapper has
        // handled.
        return;
    }
    response.setStatus(404, "404 not found");
    response.setHeader("Content-Type", "text/plain; charset=utf-8");
    response.write("404 Not found\r\n", true);
}

void HttpRequestMapper::Register()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new HttpRequestMapper(parent); });
}
