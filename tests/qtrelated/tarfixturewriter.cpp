/*
 * Puts tar archives together as bytes, and packs or stores any bytes given. The add methods all
 * end in addRaw(), which appends a header and its padded data to m_archive, so the order of the
 * calls is the order in the archive. archive() adds the end blocks to a copy, so more entries can
 * follow after it.
 */
#include "tests/qtrelated/tarfixturewriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int BlockSize = 512;

// 1000 with width 12 gives "00000001750" and the zero byte. Longer numbers are not cut, so a value
// has to fit into width - 1 digits.
QByteArray octalField(quint64 value, int width)
{
    // width - 1 digits and a closing zero byte
    return QByteArray::number(value, 8).rightJustified(width - 1, '0') + '\0';
}

QByteArray header(const QByteArray& name, char type, const QByteArray& sizeField)
{
    QByteArray block(BlockSize, '\0');
    // Replacing exactly as many bytes as are put in keeps the block at 512 bytes and the later
    // offsets right.
    block.replace(0, qMin(name.size(), 100), name.left(100));
    block.replace(100, 8, octalField(type == '5' ? 0755 : 0644, 8));
    block.replace(108, 8, octalField(0, 8));
    block.replace(116, 8, octalField(0, 8));
    block.replace(124, qMin(sizeField.size(), 12), sizeField.left(12));
    block.replace(136, 12, octalField(013000000000, 12));
    block[156] = type;
    block.replace(257, 6, QByteArray("ustar\0", 6));
    block.replace(263, 2, "00");
    // The checksum counts its own field as eight spaces.
    block.replace(148, 8, QByteArray(8, ' '));
    unsigned sum = 0;
    // Without the cast, name bytes above 0x7F would count as negative where char is signed.
    for (char c : qAsConst(block))
        sum += static_cast<unsigned char>(c);
    // At most 512 x 255 = 130560, octal 377000, so six digits are enough.
    block.replace(148, 8, octalField(sum, 7) + ' ');
    return block;
}

QByteArray padded(const QByteArray& data)
{
    // 513 bytes leave a rest of 1 and get 511 zeros; 512 or 0 bytes get none.
    const int rest = data.size() % BlockSize;
    return rest ? data + QByteArray(BlockSize - rest, '\0') : data;
}

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= static_cast<unsigned char>(c);
        // The subtraction turns a set low bit into a mask of ones, which applies the polynomial
        // without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

void TarFixtureWriter::addFile(const QByteArray& name, const QByteArray& data)
{
    addRaw(name, '0', octalField(static_cast<quint64>(data.size()), 12), data);
}

void TarFixtureWriter::addFolder(const QByteArray& name)
{
    addRaw(name, '5', octalField(0, 12), QByteArray());
}

void TarFixtureWriter::addLongNameFile(const QByteArray& name, const QByteArray& data)
{
    // The closing zero byte belongs to the stored name and counts in its size.
    const QByteArray stored = name + '\0';
    addRaw("././@LongLink", 'L', octalField(static_cast<quint64>(stored.size()), 12), stored);
    addFile(name.left(99), data);
}

void TarFixtureWriter::addRaw(
    const QByteArray& name, char type, const QByteArray& sizeField, const QByteArray& data)
{
    m_archive += header(name, type, sizeField);
    m_archive += padded(data);
}

void TarFixtureWriter::appendBytes(const QByteArray& bytes)
{
    m_archive += bytes;
}

QByteArray TarFixtureWriter::archive() const
{
    return m_archive + QByteArray(2 * BlockSize, '\0');
}

QByteArray TarFixtureWriter::gzip(const QByteArray& data)
{
    // qCompress: 4-byte length, 2-byte zlib header, raw deflate, 4-byte Adler-32.
    const QByteArray zlibStream = qCompress(data, 9);
    // 6 bytes go in front and 4 at the end, 10 together.
    const QByteArray deflate = zlibStream.mid(6, zlibStream.size() - 10);
    QByteArray member("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    member += deflate;
    member += littleEndian32(crc32(data));
    member += littleEndian32(static_cast<quint32>(data.size()));
    return member;
}

bool TarFixtureWriter::writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    std::FILE* file = std::fopen(path.toUtf8().constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file)
        == static_cast<size_t>(bytes.size());
    // fclose() comes first so that it runs even after a short write; buffered data may fail only
    // here.
    return std::fclose(file) == 0 && written;
}
