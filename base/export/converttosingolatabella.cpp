/*
 * Exports one table through the writer that Archivia has set, taking the document from the table
 * itself. A null table is accepted at construction and makes FaiTutto return false.
 */
#include "base/export/converttosingolatabella.h"

#include "base/export/convertertobase.h"
#include "base/export/convertto_parametri.h"
#include "base/tables/kdtabdati.h"

#include <QTextStream>

ConvertToSingolaTabella::ConvertToSingolaTabella(KDTabDati* tabella, int tipo)
    : ConvertToBase(tabella ? tabella->GetCartella() : nullptr, tipo)
    , tabella(tabella)
{
    parametri = std::make_unique<ConvertTo_Parametri>(tipo, cartella, nullptr);
    // Gives each table name its own favourites: Xml with a table named "Conti" uses
    // "ArchiviaXmlTabConti".
    if (tabella)
        favouritesKey += QStringLiteral("Tab") + tabella->GetNameXML();
    if (tipo == ConvertTo_Parametri::Pdf) {
        parametri->coverPage = false;
        parametri->tableIndex = false;
        parametri->bookmarks = false;
    } else if (tipo == ConvertTo_Parametri::Excel) {
        parametri->creaNomiCelle = true;
    }
}

bool ConvertToSingolaTabella::FaiTutto(QIODevice* device)
{
    if (!tabella)
        return false;
    if (!writer->Add_Tabella(writer->TableStream(), tabella, nrVista))
        return false;
    return writer->WriteAll(device, cartella);
}
