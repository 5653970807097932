#include "devtools/testrun/rlstream.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cstringnumero.h"

RLStream::RLStream(RigaList& rows)
    : list(rows)
{
}

RLStream& RLStream::hdr()
{
    columns.clear();
    headerMode = true;
    columnIndex = 0;
    return *this;
}

RLStream& RLStream::row()
{
    headerMode = false;
    columnIndex = 0;
    list.AddRiga(TipoRiga(), true);
    return *this;
}

void RLStream::setCell(const QString& text)
{
    if (list.count() > 0 && columnIndex < columns.size())
        list.CampoDatiSet(list.count() - 1, columns.at(columnIndex), text);
    ++columnIndex;
}

RLStream& RLStream::operator<<(int value)
{
    if (headerMode)
        columns.append(value);
    else
        setCell(CStringNumero::ConvFromInt(value, false));
    return *this;
}

RLStream& RLStream::operator<<(const QString& text)
{
    if (headerMode)
        columns.append(text.toInt(nullptr, 10));
    else
        setCell(text);
    return *this;
}

bool RisultatiDifferentiCustom(const ResultPair&, const QString&, const QString&, const QString&)
{
    return true;
}
