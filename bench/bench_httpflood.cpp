// Prints how many proper requests of the document API are answered while a
// flood of clients without the token holds the server's connections: about
// 1,000 idle clients, each one the server drops connecting again at once,
// and 50 balance requests with the token, one after another, each given 5 s
// for its answer. Meant for a Release build (`make bench`); "--smoke" runs
// a smaller flood and fewer requests so that the test run notices a
// benchmark that stopped working.
#include "base/app/toolmgr.h"
#include "base/http/httpserver.h"
#include "base/storage/kivcartmgr.h"
#include "bench/servedbook.h"
#include "tests/support/connectionflood.h"
#include "tests/support/loopbackclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// One request with the token on a connection of its own, from a client that
// sends as soon as it is connected, as another program would; true when a
// complete 200 answer came back within the time.
bool answered(quint16 port, const QByteArray& token, const QByteArray& target, int waitMs)
{
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(port) + "\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    const QByteArray answer = loopbackExchange(port, { request }, 0, false, waitMs).answer;
    const int bodyStart = answer.indexOf("\r\n\r\n") + 4;
    return answer.startsWith("HTTP/1.1 200 ") && bodyStart > 4
        && answer.contains("Content-Length: " + QByteArray::number(answer.size() - bodyStart));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int clients = smoke ? 400 : 1000;
    const int requests = smoke ? 10 : 50;

    KivCartMgr manager;
    ToolMgr::cartMgr = &manager;
    QTemporaryDir folder;
    QRandomGenerator rng(42);
    if (!serveDoppiaBook(manager, QDir(folder.path()), 20, 500, rng))
        return 1;
    HttpServer* server = HttpServer::Instance();
    const quint16 port = server->serverPort();
    const QByteArray target = "/v1/doc/bench.ac2/balance/1000/balance";
    // The journal is built before the flood: the figure is the server's.
    if (!answered(port, server->accessToken(), target, 60000)) {
        std::fprintf(stderr, "the balance was not answered without a flood\n");
        return 1;
    }

    ConnectionFlood flood;
    if (!flood.start(port, clients, smoke ? 60 : 120, true)) {
        std::fprintf(stderr, "the flood did not start\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    while (flood.connected() < 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int crowd = flood.connected();
    int ok = 0;
    clock.restart();
    for (int i = 0; i < requests; ++i)
        ok += answered(port, server->accessToken(), target, 5000) ? 1 : 0;
    const qint64 requestsMs = clock.elapsed();
    const int held = server->connectionCount();
    flood.stopAll();

    std::printf("document API under a flood of %d clients without the token, each one dropped "
                "connecting again (%d connections held, at most %d)\n",
        crowd, held, HttpServer::maxConnections());
    std::printf("  %d of %d proper requests answered during the flood, in %lld ms\n", ok, requests,
        static_cast<long long>(requestsMs));
    HttpServer::ReleaseInstance();
    ToolMgr::cartMgr = nullptr;
    return ok > 0 ? 0 : 1;
}
