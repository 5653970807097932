/*
 * Plays back queued answers front to back, one for each request, and records the request even when
 * no answer is left.
 */
#include "base/prompt/scriptedimportamovprompt.h"

void ScriptedImportaMovPrompt::AggiungiAccetta(Scelta scelta)
{
    script.append(Answer { true, std::move(scelta) });
}

void ScriptedImportaMovPrompt::AggiungiAnnulla()
{
    script.append(Answer());
}

bool ScriptedImportaMovPrompt::ImportaMov(
    KivAction*, ParametriDlgCC& params, const Offerta& offerta, QWidget*)
{
    requests.append(offerta);
    if (script.isEmpty())
        return false;
    const Answer risposta = script.takeFirst();
    // An accepted answer without a function leaves the options as they were.
    if (risposta.accept && risposta.scelta)
        risposta.scelta(params);
    return risposta.accept;
}
