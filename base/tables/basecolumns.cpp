/*
 * Builds the standard columns from their field numbers and can store a selection of them in a
 * table. The constructor fills the inherited definition for one id; both CreateColonna functions
 * make such a definition for the length of a call and let Create turn it into a column returned by
 * value. AddColonne runs the first of them for each id and hands the finished view to the table.
 */
#include "base/tables/basecolumns.h"

#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"

#include <QSet>

BaseColumns::BaseColumns(TextId id, int count)
    : ColumnDef("BaseColumns", count)
{
    // An id with no case here gets no setColumn call and keeps what the ColumnDef constructor set.
    // The enum value itself goes to setColumn as the number, so a changed value is a different
    // field, not just a renamed one.
    switch (id) {
    case CD_BASE_INDEX:
        setColumn(id, "CD_BASE_INDEX", "Index;Index", TVC_TESTO, ColumnStyles(0x25), 100);
        break;
    case CD_BASE_SYSCOD:
        setColumn(id, "CD_BASE_SYSCOD", "SysCod;SysCod", TVC_TESTO, ColumnStyles(0x25), 100);
        break;
    case CD_BASE_SECTION:
        setColumn(id, "CD_BASE_SECTION", "Section;Section", TVC_TESTO, ColumnStyles(0x21), 120);
        break;
    case CD_BASE_ROW_ID:
        setColumn(id, "CD_BASE_ROW_ID", "RowId;Id;Row Id", TVC_TESTO, ColumnStyles(0x20001), 250);
        break;
    case CD_BASE_TYPE:
        setColumn(
            id, "CD_BASE_TYPE", "RowType;Type;Row type", TVC_TESTO, ColumnStyles(0x20001), 100);
        break;
    case CD_BASE_DESCRIPTION:
        setColumn(id, "CD_BASE_DESCRIPTION", "Description;Description", TVC_TESTO,
            ColumnStyles(0x1), 600);
        break;
    case CD_BASE_NOTES:
        setColumn(id, "CD_BASE_NOTES", "Notes;Notes;Notes", TVC_TESTO, ColumnStyles(0x10000), 600);
        break;
    case CD_BASE_LINKS:
        setColumn(id, "CD_BASE_LINKS", "Links;Links;Links to external documents", TVC_TESTO,
            ColumnStyles(0x10000), 600);
        break;
    case CD_BASE_ATTACHEMENTS:
        setColumn(id, "CD_BASE_ATTACHEMENTS", "Attachments;Attachments;Attachments", TVC_MIME,
            ColumnStyles(), 600);
        break;
    case CD_SYSTEM_UID:
        setColumn(id, "CD_SYSTEM_UID", "RowUid;Uid;Row unique identifier", TVC_BOOL,
            ColumnStyles(0x20000), 0);
        break;
    case CD_SYSTEM_DELETED:
        setColumn(id, "CD_SYSTEM_DELETED", "RowDeleted;Deleted;Row deleted", TVC_BOOL,
            ColumnStyles(0x20000), 0);
        break;
    case CD_SYSTEM_HIDDEN:
        setColumn(id, "CD_SYSTEM_HIDDEN", "RowHidden;Hidden;Row hidden", TVC_BOOL,
            ColumnStyles(0x20000), 0);
        break;
    case CD_SYSTEM_SEQUENCE:
        setColumn(id, "CD_SYSTEM_SEQUENCE", "RowSequence;Sequence;Row sequence", TVC_NUMERO,
            ColumnStyles(0x20100), 0);
        break;
    case CD_SYSTEM_DISABLE:
        setColumn(
            id, "CD_SYSTEM_DISABLE", "SystemDisable;Disable;Disable", TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_BASE_ARCHIVED_DATE:
        setColumn(id, "CD_BASE_ARCHIVED_DATE", "ArchivedDate;Arch.Date;Archived date", TVC_DATA,
            ColumnStyles(0x21), 0);
        break;
    case CD_BASE_ARCHIVED_NOTES:
        setColumn(id, "CD_BASE_ARCHIVED_NOTES", "ArchivedNotes;Archived Notes;Archived notes",
            TVC_TESTO, ColumnStyles(0x21), 600);
        break;
    case CD_SYSKEY_ID_KEY1:
        setColumn(id, "CD_SYSKEY_ID_KEY1", "Key1", TVC_TESTO, ColumnStyles(), 500);
        break;
    case CD_SYSKEY_ID_KEY2:
        setColumn(id, "CD_SYSKEY_ID_KEY2", "Key2", TVC_TESTO, ColumnStyles(), 500);
        break;
    case CD_SYSKEY_ID_KEY3:
        setColumn(id, "CD_SYSKEY_ID_KEY3", "Key3", TVC_TESTO, ColumnStyles(), 500);
        break;
    case CD_SYSKEY_ID_VALUE1:
        setColumn(id, "CD_SYSKEY_ID_VALUE1", "Value", TVC_TESTO, ColumnStyles(), 600);
        break;
    }
}

TipoColonna BaseColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return BaseColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}

TipoColonna BaseColumns::CreateColonna(int ncd, TextId id, const DatiBaseCartella& datiBase)
{
    BaseColumns def(id, -1);
    // Only a definition that has a field number is moved; a negative number stays negative instead
    // of becoming a valid one. With ncd 5000 and CD_BASE_NOTES the result keeps the name, type and
    // width of the notes column under number 5000.
    if (def.nrCampoDati >= 0)
        def.nrCampoDati = ncd;
    return def.Create(datiBase, ColumnStyles(), 0, QString());
}

void BaseColumns::AddColonne(KDTabDati* tabella, const QList<TextId>& ids)
{
    if (!tabella)
        return;
    ColonnaList vista;
    // Keeps the first occurrence of each id, in the caller's order: 100, 102, 100 gives columns
    // 100 and 102. The list would refuse the second 100 as well, but only after the column had
    // been built.
    QSet<int> visti;
    for (const TextId id : ids) {
        if (visti.contains(id))
            continue;
        visti.insert(id);
        vista.append(
            CreateColonna(id, tabella->GetDatiBaseCartella(), ColumnStyles(), 0, QString()));
    }
    // The number must be in the view before the hand-over, because SetVista gets no number of its
    // own. An empty id list still stores a view, one without columns.
    vista.SetNrVista(1);
    tabella->GetVisteList().SetVista(vista);
}
