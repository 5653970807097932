#include "base/files/tipofile.h"

#include "base/files/diskcalls.h"
#include "base/files/tipolockfile.h"
#include "base/values/contcampo.h"
#include "base/values/testiripetuti.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decodes UTF-8 through the codec; a bad sequence makes the bytes Latin-1 up
// to their first zero byte, so a file in an older single-byte encoding still
// reads.
QString decodeUtf8OrLatin1(const char* data, int size)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(data, size, &state);
    // A sequence cut off at the end is kept pending by the codec, not counted
    // as invalid; it is just as much a sign of a single-byte text.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(data, int(qstrnlen(data, uint(size))));
}

QString decodeUtf16(const char* data, int size, bool bigEndian)
{
    QString text;
    text.resize((size + 1) / 2);
    QChar* out = text.data();
    for (int i = 0; i < size; i += 2) {
        const uchar first = uchar(data[i]);
        const uchar second = i + 1 < size ? uchar(data[i + 1]) : 0;
        out[i / 2]
            = bigEndian ? QChar(ushort(first << 8 | second)) : QChar(ushort(second << 8 | first));
    }
    return text;
}

// Whether a save is writing into the file: a save keeps a lock on the file
// it writes into until it put it in place. A link is never such a file.
bool beingWritten(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy
        = DiskCalls::current().lockFile(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

// The size of the pieces handed to the system while saving.
constexpr int kWriteChunk = 64 * 1024;
// Records up to this many units share the reader's buffer.
constexpr int maxUnitaRiusate = 32 * 1024;
// Longer than the record that opens a block, shorter than a row.
constexpr int maxUnitaCorte = 16;
// The bytes read from the file at a time; a larger item is read on its own.
constexpr int kReadAhead = 64 * 1024;

} // namespace

struct TipoFile::Corto
{
    int units = 0;
    unsigned short letti[maxUnitaCorte];
    ContCampo map;
};

TipoFile::TipoFile(const QString& fileName)
    : fileName(fileName)
{
}

TipoFile::~TipoFile()
{
    UnLock();
    CancelWrite();
    if (readDevice)
        readDevice->close();
}

bool TipoFile::Open(OpenMode mode)
{
    UnLock();
    Close();
    if (fileName.isEmpty())
        return false;
    if (mode == OpenRead) {
        readDevice = std::make_unique<QFile>(fileName);
        // The reads ahead are this object's own, not the device's.
        if (readDevice->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            readDeviceSize = readDevice->size();
            dropReadAhead(0);
            return true;
        }
        NotifyError();
        readDevice.reset();
        return false;
    }
    // A link is followed, so that the file it names is replaced, not the link.
    const QFileInfo target(fileName);
    writeTarget = target.isSymLink() ? target.symLinkTarget() : fileName;
    writeName = NomeFileInScrittura(writeTarget);
    writeBuffer.clear();
    writeBufferStart = 0;
    writeFailed = false;
    DiskCalls& disco = DiskCalls::current();
    const QByteArray temporaneo = QFile::encodeName(writeName);
    // What a killed save left under the name goes first; a new file is then
    // made, so a link planted under that name is never followed. What a
    // save of another instance is writing there stays.
    if (beingWritten(temporaneo)) {
        SetError(QFileDevice::OpenError, SystemReason(EBUSY));
        return false;
    }
    disco.removeFile(temporaneo);
    writeFd = disco.openFile(temporaneo, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (writeFd < 0) {
        SetError(QFileDevice::OpenError, SystemReason(errno));
        return false;
    }
    // On a description of its own, so that closing the file after its last
    // write keeps the lock until the rename.
    writeLockFd = ::open(temporaneo.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (writeLockFd >= 0)
        disco.lockFile(writeLockFd, LOCK_EX | LOCK_NB);
    struct stat vecchio
    {
    };
    if (::stat(QFile::encodeName(writeTarget).constData(), &vecchio) == 0)
        ::fchmod(writeFd, vecchio.st_mode & 07777);
    return true;
}

bool TipoFile::Close()
{
    if (readDevice) {
        readDevice->close();
        readDevice.reset();
    }
    readAhead.reset();
    dropReadAhead(0);
    ripetuti.reset();
    corto.reset();
    if (writeFd < 0)
        return true;
    if (writeFailed) {
        CancelWrite();
        return false;
    }
    DiskCalls& disco = DiskCalls::current();
    // Without the sync a full disk or a power failure could leave a
    // truncated file in place of the old one; close itself may report the
    // last write's failure on some file systems.
    if (!flushWriteBuffer()) {
        CancelWrite();
        return false;
    }
    if (disco.syncFile(writeFd) != 0) {
        setWriteError(errno);
        CancelWrite();
        return false;
    }
    const int fd = writeFd;
    writeFd = -1;
    if (disco.closeFile(fd) != 0) {
        setWriteError(errno);
        disco.removeFile(QFile::encodeName(writeName));
        releaseWriteLock();
        return false;
    }
    if (disco.renameFile(QFile::encodeName(writeName), QFile::encodeName(writeTarget)) != 0) {
        SetError(QFileDevice::RenameError, SystemReason(errno));
        disco.removeFile(QFile::encodeName(writeName));
        releaseWriteLock();
        return false;
    }
    // The lock now lies on the file put in place, which is not this save's.
    releaseWriteLock();
    writeBuffer.clear();
    // The new content is in place: a folder that refuses the sync (some
    // network and FUSE file systems do) does not undo the save.
    QString motivo;
    if (!SincronizzaCartella(QFileInfo(writeTarget).absolutePath(), &motivo))
        qWarning("'%s' was written, but may not survive a power cut: its folder could not be "
                 "synced (%s)",
            qPrintable(fileName), qPrintable(motivo));
    return true;
}

void TipoFile::CancelWrite()
{
    if (writeFd < 0)
        return;
    DiskCalls& disco = DiskCalls::current();
    disco.closeFile(writeFd);
    writeFd = -1;
    disco.removeFile(QFile::encodeName(writeName));
    releaseWriteLock();
    writeBuffer.clear();
}

void TipoFile::releaseWriteLock()
{
    if (writeLockFd < 0)
        return;
    ::close(writeLockFd);
    writeLockFd = -1;
}

bool TipoFile::SincronizzaCartella(const QString& folder, QString* reason)
{
    DiskCalls& disco = DiskCalls::current();
    const int fd = disco.openFile(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int errore = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (disco.syncFile(fd) != 0)
            errore = errno;
        disco.closeFile(fd);
    }
    if (errore != 0 && reason)
        *reason = SystemReason(errore);
    return errore == 0;
}

QString TipoFile::SystemReason(int error)
{
    return qt_error_string(error);
}

bool TipoFile::flushWriteBuffer()
{
    if (!writeAll(writeBuffer.constData(), writeBuffer.size()))
        return false;
    writeBuffer.clear();
    return true;
}

bool TipoFile::writeAll(const char* data, qint64 n)
{
    if (writeFailed)
        return false;
    DiskCalls& disco = DiskCalls::current();
    while (n > 0) {
        const qint64 scritti = disco.writeFile(writeFd, data, n);
        if (scritti <= 0) {
            // A write that takes nothing and says nothing: the disk is full.
            setWriteError(scritti < 0 ? errno : ENOSPC);
            return false;
        }
        data += scritti;
        n -= scritti;
        writeBufferStart += scritti;
    }
    return true;
}

// Once a write failed the file has a hole: nothing more is written and
// Close discards it, whatever the caller does next.
void TipoFile::setWriteError(int error)
{
    SetError(QFileDevice::WriteError, SystemReason(error));
    writeFailed = true;
}

qint64 TipoFile::GetFileOffset() const
{
    if (readDevice)
        return readAheadStart + readAheadPos;
    if (writeFd >= 0)
        return writeBufferStart + writeBuffer.size();
    return -1;
}

bool TipoFile::SeekTo(qint64 pos)
{
    if (readDevice) {
        if (pos >= readAheadStart && pos - readAheadStart <= readAheadEnd) {
            readAheadPos = int(pos - readAheadStart);
            return true;
        }
        if (!readDevice->seek(pos))
            return false;
        dropReadAhead(pos);
        return true;
    }
    if (writeFd < 0 || pos < 0)
        return false;
    if (pos == GetFileOffset())
        return true;
    if (!flushWriteBuffer())
        return false;
    if (::lseek(writeFd, pos, SEEK_SET) != pos) {
        setWriteError(errno);
        return false;
    }
    writeBufferStart = pos;
    return true;
}

void TipoFile::NotifyError()
{
    // Write errors are recorded where they happen, with the system's reason.
    if (!readDevice) {
        errorCode = 0;
        return;
    }
    errorCode = int(readDevice->error());
    errorText = readDevice->errorString();
    readDevice->unsetError();
}

void TipoFile::ClearError()
{
    errorCode = 0;
    errorText.clear();
}

void TipoFile::SetError(int code, const QString& text)
{
    errorCode = code;
    errorText = text;
}

bool TipoFile::ReadByteArray(QByteArray& out, int n)
{
    out.clear();
    if (n == 0)
        return true;
    if (!readable(n))
        return false;
    out.resize(n);
    if (!readInto(out.data(), n)) {
        out.clear();
        return false;
    }
    return true;
}

bool TipoFile::readBytes(void* dst, int n)
{
    if (!dst)
        return false;
    if (n == 0)
        return true;
    return readable(n) && readInto(static_cast<char*>(dst), n);
}

bool TipoFile::readable(int n)
{
    if (!readDevice || n < 0) {
        NotifyError();
        return false;
    }
    // The size is checked before anything is allocated: a length read from a
    // damaged file must not make us reserve gigabytes.
    const qint64 remaining = readDeviceSize - GetFileOffset();
    if (qint64(n) <= remaining)
        return true;
    SeekTo(readDeviceSize);
    NotifyError();
    return false;
}

void TipoFile::dropReadAhead(qint64 devicePos)
{
    readAheadStart = devicePos;
    readAheadPos = 0;
    readAheadEnd = 0;
}

qint64 TipoFile::fillReadAhead()
{
    dropReadAhead(readAheadStart + readAheadEnd);
    if (!readAhead)
        readAhead.reset(new char[kReadAhead]);
    const qint64 letti = readDevice->read(readAhead.get(), kReadAhead);
    if (letti > 0)
        readAheadEnd = int(letti);
    return letti;
}

bool TipoFile::readInto(char* dst, int n)
{
    // Straight into the caller's memory: a file holds millions of small
    // items, and a buffer made for each costs more than reading it.
    const int held = readAheadEnd - readAheadPos;
    if (n <= held) {
        std::memcpy(dst, readAhead.get() + readAheadPos, size_t(n));
        readAheadPos += n;
        return true;
    }
    if (held > 0) {
        std::memcpy(dst, readAhead.get() + readAheadPos, size_t(held));
        dst += held;
        n -= held;
        readAheadPos = readAheadEnd;
    }
    if (n < kReadAhead) {
        const qint64 letti = fillReadAhead();
        readAheadPos = int(std::min<qint64>(std::max<qint64>(letti, 0), n));
        if (letti >= n) {
            std::memcpy(dst, readAhead.get(), size_t(n));
            return true;
        }
    } else {
        dropReadAhead(readAheadStart + readAheadEnd);
        const qint64 letti = readDevice->read(dst, n);
        if (letti > 0)
            readAheadStart += letti;
        if (letti == n)
            return true;
    }
    NotifyError();
    return false;
}

bool TipoFile::ReadInt8(qint8& value)
{
    value = 0;
    return ReadBytes(&value, 1);
}

bool TipoFile::ReadInt16(qint16& value)
{
    value = 0;
    uchar bytes[2];
    if (!ReadBytes(bytes, 2))
        return false;
    value = qFromLittleEndian<qint16>(bytes);
    return true;
}

bool TipoFile::ReadInt32(qint32& value)
{
    value = 0;
    uchar bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    value = qFromLittleEndian<qint32>(bytes);
    return true;
}

bool TipoFile::ReadUInt32(quint32& value)
{
    value = 0;
    uchar bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

bool TipoFile::ReadNextChar(char& c)
{
    if (!readDevice) {
        c = 0;
        return false;
    }
    if (readAheadPos < readAheadEnd || fillReadAhead() > 0) {
        c = readAhead[size_t(readAheadPos++)];
        return true;
    }
    NotifyError();
    return false;
}

bool TipoFile::ReadContCampo(ContCampo& map, int units, bool complemented)
{
    map.clear();
    if (units == 0)
        return true;
    if (units < 0 || qint64(units) * 2 > qint64(INT_MAX))
        return false;
    if (!readable(units * 2))
        return false;
    // One buffer for the records of the file: a book holds hundreds of
    // thousands, each a block to make, clear and free otherwise. A large
    // one (an attachment) gets its own, not kept.
    std::vector<unsigned short> grande;
    std::vector<unsigned short>& spazio = units < maxUnitaRiusate ? letti : grande;
    if (spazio.size() < size_t(units) + 1)
        spazio.resize(size_t(units) + 1);
    unsigned short* buffer = spazio.data();
    buffer[units] = 0;
    const int bytes = units * 2;
    if (complemented && bytes <= readAheadEnd - readAheadPos) {
        // Undone on the way out of the bytes read ahead, in the same pass.
        const char* letto = readAhead.get() + readAheadPos;
        for (int i = 0; i < units; ++i)
            buffer[i] = static_cast<unsigned short>(qFromLittleEndian<quint16>(letto + 2 * i) ^ 0xFFFF);
        readAheadPos += bytes;
    } else {
        if (!readInto(reinterpret_cast<char*>(buffer), bytes))
            return false;
        // Stored low byte first: nothing to do on most hosts.
        for (int i = 0; i < units; ++i)
            buffer[i] = qFromLittleEndian(buffer[i]);
        if (complemented)
            bitwiseComplement(buffer, units);
    }
    // Every row opens a block whose record holds the same few units: read
    // once, its map shared by the next ones.
    if (units <= maxUnitaCorte && corto && corto->units == units
        && std::equal(buffer, buffer + units, corto->letti)) {
        map = corto->map;
        return true;
    }
    // A book's rows repeat their dates, accounts and codes: read once each.
    if (!ripetuti)
        ripetuti = std::make_unique<TestiRipetuti>();
    if (!map.SetFromUtf16(buffer, unsigned(units), ripetuti.get()))
        return false;
    if (units <= maxUnitaCorte) {
        if (!corto)
            corto = std::make_unique<Corto>();
        corto->units = units;
        std::copy_n(buffer, units, corto->letti);
        corto->map = map;
    }
    return true;
}

bool TipoFile::writeRaw(const char* data, qint64 n)
{
    if (writeFd < 0 || writeFailed)
        return false;
    if (writeBuffer.size() + n <= kWriteChunk) {
        writeBuffer.append(data, int(n));
        return true;
    }
    // A large piece goes out at once rather than through the buffer.
    return flushWriteBuffer() && writeAll(data, n);
}

bool TipoFile::WriteBytes(const void* src, int n)
{
    if (!src || n <= 0)
        return true;
    return writeRaw(static_cast<const char*>(src), n);
}

bool TipoFile::WriteByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    return writeRaw(bytes.constData(), bytes.size());
}

bool TipoFile::WriteInt8(const qint8& value)
{
    return writeRaw(reinterpret_cast<const char*>(&value), 1);
}

bool TipoFile::WriteInt16(const qint16& value)
{
    uchar bytes[2];
    qToLittleEndian(value, bytes);
    return writeRaw(reinterpret_cast<const char*>(bytes), 2);
}

bool TipoFile::WriteInt32(const qint32& value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    return writeRaw(reinterpret_cast<const char*>(bytes), 4);
}

bool TipoFile::WriteUInt32(const quint32& value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    return writeRaw(reinterpret_cast<const char*>(bytes), 4);
}

bool TipoFile::WriteUtf16(const unsigned short* units, int n)
{
    if (n <= 0)
        return true;
    if (!units)
        return false;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return writeRaw(reinterpret_cast<const char*>(units), qint64(n) * 2);
#else
    QByteArray bytes(n * 2, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        qToLittleEndian<quint16>(units[i], bytes.data() + 2 * i);
    return writeRaw(bytes.constData(), bytes.size());
#endif
}

bool TipoFile::WriteEOL()
{
    return writeRaw("\r\n", 2);
}

bool TipoFile::WriteQString(const QString& text, bool utf8)
{
    if (text.isEmpty())
        return true;
    return WriteByteArray(utf8 ? text.toUtf8() : text.toLatin1());
}

bool TipoFile::WriteQString(const QByteArray& bytes, bool utf8)
{
    if (bytes.isEmpty())
        return true;
    if (!utf8)
        return WriteByteArray(bytes);
    const int size = int(qstrnlen(bytes.constData(), uint(bytes.size())));
    return WriteByteArray(QString::fromUtf8(bytes.constData(), size).toUtf8());
}

unsigned short* TipoFile::bitwiseComplement(unsigned short* units, int n)
{
    if (!units)
        return nullptr;
    int i = 0;
    for (; i < n; ++i)
        units[i] = static_cast<unsigned short>(units[i] ^ 0xFFFF);
    units[i] = 0;
    return units + i;
}

bool TipoFile::Lock()
{
    if (readDevice || writeFd >= 0 || !Exists())
        return false;
    if (!lock)
        lock = std::make_unique<TipoLockFile>(fileName);
    return lock->Lock();
}

bool TipoFile::UnLock()
{
    if (!lock)
        return true;
    const bool result = lock->UnLock();
    lock.reset();
    return result;
}

bool TipoFile::IsLocked() const
{
    return lock && lock->IsLocked();
}

bool TipoFile::ReadQString(const QString& fileName, QString& out, bool utf8)
{
    out.clear();
    TipoFile file(fileName);
    if (!file.Open(OpenRead))
        return false;
    const QByteArray bytes = file.readDevice->readAll();
    const char* data = bytes.constData();
    const int size = bytes.size();
    const uchar* u = reinterpret_cast<const uchar*>(data);
    if (size > 2 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        out = decodeUtf8OrLatin1(data + 3, size - 3);
    else if (size >= 2 && u[0] == 0xFE && u[1] == 0xFF)
        out = decodeUtf16(data + 2, size - 2, true);
    else if (size >= 2 && u[0] == 0xFF && u[1] == 0xFE)
        out = decodeUtf16(data + 2, size - 2, false);
    else if (utf8)
        out = decodeUtf8OrLatin1(data, size);
    else
        out = QString::fromLatin1(data, int(qstrnlen(data, uint(size))));
    return true;
}

bool TipoFile::ReadQString(const QString& fileName, QString& out)
{
    out.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    out = QString::fromUtf8(
        bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    return true;
}

bool TipoFile::WriteQString(const QString& fileName, const QString& text, bool utf8)
{
    TipoFile file(fileName);
    if (!file.Open(OpenWrite))
        return false;
    if (!file.WriteQString(text, utf8)) {
        file.CancelWrite();
        return false;
    }
    return file.Close();
}

bool TipoFile::IsQtResourceFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    return head.size() == 8 && head.startsWith("qres") && head.at(4) == 0 && head.at(5) == 0
        && head.at(6) == 0 && head.at(7) != 0;
}

bool TipoFile::IsProtected(const QString& fileName)
{
    return TipoLockFile::isLocked(fileName);
}
