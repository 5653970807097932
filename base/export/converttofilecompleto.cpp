/*
 * Hands the writer the marked tables in the order the document lists them, then lets it write the
 * device in one go. FaiTutto relies on Archivia having set the writer first.
 */
#include "base/export/converttofilecompleto.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/export/convertertobase.h"
#include "base/export/convertto_parametri.h"
#include "base/tables/kdtabdati.h"

#include <QTextStream>

ConvertToFileCompleto::ConvertToFileCompleto(KivCartella* cartella, int tipo)
    : ConvertToBase(cartella, tipo)
{
    parametri = std::make_unique<ConvertTo_Parametri>(tipo, cartella, nullptr);
}

bool ConvertToFileCompleto::FaiTutto(QIODevice* device)
{
    if (!cartella)
        return false;
    if (parametri->includiStat) {
        StructFaiStatistica info(cartella);
        cartella->FaiStatistica(info);
        statisticsTable = info.tabella;
    }
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, false)) {
        // A table without an include item is skipped just like one whose print flag is off.
        const ConvertTo_Parametri::Item* item = parametri->GetIncludeItem(tabella->GetId());
        if (!item || !item->GetPrint())
            continue;
        // A failed table ends the export before the device gets anything.
        if (!writer->Add_Tabella(writer->TableStream(), tabella, 0))
            return false;
    }
    // Reached even when no table was marked, so the writer's result still decides.
    return writer->WriteAll(device, cartella);
}
