#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <memory>
#include <vector>

class ContCampo;
class QFile;
class TipoLockFile;
class TestiRipetuti;

// The program's one object for a file on disk: at most one open device,
// typed little-endian reads and writes, UTF-16 field maps, atomic saves, the
// last device error and an advisory lock while a document is open. Its
// static operations are the program's file-name, folder and backup helpers;
// none of them shows a message. Used from one thread at a time.
class TipoFile
{
public:
    enum OpenMode { OpenRead = 0, OpenWrite = 1 };

    explicit TipoFile(const QString& fileName);
    // Releases the lock; a write that was not committed with Close is
    // discarded, so the file on disk stays as it was.
    virtual ~TipoFile();

    TipoFile(const TipoFile&) = delete;
    TipoFile& operator=(const TipoFile&) = delete;

    // Commits a write: the new content is synced and replaces the file in
    // one step. A failed commit leaves the old file untouched; the error
    // text names the file and the system's reason. Once the file is
    // replaced the commit holds: a failed sync of its folder is only logged.
    virtual bool Close();
    // Takes the error of the open device into the error members and resets
    // the device's own error state.
    virtual void NotifyError();
    // Unlocks and closes first. Writing goes to a temporary file beside the
    // target; when none can be made there, or another save is writing it,
    // the open fails: the target is never written in place.
    virtual bool Open(OpenMode mode);
    // Abandons a write: the temporary file is removed, the target untouched.
    void CancelWrite();

    bool IsOpenRead() const { return readDevice != nullptr; }
    bool IsOpenWrite() const { return writeFd >= 0; }
    // -1 when nothing is open.
    qint64 GetFileOffset() const;
    bool SeekTo(qint64 pos);

    int GetErrorCode() const { return errorCode; }
    const QString& GetErrorText() const { return errorText; }
    void ClearError();

    // Reading: every operation fails without the read device.
    bool ReadByteArray(QByteArray& out, int n);
    bool ReadBytes(void* dst, int n)
    {
        // Most reads are a few bytes the read-ahead holds, within the size
        // the file had when opened: copied here, with no call.
        if (dst && n > 0 && n <= readAheadEnd - readAheadPos
            && readAheadStart + readAheadPos + n <= readDeviceSize) {
            std::memcpy(dst, readAhead.get() + readAheadPos, size_t(n));
            readAheadPos += n;
            return true;
        }
        return readBytes(dst, n);
    }
    bool ReadInt8(qint8& value);
    bool ReadInt16(qint16& value);
    bool ReadInt32(qint32& value);
    bool ReadUInt32(quint32& value);
    bool ReadNextChar(char& c);
    // Reads `units` UTF-16 units, complemented on disk when asked, as one
    // field map; the map is cleared first.
    bool ReadContCampo(ContCampo& map, int units, bool complemented);

    // Writing: every operation fails without the write device, except
    // those that have nothing to write.
    bool WriteBytes(const void* src, int n);
    bool WriteByteArray(const QByteArray& bytes);
    bool WriteInt8(const qint8& value);
    bool WriteInt16(const qint16& value);
    bool WriteInt32(const qint32& value);
    bool WriteUInt32(const quint32& value);
    bool WriteUtf16(const unsigned short* units, int n);
    bool WriteEOL();
    bool WriteQString(const QString& text, bool utf8);
    // With utf8 the bytes up to the first zero are taken as UTF-8 and
    // written again as UTF-8; otherwise they are written as they are.
    bool WriteQString(const QByteArray& bytes, bool utf8);

    // Complements the n units in place and stores a 0 unit after them (the
    // buffer holds n + 1 units); returns the address of that unit.
    static unsigned short* bitwiseComplement(unsigned short* units, int n);

    // Refused while a device is open or when the file does not exist.
    bool Lock();
    bool UnLock();
    bool IsLocked() const;

    // Whole text files. With a byte-order mark the text is decoded as it
    // says; otherwise as UTF-8 (falling back to Latin-1 on a bad sequence)
    // when utf8 is set, else as Latin-1.
    static bool ReadQString(const QString& fileName, QString& out, bool utf8);
    // UTF-8 up to the first zero byte.
    static bool ReadQString(const QString& fileName, QString& out);
    static bool WriteQString(const QString& fileName, const QString& text, bool utf8);
    // A compiled Qt binary resource of a format version below 256.
    static bool IsQtResourceFile(const QString& fileName);
    static bool IsProtected(const QString& fileName);

    // Names and folders. The normal form of a name has "/" separators;
    // a null result means "no result" where an operation says so.
    static QString AccorciaFileName(QString name, int maxLength);
    static QString AggiungiPath(QString name, QString folder);
    static QString CambiaPath(QString name, QString folder);
    static bool CambiaEstensione(QString& name, QString extension);
    static QString GetNomeFileCompleto(QString name);
    // A relative name is taken from the base file's folder.
    static QString GetNomeFileCompleto(QString baseFile, QString name);
    static QString GetNomeFileRelativo(QString baseFile, QString name);
    static QString RimuoviPath(QString name, QString folder);
    // The folder part ending with "/"; null for a bare name.
    static QString EstraiPath(QString name);
    static QString EstraiFileName(QString name, bool withoutExtension);
    // Everything after the first dot of the file name.
    static QString EstraiEstensione(QString name);
    static QString PulisciPerFileName(const QString& text);

