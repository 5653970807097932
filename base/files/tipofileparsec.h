#pragma once

#include "base/files/tipofile.h"
#include "base/files/tiposalvasudisco.h"
#include "base/values/contcampo.h"

// The record stream of a document file behind its 100-byte header: records
// of an id, a nesting level and one field map. Blocks exist through levels
// only. Reads one record at a time into the current record; writes records
// at the current write level. Files of storage version 309 or lower use an
// older record layout, which is still read.
class TipoFileParsec : public TipoFile
{
public:
    static constexpr int IdControlField = 9999;

    explicit TipoFileParsec(const QString& fileName);
    ~TipoFileParsec() override;

    bool Close() override;
    // After any failure the current record reads as id 0 at level 0.
    void NotifyError() override;
    bool Open(OpenMode mode) override;

    bool ReadNextStru();
    // A damaged or foreign file: the current record is cleared and the
    // reason kept as the error text.
    void SetFormatError(const QString& text);
    // Whether the given number of bytes from the current position stays
    // inside the file.
    bool VerificaMaxOffset(qint64 bytes);

    bool WriteStru(const TipoSalvaSuDisco& header);
    // A bare header: no payload.
    bool WriteStru(int id);
    bool WriteStru(const ContCampo& map, int id);
    // The record that opens a block: field 9999 holds the block's id.
    bool WriteStruControl(int id);

    int GetIdStru() const { return currentId; }
    int GetLivello() const { return currentLevel; }
    const ContCampo& GetContCampo() const { return currentPayload; }
    ContCampo& GetContCampo() { return currentPayload; }

    int GetStorageVersion() const { return storageVersion; }
    // Versions up to 309 select the older record layout for reading.
    void SetStorageVersion(int version) { storageVersion = version; }

    // Raised by one after a block's control record, lowered at its end;
    // only its low byte is written.
    int livelloScrittura = 0;

private:
    bool readCurrentLayout();
    bool readOldLayout();
    void clearCurrent();

    ContCampo currentPayload;
    quint16 currentId = 0;
    qint8 currentLevel = 0;
    qint8 currentFlag = 0;
    qint32 currentLength = 0;
    qint16 currentReserved = 0;
    int storageVersion = 500;
    bool oldLayoutComplement = false;
    qint64 fileSize = 0;
};
