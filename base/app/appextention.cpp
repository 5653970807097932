#include "base/app/appextention.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"

void AppExtention::CreateCampiBase(ColonnaList& vista, const DatiBaseCartella& datiBase, int)
{
    for (const BaseColumns::TextId id :
        { BaseColumns::CD_BASE_INDEX, BaseColumns::CD_BASE_SYSCOD, BaseColumns::CD_BASE_SECTION })
        vista.append(BaseColumns::CreateColonna(id, datiBase, {}, 0, QString()));
}
