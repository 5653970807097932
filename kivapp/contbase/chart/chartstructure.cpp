/*
 * Joins the group tree of the base class to a ChartWalk and forwards the questions about sums and
 * rows to it. beginReading has to succeed before the walks, since it builds the map they look
 * codes up in. Loops are gathered as error messages.
 */
#include "kivapp/contbase/chart/chartstructure.h"

#include "base/services/appmsg.h"

ChartStructure::ChartStructure(int ncdGruppo, int ncdGr)
    : walk(ncdGruppo, ncdGr)
{
    this->ncdGruppo = ncdGruppo;
    this->ncdGr = ncdGr;
}

QList<int> ChartStructure::GetGruppoDiffZero() const
{
    // An empty zeroCode means no group was reached through a code, so zeroRow is not used.
    return walk.zeroCode.isEmpty() ? QList<int>() : QList<int> { walk.zeroRow };
}

QStringList ChartStructure::GetSommatoria(RigaList& righe, int riga) const
{
    return walk.sumChain(righe, riga, nullptr);
}

QStringList ChartStructure::MergeSommatorie(QStringList a, QStringList b) const
{
    return ChartWalk::merge(a, b);
}

QStringList ChartStructure::UnioneSommatorie(QStringList a, QStringList b) const
{
    return ChartWalk::unite(a, b);
}

QStringList ChartStructure::DiffSommatorie(QStringList a, QStringList b) const
{
    return ChartWalk::subtract(a, b);
}

bool ChartStructure::FindRigaZero(RigaList& righe, int riga)
{
    return walk.findZero(righe, riga, nullptr);
}

int ChartStructure::FindRiga(QString codice) const
{
    return walk.findRow(codice);
}

bool ChartStructure::beginReading(RigaList& righe)
{
    // Cleared before the tree is read, so a failed reading leaves no zero group from the previous
    // one.
    righeLoopSegnalate.clear();
    walk.zeroCode.clear();
    walk.zeroRow = -1;
    if (!StrutturaGruppi::LeggiRighe(righe, ncdGruppo, ncdGr))
        return false;
    walk.reset(righe);
    return true;
}

void ChartStructure::recordLoop(int riga)
{
    // A negative row, the walk's sign for "no loop", is ignored, so a loopRow can be passed on
    // unchecked.
    if (riga < 0 || righeLoopSegnalate.contains(riga))
        return;
    righeLoopSegnalate.append(riga);
    errori.append(TipoMessaggio(
        AppMsg(AppMsg::ERR_RICORSIONEINF, -1), QString(), nullptr, nullptr, riga, ncdGr));
}
