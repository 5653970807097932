/*
 * Lists the two stored switches by number alone, without a name, after the common fields are
 * declared.
 */
#include "kivapp/contbase/parametri/importacambi_parametri.h"

#include "base/document/parametridlgfields.h"

ImportaCambi_Parametri::ImportaCambi_Parametri() = default;

void ImportaCambi_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    c.kept(opSostCambi, nullptr, 1000);
    c.kept(opAddRighe, nullptr, 1001);
}
