/*
 * Holds an exclusive flock on a named file through one descriptor, which is open exactly while the
 * lock is held. Lock takes it or confirms it, UnLock and the destructor give it up, and the static
 * probe runs the same Lock on a temporary object.
 */
#include "base/files/tipolockfile.h"

#include "base/files/diskcalls.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TipoLockFile::TipoLockFile(const QString& fileName)
    : fileName(fileName)
{
}

TipoLockFile::~TipoLockFile()
{
    UnLock();
}

bool TipoLockFile::descriptorIsCurrentFile() const
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(descriptor, &held) != 0
        || ::stat(QFile::encodeName(fileName).constData(), &named) != 0)
        return false;
    // Device and inode together identify a file, so a replacement under the same name is noticed.
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool TipoLockFile::Lock()
{
    if (descriptor >= 0) {
        if (descriptorIsCurrentFile())
            return true;
        UnLock();
    }
    heldElsewhere = false;
    if (fileName.isEmpty())
        return false;
    int fd;
    do {
        // Without O_CLOEXEC a program started from here would inherit the descriptor and could
        // keep the lock alive.
        fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    if (DiskCalls::current().lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    descriptor = fd;
    return true;
}

bool TipoLockFile::UnLock()
{
    if (descriptor < 0)
        return true;
    const bool released = DiskCalls::current().lockFile(descriptor, LOCK_UN) == 0;
    // Closing the only descriptor of the description releases the lock even
    // when the explicit unlock failed.
    ::close(descriptor);
    descriptor = -1;
    return released;
}

bool TipoLockFile::isHeldElsewhere(const QString& fileName)
{
    TipoLockFile prova(fileName);
    // Lock must run first, as it sets the reason; a lock gained here is released by the
    // destructor.
    return !prova.Lock() && prova.IsHeldElsewhere();
}

bool TipoLockFile::isLocked(const QString& fileName)
{
    return !QFileInfo(fileName).isWritable();
}
