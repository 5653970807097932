/*
 * Declares the common fields first, then nests the whole period record, identified by number
 * alone.
 */
#include "kivapp/contbase/parametri/esportamov_parametri.h"

#include "base/document/parametridlgfields.h"

EsportaMov_Parametri::EsportaMov_Parametri() = default;

void EsportaMov_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    c.record(periodo, nullptr, 1100);
}
