#pragma once

#include "base/export/convertertobase.h"

// Writes a table as delimited text: an optional line of column XML names,
// then one line per row ending in CR LF, all of as many fields as the
// longest line that holds a value. Type 1 writes values in their XML form,
// the other types as a cell editor shows them. A value that holds the
// separator, a quote or a line break is quoted, quotes doubled, so that the
// import reads back exactly what was written.
class ConverterToTxt : public ConverterToBase
{
public:
    ConverterToTxt(const ConvertTo_Parametri& param, int fileType);

    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    // The table's XML name on a line of its own.
    bool Add_Tabella_Header(QTextStream& out, KDTabDati* tabella);
    static QString GetReturnMime();

    // One field as the file holds it.
    static QString Quote(const QString& value, QChar separator);

private:
    int fileType;
};
