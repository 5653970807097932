// Merging another document into this one.
#include "base/document/kivcartella.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/hashcalcola.h"

namespace {

void addMessage(const TextDef& testo)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
}

// User-defined tables meet by XML name, whatever id each document gave them.
KivDataUnit* counterpart(const KivDataUnit* unit, const KivCartella* altra)
{
    const int id = unit->GetId();
    // The id of a user-defined table means nothing in another document; other tables are looked up
    // by their id.
    if (KivCartella::IsTabellaUtente(id))
        return altra->GetKivDataUnitFromNameXml(unit->GetNameXML(), true);
    return altra->GetKivDataUnit(id);
}

} // namespace

bool KivCartella::MergeDati(KivCartella* altra, bool opzioneColonne, bool chiediDatiBase,
    int opzioneDatiBase, bool ricalcola)
{
    assertGuiThread();
    if (!altra)
        return false;
    const bool compatibili = GruppiApplicazioni::IsSameTypeForMerge(this, altra);
    // The result is not acted on until the test for a merge with itself, so that case always gets
    // its own message.
    if (!compatibili)
        addMessage(AppMsg(AppMsg::ERR_KIVAPPDIVERSE, -1));
    if (altra == this) {
        addMessage(AppMsg(AppMsg::NONUNIONESESTESSA, -1));
        return false;
    }
    if (!compatibili)
        return false;
    IUserPrompt* prompt = IUserPrompt::Get();
    // Refusing here ends the merge before anything has changed.
    if (datiBase.GetTipo() != altra->datiBase.GetTipo()
        && !prompt->Continue(AppMsg(AppMsg::UINIONELIVELLIDIVERSI, -1), true))
        return false;
    // Only Yes copies the file properties; No, Cancel or a closed box merge
    // the rows without them.
    bool copiaDatiBase = true;
    if (chiediDatiBase)
        copiaDatiBase = prompt->Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1))
            == IUserPrompt::RispostaYes;

    // Edited template and archive copies belong in their source tables first.
    SalvaRigheEsempi();
    altra->SalvaRigheEsempi();
    // The snapshot comes after the open edits are written back and before the first change, so
    // undo returns to the rows as the user last saw them.
    Undo_AggiungiAllTabelle(AppText(AppText::UNDO_MERGE, -1), false);
    if (copiaDatiBase) {
        CopiaDatiBase(altra, opzioneDatiBase);
        // The copy may have brought in the other document's hash method, so it is converted after
        // the copy.
        datiBase.hashMethod
            = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(datiBase.hashMethod));
    } else {
        // CopiaDatiBase merges the marks too; they come along even when the user declines the file
        // properties.
        datiBase.marksDefinition.merge(altra->datiBase.marksDefinition);
    }
    // The base data changed even when no table does.
    SetModified(true);
    MergeDati_MergeDataUnits(altra, opzioneColonne);
    // The order matters: the application hears of the merged rows first, the example rows are
    // refreshed, amounts are recalculated if asked, and only then are the views reset, so that
    // they read the final rows.
    if (kivAction)
        kivAction->MergeDatiNotifyEndMerge(altra);
    UpdateRigheEsempi(0, 0);
    if (ricalcola && kivAction)
        kivAction->RicalcolaTutto();
    NotifyAllDataUnitReset();
    ChangeNotifyAfterCommand(true);
    return true;
}

bool KivCartella::MergeDati_MergeDataUnits(KivCartella* altra, bool opzioneColonne)
{
    assertGuiThread();
    if (!altra)
        return false;
    SalvaRigheEsempi();
    // Only tables of this document are visited. One without a counterpart stays as it is, and the
    // merge creates no table here.
    for (KivDataUnit* unit : GetKivDataUnitList(false, false)) {
        if (unit->IsTabProtetta() || unit->GetId() == IdTabellaSysKey)
            continue;
        KivDataUnit* sorgente = counterpart(unit, altra);
        if (!sorgente)
            continue;
        // A table whose rows are not saved with the document takes over columns only, not rows.
        if (unit->IsSalvaConRighe())
            unit->MergeDati(sorgente, opzioneColonne);
        else if (auto* tabella = qobject_cast<KDTabDati*>(unit))
            tabella->MergeColList(sorgente, opzioneColonne);
    }
    return true;
}
