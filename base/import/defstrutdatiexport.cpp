#include "base/import/defstrutdatiexport.h"

#include "base/document/parametridlgfields.h"

#include <QLocale>

DefStrutDatiExport::DefStrutDatiExport()
{
    InitValues();
}

QChar DefStrutDatiExport::Separatore(int tipo, const QLocale& locale)
{
    switch (tipo) {
    case Virgola:
        return QLatin1Char(',');
    case Csv:
        // A locale whose decimals are commas separates lists with semicolons.
        return locale.decimalPoint() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    default:
        return QLatin1Char('\t');
    }
}

void DefStrutDatiExport::declareFields(ParametriDlgFields& fields)
{
    ParametriDlgCC::declareFields(fields);
    fields.field(csFileName, QString(), "fileName", 2);
    fields.field(tipoFile, Tab, "fileType", 3);
    fields.field(unicode, true, "unicode", 4);
    fields.field(soloRigheSelezionate, false, "selectedRows", 5);
    fields.field(soloColonneVisibili, true, "visibleColumns", 6);
    fields.field(conIntestazioni, true, "columnHeaders", 7);
    fields.field(daClipboard, false, "fromClipboard", 8);
    fields.field(autocompleta, false, "autocomplete", 9);
    fields.field(visualizzaFile, false, "displayFile", 10);
}
