#pragma once

#include "base/export/convertertobase.h"

#include <QList>

class ColonnaList;
class TipoColonna;

// Writes a table as delimited text: an optional line of column names, then
// one line per row. The separator follows the text file type; a value that
// holds the separator, a quote or a line break is quoted, quotes doubled,
// so that the import reads back exactly what was written.
class ConverterToTxt : public ConverterToBase
{
public:
    ConverterToTxt(const ConvertTo_Parametri& param, int fileType);

    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;

    // The table's columns and rows this export covers: `vista` without
    // hidden columns when asked, narrowed to the selection.
    static QList<TipoColonna> ColonneEsportate(
        const ConvertTo_Parametri& param, const ColonnaList& vista);

    // One field as the file holds it.
    static QString Quote(const QString& value, QChar separator);

private:
    int fileType;
};
