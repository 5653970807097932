#pragma once

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// A crowd of idle clients in a child process of its own, so that their
// files count against the child and not against the server that is
// flooded: they connect to a loopback port, send `opening` (nothing by
// default) and stay until the flood is stopped (or at most `lifeSeconds`);
// with `reopen` each one the server drops connects again at once. With
// `trickleMs` each client, once it has an answer, sends one byte that
// often, also after the server finished its answer, until the server
// closes. The child uses system calls only, and nothing that allocates, as
// a child of a threaded process must. Main thread of the test or benchmark.
class ConnectionFlood
{
public:
    static constexpr int MaxClients = 4000;

    // Starts the crowd: `count` clients (fewer when the child's file limit
    // cannot be raised so far), in waves that each wait for their accept.
    bool start(quint16 port, int count, int lifeSeconds = 30, bool reopen = false,
        const QByteArray& opening = QByteArray(), int trickleMs = 0)
    {
        int report[2];
        int stop[2];
        if (::pipe(report) != 0)
            return false;
        if (::pipe(stop) != 0) {
            ::close(report[0]);
            ::close(report[1]);
            return false;
        }
        child = ::fork();
        if (child < 0)
            return false;
        if (child == 0) {
            ::close(report[0]);
            ::close(stop[1]);
            // The child reads the parent's bytes as the fork copied them.
            const Behaviour behaviour { reopen, opening.constData(), opening.size(), trickleMs };
            runChild(
                port, std::min(count, int(MaxClients)), report[1], stop[0], lifeSeconds, behaviour);
        }
        ::close(report[1]);
        ::close(stop[0]);
        reportFd = report[0];
        stopFd = stop[1];
        ::fcntl(reportFd, F_SETFL, O_NONBLOCK);
        return true;
    }

    // The number of clients that got connected, once the child has them
    // all; -1 while it is still connecting.
    int connected()
    {
        if (result < 0 && reportFd >= 0) {
            int value = 0;
            if (::read(reportFd, &value, sizeof value) == ssize_t(sizeof value))
                result = value;
        }
        return result;
    }

    // Lets the clients go and waits for the child.
    void stopAll()
    {
        if (stopFd >= 0)
            ::close(stopFd);
        stopFd = -1;
        if (child > 0) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        }
        child = -1;
        if (reportFd >= 0)
            ::close(reportFd);
        reportFd = -1;
    }

    ~ConnectionFlood() { stopAll(); }

