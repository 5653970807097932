#include "kivapp/contbase/rowparse/tiporigacodiva.h"

void TipoRigaCodIva::AzzeraValori()
{
    // The defaults are those of clear(): no error, no row, no system code.
    *this = TipoRigaCodIva();
}
