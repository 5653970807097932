/*
 * Holds the defaults, the batch parameters and the stored fields of the delimited text options,
 * and maps a file type to its separator character and its file filter type.
 */
#include "base/import/defstrutdatiexport.h"

#include "base/document/parametridlgfields.h"
#include "base/import/cmdexecute_param.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

DefStrutDatiExport::DefStrutDatiExport()
{
    // Named with its class because a virtual call in a constructor does not reach an override of a
    // derived class.
    DefStrutDatiExport::InitValues();
}

void DefStrutDatiExport::InitValues()
{
    ParametriDlgCC::InitValues();
    // These two are not among the declared fields, so they are reset by hand.
    separator = QLatin1Char('\t');
    columnMap = ContCampo();
}

void DefStrutDatiExport::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    // A missing "cmd_p1" empties the file name, while "cmd_op" without the letter leaves the flag
    // unchanged.
    fileName = valori.value(QStringLiteral("cmd_p1"));
    CmdExecute_param::SetBoolFromOptions(
        valori.value(QStringLiteral("cmd_op")), QLatin1Char('A'), autocompleteValues);
}

QChar DefStrutDatiExport::GetCharSeparator(int fileType)
{
    switch (fileType) {
    case Virgola:
        return QLatin1Char(',');
    case Csv:
        // The semicolon stands in while the regional settings are absent or name no separator.
        return CStart::setupInt && !CStart::setupInt->listSeparator.isNull()
            ? CStart::setupInt->listSeparator
            : QLatin1Char(';');
    default:
        return QLatin1Char('\t');
    }
}

AppCommonFileTypes DefStrutDatiExport::GetFileType(int fileType)
{
    switch (fileType) {
    case Tab:
        return AppCommonFileTypes(AppCommonFileTypes::Text);
    case Virgola:
        return AppCommonFileTypes(AppCommonFileTypes::Ascii);
    case Csv:
        return AppCommonFileTypes(AppCommonFileTypes::Csv);
    default:
        return AppCommonFileTypes(AppCommonFileTypes::AllFiles);
    }
}

void DefStrutDatiExport::declareFields(ParametriDlgFields& fields)
{
    ParametriDlgCC::declareFields(fields);
    // The last argument is the number the value is stored under; changing one would lose options
    // already saved in documents.
    fields.field(fileName, QString(), nullptr, 1001);
    fields.field(fileType, Tab, nullptr, 1002);
    fields.field(importFromClipboard, false, nullptr, 1008);
    fields.field(unicode, true, nullptr, 1003);
    fields.field(selectionOnly, false, nullptr, 1004);
    fields.field(visibleColumns, true, nullptr, 1005);
    fields.field(columnHeader, true, nullptr, 1006);
    fields.field(autocompleteValues, false, nullptr, 1007);
    fields.field(displayFileImmediately, false, nullptr, 1009);
}
