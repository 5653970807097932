/*
 * Keeps one key container for each of up to two fields and answers look-ups from them, leaving
 * other fields to the list's own search; row -1 stands for no match.
 */
#include "base/tables/fastgetnrriga.h"

#include "base/tables/rigalist.h"

FastGetNrRiga::FastGetNrRiga(const RigaList& righe, int ncd1, int ncd2)
    : ncd1(ncd1)
    , ncd2(ncd2)
    , righe(&righe)
{
    Aggiorna();
}

void FastGetNrRiga::Aggiorna()
{
    // Emptied first, so a refill holds only the list's present rows.
    chiavi1.clear();
    chiavi2.clear();
    if (ncd1 > 0)
        righe->RiempiChiaviContainer(chiavi1, ncd1);
    if (ncd2 > 0)
        righe->RiempiChiaviContainer(chiavi2, ncd2);
}

bool FastGetNrRiga::GetNrRiga(int ncd, const QString& testo, int& riga) const
{
    riga = -1;
    if (ncd == ncd1)
        riga = chiavi1.GetNrRiga(testo, Qt::CaseSensitive);
    else if (ncd == ncd2)
        riga = chiavi2.GetNrRiga(testo, Qt::CaseSensitive);
    else
        righe->GetNrRiga(ncd, testo, riga);
    return riga != -1;
}
