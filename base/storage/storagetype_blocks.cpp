// The record walk and the block framing that every storage version shares.
#include "base/storage/storagetype.h"

#include "base/files/tipofileparsec.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"

bool StorageType::walkBlock(int idBlocco, const std::function<Esito(int id)>& handler)
{
    if (stream.GetIdStru() != idBlocco)
        return true;
    if (!stream.ReadNextStru())
        return false;
    // The record after the control record sets the inner level, whatever it
    // is: a block written empty therefore takes the records that follow it
    // as its own, as every reader of the format does. Writers never leave a
    // block empty (the engine block carries an empty record 1 for this).
    const int livelloInterno = stream.GetLivello();
    while (stream.GetLivello() >= livelloInterno) {
        Esito esito = Esito::Ignoto;
        if (stream.GetLivello() == livelloInterno)
            esito = handler(stream.GetIdStru());
        switch (esito) {
        case Esito::Errore:
            return false;
        case Esito::Fine:
            return true;
        case Esito::Avanzato:
            break;
        case Esito::Ignoto:
        case Esito::Letto:
            if (!stream.ReadNextStru())
                return false;
            break;
        }
    }
    return true;
}

void StorageType::reportPosition()
{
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
    ++stream.livelloScrittura;
    return scritto;
}

void StorageType::endBlock()
{
    --stream.livelloScrittura;
}
