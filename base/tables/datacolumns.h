/*
 * Declares a column definition chosen by id, with a static shortcut that builds a column without
 * the caller keeping the definition.
 */
#pragma once

#include "base/tables/columndef.h"

// Two text columns: plain and formatted text.
class DataColumns : public ColumnDef
{
public:
    enum TextId {
        CD_TXT_TEXT = 510,
        CD_HTML_TEXT = 511,
    };

    DataColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
};
