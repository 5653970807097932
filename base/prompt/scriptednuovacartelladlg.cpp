#include "base/prompt/scriptednuovacartelladlg.h"

#include "base/tables/listacontcampo.h"

void ScriptedNuovaCartellaDlg::AggiungiScelta(const Scelta& scelta)
{
    Risposta risposta;
    risposta.tipo = TipoScelta;
    risposta.scelta = scelta;
    script.append(risposta);
}

void ScriptedNuovaCartellaDlg::AggiungiImpostazioni(
    std::function<void(OpzioniCreaCartella&)> modifica)
{
    Risposta risposta;
    risposta.tipo = TipoImpostazioni;
    risposta.modifica = std::move(modifica);
    script.append(risposta);
}

void ScriptedNuovaCartellaDlg::AggiungiAnnulla()
{
    script.append(Risposta());
}

bool ScriptedNuovaCartellaDlg::prossima(Tipo tipo)
{
    if (!script.isEmpty() && script.first().tipo == TipoAnnulla)
        script.removeFirst();
    else if (!script.isEmpty() && script.first().tipo == tipo)
        return true;
    return false;
}

bool ScriptedNuovaCartellaDlg::CreaNuova(const ListaContCampo& esempi, Scelta& scelta)
{
    esempiOfferti = esempi.count();
    if (!prossima(TipoScelta))
        return false;
    scelta = script.takeFirst().scelta;
    return true;
}

bool ScriptedNuovaCartellaDlg::ImpostazioniNuova(OpzioniCreaCartella& opzioni)
{
    if (!prossima(TipoImpostazioni))
        return false;
    const Risposta risposta = script.takeFirst();
    if (risposta.modifica)
        risposta.modifica(opzioni);
    return true;
}
