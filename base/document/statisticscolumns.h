#pragma once

#include "base/tables/columndef.h"

// The columns of the file-information table.
class StatisticsColumns : public ColumnDef
{
public:
    enum TextId {
        CD_STAT_SECTION_TEXT = 1000,
        CD_STAT_ID = 1001,
        CD_STAT_SECTION_XML = 1002,
        CD_STAT_ID_XML = 1003,
        CD_STAT_DESCRIPTION = 1004,
        CD_STAT_VALUE = 1005,
        CD_STAT_VALUE_XML = 1006,
        CD_STAT_VALUE_TYPE = 1008,
    };

    StatisticsColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
};
