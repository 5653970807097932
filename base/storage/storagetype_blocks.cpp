// The block framing that every storage version shares.
#include "base/storage/storagetype.h"

#include "base/files/tipofileparsec.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"

void StorageType::reportPosition()
{
    // The pointer is set only while StartRead runs a reader, so calls at other times do nothing.
    if (progressRead && progressRead->GetWaitTool())
        (*progressRead)->SetActualCount(stream.GetFileOffset());
}

bool StorageType::writeRecord(const ContCampo& map, int id)
{
    return stream.WriteStru(map, id);
}

bool StorageType::beginBlock(int id)
{
    const bool scritto = stream.WriteStruControl(id);
    // Raised after the control record, so that record lies one level above its contents. It rises
    // even when writing failed, which keeps endBlock balanced.
    ++stream.livelloScrittura;
    return scritto;
}

void StorageType::endBlock()
{
    --stream.livelloScrittura;
}
