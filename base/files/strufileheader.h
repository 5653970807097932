#pragma once

#include <QtGlobal>

class CartellaAppDes;

// The 100-byte header at the start of every document file: the document
// type, the storage version of the records behind it and a checksum over the
// header itself. Held as plain 32-bit values; the file form is little-endian
// and written field by field.
struct StruFileHeader
{
    static constexpr int Size = 100;
    // The bytes covered by the checksum: everything before the padding.
    static constexpr int CheckedSize = 80;
    static constexpr int ReservedBytes = 40;

    // Storage version 500 and the running machine's system values.
    StruFileHeader();

    // The sum of the constant 17, the nine 32-bit fields taken unsigned and
    // the 40 reserved bytes taken signed; the file stores its low 32 bits.
    qint64 CalcolaThisCRC() const;
    // The header's type with version 100, whatever the header holds.
    CartellaAppDes GetCartellaAppDes() const;

    // The first 80 bytes in file order, the checksum as it stands.
    void ToBytes(uchar* bytes) const;
    void FromBytes(const uchar* bytes);

    quint32 gruppo = 0;
    quint32 numero = 0;
    quint32 versioneTipo = 0;
    quint32 versioneStorage = 500;
    quint32 sottoVersione = 0;
    quint32 versioneSistema = 0;
    quint32 codePage = 0;
    char riservati[ReservedBytes] = {};
    quint32 riservato1 = 0;
    quint32 riservato2 = 0;
    quint32 checksum = 0;
};
