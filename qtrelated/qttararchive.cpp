#include "qtrelated/qttararchive.h"

#include <QMap>
#include <QTextCodec>

#include <cstdio>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int BlockSize = 512;
constexpr int NameFieldSize = 100;
constexpr int SizeFieldOffset = 124;
constexpr int SizeFieldSize = 12;
constexpr int TypeFieldOffset = 156;

struct TarEntry
{
    TarEntry() = default;
    TarEntry(unsigned long offsetBlocks, unsigned long sizeBytes)
        : offset(offsetBlocks)
        , size(sizeBytes)
    {
    }

    // Blocks from the start of the archive up to and including the header.
    unsigned long offset = 0;
    unsigned long size = 0;
};

bool isRegularFile(char type)
{
    return type == '0' || type == 0;
}

// Links, devices, folders and fifos store no data whatever their size field says.
bool hasNoData(char type)
{
    return type >= '1' && type <= '6';
}

// Headers that describe the member after them and so leave a pending long name alone.
bool isExtensionHeader(char type)
{
    return type == 'K' || type == 'x' || type == 'g';
}

QTextCodec* nameCodec()
{
    QTextCodec* codec = QTextCodec::codecForName("CP 850");
    return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
}

QString zlibErrorText(gzFile gz)
{
    int errnum = Z_OK;
    const char* text = gzerror(gz, &errnum);
    return errnum == Z_OK || !text ? QString() : QString::fromLocal8Bit(text);
}

} // namespace

struct QtTarArchive::TarHandle
{
    FILE* file = nullptr;
    gzFile gz = nullptr;
    QMap<QString, TarEntry> entries;
};

QtTarArchive::QtTarArchive(const QString& fileName)
    : m_handle(new TarHandle)
    , m_fileName(fileName)
{
}

QtTarArchive::~QtTarArchive()
{
    Close();
}

bool QtTarArchive::Open()
{
    Close();
    m_handle->entries.clear();

    m_handle->file = std::fopen(m_fileName.toUtf8().constData(), "rb");
    if (!m_handle->file) {
        m_lastError = QStringLiteral("failed to open file '%1'").arg(m_fileName);
        return false;
    }
    // The gzip stream closes its own descriptor, the file keeps the original.
    const int fd = ::dup(::fileno(m_handle->file));
    m_handle->gz = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (!m_handle->gz) {
        if (fd >= 0)
            ::close(fd);
        // Without a stream zlib has no text of its own to give.
        m_lastError.clear();
        return false;
    }
    // On damage the entries read before it stay, with the stream rewound.
    return readEntryList();
}

void QtTarArchive::Close()
{
    bool closed = true;
    if (m_handle->gz) {
        closed = gzclose(m_handle->gz) == Z_OK;
        m_handle->gz = nullptr;
    }
    if (m_handle->file) {
        closed = std::fclose(m_handle->file) == 0 && closed;
        m_handle->file = nullptr;
    }
    if (!closed)
        m_lastError = QStringLiteral("failed to close file");
}

unsigned long QtTarArchive::EntryCount() const
{
    return static_cast<unsigned long>(m_handle->entries.size());
}

QStringList QtTarArchive::GetEntryList() const
{
    return m_handle->entries.keys();
}

