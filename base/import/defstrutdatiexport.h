#pragma once

#include "base/document/parametridlgcc.h"

#include <QMap>
#include <QString>

// The options of exporting rows to, and importing rows from, a delimited
// text file: the file, its type (1 tab-separated, 2 comma-separated, 3 CSV
// with the locale's list separator, 0 none), the encoding and what is
// written or read. Kept per table in the document's system keys.
class DefStrutDatiExport : public ParametriDlgCC
{
public:
    enum TipoFile : int { Nessuno = 0, Tab = 1, Virgola = 2, Csv = 3 };

    DefStrutDatiExport();

    // The separator of the file type, for the document's language with type 3.
    static QChar Separatore(int tipo, const QLocale& locale);

    QString csFileName;
    int tipoFile = Tab;
    bool unicode = true;
    bool soloRigheSelezionate = false;
    bool soloColonneVisibili = true;
    bool conIntestazioni = true;
    bool daClipboard = false;
    bool autocompleta = false;
    bool visualizzaFile = false;
    // File column (from 1) to field number, used when the file has no
    // header line. Not stored: the view makes it for each import.
    QMap<int, int> mappaColonne;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};
