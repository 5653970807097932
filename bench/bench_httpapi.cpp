// Prints the time of the document API over loopback on the double-entry
// benchmark file (100,000 transactions over 200 accounts): 200 balance
// requests for one account each; the whole journal as JSON, read by curl as
// a client would, with the program's peak memory before and after it; and a
// balance request and a save of the book while 2,000 idle clients hold
// connections, with the program's memory before, during and after the flood. Meant for a Release build
// (`make bench`); "--smoke" runs a small file so that the test run notices a
// benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/http/httpserver.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "bench/peakmemory.h"
#include "bench/servedbook.h"
#include "tests/support/connectionflood.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <malloc.h>

namespace {

// The body of one answer; empty, with the status, when it is no 200.
QByteArray get(QNetworkAccessManager& network, quint16 port, const QByteArray& token,
    const QByteArray& target, int& status)
{
    QNetworkRequest request(
        QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port) + target));
    request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (status != 200)
        std::fprintf(stderr, "%s: %s\n", target.constData(), body.constData());
    return status == 200 ? body : QByteArray();
}

// The resident memory of the process now, in MB.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// curl writes the answer into the file, its status on its output; the
// server answers in this thread, so the wait runs its events.
int curlInto(const QString& path, quint16 port, const QByteArray& token, const QByteArray& target)
{
    QProcess curl;
    curl.start(QStandardPaths::findExecutable(QStringLiteral("curl")),
        { QStringLiteral("-s"), QStringLiteral("-o"), path, QStringLiteral("-w"),
            QStringLiteral("%{http_code}"), QStringLiteral("-H"),
            QString::fromLatin1("Authorization: Bearer " + token),
            QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromLatin1(target) });
    if (!curl.waitForStarted(10000))
        return -1;
    QEventLoop loop;
    QObject::connect(&curl, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
        &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    if (curl.state() != QProcess::NotRunning)
        loop.exec();
    if (curl.state() != QProcess::NotRunning || curl.exitCode() != 0)
        return -1;
    return curl.readAllStandardOutput().toInt();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;
    const int requests = smoke ? 20 : 200;

    KivCartMgr manager;
    ToolMgr::cartMgr = &manager;
    QTemporaryDir folder;
    QRandomGenerator rng(42);
    KivCartella* document
        = serveDoppiaBook(manager, QDir(folder.path()), accounts, transactions, rng);
    if (!document)
        return 1;
    HttpServer* server = HttpServer::Instance();
    QNetworkAccessManager network;
    int status = 0;
    // The first request builds the computed journal; it is timed apart.
    QElapsedTimer clock;
    clock.start();
    get(network, server->serverPort(), server->accessToken(),
        "/v1/doc/bench.ac2/balance/1000/balance", status);
    const qint64 firstMs = clock.elapsed();
    if (status != 200) {
        std::fprintf(stderr, "balance answered %d\n", status);
        return 1;
    }
    clock.restart();
    for (int i = 0; i < requests; ++i) {
        const QByteArray target = "/v1/doc/bench.ac2/balance/"
            + QByteArray::number(1000 + i % accounts) + "?format=json&period=Q"
            + QByteArray::number(1 + i % 4);
        if (get(network, server->serverPort(), server->accessToken(), target, status).isEmpty()) {
            std::fprintf(stderr, "balance answered %d\n", status);
            return 1;
        }
    }
    const qint64 balanceMs = clock.elapsed();

    const double before = peakMegabytes();
    const QString journalFile = folder.filePath(QStringLiteral("journal.json"));
    clock.restart();
    status = curlInto(journalFile, server->serverPort(), server->accessToken(),
        "/v1/doc/bench.ac2/journal?format=json");
    const qint64 journalMs = clock.elapsed();
    const double after = peakMegabytes();
    if (status != 200) {
        std::fprintf(stderr, "journal answered %d\n", status);
        return 1;
    }
    const qint64 journalBytes = QFileInfo(journalFile).size();
    {
        QFile file(journalFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the journal file cannot be read\n");
            return 1;
        }
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !parsed.isArray()
            || parsed.array().size() < transactions) {
            std::fprintf(
                stderr, "the journal does not parse: %s\n", qPrintable(error.errorString()));
            return 1;
        }
        QFile::remove(journalFile);
    }
    // What the parse took goes back to the system, so that the flood's
    // figures are the server's own.
    malloc_trim(0);

    // 2,000 idle clients, then a real one.
    const double residentBefore = residentMegabytes();
    ConnectionFlood flood;
    if (!flood.start(server->serverPort(), smoke ? 400 : 2000)) {
        std::fprintf(stderr, "the flood did not start\n");
        return 1;
    }
    clock.restart();
    while (flood.connected() < 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const int crowd = flood.connected();
    const int held = server->connectionCount();
    clock.restart();
    get(network, server->serverPort(), server->accessToken(),
        "/v1/doc/bench.ac2/balance/1000/balance", status);
    const qint64 floodedMs = clock.elapsed();
    const double residentFlooded = residentMegabytes();
    document->SetModified(true);
    clock.restart();
    const bool saved = document->Salva();
    const qint64 saveMs = clock.elapsed();
    flood.stopAll();
    clock.restart();
    while (server->connectionCount() > 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double residentAfter = residentMegabytes();
    if (status != 200) {
        std::fprintf(stderr, "balance during the flood answered %d\n", status);
        return 1;
    }
    if (!saved || document->IsModified()) {
        std::fprintf(stderr, "the book was not saved during the flood\n");
        return 1;
    }

    std::printf(
        "document API over loopback, %d transactions, %d accounts\n", transactions, accounts);
    std::printf(
        "  first balance request (journal built): %lld ms\n", static_cast<long long>(firstMs));
    std::printf("  %d balance requests: %lld ms (%.2f ms each)\n", requests,
        static_cast<long long>(balanceMs), double(balanceMs) / requests);
    std::printf("  journal as JSON through curl: %lld ms, %.1f MB of text, parses; "
                "peak memory %.0f MB before, %.0f MB after\n",
        static_cast<long long>(journalMs), journalBytes / 1048576.0, before, after);
    std::printf("  %d idle clients (%d connections held, at most %d): balance answered in "
                "%lld ms, the book saved in %lld ms; memory %.0f MB before the flood, "
                "%.0f MB during it, %.0f MB after it\n",
        crowd, held, HttpServer::maxConnections(), static_cast<long long>(floodedMs),
        static_cast<long long>(saveMs), residentBefore, residentFlooded, residentAfter);
    HttpServer::ReleaseInstance();
    ToolMgr::cartMgr = nullptr;
    return 0;
}
