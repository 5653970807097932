#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Reads the regular files of a tar archive, plain or gzip-compressed, without
// unpacking it: lists their names and hands out the bytes of one of them.
// Entry names are only keys here; nothing is ever written to disk.
class QtTarArchive
{
public:
    explicit QtTarArchive(const QString& fileName);
    ~QtTarArchive();

    QtTarArchive(const QtTarArchive&) = delete;
    QtTarArchive& operator=(const QtTarArchive&) = delete;

    // Reads the entry list; false with the last error when the file does not
    // open or is no readable archive, keeping the entries read before the
    // damage. A long name ("L") must fit in the name field of the block after
    // it; a longer one makes the archive unreadable.
    bool Open();
    void Close();

    unsigned long EntryCount() const;
    // Ascending, with "/" between folder and file name.
    QStringList GetEntryList() const;
    // A "\" in the name stands for "/". The output is empty on failure.
    bool ReadEntry(const QString& name, QByteArray& out);

    QString GetLastError() const { return m_lastError; }

    // The name field up to its first zero byte: text in the encoding its
    // byte-order mark names, code page 850 without one.
    QString DecodeString(const char* bytes, int maxCount) const;
    // An octal number of at most maxCount characters; spaces are skipped and
    // a zero byte ends it. InvalidNumber for any other character or a value
    // beyond 32 bits.
    unsigned ToOct(const char* digits, int maxCount) const;

    static constexpr unsigned InvalidNumber = 4294967295u;
    // Largest entry handed out whole; larger entries are listed but not read.
    static constexpr unsigned long MaxEntrySize = 1024ul * 1024ul * 1024ul;

    struct TarHandle;

private:
    bool readEntryList();
    bool readBlock(char* block);
    bool fail(const QString& error);

    std::unique_ptr<TarHandle> m_handle;
    QString m_fileName;
    QString m_lastError;
};
