#include "base/commands/copiarighebuffer.h"

#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/tabdatiposition.h"

namespace {

[[maybe_unused]] const bool bufferStartsWithProgram
    = ToolMgr::AddUpperManager(ToolMgr::UpperManager::RowsClipboard,
        { [] {
             if (!ToolMgr::copyRigheBuffer)
                 ToolMgr::copyRigheBuffer = new CopiaRigheBuffer;
         },
            [] {
                delete ToolMgr::copyRigheBuffer;
                ToolMgr::copyRigheBuffer = nullptr;
            } });

int namelessColumns(const ColonnaList& colonne)
{
    int n = 0;
    for (int pos = 0; pos < colonne.length(); ++pos)
        n += colonne.GetColonnaAtPosition(pos).GetNomeCampoXML().isEmpty() ? 1 : 0;
    return n;
}

} // namespace

CopiaRigheBuffer::CopiaRigheBuffer() = default;

CopiaRigheBuffer::~CopiaRigheBuffer() = default;

void CopiaRigheBuffer::clear()
{
    righe.clear();
    tabellaId = 0;
    tabellaXml.clear();
    cartella = nullptr;
    campi = ColonnaList();
}

// The kept rows read their fields through the kept columns, so rows may only
// be added under the same field numbers and XML names.
bool CopiaRigheBuffer::sameSource(KDTabDati* table) const
{
    if (table->GetCartella() != cartella || table->GetId() != tabellaId
        || table->GetNameXML() != tabellaXml)
        return false;
    const ColonnaList& nuove = table->GetVisteList().GetListaCampi();
    if (nuove.length() != campi.length())
        return false;
    for (int pos = 0; pos < campi.length(); ++pos) {
        const TipoColonna a = campi.GetColonnaAtPosition(pos);
        const TipoColonna b = nuove.GetColonnaAtPosition(pos);
        if (a.GetNrCampoDati() != b.GetNrCampoDati() || a.GetNomeCampoXML() != b.GetNomeCampoXML())
            return false;
    }
    return true;
}

void CopiaRigheBuffer::CopiaRighe(KDTabDati* table, int first, int last)
{
    if (!table) {
        clear();
        return;
    }
    if (!righe.isEmpty() && !sameSource(table))
        clear();
    tabellaId = table->GetId();
    tabellaXml = table->GetNameXML();
    cartella = table->GetCartella();
    campi = table->GetVisteList().GetListaCampi();
    const int end = qMin(last, table->GetNrRighe() - 1);
    for (int r = qMax(first, 0); r <= end; ++r) {
        TipoRiga riga;
        if (table->RigaGet(r, riga))
            righe.append(riga);
    }
}

bool CopiaRigheBuffer::RigaGet(int i, TipoRiga& out) const
{
    if (i < 0 || i >= righe.size())
        return false;
    out = righe.at(i);
    return true;
}

bool CopiaRigheBuffer::RigaGet(int i, TipoRiga& out, KDTabDati* destination) const
{
    out = TipoRiga();
    if (!destination || i < 0 || i >= righe.size())
        return false;
    const TipoRiga& source = righe.at(i);
    out.stileNr = source.stileNr;
    const ColonnaList& colonne = destination->GetVisteList().GetListaCampi();
    // No XML name tells nameless columns apart: matched, they would all take
    // the value of the first one. One on each side can only mean each other.
    const bool senzaNomeUnica = namelessColumns(colonne) == 1 && namelessColumns(campi) == 1;
    for (int pos = 0; pos < colonne.length(); ++pos) {
        const TipoColonna to = colonne.GetColonnaAtPosition(pos);
        if (to.IsDiSistemaProtetto() || (to.GetNomeCampoXML().isEmpty() && !senzaNomeUnica))
            continue;
        int from = -1;
        for (int k = 0; k < campi.length() && from < 0; ++k) {
            const TipoColonna candidate = campi.GetColonnaAtPosition(k);
            if (candidate.GetNomeCampoXML() == to.GetNomeCampoXML())
                from = candidate.GetNrCampoDati();
        }
        QString value = from < 0 ? QString() : source.CampoDatiGetString(from);
        if (value.isEmpty())
            continue;
        const TabDatiPosition position(destination->GetId(), RigaList::ListaBase, i,
            to.GetNrCampoDati(), TabDatiPosition::SourceNone);
        if (destination->TestaValore(position, value))
            out.CampoDatiSet(to.GetNrCampoDati(), value);
    }
    return true;
}
