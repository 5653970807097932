#include "kivapp/contbase/rowparse/tiporigaitems.h"

void TipoRigaItems::AzzeraValori()
{
    clear();
    csItem.clear();
    csGruppo.clear();
    csGr.clear();
    csCodIva.clear();
    conto.clear();
    // A reused record must not show the VAT code of the row before.
    nrRigaCodIva = -1;
    errItemDoppio = false;
    errGruppoConItem = false;
    errGruppoDoppio = false;
    errGruppoNonTrovato = false;
    errGruppoEGrUguale = false;
    errCodIvaNonTrovato = false;
}
