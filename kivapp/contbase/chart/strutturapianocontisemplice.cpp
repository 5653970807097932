/*
 * Reads a single-sided chart in one pass, narrowing the first account's chain of groups to the
 * codes that the later accounts share. What is left gives the useful rows and the zero-difference
 * group, while the tops collected on the way show whether the accounts end in more than one place.
 * The walk must be prepared by beginReading first, since both chains and row lookups depend on it.
 */
#include "kivapp/contbase/chart/strutturapianocontisemplice.h"

#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/tipocontibase.h"

StrutturaPianoContiSemplice::StrutturaPianoContiSemplice(int ncdGruppo, int ncdGr, int ncdConto)
    : ChartStructure(ncdGruppo, ncdGr)
    , ncdConto(ncdConto)
{
}

StrutturaPianoContiSemplice::StrutturaPianoContiSemplice()
    : StrutturaPianoContiSemplice(1010, 1014, 0)
{
}

void StrutturaPianoContiSemplice::InserisciErroriSommatoriaSpezzata(const std::set<QString>& codici)
{
    for (const QString& codice : codici)
        errori.append(TipoMessaggio(CassaMsg(CassaMsg::REP_MESS_WARNING_GRUPPOSENZAGR, -1),
            QString(), nullptr, nullptr, walk.findRow(codice), ncdGr));
}

bool StrutturaPianoContiSemplice::LeggiRighe(RigaList& righe)
{
    righeUtile.clear();
    if (!beginReading(righe))
        return false;
    // Leaves before the account loop, so accounts with an empty Gr bring no warning in a plain
    // list.
    if (!walk.hasGroups())
        return true;

    QStringList comune;
    bool iniziata = false;
    std::set<QString> cime;
    const int n = righe.count();
    WaitToolAccess attesa(n);
    for (int i = 0; i < n; ++i) {
        if (WaitTool* tool = attesa.GetWaitTool())
            tool->Step(1);
        const TipoRiga* riga = righe.at(i);
        if (TipoContiBase::GetTipoConto(riga->CampoDatiGetString(ncdConto))
            != TipoContiBase::CONTO_NORMALE)
            continue;
        int loop = -1;
        // Retried for later accounts while no zero-difference code is known, and done before
        // sumChain because that code limits the chain.
        if (walk.zeroCode.isEmpty()) {
            walk.findZero(righe, i, &loop);
            recordLoop(loop);
        }
        const QStringList catena = walk.sumChain(righe, i, &loop);
        recordLoop(loop);
        // The flag, not an empty list, marks the first account: a shared chain that has run empty
        // must stay empty.
        comune = iniziata ? ChartWalk::merge(comune, catena) : catena;
        iniziata = true;
        if (!catena.isEmpty())
            cime.insert(catena.last());
        if (riga->CampoDatiGetString(ncdGr).isEmpty())
            errori.append(TipoMessaggio(CassaMsg(CassaMsg::REP_MESS_WARNING_CONTOSENZAGR, -1),
                QString(), nullptr, nullptr, i, ncdGr));
    }

    for (const QString& codice : comune)
        righeUtile.append(walk.findRow(codice));
    if (comune.isEmpty()) {
        walk.zeroRow = -1;
        walk.zeroCode.clear();
    } else {
        walk.zeroRow = GetRigaGruppo(comune.last());
        walk.zeroCode = comune.first();
    }
    // With two or more tops each of them is reported, including the one that may be the intended
    // total.
    if (cime.size() >= 2)
        InserisciErroriSommatoriaSpezzata(cime);
    if (walk.zeroCode.isEmpty())
        return false;
    return !Errori();
}
