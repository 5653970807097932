#pragma once

#include "base/tables/columndef.h"

#include <QList>

// The predefined columns of the translation document's four tables; the id
// is the column's field number. The texts table's ids are those of the
// first language block: the document moves each column by 50 per language.
class QtTsFilesColumns : public ColumnDef
{
public:
    enum TextId {
        CD_FILES_FILE = 1000,
        CD_FILES_LANGUAGE = 1002,
        CD_FILES_VERSION = 1004,
        CD_FILES_DATE = 1005,
        CD_FILES_FIRSTNCD = 1007,
        CD_TEXTS_CONTEXT = 1100,
        CD_TEXTS_MESSAGE_READ_SEQUENCE = 1102,
        CD_TEXTS_MESSAGE_ORI_XML = 1103,
        CD_TEXTS_MESSAGE_NUMERUS = 1105,
        CD_TEXTS_LOCATION_FILENAME = 1106,
        CD_TEXTS_LOCATION_LINE = 1107,
        CD_TEXTS_COMMENT = 1108,
        CD_TEXTS_EXTRACOMMENT = 1111,
        CD_TEXTS_TRANSLATORCOMMENT = 1112,
        CD_TEXTS_SOURCE_TEXT = 1113,
        CD_TEXTS_TRANSLATION_TYPE = 1114,
        CD_TEXTS_TRANSLATION_VARIANT = 1115,
        CD_TEXTS_TRANSLATION_TEXT = 1116,
        CD_TEXTS_TRANSLATION_TEXT2 = 1117,
        CD_TEXTS_TRANSLATION_TEXT1_CHANGEDFROM = 1121,
        CD_TEXTS_TRANSLATION_TEXT2_CHANGEDFROM = 1122,
        CD_TEXTS_CHECK_MESSAGE = 1123,
        CD_CHANGES_TYPE = 1200,
        CD_CHANGES_CONTEXT = 1201,
        CD_CHANGES_BEFORE = 1202,
        CD_CHANGES_AFTER = 1203,
        CD_PARAMETERS_ID = 1300,
        CD_PARAMETERS_CONTEXT = 1301,
        CD_PARAMETERS_LANGUAGE = 1302,
        CD_PARAMETERS_VALUE = 1303,
    };

    // An id without definition leaves the text empty and the field number -1.
    QtTsFilesColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);

    static QList<int> GetColonneTexts();
    static QList<int> GetColonneLangs();
    static QList<int> GetColonneChanges();
    static QList<int> GetColonneParameters();
};