    static bool Exists(QString name);
    static qint64 GetFileSize(QString name);
    // "yyyyMMddhhmmss" in local time; null for a missing file.
    static QString GetFileTime(QString name);
    // True for an empty name and for a missing file.
    static bool Remove(QString name);
    static bool Delete(QString name);
    // Never overwrites an existing file.
    static bool Rename(QString oldName, QString newName);
    static bool ChDir(QString folder);
    static QString GetCwd();
    static bool CreateDir(QString folder);
    static bool CreateDirTree(QString folder);
    static QString GetTempPath();
    // Creates a new empty file with a unique name in the folder and returns
    // its name; the caller owns the file. Empty when none can be made.
    static QString getTempFileName(QString folder, QString prefix);
    // Appends absolute paths after the highest field in use, sorted by name
    // without regard to case; always true.
    static bool GetDirList(QString folder, QString pattern, ContCampo& list);
    static bool GetFileList(QString folder, QString pattern, ContCampo& list, bool recursive);
    // Keeps the file's content beside it before it is overwritten: the
    // name of the kept copy, the file's `NomeFileInScrittura` followed by a
    // dot and six letters or digits; empty when there is no file; null when nothing
    // could be kept, with the reason in `reason` when given. The copy is a
    // hard link where the file system allows it (a save replaces the file
    // rather than writing into it), else a copy synced to disk.
    static QString CreaCopiaBackupStep1(const QString& file, QString* reason = nullptr);
    // After a successful save the copy becomes the file's backup. False,
    // with the reason, when it could not: the copy is then removed and the
    // backup is the one before. A failed sync of the folder after the rename
    // is only logged.
    static bool CreaCopiaBackupStep2(
        const QString& copy, const QString& file, QString* reason = nullptr);
    // The one name into which a save writes before it replaces the file; a
    // save killed half-way leaves at most this file and the copy of its
    // backup step.
    static QString NomeFileInScrittura(const QString& file);
    // Removes, beside the file, what saves of it killed half-way left: the
    // name a save writes into and the copies of the backup step, and no
    // other name.
    static void RimuoviResiduiSalvataggio(const QString& file);
    // Makes the names in the folder (a rename, a new file) survive a power
    // failure; the system's reason in `reason` when it fails.
    static bool SincronizzaCartella(const QString& folder, QString* reason = nullptr);
    // The system's text for an errno value.
    static QString SystemReason(int error);

    bool Exists() const;
    QString GetNomeFileCompleto() const;
    // Refused while a device is open.
    bool SetNomeFile(const QString& name);

protected:
    // Records an error found by this program rather than by the device.
    void SetError(int code, const QString& text);
    QFile* GetReadDevice() const { return readDevice.get(); }
    // Size of the file open for reading, as it was when opened.
    qint64 GetReadSize() const { return readDeviceSize; }

private:
    bool readBytes(void* dst, int n);
    // Whether `n` more bytes are there to read; the error is set when not.
    bool readable(int n);
    // Reads `n` bytes known to be there; the error is set on a failure.
    bool readInto(char* dst, int n);
    // Drops the bytes read ahead: the device's position is the reader's.
    void dropReadAhead(qint64 devicePos);
    // Replaces the bytes read ahead by those that follow them; what the
    // device read, 0 at the end, negative on an error.
    qint64 fillReadAhead();
    bool writeRaw(const char* data, qint64 n);
    bool flushWriteBuffer();
    bool writeAll(const char* data, qint64 n);
    void releaseWriteLock();
    void setWriteError(int error);

    int errorCode = 0;
    QString errorText;
    QString fileName;
    std::unique_ptr<TipoLockFile> lock;
    std::unique_ptr<QFile> readDevice;
    // The short texts of the file open for reading.
    std::unique_ptr<TestiRipetuti> ripetuti;
    // The units of the record being read.
    std::vector<unsigned short> letti;
    // The last short record read, as its units and its map.
    struct Corto;
    std::unique_ptr<Corto> corto;
    // Taken when the file is opened for reading; every length read from the
    // file is checked against it.
    qint64 readDeviceSize = 0;
    // The bytes read ahead of the reader, from file offset `readAheadStart`:
    // the device stands at the end of them, the reader at `readAheadPos`.
    // A book is millions of small reads; a device call for each costs more
    // than the reading.
    std::unique_ptr<char[]> readAhead;
    qint64 readAheadStart = 0;
    int readAheadPos = 0;
    int readAheadEnd = 0;
    // Open on `NomeFileInScrittura(writeTarget)` while writing; the bytes
    // not yet handed to the system wait in `writeBuffer`, which starts at
    // file offset `writeBufferStart`. After a failed write nothing more is
    // written and the file is never committed.
    int writeFd = -1;
    // Holds a lock on the file written into, so that another instance's save
    // of the same name leaves it alone.
    int writeLockFd = -1;
    QString writeName;
    QString writeTarget;
    QByteArray writeBuffer;
    qint64 writeBufferStart = 0;
    bool writeFailed = false;
};
