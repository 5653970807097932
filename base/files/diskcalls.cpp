/*
 * Passes file operations on to the system through one replaceable object: current() answers the
 * installed one or, when there is none, a plain one made on first use. Opening, reading, writing
 * and locking start again when a signal interrupts them; the other calls are made once.
 */
#include "base/files/diskcalls.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

DiskCalls& systemCalls()
{
    static DiskCalls calls;
    return calls;
}

// The pointer does not own its object: whoever installs one keeps it alive until it is replaced.
std::atomic<DiskCalls*>& installed()
{
    static std::atomic<DiskCalls*> calls { nullptr };
    return calls;
}

} // namespace

DiskCalls::~DiskCalls() = default;

int DiskCalls::openFile(const QByteArray& path, int flags, int mode)
{
    int fd = -1;
    do
        fd = ::open(path.constData(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

qint64 DiskCalls::readFile(int fd, char* data, qint64 n)
{
    ssize_t letti = -1;
    do
        letti = ::read(fd, data, size_t(n));
    while (letti < 0 && errno == EINTR);
    return letti;
}

qint64 DiskCalls::writeFile(int fd, const char* data, qint64 n)
{
    ssize_t scritti = -1;
    do
        scritti = ::write(fd, data, size_t(n));
    while (scritti < 0 && errno == EINTR);
    return scritti;
}

int DiskCalls::syncFile(int fd)
{
    return ::fsync(fd);
}

int DiskCalls::closeFile(int fd)
{
    // The descriptor is gone even when close reports an error: never retried.
    return ::close(fd);
}

int DiskCalls::renameFile(const QByteArray& from, const QByteArray& to)
{
    return std::rename(from.constData(), to.constData());
}

int DiskCalls::linkFile(const QByteArray& from, const QByteArray& to)
{
    // Without the flag, linkat would give the second name to the symbolic link itself.
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW);
}

int DiskCalls::removeFile(const QByteArray& path)
{
    return ::unlink(path.constData());
}

// With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK, which ends the loop and
// reaches the caller in errno.
int DiskCalls::lockFile(int fd, int operation)
{
    int result = -1;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

DiskCalls& DiskCalls::current()
{
    DiskCalls* calls = installed().load();
    return calls ? *calls : systemCalls();
}

void DiskCalls::install(DiskCalls* calls)
{
    installed().store(calls);
}