private:
    struct Behaviour
    {
        bool reopen;
        const char* opening;
        int openingSize;
        int trickleMs;
    };

    // Where each client is: connecting, its opening sent, answered (it
    // trickles), the server's answer finished (it trickles on, reading
    // nothing more).
    enum State { Connecting, Sent, Answered, Finished };

    [[noreturn]] static void runChild(
        quint16 port, int count, int reportFd, int stopFd, int lifeSeconds, const Behaviour& how)
    {
        ::alarm(unsigned(lifeSeconds));
        // Nothing of the parent stays open here, its listening socket least
        // of all: the port must close when the parent closes it.
        for (int fd = 3; fd < 4096; ++fd) {
            if (fd != reportFd && fd != stopFd)
                ::close(fd);
        }
        rlimit limit {};
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < rlim_t(count + 64)) {
            // Above the hard limit only for root.
            rlimit wanted { rlim_t(count + 64), std::max(limit.rlim_max, rlim_t(count + 64)) };
            if (::setrlimit(RLIMIT_NOFILE, &wanted) != 0) {
                wanted = { std::min<rlim_t>(limit.rlim_max, rlim_t(count + 64)), limit.rlim_max };
                ::setrlimit(RLIMIT_NOFILE, &wanted);
            }
            ::getrlimit(RLIMIT_NOFILE, &limit);
            count = std::min<int>(count, int(limit.rlim_cur) - 64);
        }
        static pollfd waiting[MaxClients];
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int connected = 0;
        const int wave = 32;
        for (int first = 0; first < count; first += wave) {
            const int last = std::min(count, first + wave);
            int n = 0;
            for (int i = first; i < last; ++i) {
                fds[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (fds[i] < 0)
                    continue;
                const int done
                    = ::connect(fds[i], reinterpret_cast<sockaddr*>(&address), sizeof address);
                states[i] = Connecting;
                if (done == 0) {
                    ++connected;
                    greet(i, how);
                } else if (errno == EINPROGRESS) {
                    waiting[n].fd = fds[i];
                    waiting[n].events = POLLOUT;
                    waiting[n].revents = 0;
                    ++n;
                }
            }
            // The wave is in once the server has taken it.
            for (int rounds = 0; n > 0 && rounds < 50; ++rounds) {
                if (::poll(waiting, nfds_t(n), 100) <= 0)
                    continue;
                for (int k = 0; k < n;) {
                    if (waiting[k].revents == 0) {
                        ++k;
                        continue;
                    }
                    int error = 0;
                    socklen_t size = sizeof error;
                    ::getsockopt(waiting[k].fd, SOL_SOCKET, SO_ERROR, &error, &size);
                    if (error == 0) {
                        ++connected;
                        for (int i = first; i < last; ++i) {
                            if (fds[i] == waiting[k].fd)
                                greet(i, how);
                        }
                    }
                    waiting[k] = waiting[--n];
                }
            }
        }
        (void)::write(reportFd, &connected, sizeof connected);
        if (how.reopen || how.trickleMs > 0)
            tend(address, count, stopFd, how);
        // Idle until told to go: the parent closes its end.
        char byte;
        while (::read(stopFd, &byte, 1) < 0 && errno == EINTR) { }
        ::_exit(0);
    }

    static void greet(int i, const Behaviour& how)
    {
        if (how.openingSize > 0)
            (void)::send(fds[i], how.opening, size_t(how.openingSize), MSG_NOSIGNAL | MSG_DONTWAIT);
        states[i] = Sent;
    }

    static long long nowMs()
    {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
    }

    // Until the parent closes its end: every client the server closed (or
    // refused) connects again when `reopen` holds, and the answered ones
    // trickle.
    static void tend(const sockaddr_in& address, int count, int stopFd, const Behaviour& how)
    {
        static pollfd watched[MaxClients + 1];
        char buffer[4096];
        long long nextTrickle = nowMs() + how.trickleMs;
        for (;;) {
            watched[0] = { stopFd, POLLIN, 0 };
            for (int i = 0; i < count; ++i) {
                const short events
                    = states[i] == Connecting ? POLLOUT : states[i] == Finished ? 0 : POLLIN;
                watched[i + 1] = { fds[i], events, 0 };
            }
            int waitMs = 100;
            if (how.trickleMs > 0)
                waitMs = int(std::max(0LL, std::min<long long>(waitMs, nextTrickle - nowMs())));
            if (::poll(watched, nfds_t(count + 1), waitMs) < 0 && errno != EINTR)
                return;
            if (watched[0].revents != 0)
                return;
            const bool trickle = how.trickleMs > 0 && nowMs() >= nextTrickle;
            if (trickle)
                nextTrickle = nowMs() + how.trickleMs;
            for (int i = 0; i < count; ++i) {
                const short events = watched[i + 1].revents;
                bool dropped = fds[i] < 0 || (events & (POLLERR | POLLNVAL)) != 0
                    || (states[i] == Finished && (events & POLLHUP) != 0);
                if (!dropped && states[i] == Connecting && (events & POLLOUT) != 0) {
                    int error = 0;
                    socklen_t size = sizeof error;
                    ::getsockopt(fds[i], SOL_SOCKET, SO_ERROR, &error, &size);
                    dropped = error != 0;
                    if (!dropped)
                        greet(i, how);
                }
                while (!dropped && (states[i] == Sent || states[i] == Answered)
                    && (events & (POLLIN | POLLHUP)) != 0) {
                    const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, 0);
                    if (n > 0) {
                        if (how.trickleMs > 0)
                            states[i] = Answered;
                        continue;
                    }
                    if (n == 0 && how.trickleMs > 0)
                        states[i] = Finished;
                    else
                        dropped
                            = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
                    break;
                }
                if (!dropped && trickle && (states[i] == Answered || states[i] == Finished))
                    dropped = ::send(fds[i], "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0
                        && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
                if (!dropped)
                    continue;
                if (fds[i] >= 0)
                    ::close(fds[i]);
                fds[i] = -1;
                if (!how.reopen)
                    continue;
                fds[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                states[i] = Connecting;
                if (fds[i] >= 0)
                    (void)::connect(
                        fds[i], reinterpret_cast<const sockaddr*>(&address), sizeof address);
            }
        }
    }

    // The child's clients.
    static inline int fds[MaxClients];
    static inline State states[MaxClients];

    pid_t child = -1;
    int reportFd = -1;
    int stopFd = -1;
    int result = -1;
};
