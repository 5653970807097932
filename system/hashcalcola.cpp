/*
 * Computes digests of UTF-16 text, either through an object fed piece by piece or in one static
 * call, and also maps stored method ids to algorithms and calculates a table-driven CRC-32. An
 * object picks one of two engines when it is built and stays with it through addData and
 * resultAsString. The static digest calls use Qt's hash class only. They write their results in
 * another text form, so the texts of the two routes are not interchangeable.
 */
#include "system/hashcalcola.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// The text as stored documents digest it: UTF-16 code units, low byte first,
// whatever the byte order of the machine.
QByteArray utf16LittleEndian(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

void addUtf16LittleEndian(QCryptographicHash& hash, const QString& text)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    hash.addData(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
#else
    hash.addData(utf16LittleEndian(text));
#endif
}

// Built on the first call and shared afterwards; each entry is the effect of eight single-bit
// steps on one byte value. Entry 128 is shifted down to 1 in seven steps, and the eighth gives
// EDB88320.
const std::array<quint32, 256>& crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            t[n] = c;
        }
        return t;
    }();
    return table;
}

} // namespace

HashCalcola::HashCalcola(HashTipo tipo, QCryptographicHash::Algorithm algorithm)
    : m_tipo(tipo)
    , m_algorithm(algorithm)
    , m_fast(algorithm == QCryptographicHash::Sha256 && Sha256::Available())
{
    // m_hash holds a value exactly when m_fast is false; addData and resultAsString rely on this
    // when they dereference it without a check.
    if (!m_fast)
        m_hash.emplace(algorithm);
}

void HashCalcola::addData(const QString& text)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Already the digested byte order: no copy for every field of every row.
    addData(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
#else
    const QByteArray bytes = utf16LittleEndian(text);
    addData(bytes.constData(), bytes.size());
#endif
}

void HashCalcola::addData(const char* data, int length)
{
    if (!data || length <= 0)
        return;
    if (m_fast)
        m_sha.addData(data, length);
    else
        m_hash->addData(data, length);
}

QString HashCalcola::resultAsString() const
{
    const QByteArray digest = m_fast ? m_sha.result() : m_hash->result();
    // The URL-safe alphabet has "-" and "_" where hashStrings writes "+" and "/", and MD5 and
    // SHA-1 come out in Base64 here too, not in hexadecimal.
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString HashCalcola::hashString(const QString& text, QCryptographicHash::Algorithm algorithm)
{
    if (text.isEmpty())
        return text;
    const QString* texts[] = { &text };
    return hashStrings(texts, 1, algorithm);
}

QString HashCalcola::hashStrings(
    const QString* const* texts, int count, QCryptographicHash::Algorithm algorithm)
{
    const auto end = texts + count;
    // Also true for a count of 0. Without this exit, empty input would give the digest of zero
    // bytes instead of an empty text.
    if (std::all_of(texts, end, [](const QString* t) { return !t || t->isEmpty(); }))
        return QString();
    // Md4 is number 0 in Qt's enumeration, while the stored id 0 means MD5, so an id cast straight
    // to the enumeration still gives MD5.
    if (algorithm == QCryptographicHash::Md4)
        algorithm = QCryptographicHash::Md5;
    QCryptographicHash hash(algorithm);
    // Nothing marks the boundary between texts: "ab" then "c" gives the same digest as "a" then
    // "bc".
    for (auto t = texts; t != end; ++t) {
        if (*t)
            addUtf16LittleEndian(hash, **t);
    }
    const QByteArray digest = hash.result();
    if (algorithm == QCryptographicHash::Md5 || algorithm == QCryptographicHash::Sha1)
        return QString::fromLatin1(digest.toHex());
    return QString::fromLatin1(digest.toBase64(QByteArray::OmitTrailingEquals));
}

bool HashCalcola::getSupportedInternalHashMethod(int id, QCryptographicHash::Algorithm& algorithm)
{
    switch (id) {
    case 0:
    case 1:
        algorithm = QCryptographicHash::Md5;
        return true;
    case 2:
        algorithm = QCryptographicHash::Sha1;
        return true;
    case 4:
        algorithm = QCryptographicHash::Sha256;
        return true;
    case 8:
        // The Keccak submission's padding, not FIPS 202: stored values depend on it.
        algorithm = QCryptographicHash::Keccak_256;
        return true;
    default:
        // Ids 3, 5, 6, 7, 9 and 10 leave the caller's variable as it was, so it needs a value
        // before the call if it is read after a false result.
        if (id > 10 || id < 0)
            algorithm = DefaultAlgorithm();
        return false;
    }
}

QCryptographicHash::Algorithm HashCalcola::ConvertToSecureAlgorithm(int id)
{
    QCryptographicHash::Algorithm algorithm = DefaultAlgorithm();
    if (!getSupportedInternalHashMethod(id, algorithm))
        return DefaultAlgorithm();
    if (algorithm == QCryptographicHash::Md5 || algorithm == QCryptographicHash::Sha1)
        return DefaultAlgorithm();
    return algorithm;
}

QCryptographicHash::Algorithm HashCalcola::DefaultAlgorithm()
{
    return QCryptographicHash::Sha256;
}

QString HashCalcola::hashAlgorithmDescription(int id)
{
    switch (id) {
    case 0:
    case 1:
        return QStringLiteral("Md5");
    case 2:
        return QStringLiteral("Sha1");
    case 4:
        return QStringLiteral("Sha2-256");
    case 8:
        // The name documents have always shown, though the digest is Keccak-256
        // with the submission's padding rather than FIPS SHA3-256.
        return QStringLiteral("Sha3-256");
    default:
        return QString::number(static_cast<int>(DefaultAlgorithm()));
    }
}

unsigned long HashCalcola::calculateCRC(const QString& text, unsigned long start)
{
    // The start value is not carried through an empty text, and the 0 returned here, passed on as
    // a start, begins a fresh register.
    if (text.isEmpty())
        return 0;
    const auto& table = crcTable();
    // The register is 32 bits wide whatever the width of unsigned long.
    quint32 crc = start == 0 ? 0xFFFFFFFFu : static_cast<quint32>(start);
    for (const QChar ch : text) {
        const ushort unit = ch.unicode();
        // Units above 255 all feed the same zero byte, so texts that differ only in such
        // characters share a CRC.
        const quint32 byte = unit <= 0xFF ? unit : 0;
        crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFF];
    }
    return crc;
}
