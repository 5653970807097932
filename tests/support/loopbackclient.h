#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

struct LoopbackExchange
{
    QByteArray answer;
    // Empty when the client sent everything and read up to a clean close.
    QString error;
};

// Talks to a loopback server as another program would: a plain blocking
// client in a thread of its own sends the parts with a pause between them,
// then reads until the server closes; each socket call waits at most
// `timeoutMs`. A reset by the server, on sending or reading, is the error.
// The server answers in the calling thread, so the wait runs its events.
inline LoopbackExchange loopbackExchange(quint16 port, const QList<QByteArray>& parts,
    int pauseMs = 0, bool halfClose = false, int timeoutMs = 5000)
{
    LoopbackExchange result;
    std::atomic<bool> done { false };
    std::thread client([&]() {
        const auto failed = [&](const char* call) {
            if (result.error.isEmpty())
                result.error = QStringLiteral("%1: %2").arg(QLatin1String(call),
                    QString::fromLocal8Bit(std::strerror(errno)));
        };
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const timeval timeout { timeoutMs / 1000, (timeoutMs % 1000) * 1000 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            failed("connect");
            ::close(fd);
            done = true;
            return;
        }
        for (int i = 0; i < parts.size() && result.error.isEmpty(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            const QByteArray& part = parts.at(i);
            for (qint64 sent = 0; sent < part.size();) {
                const ssize_t n = ::send(
                    fd, part.constData() + sent, size_t(part.size() - sent), MSG_NOSIGNAL);
                if (n <= 0) {
                    failed("send");
                    break;
                }
                sent += n;
            }
        }
        if (halfClose && result.error.isEmpty())
            ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0)
                break;
            if (n < 0) {
                failed("recv");
                break;
            }
            result.answer.append(buffer, int(n));
        }
        ::close(fd);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 3 * qint64(timeoutMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    client.join();
    return result;
}
