#pragma once

#include "base/files/tipofile.h"
#include "base/values/contcampo.h"

// The record stream of the oldest documents (storage version 2): no file
// header, records of a 6-byte head (id, signed level, signed payload length)
// and a Latin-1 payload. The records 900 and 901 switch the byte complement
// of later payloads on and off; readers never see them. Lengths are checked
// against the file's size before a payload is read.
class TipoFileParsecVer2 : public TipoFile
{
public:
    explicit TipoFileParsecVer2(const QString& fileName);
    ~TipoFileParsecVer2() override;

    // After any failure the current record reads as id 0 at level 0.
    void NotifyError() override;
    // The complement mode is kept.
    bool Open(OpenMode mode) override;

    bool ReadNextStru();

    int GetIdStru() const { return currentId; }
    int GetLivello() const { return currentLevel; }
    int GetLunghezza() const { return currentLength; }
    const ContCampo& GetContCampo() const { return currentPayload; }

private:
    ContCampo currentPayload;
    short currentId = 0;
    short currentLevel = 0;
    short currentLength = 0;
    int nesting = 0;
    bool complementMode = false;
};
