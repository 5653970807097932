#pragma once

#include "base/document/parametridlgcc.h"
#include "base/services/appcommonfiletypes.h"
#include "base/values/contcampo.h"

#include <QChar>
#include <QMap>
#include <QString>

// The options of exporting rows to, and importing rows from, a delimited
// text file: the file (or the clipboard), its type (1 tab-separated with
// values in the XML form, 2 comma-separated and 3 the regional list
// separator, both in the typed form; 0 the internal form), the encoding and
// what is written or read. Kept per table in the document's system keys at
// fields 1 and 1001 to 1009; the separator and the column map are not stored.
class DefStrutDatiExport : public ParametriDlgCC
{
public:
    enum TipoFile : int { Nessuno = 0, Tab = 1, Virgola = 2, Csv = 3 };

    DefStrutDatiExport();

    void InitValues() override;
    // The batch command's file ("cmd_p1") and its letter "A" of "cmd_op".
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    static QChar GetCharSeparator(int fileType);
    static AppCommonFileTypes GetFileType(int fileType);

    QString fileName;
    int fileType = Tab;
    bool importFromClipboard = false;
    bool unicode = true;
    bool selectionOnly = false;
    bool visibleColumns = true;
    bool columnHeader = true;
    // The document's logic completes the imported rows before they are added.
    bool autocompleteValues = false;
    // The null character asks the reader for a guess, which then stays here.
    QChar separator;
    // Position in a line (field 1, 2, ...) to the field number of the column
    // that receives it, as decimal text; for files without a header line.
    ContCampo columnMap;
    bool displayFileImmediately = false;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};
