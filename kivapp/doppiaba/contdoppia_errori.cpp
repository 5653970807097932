// The messages of transaction and account rows of double-entry files, each
// on the cell where the user has to act.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

bool ContDoppia::TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovDoppia& movimento)
{
    ContBase::TipoMov_VisualizzaErrori(tabella, movimento);
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return true;
    const int riga = movimento.nrRiga;
    const auto errore = [&](const TextDef& testo, const QString& valore, int ncd) {
        messaggi->AggiungiErrore(testo, valore, tabella, riga, ncd);
    };
    const auto avviso = [&](const TextDef& testo, const QString& valore, int ncd) {
        messaggi->AggiungiAvviso(testo, valore, tabella, riga, ncd);
    };
    const auto conta = [](ContaMsg::TextId id) { return ContaMsg(id, -1); };
    if (movimento.errCambioInesatto)
        errore(conta(ContaMsg::errCambioInesatto), QString(), 1372);
    else if (movimento.errCambioInferioreAlMinimo)
        errore(conta(ContaMsg::errCambioInferioreAlMinimo), QString(), 1372);
    else if (movimento.errCambioSuperioreAlMassimo)
        errore(conta(ContaMsg::errCambioSuperioreAlMassimo), QString(), 1372);
    if (movimento.errDivisaMovNonTrovata)
        errore(conta(ContaMsg::errDivisaMovNonTrovata), movimento.siglaDivisa, 1370);
    if (movimento.errImportoDivisaBaseDiverso)
        errore(conta(ContaMsg::errImportoDivisaBaseDiverso), QString(), 1371);
    if (movimento.errCambioDivisaBase)
        errore(conta(ContaMsg::errCambioDivisaBase), QString(), 1372);
    const struct
    {
        const TipoMovBaseConto& parte;
        int ncd;
        DoppiaMsg::TextId nonTrovato;
        DoppiaMsg::TextId senzaClasse;
        DoppiaMsg::TextId nonInDivisa;
        DoppiaMsg::TextId conIva;
        DoppiaMsg::TextId segmenti;
        bool senzaClasseSet;
    } parti[] = {
        { movimento.contoDare, 1350, DoppiaMsg::errContoDareNonTrovato,
            DoppiaMsg::wrnContoDareSenzaClasse, DoppiaMsg::errContoDareNonInDivisaReg,
            DoppiaMsg::errContoDareConIvaNonInDivisaBase,
            DoppiaMsg::errRipartizioneContoDareNonTrovata, movimento.wrnSenzaClasseDare },
        { movimento.contoAvere, 1351, DoppiaMsg::errContoAvereNonTrovato,
            DoppiaMsg::wrnContoAvereSenzaClasse, DoppiaMsg::errContoAvereNonInDivisaReg,
            DoppiaMsg::errContoAvereConIvaNonInDivisaBase,
            DoppiaMsg::errRipartizioneContoAvereNonTrovata, movimento.wrnSenzaClasseAvere },
    };
    for (const auto& p : parti) {
        const QString& conto = p.parte.csConto;
        if (p.parte.errContoNonTrovato)
            errore(DoppiaMsg(p.nonTrovato, -1), conto, p.ncd);
        if (p.parte.errContoNonUsare)
            errore(ContaMsg(ContaMsg::errContoNonUsare, -1), conto, p.ncd);
        if (p.senzaClasseSet)
            avviso(DoppiaMsg(p.senzaClasse, -1), conto, p.ncd);
        if (p.parte.errNonInDivisaReg)
            errore(DoppiaMsg(p.nonInDivisa, -1), conto, p.ncd);
        if (p.parte.errConIvaInAltraDivisa)
            errore(DoppiaMsg(p.conIva, -1), conto, p.ncd);
        if (p.parte.errSegmentiNonTrovati)
            errore(DoppiaMsg(p.segmenti, -1),
                p.parte.listaSegmentiNonTrovati.join(QLatin1Char(' ')), p.ncd);
        if (p.ncd == 1350 && movimento.wrnIvaBaseImponibileConImportoNonInDivisaBase)
            avviso(DoppiaMsg(DoppiaMsg::wrnIvaBaseImponibileConImportoNonInDivisaBase, -1),
                QString(), 1111);
        if (p.ncd == 1350 && movimento.wrnIvaInDareSenzaContoDare)
            avviso(DoppiaMsg(DoppiaMsg::wrnIvaInDareSenzaContoDare, -1), QString(), 1111);
        if (p.ncd == 1351 && movimento.wrnIvaInAvereSenzaContoAvere)
            avviso(DoppiaMsg(DoppiaMsg::wrnIvaInAvereSenzaContoAvere, -1), QString(), 1111);
    }
    return true;
}

bool ContDoppia::TipoConti_VisualizzaErrori(KDTabDati* tabella, TipoContiDoppia& conti)
{
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return true;
    const int riga = conti.nrRiga;
    messaggi->ClearList(GetCartella(), tabella, riga);
    const auto errore = [&](const TextDef& testo, const QString& valore, int ncd) {
        messaggi->AggiungiErrore(testo, valore, tabella, riga, ncd);
    };
    if (conti.errDivisaContoNonTrovata)
        errore(DoppiaMsg(DoppiaMsg::errDivisaContoNonTrovata, -1), conti.divisa, 1050);
    if (conti.errCambioNonTrovato)
        errore(DoppiaMsg(DoppiaMsg::errCambioNonTrovato, -1), conti.divisa, 1050);
    if (conti.errContoDoppio)
        errore(ContaMsg(ContaMsg::errContoDoppio, -1), conti.csConto, 1011);
    if (conti.errGruppoDoppio)
        errore(ContaMsg(ContaMsg::errGruppoDoppio, -1), conti.csGruppo, 1010);
    if (conti.errContoENomeGruppo)
        errore(ContaMsg(ContaMsg::errContoENomeGruppo, -1), conti.csConto, 1010);
    // The class messages point at the class cell itself.
    if (conti.errClasseNonTrovata)
        errore(DoppiaMsg(DoppiaMsg::errClasseNonTrovata, -1), conti.classe, 1013);
    if (conti.errGruppoEGrUguale)
        errore(ContaMsg(ContaMsg::errGruppoEGrUguale, -1), conti.csGr, 1014);
    if (conti.errGruppoNonTrovato)
        errore(ContaMsg(ContaMsg::errGruppoNonTrovato, -1), conti.csGr, 1014);
    if (conti.errAperturaSenzaConto)
        errore(ContaMsg(ContaMsg::errAperturaSenzaConto, -1), conti.csConto, 1024);
    if (conti.errIdContoConCaratteriNonAmmessi)
        errore(ContaMsg(ContaMsg::errIdContoConCaratteriNonAmmessi, -1), QString(), 1011);
    if (conti.errIdGruppoConCaratteriNonAmmessi)
        errore(ContaMsg(ContaMsg::errIdContoConCaratteriNonAmmessi, -1), QString(), 1010);
    if (conti.wrnContoSenzaClasse)
        messaggi->AggiungiAvviso(
            DoppiaMsg(DoppiaMsg::wrnContoNormaleSenzaClasse, -1), tabella, riga, 1013);
    return true;
}
