// The choice lists that a section editor offers for the rows of a report:
// section codes, display kinds and columns. Field 1 of each entry holds the
// value, field 2 a code and field 3 the text shown.
#pragma once

#include "base/values/listacontcampo.h"

class IElementiReport
{
public:
    virtual ListaContCampo GetSezioni() = 0;
    virtual ListaContCampo GetVisualizzazioni() = 0;
    virtual ListaContCampo GetColonne() = 0;

protected:
    ~IElementiReport() = default;
};
