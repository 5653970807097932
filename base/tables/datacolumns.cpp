/*
 * Defines a plain or a formatted text column according to the id, and creates the finished column
 * from a short-lived definition.
 */
#include "base/tables/datacolumns.h"

// The context is the one these texts were first translated in.
DataColumns::DataColumns(TextId id, int count)
    : ColumnDef("StatisticsColumns", count)
{
    // An id without a case here sets no column, so a new id needs its own branch.
    switch (id) {
    case CD_TXT_TEXT:
        setColumn(id, "CD_TXT_TEXT", "SimpleText;Simple Text", TVC_TESTO, ColumnStyles(0x28001), 0);
        break;
    case CD_HTML_TEXT:
        setColumn(
            id, "CD_HTML_TEXT", "FormattedText;Formatted Text", TVC_HTML, ColumnStyles(0x20001), 0);
        break;
    }
}

TipoColonna DataColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return DataColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}
