#include "base/document/statisticscolumns.h"

StatisticsColumns::StatisticsColumns(TextId id, int count)
    : ColumnDef("StatisticsColumns", count)
{
    switch (id) {
    case CD_STAT_SECTION_TEXT:
        setColumn(
            id, "CD_STAT_SECTION_TEXT", "SectionText;Section", TVC_TESTO, ColumnStyles(0x25), 0);
        break;
    case CD_STAT_ID:
        setColumn(id, "CD_STAT_ID", "Id;Id", TVC_TESTO, ColumnStyles(0x25), 0);
        break;
    case CD_STAT_SECTION_XML:
        setColumn(
            id, "CD_STAT_SECTION_XML", "SectionXml;Section Xml", TVC_TESTO, ColumnStyles(0x25), 0);
        break;
    case CD_STAT_ID_XML:
        setColumn(id, "CD_STAT_ID_XML", "IdXml;ID Xml", TVC_TESTO, ColumnStyles(0x25), 0);
        break;
    case CD_STAT_DESCRIPTION:
        setColumn(id, "CD_STAT_DESCRIPTION", "Description;Description", TVC_TESTO,
            ColumnStyles(0x5), 800);
        break;
    case CD_STAT_VALUE:
        setColumn(id, "CD_STAT_VALUE", "Value;Value", TVC_TESTO, ColumnStyles(0x8005), 900);
        break;
    case CD_STAT_VALUE_XML:
        setColumn(
            id, "CD_STAT_VALUE_XML", "ValueXml;Value Xml", TVC_TESTO, ColumnStyles(0x8025), 0);
        break;
    case CD_STAT_VALUE_TYPE:
        setColumn(id, "CD_STAT_VALUE_TYPE", "ValueType;Type;Value Type", TVC_TESTO,
            ColumnStyles(0x21), 0);
        break;
    }
}

TipoColonna StatisticsColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return StatisticsColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}
