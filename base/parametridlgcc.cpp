/*
 * Keeps the last page of a dialog in a numbered field of a container, stored in a row list under
 * three keys. Reading and writing go through the same two conversions, so both must use the same
 * field.
 */
#include "base/parametridlgcc.h"

#include "base/contcampo.h"
#include "base/rigalist.h"

void ParametriDlgCC::InitValues()
{
    lastPage = 0;
}

void ParametriDlgCC::ConvertFrom_Map(const QMap<QString, QString>&) { }

void ParametriDlgCC::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    // The base shifts the field number: base 0 uses field 1.
    lastPage = campi.CampoDatiGetInt(base + 1);
}

void ParametriDlgCC::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    campi.CampoDatiSetInt(base + 1, lastPage);
}

bool ParametriDlgCC::SysKey_GetValue(
    RigaList& lista, const QString& key1, const QString& key2, const QString& key3)
{
    ContCampo campi;
    // When the keys are not found, lastPage keeps its present value.
    if (!lista.SysKey_ContCampoGet(campi, key1, key2, key3))
        return false;
    ConvertFrom_ContCampo(campi, 0);
    return true;
}

bool ParametriDlgCC::SysKey_SetValue(
    RigaList& lista, const QString& key1, const QString& key2, const QString& key3) const
{
    ContCampo campi;
    ConvertTo_ContCampo(campi, 0);
    return lista.SysKey_ContCampoSet(campi, key1, key2, key3);
}
