/*
 * Looks up the document, table and column names for a message, using the document manager to check
 * that the pointers still belong to open documents before following them.
 */
#include "base/storage/messageplace.h"

#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"

IMessagePlace::Names MessagePlace::NamesOf(
    KivCartella* cartella, KivDataUnit* dataUnit, int nrColonna, bool conCartella) const
{
    Names names;
    const KivCartMgr* mgr = ToolMgr::cartMgr;
    if (!mgr)
        return names;
    names.tableOpen = dataUnit && mgr->isDataUnitValid(dataUnit);
    if (conCartella) {
        // A document that is no longer open falls back to the one owning the table, if that is
        // still open.
        if (cartella && mgr->isCartellaValid(cartella))
            names.document = cartella->GetNomePerSalvataggio(false);
        else if (names.tableOpen && dataUnit->GetCartella())
            names.document = dataUnit->GetCartella()->GetNomePerSalvataggio(false);
    }
    if (!names.tableOpen)
        return names;
    names.table = dataUnit->GetHeader();
    const auto* table = qobject_cast<const KDTabDati*>(dataUnit);
    // GetColonna is reached only for a KDTabDati that has this column; for other units the cast
    // gives null and the column name stays unset.
    names.columnExists = table && table->ExistColonna(nrColonna);
    if (names.columnExists)
        names.column = table->GetColonna(nrColonna).GetNomeCampo();
    return names;
}
