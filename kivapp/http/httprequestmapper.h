#pragma once

#include "base/http/httprequesthandler.h"

class HttpRequestMapperV1;

// The web server's request handler: the API versions by their path prefix.
// It makes the one v1 mapper of the server and owns it. Main thread.
class HttpRequestMapper : public HttpRequestHandler
{
    Q_OBJECT

public:
    explicit HttpRequestMapper(QObject* parent = nullptr);
    ~HttpRequestMapper() override;

    void service(HttpRequest& request, HttpResponse& response) override;

    // Sets this handler as the one the web server makes; called at start-up.
    static void Register();

    HttpRequestMapperV1* v1() const { return m_v1; }

private:
    HttpRequestMapperV1* m_v1;
};
