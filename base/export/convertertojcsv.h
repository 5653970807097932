#pragma once

#include "base/export/convertertobase.h"

// Writes tables as JCsv: one JSON text per line, a table name line, the
// column names, optionally the column definitions, and one array per row.
class ConverterToJCsv : public ConverterToBase
{
public:
    static const QString& LINETERMINATOR();

    explicit ConverterToJCsv(const ConvertTo_Parametri& param);

    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;

    static QString GetReturnMime();

    // The XML name with the period and account attributes appended.
    static QString GetNomeTabellaCompleto(const KDTabDati* tabella);
};
