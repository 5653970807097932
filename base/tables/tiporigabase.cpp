/*
 * Resets a record's common fields or fills them from a row; the base filling always succeeds.
 */
#include "base/tables/tiporigabase.h"

#include "base/tables/tiporiga.h"

void TipoRigaBase::clear()
{
    tipoErrore = 0;
    nrRigaBase = -1;
    sysCod.clear();
}

bool TipoRigaBase::Riempi_Inizio(int nrRiga, const TipoRiga& riga)
{
    tipoErrore = 0;
    nrRigaBase = nrRiga;
    sysCod = riga.CampoDatiGetString(2);
    return true;
}
