/*
 * Reads and writes a stream of records one at a time, each a fixed header with an optional field
 * map after it. ReadNextStru picks the layout by storage version, so that version must be set
 * before the first read, and leaves its result in the current-record fields until the next read or
 * an error replaces them. Writing sends each header through the overload that takes a
 * TipoSalvaSuDisco; the others fill in the level from livelloScrittura, which callers move around
 * blocks.
 */
#include "base/files/tipofileparsec.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QtEndian>

#include <memory>

namespace {

QString trParsec(const char* text)
{
    return QCoreApplication::translate("TipoFileParsec", text);
}

// Mode switches of the older layout: not records, they turn the byte
// complement of the payloads that follow on and off.
constexpr quint16 kOldComplementOn = 900;
constexpr quint16 kOldComplementOff = 901;

} // namespace

TipoFileParsec::TipoFileParsec(const QString& fileName)
    : TipoFile(fileName)
{
}

TipoFileParsec::~TipoFileParsec() = default;

bool TipoFileParsec::Open(OpenMode mode)
{
    // A new run starts at the outermost level, and a size of 0 makes VerificaMaxOffset determine
    // it again.
    livelloScrittura = 0;
    fileSize = 0;
    return TipoFile::Open(mode);
}

bool TipoFileParsec::Close()
{
    fileSize = 0;
    return TipoFile::Close();
}

void TipoFileParsec::NotifyError()
{
    TipoFile::NotifyError();
    clearCurrent();
}

void TipoFileParsec::clearCurrent()
{
    // Only the record is cleared: storageVersion and oldLayoutComplement belong to the stream and
    // survive an error.
    currentPayload.clear();
    currentId = 0;
    currentLevel = 0;
    currentFlag = 0;
    currentLength = 0;
    currentReserved = 0;
}

void TipoFileParsec::SetFormatError(const QString& text)
{
    // NotifyError comes first, so that the given text is the last error set.
    NotifyError();
    SetError(QFileDevice::ReadError, text);
}

bool TipoFileParsec::VerificaMaxOffset(qint64 bytes)
{
    if (fileSize == 0)
        fileSize = IsOpenRead() ? GetReadSize() : GetFileSize(GetNomeFileCompleto());
    if (fileSize <= 0 || bytes < 0)
        return false;
    const qint64 pos = GetFileOffset();
    // Subtracting avoids the overflow that adding bytes to pos could cause. With a size of 110 and
    // a position of 100, 10 bytes fit and 11 do not.
    return pos >= 0 && bytes <= fileSize - pos;
}

bool TipoFileParsec::ReadNextStru()
{
    currentPayload.clear();
    if (storageVersion <= 309)
        return readOldLayout();
    return readCurrentLayout();
}

bool TipoFileParsec::readCurrentLayout()
{
    uchar header[10];
    if (!ReadBytes(header, sizeof header))
        return false;
    currentId = qFromLittleEndian<quint16>(header);
    currentLevel = qint8(header[2]);
    currentFlag = qint8(header[3]);
    currentLength = qFromLittleEndian<qint32>(header + 4);
    currentReserved = qFromLittleEndian<qint16>(header + 8);
    if (currentReserved != 0) {
        NotifyError();
        return false;
    }
    // A record without payload is valid, and a negative length is taken the same way.
    if (currentLength < 1)
        return true;
    // The length counts 16-bit units and is widened before doubling, since a large qint32 would
    // overflow.
    if (!VerificaMaxOffset(qint64(currentLength) * 2)) {
        NotifyError();
        return false;
    }
    const bool complemented = currentFlag == 1;
    if (complemented)
        currentFlag = 0;
    if (!ReadContCampo(currentPayload, currentLength, complemented)) {
        NotifyError();
        return false;
    }
    return true;
}

bool TipoFileParsec::readOldLayout()
{
    qint16 length = 0;
    for (;;) {
        uchar header[8];
        if (!ReadBytes(header, sizeof header))
            return false;
        currentId = qFromLittleEndian<quint16>(header);
        currentLevel = qint8(header[2]);
        currentFlag = 0;
        length = qFromLittleEndian<qint16>(header + 4);
        currentLength = length;
        currentReserved = qFromLittleEndian<qint16>(header + 6);
        // A switch is consumed with its length and reserved fields unused; the mode then holds
        // across calls until the opposite switch.
        if (currentId == kOldComplementOn)
            oldLayoutComplement = true;
        else if (currentId == kOldComplementOff)
            oldLayoutComplement = false;
        else
            break;
    }
    if (currentReserved != 0) {
        NotifyError();
        return false;
    }
    if (length < 1)
        return true;
    QByteArray bytes;
    // This layout counts the length in bytes, so it is not doubled.
    if (!VerificaMaxOffset(length) || !ReadByteArray(bytes, length)) {
        NotifyError();
        return false;
    }
    if (oldLayoutComplement) {
        for (char& c : bytes)
            c = char(~uchar(c));
    }
    currentPayload.ConvFromContCampoVer300(bytes);
    return true;
}

bool TipoFileParsec::WriteStru(const TipoSalvaSuDisco& header)
{
    if (!IsOpenWrite())
        return false;
    // The fields are placed one by one because the struct is typically padded to 12 bytes in
    // memory, while the stored header has 10.
    uchar bytes[10];
    qToLittleEndian<qint16>(header.id, bytes);
    bytes[2] = uchar(header.livello);
    bytes[3] = uchar(header.complementato);
    qToLittleEndian<qint32>(header.lunghezza, bytes + 4);
    qToLittleEndian<qint16>(header.riservato, bytes + 8);
    return WriteBytes(bytes, sizeof bytes);
}

bool TipoFileParsec::WriteStru(int id)
{
    TipoSalvaSuDisco header;
    // Ids above 32767 keep their 16 bits: 40000 is stored as 0x9C40 and read back unsigned as
    // 40000.
    header.id = qint16(id);
    header.livello = qint8(livelloScrittura & 0xFF);
    return WriteStru(header);
}

bool TipoFileParsec::WriteStru(const ContCampo& map, int id)
{
    int n = 0;
    std::unique_ptr<unsigned short[]> units(map.toUtf16(n));
    if (!units) {
        SetError(QFileDevice::WriteError, trParsec("A record is too large to be saved"));
        return false;
    }
    TipoSalvaSuDisco header;
    header.id = qint16(id);
    header.livello = qint8(livelloScrittura & 0xFF);
    header.complementato = n > 0 ? 1 : 0;
    header.lunghezza = n;
    if (n > 0)
        bitwiseComplement(units.get(), n);
    // The payload follows only a header that was written; an empty map leaves a length and flag of
    // 0.
    return WriteStru(header) && WriteUtf16(units.get(), n);
}

bool TipoFileParsec::WriteStruControl(int id)
{
    // The level is not raised here; that is left to the caller.
    ContCampo control;
    control.CampoDatiSetInt(IdControlField, id);
    return WriteStru(control, id);
}