bool QtTarArchive::ReadEntry(const QString& name, QByteArray& out)
{
    out.clear();
    if (name.isEmpty())
        return fail(QStringLiteral("invalid or empty file name"));

    QString key = name;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto it = m_handle->entries.constFind(key);
    if (it == m_handle->entries.constEnd())
        return fail(QStringLiteral("entry '%1' not found in archive").arg(key));
    if (!m_handle->gz)
        return fail(QStringLiteral("archive is not open"));
    // The entry list was read through every data block, so the size is backed
    // by the archive; the cap keeps one entry within what a byte array holds.
    if (it->size > MaxEntrySize)
        return fail(QStringLiteral("entry '%1' is too large").arg(key));

    const z_off_t start = static_cast<z_off_t>(it->offset) * BlockSize;
    if (gzseek(m_handle->gz, start, SEEK_SET) != start) {
        const QString error = zlibErrorText(m_handle->gz);
        return fail(error.isEmpty() ? QStringLiteral("invalid block size") : error);
    }
    const int size = static_cast<int>(it->size);
    out.resize(size);
    const int got = size ? gzread(m_handle->gz, out.data(), static_cast<unsigned>(size)) : 0;
    if (got != size) {
        const QString error = zlibErrorText(m_handle->gz);
        out.clear();
        return fail(error.isEmpty() ? QStringLiteral("invalid block size") : error);
    }
    gzrewind(m_handle->gz);
    return true;
}

QString QtTarArchive::DecodeString(const char* bytes, int maxCount) const
{
    int length = 0;
    while (length < maxCount && bytes[length] != 0)
        ++length;
    const QByteArray raw(bytes, length);
    return QTextCodec::codecForUtfText(raw, nameCodec())->toUnicode(raw);
}

unsigned QtTarArchive::ToOct(const char* digits, int maxCount) const
{
    quint64 value = 0;
    for (int i = 0; i < maxCount; ++i) {
        const char c = digits[i];
        if (c == 0)
            break;
        if (c == ' ')
            continue;
        if (c < '0' || c > '7')
            return InvalidNumber;
        value = value * 8 + static_cast<unsigned>(c - '0');
        if (value >= InvalidNumber)
            return InvalidNumber;
    }
    return static_cast<unsigned>(value);
}

bool QtTarArchive::readEntryList()
{
    enum class State { Header, Data, LongName };
    State state = State::Header;
    unsigned long blockCount = 0;
    unsigned long remaining = 0;
    QString longName;
    char block[BlockSize];

    for (;;) {
        if (!readBlock(block))
            return false;
        ++blockCount;

        if (state == State::Data) {
            remaining -= qMin<unsigned long>(remaining, BlockSize);
            if (remaining == 0)
                state = State::Header;
            continue;
        }
        if (state == State::LongName) {
            // One block holds the name, ended by a zero byte within the name field.
            if (block[NameFieldSize - 1] != 0)
                return fail(QStringLiteral("invalid long name block"));
            longName = DecodeString(block, NameFieldSize);
            state = State::Header;
            continue;
        }

        if (block[0] == 0) {
            gzrewind(m_handle->gz);
            return true;
        }
        const char type = block[TypeFieldOffset];
        if (type == 'L') {
            state = State::LongName;
            continue;
        }
        if (hasNoData(type)) {
            longName.clear();
            continue;
        }
        // A size that is no octal number reads as InvalidNumber: the data
        // then runs past the end and the archive is refused as cut short.
        const unsigned size = ToOct(block + SizeFieldOffset, SizeFieldSize);
        if (isRegularFile(type)) {
            const QString name = longName.isEmpty() ? DecodeString(block, NameFieldSize) : longName;
            m_handle->entries.insert(name, TarEntry(blockCount, size));
        }
        if (!isExtensionHeader(type))
            longName.clear();
        // The data of every other header that has some is stepped over too:
        // read as headers, its bytes would list entries that are not there.
        remaining = size;
        if (remaining > 0)
            state = State::Data;
    }
}

bool QtTarArchive::readBlock(char* block)
{
    const int got = gzread(m_handle->gz, block, BlockSize);
    if (got == BlockSize)
        return true;
    QString error = zlibErrorText(m_handle->gz);
    if (error.isEmpty())
        error = got < 0 ? QStringLiteral("failed to read file")
                        : QStringLiteral("invalid block size");
    return fail(error);
}

bool QtTarArchive::fail(const QString& error)
{
    m_lastError = error;
    if (m_handle->gz)
        gzrewind(m_handle->gz);
    return false;
}
