#pragma once

#include "base/export/convertertobase.h"

// Writes one view of a table as a LaTeX report document: a tabular with one
// left-aligned column per exported column, cell texts in their XML form and
// escaped for LaTeX. GUI thread only.
class ConvToLatex : public ConverterToBase
{
public:
    explicit ConvToLatex(const ConvertTo_Parametri& param);

    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    bool Add_FileEnd(QTextStream& out) override;

    static QString GetReturnMime();
};
