#include "base/export/convertertobase.h"

#include <QTextStream>

ConverterToBase::ConverterToBase(const ConvertTo_Parametri& param)
    : param(param)
{
}

bool ConverterToBase::Add_FileBegin(QTextStream&, KivCartella*)
{
    return true;
}

bool ConverterToBase::Add_FileEnd(QTextStream&)
{
    return true;
}

bool ConverterToBase::Add_Tabella(QTextStream&, KDTabDati*, int)
{
    return true;
}

bool ConverterToBase::Open_Gruppo_Tabelle(const QString&)
{
    return true;
}

bool ConverterToBase::Close_Gruppo_Tabelle()
{
    return true;
}

bool ConverterToBase::WriteAll(QIODevice* device, KivCartella* cartella)
{
    QTextStream out(device);
    out.setCodec("UTF-8");
    if (!Add_FileBegin(out, cartella))
        return false;
    WriteListaTabelle(out);
    const bool risultato = Add_FileEnd(out);
    out.flush();
    // A device that refused the bytes is no success.
    return risultato && out.status() == QTextStream::Ok;
}

void ConverterToBase::AddToListaCStringTabelle(const QString& testo)
{
    tableTexts.append(testo);
}

bool ConverterToBase::WriteListaTabelle(QTextStream& out)
{
    for (const QString& testo : qAsConst(tableTexts))
        out << testo;
    return true;
}

void ConverterToBase::Add_ElementBegin(QTextStream& out, const QString& nome)
{
    out << '<' << nome << ">\n";
}

void ConverterToBase::Add_ElementEnd(QTextStream& out, const QString& nome)
{
    out << "</" << nome << ">\n";
}
