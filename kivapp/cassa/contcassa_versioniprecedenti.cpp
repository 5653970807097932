/*
 * Moves the table with id 100 to 101 before the new accounts unit is added under 100, so that the
 * two do not share an id.
 */
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/storage/storagetype.h"
#include "base/tables/kdtabdati.h"

void ContCassa::AggiornaVersion400_Tabelle()
{
    KivCartella* documento = GetCartella();
    if (KDTabDati* vecchia = documento->GetTabDati(100))
        vecchia->SetId(101);
    if (KDTabDati* conti = CreateUnitConti(100))
        documento->AddKivDataUnit(conti);
    StorageType::AggiornaVersion400_ConvertiDichIVA(documento);
}
