#pragma once

#include "base/export/convertertobase.h"

// Writes a table as a LaTeX document: a longtable with a header line of
// the column titles and one line per row, every special character escaped.
class ConvToLatex : public ConverterToBase
{
public:
    explicit ConvToLatex(const ConvertTo_Parametri& param);

    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    bool Add_FileEnd(QTextStream& out) override;
};
