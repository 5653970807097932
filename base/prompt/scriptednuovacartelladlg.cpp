/*
 * Plays back one queue of answers for two dialogs. Each question notes what it was asked, then
 * nextAnswerIs looks at the front of the queue, and the caller takes the answer only when its kind
 * matches.
 */
#include "base/prompt/scriptednuovacartelladlg.h"

#include "base/values/listacontcampo.h"

void ScriptedNuovaCartellaDlg::AggiungiScelta(const Scelta& scelta)
{
    Answer risposta;
    risposta.tipo = AnswerChoice;
    risposta.choice = scelta;
    script.append(risposta);
}

void ScriptedNuovaCartellaDlg::AggiungiImpostazioni(
    std::function<void(OpzioniCreaCartella&)> modifica)
{
    Answer risposta;
    risposta.tipo = AnswerSettings;
    risposta.edit = std::move(modifica);
    script.append(risposta);
}

void ScriptedNuovaCartellaDlg::AggiungiAnnulla()
{
    script.append(Answer());
}

bool ScriptedNuovaCartellaDlg::nextAnswerIs(Tipo tipo)
{
    // A cancel fits either dialog: with cancel then choice queued, an outline question uses the
    // cancel and the next CreaNuova gets the choice.
    if (!script.isEmpty() && script.first().tipo == AnswerCancel)
        script.removeFirst();
    else if (!script.isEmpty() && script.first().tipo == tipo)
        return true;
    return false;
}

bool ScriptedNuovaCartellaDlg::CreaNuova(const ListaContCampo& esempi, Scelta& scelta)
{
    examplesOffered = esempi.count();
    if (!nextAnswerIs(AnswerChoice))
        return false;
    scelta = script.takeFirst().choice;
    return true;
}

bool ScriptedNuovaCartellaDlg::ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua)
{
    lastLanguageOnly = soloLingua;
    if (!nextAnswerIs(AnswerSettings))
        return false;
    // Taken off the queue before the function runs, so RisposteRimaste no longer counts it there.
    const Answer risposta = script.takeFirst();
    if (risposta.edit)
        risposta.edit(opzioni);
    return true;
}
