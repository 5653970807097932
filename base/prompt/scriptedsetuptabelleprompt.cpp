#include "base/prompt/scriptedsetuptabelleprompt.h"

void ScriptedSetupTabellePrompt::AggiungiAccetta(const MapTabelle& modificate)
{
    script.append(Risposta { true, modificate });
}

void ScriptedSetupTabellePrompt::AggiungiAnnulla()
{
    script.append(Risposta());
}

bool ScriptedSetupTabellePrompt::ListaTabelle(
    KivAction* engine, int tableId, int viewNr, QWidget*, MapTabelle& modificate)
{
    richieste.append(Richiesta { engine, tableId, viewNr });
    if (script.isEmpty())
        return false;
    const Risposta risposta = script.takeFirst();
    if (!risposta.accetta)
        return false;
    modificate = risposta.modificate;
    return true;
}
