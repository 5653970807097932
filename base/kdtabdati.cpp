#include "base/kdtabdati.h"

#include "base/kivcartella.h"

KDTabDati::KDTabDati(KivCartella* cartella, int id)
    : KivDataUnit(cartella, id)
{
}

const DatiBaseCartella& KDTabDati::GetDatiBaseCartella() const
{
    return GetCartella()->GetDatiBase();
}
