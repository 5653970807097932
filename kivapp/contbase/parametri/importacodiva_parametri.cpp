/*
 * Ties the two switches to fixed numbers, which must keep their meaning for options already stored
 * to stay readable.
 */
#include "kivapp/contbase/parametri/importacodiva_parametri.h"

#include "base/document/parametridlgfields.h"

ImportaCodIva_Parametri::ImportaCodIva_Parametri() = default;

void ImportaCodIva_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    c.kept(opAggNuovi, nullptr, 1000);
    c.kept(opRimpiazzaRighe, nullptr, 1001);
}
