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

bool CopiaRigheBuffer::RigaGet(int i, TipoRiga& out, const KDTabDati* destination) const
{
    if (!destination || i < 0 || i >= righe.size())
        return false;
    const TipoRiga& source = righe.at(i);
    out = TipoRiga();
    out.stileNr = source.stileNr;
    for (int pos = 0; pos < campi.length(); ++pos) {
        const TipoColonna from = campi.GetColonnaAtPosition(pos);
        const QString value = source.CampoDatiGetString(from.GetNrCampoDati());
        if (value.isEmpty() || from.GetNomeCampoXML().isEmpty())
            continue;
        const int ncd = destination->GetColonnaNcdByXmlName(from.GetNomeCampoXML());
        if (ncd < 0)
            continue;
        const QString accepted
            = destination->GetColonna(ncd).GetDefCampo().ConvertiFromInternal(value);
        if (!accepted.isEmpty())
            out.CampoDatiSet(ncd, accepted);
    }
    return true;
}
