#pragma once

#include <QtGlobal>

class QByteArray;

// The system calls through which files are saved (the document, its backup
// copy, auto-save copies) and documents locked, gathered behind one object so
// that a test can fail any single one of them as a full or failing disk, or a
// file system without locks, would. Each call answers
// as the system call of the same name: -1 with errno set on failure. The
// object in use is changed only while no file is being written.
class DiskCalls
{
public:
    virtual ~DiskCalls();

    virtual int openFile(const QByteArray& path, int flags, int mode);
    virtual qint64 readFile(int fd, char* data, qint64 n);
    // One write; it may write less than asked.
    virtual qint64 writeFile(int fd, const char* data, qint64 n);
    virtual int syncFile(int fd);
    virtual int closeFile(int fd);
    // Replaces `to` when it exists.
    virtual int renameFile(const QByteArray& from, const QByteArray& to);
    // A second name for the file `from` names, a symbolic link followed.
    virtual int linkFile(const QByteArray& from, const QByteArray& to);
    virtual int removeFile(const QByteArray& path);
    // An advisory lock on the open file description (flock).
    virtual int lockFile(int fd, int operation);

    static DiskCalls& current();
    // Null puts the system's own calls back.
    static void install(DiskCalls* calls);
};
