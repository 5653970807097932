// The record walk every storage version shares, for the files that walk
// blocks: its handler is inlined into each walk.
#pragma once

#include "base/files/tipofileparsec.h"
#include "base/storage/storagetype.h"

#include <utility>

// The walk of block `idBlocco` in a record stream of any version, its
// outcomes named by `Esito` (Ignoto, Letto, Avanzato, Fine, Errore).
template <typename Esito, typename Stream, typename Handler>
bool walkRecordBlock(Stream& stream, int idBlocco, Handler&& handler)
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

template <typename Handler>
bool StorageType::walkBlock(int idBlocco, Handler&& handler)
{
    return walkRecordBlock<Esito>(stream, idBlocco, std::forward<Handler>(handler));
}
