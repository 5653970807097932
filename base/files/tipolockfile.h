#pragma once

#include <QString>

// An advisory, exclusive lock on a document file, held for as long as the
// document is open so that a second program instance opens it read-only.
// The lock belongs to the open file description (flock), so a second lock
// from this same process fails too, and closing some other descriptor of
// the file does not drop it. Used from one thread at a time.
class TipoLockFile
{
public:
    explicit TipoLockFile(const QString& fileName);
    ~TipoLockFile();

    TipoLockFile(const TipoLockFile&) = delete;
    TipoLockFile& operator=(const TipoLockFile&) = delete;

    // Exclusive and without waiting; false when another holder has it, the
    // file's file system keeps no locks, or the file cannot be opened for
    // reading and writing. Calling it again
    // while held keeps the lock, or moves it to the file now under the
    // name when the file was replaced (an atomic save commits a new file).
    bool Lock();
    // True also when nothing was held.
    bool UnLock();
    bool IsLocked() const { return descriptor >= 0; }
    // Whether the last Lock failed because another holder has the lock (in
    // another instance, or another object of this one), not for want of
    // locks or of access to the file.
    bool IsHeldElsewhere() const { return heldElsewhere; }

    // Whether another holder has the lock of the file now, as Lock and
    // IsHeldElsewhere tell it.
    static bool isHeldElsewhere(const QString& fileName);
    // Whether the file cannot be written by this process, a missing file
    // included; advisory locks are not looked at.
    static bool isLocked(const QString& fileName);

private:
    bool descriptorIsCurrentFile() const;

    QString fileName;
    int descriptor = -1;
    bool heldElsewhere = false;
};
