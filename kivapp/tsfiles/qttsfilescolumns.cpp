/*
 * Describes the columns of the texts, files, changes and parameters tables and creates a column
 * from its id. One array holds the name, texts, type and style of each column; the constructor
 * picks the entry for an id, and CreateColonna builds the real column from it. The GetColonne
 * lists say which ids belong to which table. A new column therefore needs an enumerator, an entry
 * in the array and a place in one of the lists, all with the same number.
 */
#include "kivapp/tsfiles/qttsfilescolumns.h"

namespace {

using Definition = ColumnDef::Definition;

// The styles are bit sets joined with OR. In the texts table only the translator comment, the
// translation type and the two translation texts have the plain system style; its other columns
// add the Protected bit.
constexpr int System = ColumnDef::SystemColumn;
constexpr int Locked = ColumnDef::SystemColumn | ColumnDef::Protected;
constexpr int Centred = ColumnDef::SystemColumn | ColumnDef::AlignCenter;
// Builds on Locked, so a bit added there reaches the centred columns of the texts table as well.
constexpr int CentredLocked = Locked | ColumnDef::AlignCenter;

// In id order.
const Definition definitions[] = {
    { 1000, "CD_FILES_FILE", "FileName;File;Language file", TVC_TESTO, Centred, 600 },
    { 1002, "CD_FILES_LANGUAGE", "FileLang;Lang;Language code", TVC_TESTO, Centred, 100 },
    { 1004, "CD_FILES_VERSION", "FileVersion;Version;Language version", TVC_TESTO, Centred, 100 },
    { 1005, "CD_FILES_DATE", "FileDate;Date;File date", TVC_TESTO, Centred, 0 },
    { 1007, "CD_FILES_FIRSTNCD", "FileFirstNcd;Ncd;First ncd", TVC_NUMERO, Centred, 0 },
    { 1100, "CD_TEXTS_CONTEXT", "ContextName;Context;Context name", TVC_TESTO, CentredLocked, 0 },
    { 1102, "CD_TEXTS_MESSAGE_READ_SEQUENCE", "SequenceNumber;Sequence;Original sequence number",
        TVC_TESTO, CentredLocked, 100 },
    { 1103, "CD_TEXTS_MESSAGE_ORI_XML", "MessageXml;Xml;Message XML", TVC_TESTO, CentredLocked,
        100 },
    { 1105, "CD_TEXTS_MESSAGE_NUMERUS", "Numberus;Numerus;Numerus", TVC_TESTO, CentredLocked, 100 },
    { 1106, "CD_TEXTS_LOCATION_FILENAME", "File name;File;File name", TVC_TESTO, Locked, 0 },
    { 1107, "CD_TEXTS_LOCATION_LINE", "LineNumber;Line;Line number", TVC_TESTO, Locked, 0 },
    { 1108, "CD_TEXTS_COMMENT", "Comment;Comment", TVC_TESTO, Locked, 0 },
    { 1111, "CD_TEXTS_EXTRACOMMENT", "ExtraComment;Extra;Extra comment", TVC_TESTO, Locked, 0 },
    { 1112, "CD_TEXTS_TRANSLATORCOMMENT", "TranslatorComment;Translator;Translator comment",
        TVC_TESTO, System, 0 },
    { 1113, "CD_TEXTS_SOURCE_TEXT", "SourceText;Source;Source text", TVC_TESTO, Locked, 600 },
    { 1114, "CD_TEXTS_TRANSLATION_TYPE", "TranslationType;Type;Translation type", TVC_TESTO, System,
        100 },
    { 1115, "CD_TEXTS_TRANSLATION_VARIANT", "TranslationVariant;Variant;Translation variant",
        TVC_TESTO, Locked, 600 },
    { 1116, "CD_TEXTS_TRANSLATION_TEXT", "TranslationText;Translation;Translation text", TVC_TESTO,
        System, 600 },
    { 1117, "CD_TEXTS_TRANSLATION_TEXT2", "TranslationText2;Translation2;Translation text 2",
        TVC_TESTO, System, 600 },
    { 1121, "CD_TEXTS_TRANSLATION_TEXT1_CHANGEDFROM",
        "TranslationText1ChangedFrom;Changed1;Original text 1 before changes", TVC_TESTO, Locked,
        600 },
    { 1122, "CD_TEXTS_TRANSLATION_TEXT2_CHANGEDFROM",
        "TranslationText2ChangedFrom;Changed2;Original text 2 before changes", TVC_TESTO, Locked,
        600 },
    { 1123, "CD_TEXTS_CHECK_MESSAGE", "CheckMessage;Check;Check message", TVC_TESTO, Locked, 600 },
    { 1200, "CD_CHANGES_TYPE", "ChangeType;Type;Change type", TVC_TESTO, System, 250 },
    { 1201, "CD_CHANGES_CONTEXT", "ChangeContext;Ev.Context;Change context", TVC_TESTO, System,
        250 },
    { 1202, "CD_CHANGES_BEFORE", "ChangeBefore;Before;Text before", TVC_TESTO, System, 600 },
    { 1203, "CD_CHANGES_AFTER", "ChangeAfter;After;Text after", TVC_TESTO, System, 600 },
    { 1300, "CD_PARAMETERS_ID", "ParameterId;Id;Parameter id", TVC_TESTO, System, 600 },
    { 1301, "CD_PARAMETERS_CONTEXT", "ParameterContext;Context;Context", TVC_TESTO, System, 250 },
    { 1302, "CD_PARAMETERS_LANGUAGE", "ParameterLanguage;Language;Language", TVC_TESTO, System,
        250 },
    { 1303, "CD_PARAMETERS_VALUE", "ParameterValue;Value;Text value", TVC_TESTO, System, 600 },
};

} // namespace

// The id is both the search key in the array and the column's field number, so the enumerators
// must keep the values used there.
QtTsFilesColumns::QtTsFilesColumns(TextId id, int count)
    : ColumnDef("QtTsFilesColumns", count)
{
    setFromDefinitions(definitions, int(id));
}

// Goes through a temporary definition, so a caller needs only the id and the settings of the one
// column it wants.
TipoColonna QtTsFilesColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return QtTsFilesColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}

// These are the ids of the first language block. With the step of 50 given in the header, the
// translation text 1116 becomes 1166 for the second language, and the third block starts at 1200,
// the number of the first changes column. A field number therefore identifies a column only
// together with its table.
QList<int> QtTsFilesColumns::GetColonneTexts()
{
    return { 1100, 1102, 1103, 1105, 1106, 1107, 1108, 1111, 1112, 1113, 1114, 1115, 1116, 1117,
        1121, 1122, 1123 };
}

// The columns that ImportSingleFile_ReadXmlDocument fills are among these; it leaves 1007 unset.
QList<int> QtTsFilesColumns::GetColonneLangs()
{
    return { 1000, 1002, 1004, 1005, 1007 };
}

QList<int> QtTsFilesColumns::GetColonneChanges()
{
    return { 1200, 1201, 1202, 1203 };
}

QList<int> QtTsFilesColumns::GetColonneParameters()
{
    return { 1300, 1301, 1302, 1303 };
}
