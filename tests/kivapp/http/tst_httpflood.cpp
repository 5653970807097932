#include "base/document/kivcartella.h"
#include "base/http/httpserver.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/http/httpbooks.h"
#include "tests/support/connectionflood.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <sys/resource.h>

// The document API under a flood of idle clients: the server holds only
// so many connections, far below the file limit of the program, so a real
// client is still answered and the open book can still be saved.
class HttpFloodTest : public QObject
{
    Q_OBJECT

private slots:
    void idleFloodLeavesTheApiAndSavingWorking();
};

void HttpFloodTest::idleFloodLeavesTheApiAndSavingWorking()
{
    // The usual limit of a desktop session, whatever this run was given:
    // the flood would fill it without the cap.
    rlimit original {};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &original) == 0);
    rlimit lowered = original;
    lowered.rlim_cur = std::min<rlim_t>(original.rlim_cur, 1024);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &lowered) == 0);
    const auto restore = qScopeGuard([&]() { ::setrlimit(RLIMIT_NOFILE, &original); });

    HttpBooks books;
    QVERIFY(books.valido());
    QVERIFY(books.fill());
    QVERIFY(books.open());
    HttpApiClient client;
    QVERIFY(client.listening());
    HttpServer* server = HttpServer::Instance();
    const int cap = HttpServer::maxConnections();
    QVERIFY2(cap <= 256, QByteArray::number(cap).constData());

    ConnectionFlood flood;
    const int crowd = 2000;
    QVERIFY(flood.start(client.port(), crowd));
    QElapsedTimer clock;
    clock.start();
    int peak = 0;
    while (flood.connected() < 0 && clock.elapsed() < 30000) {
        QTest::qWait(5);
        peak = qMax(peak, server->connectionCount());
    }
    const qint64 floodMs = clock.elapsed();
    QVERIFY2(flood.connected() >= cap * 4,
        qPrintable(QStringLiteral("%1 clients connected").arg(flood.connected())));
    QVERIFY2(peak <= cap, qPrintable(QStringLiteral("%1 connections at once").arg(peak)));

    // The flood stays: a client with the token is answered, and the book
    // is saved with its backup copy.
    clock.restart();
    const HttpAnswer answer = client.get("/v1/doc/books.ac2/balance/1000/balance");
    const qint64 answerMs = clock.elapsed();
    QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
    QCOMPARE(answer.status, 200);
    QVERIFY(!answer.body.isEmpty());
    books.document->SetModified(true);
    QVERIFY(books.document->Salva());
    QVERIFY(!books.document->IsModified());
    QVERIFY(QFileInfo(books.folder.filePath(QStringLiteral("books.ac2"))).size() > 0);
    QVERIFY(server->connectionCount() <= cap);
    qInfo("%d clients connected in %lld ms, at most %d connections at once, "
          "a request answered in %lld ms",
        flood.connected(), static_cast<long long>(floodMs), peak, static_cast<long long>(answerMs));

    // Once the clients go, so do their connections: nothing stays behind.
    flood.stopAll();
    clock.restart();
    while (server->connectionCount() > 0 && clock.elapsed() < 5000)
        QTest::qWait(10);
    QCOMPARE(server->connectionCount(), 0);
}

KIVARA_REGISTER_TEST(HttpFloodTest)

#include "tst_httpflood.moc"
