/*
 * Records each request, then answers it with the oldest queued answer, or cancels when the queue
 * is empty.
 */
#include "base/prompt/scriptedsetuptabelleprompt.h"

void ScriptedSetupTabellePrompt::AggiungiAccetta(const MapTabelle& modificate)
{
    script.append(Answer { true, modificate });
}

void ScriptedSetupTabellePrompt::AggiungiAnnulla()
{
    script.append(Answer());
}

bool ScriptedSetupTabellePrompt::ListaTabelle(
    KivAction* engine, int tableId, int viewNr, QWidget*, MapTabelle& modificate)
{
    requests.append(Richiesta { engine, tableId, viewNr });
    if (script.isEmpty())
        return false;
    const Answer risposta = script.takeFirst();
    // A cancel is used up too, but the caller's map stays as it was.
    if (!risposta.accept)
        return false;
    // Replaces the whole map instead of merging into it.
    modificate = risposta.modificate;
    return true;
}
