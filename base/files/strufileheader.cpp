/*
 * Fills a document header with the running system's values, computes its checksum and converts it
 * to and from its file layout. Neither conversion computes or compares the sum, so it has to be
 * put into `checksum` before ToBytes and checked after FromBytes.
 */
#include "base/files/strufileheader.h"

#include "base/files/cartellaappdes.h"
#include "system/csystem.h"

#include <QtEndian>

#include <cstring>

StruFileHeader::StruFileHeader()
    : versioneSistema(quint32(CSystem::GetWindowVersion()))
    , codePage(quint32(CSystem::GetCodePageInUse()))
{
}

qint64 StruFileHeader::CalcolaThisCRC() const
{
    // With group 1, number 2, type version 100, storage version 500 and all else zero, the sum is
    // 17 + 603 = 620. The checksum field itself is left out.
    qint64 sum = 17;
    for (quint32 value : { gruppo, numero, versioneTipo, versioneStorage, sottoVersione,
             versioneSistema, codePage, riservato1, riservato2 })
        sum += qint64(value);
    // The cast makes a byte 0xFF count as -1 even where plain char is unsigned.
    for (char c : riservati)
        sum += qint64(qint8(c));
    return sum;
}

CartellaAppDes StruFileHeader::GetCartellaAppDes() const
{
    return CartellaAppDes(int(gruppo), int(numero), 100);
}

void StruFileHeader::ToBytes(uchar* bytes) const
{
    const quint32 first[] = { gruppo, numero, versioneTipo, versioneStorage, sottoVersione,
        versioneSistema, codePage };
    // Seven fields of 4 bytes fill offsets 0 to 27; the reserved bytes follow from 28 to 67.
    for (int i = 0; i < 7; ++i)
        qToLittleEndian(first[i], bytes + 4 * i);
    std::memcpy(bytes + 28, riservati, ReservedBytes);
    qToLittleEndian(riservato1, bytes + 68);
    qToLittleEndian(riservato2, bytes + 72);
    qToLittleEndian(checksum, bytes + 76);
}

void StruFileHeader::FromBytes(const uchar* bytes)
{
    quint32* first[] = { &gruppo, &numero, &versioneTipo, &versioneStorage, &sottoVersione,
        &versioneSistema, &codePage };
    for (int i = 0; i < 7; ++i)
        *first[i] = qFromLittleEndian<quint32>(bytes + 4 * i);
    std::memcpy(riservati, bytes + 28, ReservedBytes);
    riservato1 = qFromLittleEndian<quint32>(bytes + 68);
    riservato2 = qFromLittleEndian<quint32>(bytes + 72);
    checksum = qFromLittleEndian<quint32>(bytes + 76);
}
