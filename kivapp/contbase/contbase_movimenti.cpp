/*
 * Serves the editing and checking of transaction rows: it fills VAT fields from the code table,
 * turns the flags of an examined row into messages, tells which columns are protected and empties
 * the lock fields. The flags reach the message routine already set in a TipoMovBase, so it decides
 * only what is shown and at which column. The two routines that change a row work on the TipoRiga
 * passed by reference and report through their result, leaving the rest to the caller.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

// False means only that there is no VAT code table. An empty or unknown code also returns true
// with the row unchanged, so true is no proof that a field was written.
bool ContBase::ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(
    TipoRiga& riga, bool tipoImporto, bool nonDeducibile)
{
    if (!tabIvaCod)
        return false;
    // Field 1111 of the row stays as entered; the local copy is what gets reworked and searched
    // for.
    QString codice = TipoContiBase::ContoCommentato_Rimuovi(riga.CampoDatiGetString(1111));
    if (codice.isEmpty())
        return true;
    TipoContiBase::ContabilitaTrasformaInCC(codice, QChar());
    int r = -1;
    if (!tabIvaCod->GetNrRiga(1011, codice, r))
        return true;
    QString valore;
    if (nonDeducibile) {
        tabIvaCod->CampoDatiGet(r, 1026, valore);
        riga.CampoDatiSet(1116, valore);
    }
    // Needs both the caller's request and the setting. If either is missing, 1131 keeps its value
    // even when 1116 has just been overwritten.
    if (tipoImporto && datiBaseConta.utenteModificaIvaImportoBaseIs) {
        tabIvaCod->CampoDatiGet(r, 1018, valore);
        riga.CampoDatiSet(1131, valore);
    }
    return true;
}

void ContBase::TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovBase& record)
{
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return;
    KivCartella* cartella = GetCartella();
    const int riga = record.nrRiga;
    // The row's earlier messages go first; otherwise every new check would repeat them, and errors
    // since corrected would stay listed.
    messaggi->ClearList(cartella, tabella, riga);
    const auto errore = [&](ContaMsg::TextId id, const QString& valore, int ncd) {
        messaggi->AggiungiErrore(ContaMsg(id, -1), valore, tabella, riga, ncd);
    };
    // Tests nothing itself, despite its name: the flag has to be checked before the call.
    const auto warnIf = [&](ContaMsg::TextId id, int ncd) {
        messaggi->AggiungiAvviso(ContaMsg(id, -1), tabella, riga, ncd);
    };

    if (record.errNessunaDataRegistrazione)
        errore(ContaMsg::errNessunaDataRegistrazione, QString(), 1010);
    if (record.errDataInferioreDataBloccoConta)
        errore(ContaMsg::errDataInferioreDataBloccoConta, QString(), 1010);
    if (record.errCodIvaAssente)
        errore(ContaMsg::errCodiceIvaNonTrovato, record.csCodIva, 1111);
    if (record.wrnPercCCNonUsata)
        warnIf(ContaMsg::wrnPercCCNonUsata, 1113);
    // Both errors point at column 1111 and the first one wins: a disabled code is not also
    // reported for differing VAT data.
    if (record.errCodIvaDisabilitato)
        errore(ContaMsg::errCodiceIvaNonUsare, record.csCodIva, 1111);
    else if (record.errDatiIvaDiversiDaRigaCodice)
        errore(ContaMsg::errDatiIvaDiversiDaRigaCodice, record.csCodIva, 1111);
    if (record.contoIva.errContoNonTrovato)
        errore(ContaMsg::errContoIvaNonTrovato, record.contoIva.csConto, 1114);
    if (record.contoIva.errContoNonUsare)
        errore(ContaMsg::errContoNonUsare, record.contoIva.csConto, 1114);
    if (record.errContoIvaFuoriDivisaBase)
        errore(ContaMsg::errContoIvaNonInDivisaBase, record.contoIva.csConto, 1114);
    if (record.errIvaMaggioreImportoReg)
        errore(ContaMsg::errIvaMaggioreImportoReg, QString(), 1111);
    // All missing segments go into one message, separated by spaces: A1 and B2 are shown as "A1
    // B2".
    if (record.contoIva.errSegmentiNonTrovati)
        errore(ContaMsg::errRipartizioneContoIvaNonTrovata,
            record.contoIva.listaSegmentiNonTrovati.join(QLatin1Char(' ')), 1111);
    if (record.item.errContoNonTrovato)
        errore(ContaMsg::errItemNonTrovato, record.item.csConto, 1038);
    if (record.item.errContoNonUsare)
        errore(ContaMsg::errContoNonUsare, record.item.csConto, 1038);
    // Each entry pairs one of cc1 to cc3 with its column and its two specific messages. The
    // message for errContoNonUsare is the same for all three and so is not in the table.
    const struct
    {
        const TipoMovBaseConto& cc;
        int ncd;
        ContaMsg::TextId nonInDivisa;
        ContaMsg::TextId nonTrovato;
    } centri[] = {
        { record.cc1, 1020, ContaMsg::errCC1NonInDivisaReg, ContaMsg::errCC1NonTrovato },
        { record.cc2, 1021, ContaMsg::errCC2NonInDivisaReg, ContaMsg::errCC2NonTrovato },
        { record.cc3, 1022, ContaMsg::errCC3NonInDivisaReg, ContaMsg::errCC3NonTrovato },
    };
    for (const auto& c : centri) {
        // The three tests are independent, so one entry can add several messages to the same
        // column.
        if (c.cc.errNonInDivisaReg)
            errore(c.nonInDivisa, c.cc.csConto, c.ncd);
        if (c.cc.errContoNonTrovato)
            errore(c.nonTrovato, c.cc.csConto, c.ncd);
        if (c.cc.errContoNonUsare)
            errore(ContaMsg::errContoNonUsare, c.cc.csConto, c.ncd);
    }
    if (record.wrnPossibileErrRegIvaRecuperabile)
        warnIf(ContaMsg::wrnPossibileErrRegIvaRecuperabile, 1115);
    if (record.wrnPossibileErrRegIvaDovuta)
        warnIf(ContaMsg::wrnPossibileErrRegIvaDovuta, 1115);
    if (record.wrnContoIvaUsatoAncheNellaReg)
        warnIf(ContaMsg::wrnContoIvaUsatoAncheNellaReg, 0);
    if (record.wrnPercCCFunzioneDefunta)
        warnIf(ContaMsg::wrnPercCCFunzioneDefunta, 1113);
    if (record.wrnCCSegnoMenoNonUsato)
        warnIf(ContaMsg::wrnCCSegnoMenoNonUsato, 0);
    // Formatting a date costs more than the whole check of a row: only for
    // the message that shows it.
    const auto data = [&] {
        return CStringNumero::ConvSNumToIntDate_YearThousand(record.csData, QString());
    };
    if (record.errDataInferioreDataInizioConta)
        errore(ContaMsg::errDataInferioreDataInizioConta, data(), 1010);
    if (record.errDataSuperioreDataFineConta)
        errore(ContaMsg::errDataSuperioreDataFineConta, data(), 1010);
}

// Table 103 is protected in three columns, table 107 as a whole and any other table not at all.
// The text parameter is not filled in, so the caller gets no explanation from here.
bool ContBase::ColonnaProtetta(const TabDatiPosition& posizione, TextDef&)
{
    if (posizione.nrTabella == 103)
        return posizione.nrColonna == 1035 || posizione.nrColonna == 1036
            || posizione.nrColonna == 1037;
    return posizione.nrTabella == 107;
}

bool ContBase::ChangeNotifyTabMov_ModificaBlocco(TipoRiga& riga)
{
    if (riga.protezione == TipoRiga::Bloccata)
        return false;
    // Field 1050 alone decides: if it is empty, the row is left as it is and the result is false,
    // even if one of the other three fields has a value.
    if (riga.CampoDatiGetString(1050).isEmpty())
        return false;
    for (const int ncd : { 1050, 1052, 1051, 1053 })
        riga.CampoDatiSet(ncd, QString());
    return true;
}

TipoMovBase* ContBase::CreaTipoMov() const
{
    return nullptr;
}
