// Prints how many proper requests of the document API are answered while a
// flood of clients without the token holds the server's connections, under
// three floods of 1,100 clients, each client the server drops connecting
// again at once: idle clients that send nothing; clients that send a request
// head announcing a body of 1000 bytes and then nothing; clients that send a
// whole request and, after its answer, a byte every 150 ms. Under each, 52
// balance requests with the token go one after another, each given 5 s for
// its answer; every second one waits 50 ms between its connect and its
// request, as a client that prepares its request after connecting does.
// Halfway the book is saved, which must still write its file. Meant for a
// Release build (`make bench`); "--smoke" runs smaller floods and fewer
// requests so that the test run notices a benchmark that stopped working.
// Fails when under any flood more than two proper requests go unanswered or
// the save does not write the file.
#include "base/document/kivcartella.h"
#include "base/http/httpserver.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "bench/servedbook.h"
#include "tests/support/connectionflood.h"
#include "tests/support/loopbackclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

enum class Outcome { Answered, Refused, ClosedUnanswered, Reset, Other };

// One request with the token on a connection of its own, sent `waitMs`
// after the connect; Answered when a complete 200 answer came back within
// the time.
Outcome ask(
    quint16 port, const QByteArray& token, const QByteArray& target, int waitMs, int timeoutMs)
{
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(port) + "\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    // An empty first part: the client connects, waits, then sends.
    const QList<QByteArray> parts
        = waitMs > 0 ? QList<QByteArray> { QByteArray(), request } : QList<QByteArray> { request };
    const LoopbackExchange e = loopbackExchange(port, parts, waitMs, false, timeoutMs);
    const int bodyStart = e.answer.indexOf("\r\n\r\n") + 4;
    if (e.answer.startsWith("HTTP/1.1 200 ") && bodyStart > 4
        && e.answer.contains("Content-Length: " + QByteArray::number(e.answer.size() - bodyStart)))
        return Outcome::Answered;
    if (e.answer.startsWith("HTTP/1.1 503 "))
        return Outcome::Refused;
    if (e.answer.isEmpty() && e.error.isEmpty())
        return Outcome::ClosedUnanswered;
    if (e.error.contains(QLatin1String("reset")))
        return Outcome::Reset;
    return Outcome::Other;
}

struct Tally
{
    int asked = 0;
    int counts[5] = {};
    int withinSecond = 0;
    qint64 slowestMs = 0;
    void add(Outcome outcome, qint64 ms)
    {
        ++asked;
        ++counts[int(outcome)];
        if (outcome == Outcome::Answered) {
            withinSecond += ms <= 1000 ? 1 : 0;
            slowestMs = qMax(slowestMs, ms);
        }
    }
    int answered() const { return counts[int(Outcome::Answered)]; }
    void print(const char* who) const
    {
        std::printf("  %s: %d of %d answered, %d within 1 s, the slowest in %lld ms (%d refused "
                    "with 503, %d closed unanswered, %d reset, %d otherwise failed)\n",
            who, answered(), asked, withinSecond, static_cast<long long>(slowestMs),
            counts[int(Outcome::Refused)], counts[int(Outcome::ClosedUnanswered)],
            counts[int(Outcome::Reset)], counts[int(Outcome::Other)]);
    }
};

struct Flood
{
    const char* name;
    QByteArray opening;
    int trickleMs;
};

// One flood with the proper requests asked under it; true when at most two
// went unanswered and the save wrote the book.
bool underFlood(const Flood& kind, KivCartella* document, const QString& bookFile, bool smoke)
{
    HttpServer* server = HttpServer::Instance();
    const quint16 port = server->serverPort();
    const QByteArray token = server->accessToken();
    const QByteArray target = "/v1/doc/bench.ac2/balance/1000/balance";
    const int clients = smoke ? 400 : 1100;
    const int requests = smoke ? 12 : 52;
    const QByteArray opening = QByteArray(kind.opening).replace("%PORT%", QByteArray::number(port));

    ConnectionFlood flood;
    if (!flood.start(port, clients, smoke ? 90 : 300, true, opening, kind.trickleMs)) {
        std::fprintf(stderr, "the flood did not start\n");
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (flood.connected() < 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int crowd = flood.connected();
    Tally atOnce;
    Tally waiting;
    bool saved = false;
    clock.restart();
    QElapsedTimer one;
    for (int i = 0; i < requests; ++i) {
        if (i == requests / 2) {
            document->SetModified(true);
            saved = document->Salva() && !document->IsModified() && QFileInfo(bookFile).size() > 0;
        }
        one.start();
        if (i % 2 == 0) {
            const Outcome outcome = ask(port, token, target, 0, 5000);
            atOnce.add(outcome, one.elapsed());
        } else {
            const Outcome outcome = ask(port, token, target, 50, 5000);
            waiting.add(outcome, one.elapsed() - 50);
        }
    }
    const qint64 requestsMs = clock.elapsed();
    const int held = server->connectionCount();
    flood.stopAll();
    // The flood's last connections go before the next one starts.
    clock.restart();
    while (server->connectionCount() > 0 && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const int answered = atOnce.answered() + waiting.answered();
    std::printf("document API under a flood of %d clients without the token %s, each one "
                "dropped connecting again (%d connections held, at most %d)\n",
        crowd, kind.name, held, HttpServer::maxConnections());
    std::printf("  %d of %d proper requests answered during the flood, %d within 1 s, in %lld ms\n",
        answered, requests, atOnce.withinSecond + waiting.withinSecond,
        static_cast<long long>(requestsMs));
    atOnce.print("sent at once after the connect");
    waiting.print("sent 50 ms after the connect");
    std::printf("  the book saved during the flood: %s\n", saved ? "file written" : "NOT written");
    return saved && answered >= requests - 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;

    KivCartMgr manager;
    ToolMgr::cartMgr = &manager;
    QTemporaryDir folder;
    QRandomGenerator rng(42);
    KivCartella* document = serveDoppiaBook(manager, QDir(folder.path()), 20, 500, rng);
    if (!document)
        return 1;
    HttpServer* server = HttpServer::Instance();
    // The journal is built before the floods: the figures are the server's.
    if (ask(server->serverPort(), server->accessToken(), "/v1/doc/bench.ac2/balance/1000/balance",
            0, 60000)
        != Outcome::Answered) {
        std::fprintf(stderr, "the balance was not answered without a flood\n");
        return 1;
    }
    const QByteArray host = "Host: 127.0.0.1:%PORT%\r\n";
    const Flood floods[] = {
        { "that send nothing", QByteArray(), 0 },
        { "that announce a body of 1000 bytes and send none",
            "GET /v1/doc HTTP/1.1\r\n" + host + "Content-Length: 1000\r\n\r\n", 0 },
        { "that send a byte every 150 ms after their answer",
            "GET /v1/doc HTTP/1.1\r\n" + host + "\r\n", 150 },
    };
    const QString bookFile = folder.filePath(QStringLiteral("bench.ac2"));
    bool held = true;
    for (const Flood& flood : floods)
        held = underFlood(flood, document, bookFile, smoke) && held;
    HttpServer::ReleaseInstance();
    ToolMgr::cartMgr = nullptr;
    return held ? 0 : 1;
}
