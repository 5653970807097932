#pragma once

#include <QObject>

class HttpRequest;
class HttpResponse;

// What answers the document API's requests. The handler lives above this
// layer and is made by a factory set once at start-up; the server asks it
// for every request that passed its own checks, in the main thread, one
// request at a time.
class HttpRequestHandler : public QObject
{
    Q_OBJECT

public:
    explicit HttpRequestHandler(QObject* parent = nullptr);
    ~HttpRequestHandler() override;

    virtual void service(HttpRequest& request, HttpResponse& response) = 0;
};
