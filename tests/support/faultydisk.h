#pragma once

#include "base/files/diskcalls.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

// A disk whose save calls fail on request, as a full, over-quota or broken
// disk makes them fail, in place of the system's for the object's life. It
// logs every call: the operation ("open", "opendir", "read", "write",
// "sync", "syncdir", "close", "rename", "link", "remove"), the file name
// without its folder (for calls on a descriptor, the name it was opened
// under; for rename and link, the first name) and whether it failed. Locks
// are not logged: they fail only as a file system without locks fails them.
// Main thread.
class FaultyDisk : public DiskCalls
{
public:
    struct Call
    {
        QString op;
        QString name;
        QString to;
        bool failed = false;
        // A descriptor opened for writing, or a call on one.
        bool writing = false;
    };

    FaultyDisk() { DiskCalls::install(this); }
    ~FaultyDisk() override { DiskCalls::install(nullptr); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Call number `index` (from 0, counting every call) fails with `error`.
    // With `shortWrite`, a write there writes half and the next call fails.
    void failCall(int index, int error, bool shortWrite = false)
    {
        failIndex = index;
        failError = error;
        failShort = shortWrite;
    }
    // The first call of `op` on a name that ends with `suffix`, after
    // `skip` such calls, fails with `error`; with `shortWrite` as above.
    void failFirst(
        const QString& op, const QString& suffix, int error, int skip = 0, bool shortWrite = false)
    {
        failOp = op;
        failSuffix = suffix;
        failPattern = QRegularExpression();
        failSkip = skip;
        failError = error;
        failShort = shortWrite;
    }
    // The same for the first call of `op` on a name that `name` matches.
    void failFirstMatching(const QString& op, const QRegularExpression& name, int error,
        int skip = 0, bool shortWrite = false)
    {
        failFirst(op, QString(), error, skip, shortWrite);
        failPattern = name;
    }
    // Every link fails, as on a file system without hard links.
    void withoutLinks() { linksFail = true; }
    // Every lock asked for fails with `error`, as on a file system that
    // keeps no locks (ENOLCK, EOPNOTSUPP); releasing one still works.
    void withoutLocks(int error = ENOLCK) { lockError = error; }

    const QList<Call>& calls() const { return log; }
    // Whether the planned failure happened.
    bool failed() const { return failureDone; }
    const Call* failedCall() const
    {
        for (const Call& call : log)
            if (call.failed)
                return &call;
        return nullptr;
    }
    // The index of the first call of `op` on a name ending with `suffix`
    // that succeeded; -1 when there is none.
    int succeeded(const QString& op, const QString& suffix) const
    {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].op == op && log[i].name.endsWith(suffix) && !log[i].failed)
                return i;
        return -1;
    }

    // The same for a name that `name` matches.
    int succeededMatching(const QString& op, const QRegularExpression& name) const
    {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].op == op && name.match(log[i].name).hasMatch() && !log[i].failed)
                return i;
        return -1;
    }

    int openFile(const QByteArray& path, int flags, int mode) override
    {
        const bool folder = (flags & O_DIRECTORY) != 0;
        const bool writing = (flags & O_ACCMODE) != O_RDONLY;
        if (fails(folder ? QStringLiteral("opendir") : QStringLiteral("open"), path, writing))
            return -1;
        const int fd = DiskCalls::openFile(path, flags, mode);
        if (fd >= 0)
            descriptors.insert(fd, { nameOf(path), folder, writing });
        return fd;
    }
    qint64 readFile(int fd, char* data, qint64 n) override
    {
        if (fails(QStringLiteral("read"), fd))
            return -1;
        return DiskCalls::readFile(fd, data, n);
    }
    qint64 writeFile(int fd, const char* data, qint64 n) override
    {
        if (fails(QStringLiteral("write"), fd)) {
            if (!halfWrite || n < 2) {
                errno = failError;
                return -1;
            }
            halfWrite = false;
            return DiskCalls::writeFile(fd, data, n / 2);
        }
        return DiskCalls::writeFile(fd, data, n);
    }
    int syncFile(int fd) override
    {
        const bool folder = descriptors.value(fd).folder;
        if (fails(folder ? QStringLiteral("syncdir") : QStringLiteral("sync"), fd))
            return -1;
        return DiskCalls::syncFile(fd);
    }
    int closeFile(int fd) override
    {
        const bool fail = fails(QStringLiteral("close"), fd);
        descriptors.remove(fd);
        // The descriptor goes in any case, as with the system's close.
        const int result = DiskCalls::closeFile(fd);
        if (fail) {
            errno = failError;
            return -1;
        }
        return result;
    }
    int renameFile(const QByteArray& from, const QByteArray& to) override
    {
        if (fails(QStringLiteral("rename"), from, false, to))
            return -1;
        return DiskCalls::renameFile(from, to);
    }
    int linkFile(const QByteArray& from, const QByteArray& to) override
    {
        if (fails(QStringLiteral("link"), from, false, to))
            return -1;
        if (linksFail) {
            errno = EPERM;
            return -1;
        }
        return DiskCalls::linkFile(from, to);
    }
    int removeFile(const QByteArray& path) override
    {
        if (fails(QStringLiteral("remove"), path, false))
            return -1;
        return DiskCalls::removeFile(path);
    }
    int lockFile(int fd, int operation) override
    {
        if (lockError != 0 && (operation & LOCK_UN) == 0) {
            errno = lockError;
            return -1;
        }
        return DiskCalls::lockFile(fd, operation);
    }

private:
    struct Descriptor
    {
        QString name;
        bool folder = false;
        bool writing = false;
    };

    static QString nameOf(const QByteArray& path)
    {
        return QFileInfo(QFile::decodeName(path)).fileName();
    }

    bool fails(const QString& op, int fd)
    {
        const Descriptor d = descriptors.value(fd);
        return fails(op, d.name, d.writing);
    }
    bool fails(const QString& op, const QByteArray& path, bool writing,
        const QByteArray& to = QByteArray())
    {
        return fails(op, nameOf(path), writing, to.isNull() ? QString() : nameOf(to));
    }
    bool fails(const QString& op, const QString& name, bool writing, const QString& to = QString())
    {
        Call call { op, name, to, false, writing };
        bool fail = false;
        if (pendingAfterShort) {
            pendingAfterShort = false;
            fail = true;
        } else if (!failureDone && log.size() == failIndex) {
            fail = true;
        } else if (!failureDone && !failOp.isEmpty() && op == failOp
            && (failPattern.pattern().isEmpty() ? name.endsWith(failSuffix)
                                                : failPattern.match(name).hasMatch())) {
            fail = failSkip-- == 0;
        }
        if (fail && !failureDone) {
            failureDone = true;
            if (failShort && op == QLatin1String("write")) {
                // This write takes half, and the one after reports the error.
                halfWrite = true;
                pendingAfterShort = true;
                log.append(call);
                return true;
            }
        }
        call.failed = fail;
        log.append(call);
        if (fail)
            errno = failError;
        return fail;
    }

    QList<Call> log;
    QHash<int, Descriptor> descriptors;
    int failIndex = -1;
    QString failOp;
    QString failSuffix;
    QRegularExpression failPattern;
    int failSkip = 0;
    int failError = 0;
    bool failShort = false;
    bool halfWrite = false;
    bool pendingAfterShort = false;
    bool failureDone = false;
    bool linksFail = false;
    int lockError = 0;
};
