#include "base/commands/copiarighebuffer.h"

#include "base/tables/kdtabdati.h"

CopiaRigheBuffer::CopiaRigheBuffer() = default;

CopiaRigheBuffer::~CopiaRigheBuffer() = default;

void CopiaRigheBuffer::clear()
{
    righe.clear();
    tabellaId = 0;
    tabellaXml.clear();
    campi = ColonnaList();
}

void CopiaRigheBuffer::CopiaRighe(KDTabDati* table, int first, int last)
{
    if (!table)
        return;
    tabellaId = table->GetId();
    tabellaXml = table->GetNameXML();
    campi = table->GetVisteList().GetListaCampi();
    const int end = qMin(last, table->GetNrRighe() - 1);
    for (int r = qMax(first, 0); r <= end; ++r) {
        TipoRiga riga;
        if (table->RigaGet(r, riga))
            righe.append(riga);
    }
}
