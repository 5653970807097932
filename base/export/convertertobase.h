#pragma once

#include "base/export/convertto_parametri.h"

#include <QString>
#include <QStringList>

class KDTabDati;
class KivCartella;
class QIODevice;
class QTextStream;

// Base of the table writers of the exports: renders tables into texts on a
// copy of the export options, keeps them, and writes the whole file at the
// end. One writer serves one export.
class ConverterToBase
{
public:
    explicit ConverterToBase(const ConvertTo_Parametri& param);
    virtual ~ConverterToBase() = default;
    ConverterToBase(const ConverterToBase&) = delete;
    ConverterToBase& operator=(const ConverterToBase&) = delete;

    virtual bool Add_FileBegin(QTextStream& out, KivCartella* cartella);
    virtual bool Add_FileEnd(QTextStream& out);
    // One table as text; false stops the export before anything is written.
    virtual bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista);
    // File begin, the collected tables and file end, in UTF-8.
    virtual bool WriteAll(QIODevice* device, KivCartella* cartella);

    void AddToListaCStringTabelle(const QString& testo);
    bool WriteListaTabelle(QTextStream& out);

protected:
    ConvertTo_Parametri param;

private:
    QStringList tableTexts;
};
