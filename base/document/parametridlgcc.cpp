#include "base/document/parametridlgcc.h"

#include "base/document/kivcartella.h"
#include "base/tables/contcampo.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"

namespace {

RigaList* righeSysKey(KivCartella* cartella)
{
    KDTabDati* tabella = cartella ? cartella->SysKey_GetUnit() : nullptr;
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

} // namespace

void ParametriDlgCC::InitValues()
{
    lastPage = 0;
}

void ParametriDlgCC::ConvertFrom_Map(const QMap<QString, QString>&) { }

void ParametriDlgCC::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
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

bool ParametriDlgCC::SysKey_GetValue(
    KivCartella* cartella, const QString& key1, const QString& key2)
{
    RigaList* righe = righeSysKey(cartella);
    return righe && SysKey_GetValue(*righe, key1, key2, QString());
}

bool ParametriDlgCC::SysKey_SetValue(
    KivCartella* cartella, const QString& key1, const QString& key2) const
{
    RigaList* righe = righeSysKey(cartella);
    return righe && SysKey_SetValue(*righe, key1, key2, QString());
}
