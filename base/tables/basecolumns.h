#pragma once

#include "base/tables/columndef.h"

#include <QList>

class KDTabDati;

// The columns every table carries: row id, type, description, notes, links,
// attachments, system columns and the system-key columns.
class BaseColumns : public ColumnDef
{
public:
    // The field number of each column.
    enum TextId {
        CD_BASE_INDEX = 1,
        CD_BASE_SYSCOD = 2,
        CD_BASE_SECTION = 4,
        CD_BASE_ROW_ID = 100,
        CD_BASE_TYPE = 101,
        CD_BASE_DESCRIPTION = 102,
        CD_BASE_NOTES = 103,
        CD_BASE_LINKS = 104,
        CD_BASE_ATTACHEMENTS = 105,
        CD_SYSTEM_UID = 141,
        CD_SYSTEM_DELETED = 142,
        CD_SYSTEM_HIDDEN = 143,
        CD_SYSTEM_SEQUENCE = 144,
        CD_SYSTEM_DISABLE = 146,
        CD_BASE_ARCHIVED_DATE = 200,
        CD_BASE_ARCHIVED_NOTES = 201,
        CD_SYSKEY_ID_KEY1 = 32010,
        CD_SYSKEY_ID_KEY2 = 32011,
        CD_SYSKEY_ID_KEY3 = 32012,
        CD_SYSKEY_ID_VALUE1 = 32020,
    };

    BaseColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
    // The standard column placed at another field number.
    static TipoColonna CreateColonna(int ncd, TextId id, const DatiBaseCartella& datiBase);
    // Stores the standard columns, once each, as view 1 of the table.
    static void AddColonne(KDTabDati* tabella, const QList<TextId>& ids);
};
