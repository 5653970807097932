/*
 * Checks edited rows of the VAT-code table and of the items table and decides what must be
 * recalculated. For each table a fill method copies the row's cells into a record, looks up the
 * accounts, codes and groups they name and raises one flag per problem; a display method then
 * turns the flags into messages. The change notifications drive both, store the resulting error
 * type on the row and set the recalculation flags in datiBaseConta. The display methods read the
 * row number and flags from the record, so the fill has to come first. The items notification also
 * keeps column 1050 in step with column 1040.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/rowparse/tiporigacodiva.h"
#include "kivapp/contbase/rowparse/tiporigaitems.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

namespace {

// A user column of amounts, whose totals the items recalculation keeps.
bool isUserColumnToTotal(KDTabDati* tabella, int ncd)
{
    // The order of the tests matters: the definition is fetched only for a column that lies in the
    // user range, upper bound excluded, and that exists in this table.
    return ncd >= TipoRiga::NcdUtenteMin && ncd < TipoRiga::NcdUtenteMax
        && tabella->ExistColonna(ncd) && tabella->GetColonna(ncd).GetDefCampo().tipo == TVC_IMPORTO;
}

} // namespace

// A true result means that the record was filled, not that the row is valid: the verdict is in
// tipoErrore. False comes back only when there is no VAT-code table.
bool ContBase::TipoIva_RiempiTipoIva(int riga, TipoRiga& datiRiga, TipoRigaCodIva& record)
{
    record.AzzeraValori();
    if (!tabIvaCod)
        return false;
    record.Riempi_Inizio(riga, datiRiga);
    const TipoCampoConParti parti = GetCampoConParti();
    record.csGruppo = datiRiga.CampoDatiGetString(1010);
    record.csGr = datiRiga.CampoDatiGetString(1013);
    record.csContoIvaTesto = datiRiga.CampoDatiGetString(1017);
    // The cell can hold a commented account. The plain text and the commented one are taken apart
    // first, and part 0 of each is kept; only the plain one is looked up below.
    record.csContoIvaSenzaCommento = TipoContiBase::ContoCommentato_Rimuovi(record.csContoIvaTesto);
    record.csContoIvaCommentato
        = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(record.csContoIvaTesto), 0);
    record.csContoIva = parti.GetPartByIndex(record.csContoIvaSenzaCommento, 0);
    record.csCodice = datiRiga.CampoDatiGetString(1011);

    if (!record.csContoIva.isEmpty()) {
        // The lookup also delivers the table and row of the account, which the reads in the other
        // branch depend on.
        if (!TrovaContoTabContoID(record.csContoIva, record.nrTabContoIva, record.nrRigaContoIva)) {
            record.errContoIvaNonTrovato = true;
        } else {
            QString valore;
            CampoDatiGetTabConto(record.nrTabContoIva, record.nrRigaContoIva, 1021, valore);
            // An account that exists is still refused when its column 1021 reads 2.
            if (CStringNumero::ConvToi(valore) == 2)
                record.errContoIvaNonUsare = true;
            // The account's currency is read and compared only in double entry with multiple
            // currencies; in the other cases csDivisaContoIva is not filled here.
            if (IsDoppia() && datiBaseConta.ConMultidivisa) {
                CampoDatiGetTabConto(
                    record.nrTabContoIva, record.nrRigaContoIva, 1050, record.csDivisaContoIva);
                if (record.csDivisaContoIva != datiBaseConta.DivisaBase)
                    record.errContoIvaNonInDivisaBase = true;
            }
        }
    }
    // The checked row is itself in the table and counts as one match, so a duplicate starts at
    // two. Case is ignored: "V10" and "v10" count as the same code.
    if (!record.csCodice.isEmpty()
        && tabIvaCod->ContaRighe(1011, record.csCodice, Qt::CaseInsensitive) >= 2)
        record.errCodiceDoppio = true;
    if (!record.csGruppo.isEmpty()) {
        if (!record.csCodice.isEmpty())
            record.errGruppoConCodice = true;
        if (tabIvaCod->ContaRighe(1010, record.csGruppo, Qt::CaseInsensitive) >= 2)
            record.errGruppoDoppio = true;
    }
    if (!record.csGr.isEmpty()) {
        if (!tabIvaCod->GetNrRiga(1010, record.csGr, record.nrRigaGr)) {
            // A failed search leaves -1, so that no reader of the record takes a row number for a
            // group that was not found.
            record.nrRigaGr = -1;
            record.errGruppoNonTrovato = true;
        }
        // Unlike the counts above, this comparison respects case: "A" and "a" are not reported as
        // equal here.
        if (record.csGr == record.csGruppo)
            record.errGruppoEGrUguale = true;
    }
    // The notification looks only at tipoErrore. A new flag has to be added to this condition too,
    // otherwise it would neither mark the row nor get its message shown.
    if (record.errContoIvaNonInDivisaBase || record.errGruppoConCodice
        || record.errContoIvaNonTrovato || record.errContoIvaNonUsare || record.errCodiceDoppio
        || record.errGruppoDoppio || record.errGruppoNonTrovato || record.errGruppoEGrUguale)
        record.tipoErrore = 2;
    return true;
}

bool ContBase::TipoIva_VisualizzaErrori(TipoRigaCodIva& record)
{
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return true;
    const int riga = record.nrRigaBase;
    // The row's list is cleared before the current errors are added, so that repeated checks of
    // one row do not pile up the same messages.
    messaggi->ClearList(GetCartella(), tabIvaCod, riga);
    const auto errore = [&](bool flag, ContaMsg::TextId id, const QString& valore, int ncd) {
        if (flag)
            messaggi->AggiungiErrore(ContaMsg(id, -1), valore, tabIvaCod, riga, ncd);
    };
    errore(record.errCodiceDoppio, ContaMsg::CODIVADOPPIO, record.csCodice, 1011);
    errore(record.errContoIvaNonTrovato, ContaMsg::errContoIvaNonTrovato, record.csContoIva, 1017);
    errore(record.errContoIvaNonUsare, ContaMsg::errContoNonUsare, record.csContoIva, 1017);
    errore(record.errContoIvaNonInDivisaBase, ContaMsg::errContoIvaNonInDivisaBase,
        record.csContoIva, 1017);
    errore(record.errGruppoConCodice, ContaMsg::errCodIvaENomeGruppo, record.csCodice, 1011);
    errore(record.errGruppoNonTrovato, ContaMsg::errGruppoNonTrovato, record.csGr, 1013);
    errore(record.errGruppoEGrUguale, ContaMsg::errGruppoEGrUguale, record.csGr, 1010);
    errore(record.errGruppoDoppio, ContaMsg::errGruppoDoppio, record.csGruppo, 1010);
    return true;
}

// Works only on the call made after the change, when the table already holds the new values that
// the record is filled from.
void ContBase::ChangeNotifyTabIva(bool dopo, const TabDatiPosition& posizione)
{
    if (!dopo || !tabIvaCod)
        return;
    TipoRiga riga;
    if (!tabIvaCod->RigaGet(posizione.nrRiga, riga))
        return;
    TipoRigaCodIva record;
    TipoIva_RiempiTipoIva(posizione.nrRiga, riga, record);
    // The row's error type is written only when it differs from the stored one, which spares a
    // table write on most edits of a row whose state stays the same.
    if (record.tipoErrore != tabIvaCod->GetTipoErroreRiga(posizione.nrRiga))
        tabIvaCod->SetTipoErroreRiga(posizione.nrRiga, TipoRiga::TipoErroreRiga(record.tipoErrore));
    if (record.tipoErrore == 2)
        TipoIva_VisualizzaErrori(record);
    // A change of the code or of the whole row asks for a full recalculation in any case. The
    // other listed columns count only if the row has a code: editing 1016 where 1011 is empty
    // recalculates nothing.
    switch (posizione.nrColonna) {
    case 1011:
    case TabDatiPosition::ColonnaRigaIntera:
        datiBaseConta.DeveRicalcolareTutto = true;
        break;
    case 1015:
    case 1016:
    case 1017:
    case 1018:
    case 1019:
    case 1021:
        if (!record.csCodice.isEmpty())
            datiBaseConta.DeveRicalcolareTutto = true;
        break;
    default:
        break;
    }
}

// Follows the same scheme as the VAT-code fill, with the account's results kept in the nested
// record.conto. Its two flags must therefore be tested separately when the error type is set at
// the end.
bool ContBase::TipoRigaItems_RiempiTipoItem(int riga, TipoRiga& datiRiga, TipoRigaItems& record)
{
    record.AzzeraValori();
    if (!tabItems)
        return false;
    record.Riempi_Inizio(riga, datiRiga);
    const TipoCampoConParti parti = GetCampoConParti();
    record.csItem = datiRiga.CampoDatiGetString(1011);
    record.csGruppo = datiRiga.CampoDatiGetString(1010);
    record.csGr = datiRiga.CampoDatiGetString(1013);
    TipoMovBaseConto& conto = record.conto;
    conto.csContoTesto = datiRiga.CampoDatiGetString(1015);
    conto.csContoSenzaCommento = TipoContiBase::ContoCommentato_Rimuovi(conto.csContoTesto);
    conto.csContoCommentato
        = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(conto.csContoTesto), 0);
    conto.csConto = parti.GetPartByIndex(conto.csContoSenzaCommento, 0);
    if (!conto.csConto.isEmpty()) {
        if (!TrovaContoTabContoID(conto.csConto, conto.nrTabConto, conto.nrRigaConto)) {
            conto.errContoNonTrovato = true;
        } else {
            QString valore;
            CampoDatiGetTabConto(conto.nrTabConto, conto.nrRigaConto, 1021, valore);
            if (CStringNumero::ConvToi(valore) == 2)
                conto.errContoNonUsare = true;
        }
    }
    record.csCodIva = datiRiga.CampoDatiGetString(1016);
    // Without a VAT-code table the code is left unchecked and raises no error.
    if (!record.csCodIva.isEmpty() && tabIvaCod) {
        if (!tabIvaCod->GetNrRiga(1011, record.csCodIva, record.nrRigaCodIva)) {
            record.nrRigaCodIva = -1;
            record.errCodIvaNonTrovato = true;
        }
    }
    if (!record.csItem.isEmpty()
        && tabItems->ContaRighe(1011, record.csItem, Qt::CaseInsensitive) >= 2)
        record.errItemDoppio = true;
    if (!record.csGruppo.isEmpty()) {
        if (!record.csItem.isEmpty())
            record.errGruppoConItem = true;
        if (tabItems->ContaRighe(1010, record.csGruppo, Qt::CaseInsensitive) >= 2)
            record.errGruppoDoppio = true;
    }
    if (!record.csGr.isEmpty()) {
        // The row found is not kept: only whether the group exists matters for an item.
        int rigaGr = -1;
        if (!tabItems->GetNrRiga(1010, record.csGr, rigaGr))
            record.errGruppoNonTrovato = true;
        if (record.csGr == record.csGruppo)
            record.errGruppoEGrUguale = true;
    }
    if (record.errItemDoppio || record.errGruppoConItem || record.errGruppoDoppio
        || record.errGruppoNonTrovato || record.errGruppoEGrUguale || record.errCodIvaNonTrovato
        || conto.errContoNonTrovato || conto.errContoNonUsare)
        record.tipoErrore = 2;
    return true;
}

bool ContBase::TipoRigaItems_VisualizzaErrori(TipoRigaItems& record)
{
    if (!tabItems)
        return false;
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return true;
    const int riga = record.nrRigaBase;
    messaggi->ClearList(GetCartella(), tabItems, riga);
    const auto errore = [&](bool flag, ContaMsg::TextId id, const QString& valore, int ncd) {
        if (flag)
            messaggi->AggiungiErrore(ContaMsg(id, -1), valore, tabItems, riga, ncd);
    };
    // The item messages share the entries of the VAT-code rows.
    errore(record.errGruppoConItem, ContaMsg::errCodIvaENomeGruppo, record.csItem, 1011);
    errore(record.errItemDoppio, ContaMsg::CODIVADOPPIO, record.csItem, 1011);
    errore(record.conto.errContoNonTrovato, ContaMsg::errContoIvaNonTrovato, record.conto.csConto,
        1015);
    errore(record.conto.errContoNonUsare, ContaMsg::errContoNonUsare, record.conto.csConto, 1015);
    errore(record.errCodIvaNonTrovato, ContaMsg::CODIVANONTROVATO, record.csCodIva, 1016);
    errore(record.errGruppoNonTrovato, ContaMsg::errGruppoNonTrovato, record.csGr, 1013);
    errore(record.errGruppoEGrUguale, ContaMsg::errGruppoEGrUguale, record.csGr, 1010);
    errore(record.errGruppoDoppio, ContaMsg::errGruppoDoppio, record.csGruppo, 1010);
    return true;
}

// Runs both before and after a change, because column 1050 is adjusted in two halves. With 1040
// going from 10 to 15 and 1050 at 30, the first call leaves 30 - 10 = 20 and the second 20 + 15 =
// 35. Leaving out either call would make 1050 drift.
void ContBase::ChangeNotifyTabItems(bool dopo, const TabDatiPosition& posizione)
{
    if (!tabItems)
        return;
    const int c = posizione.nrColonna;
    // These columns affect the totals but none of the row checks, so the row is not read again.
    if (c == 1019 || c == 1041 || c == 1051) {
        datiBaseConta.DeveRicalcolareTotali = true;
        return;
    }
    const bool rilegge = c == 1010 || c == 1011 || c == 1013 || c == 1014 || c == 1015 || c == 1016
        || c == 1040 || c == TabDatiPosition::ColonnaRighe
        || c == TabDatiPosition::ColonnaRigaIntera;
    if (!rilegge) {
        if (isUserColumnToTotal(tabItems, c))
            datiBaseConta.DeveRicalcolareTotali = true;
        return;
    }
    datiBaseConta.DeveRicalcolareTotali = true;
    const int nrRiga = posizione.nrRiga;
    TipoRiga riga;
    if (!tabItems->RigaGet(nrRiga, riga))
        return;
    TipoRigaItems record;
    TipoRigaItems_RiempiTipoItem(nrRiga, riga, record);
    if (record.tipoErrore != tabItems->GetTipoErroreRiga(nrRiga))
        tabItems->SetTipoErroreRiga(nrRiga, TipoRiga::TipoErroreRiga(record.tipoErrore));
    // The error type is refreshed on both calls, but messages wait for the final values.
    if (dopo && record.tipoErrore == 2)
        TipoRigaItems_VisualizzaErrori(record);

    const TabDatiPosition rowPosition(tabItems->GetId(), KDTabDati::ListaBase, nrRiga,
        TabDatiPosition::ColonnaRigaIntera, TabDatiPosition::SourceNone);
    // An item typed into an otherwise empty row inherits columns 1013 and 1017 from the nearest
    // filled row above. Emptying 1011 in a copy is how the code finds out that nothing else was in
    // the row.
    if (dopo && c == 1011 && nrRiga > 0) {
        TipoRiga senzaItem = riga;
        senzaItem.CampoDatiVuota(1011);
        if (senzaItem.IsRigaVuota()) {
            TipoRiga sopra;
            for (int r = nrRiga - 1; r >= 0; --r) {
                tabItems->RigaGet(r, sopra);
                if (!sopra.IsRigaVuota())
                    break;
            }
            // The loop can also end at row 0 without finding a filled row, hence the repeated
            // test. The row above must have an item and at least one of the two values, or there
            // is nothing worth copying.
            if (!sopra.IsRigaVuota() && !sopra.CampoDatiGetString(1011).isEmpty()
                && (!sopra.CampoDatiGetString(1013).isEmpty()
                    || !sopra.CampoDatiGetString(1017).isEmpty())) {
                riga.CampoDatiSetCopy(1013, sopra);
                riga.CampoDatiSetCopy(1017, sopra);
                tabItems->RigaSet(rowPosition, riga, true);
            }
        }
    }
    if (c == 1040 || c == TabDatiPosition::ColonnaRighe
        || c == TabDatiPosition::ColonnaRigaIntera) {
        // Both halves use the rounding of column 1050, so that the amount taken out and the amount
        // put back are treated alike.
        const CArrotonda arrotonda = tabItems->GetColonna(1050).GetDefCampo().arrotonda;
        const QString inizio = riga.CampoDatiGetString(1040);
        const QString attuale = riga.CampoDatiGetString(1050);
        riga.CampoDatiSet(1050,
            dopo ? CStringNumero::ImportoAddiziona(attuale, inizio, arrotonda)
                 : CStringNumero::ImportoSottrae(attuale, inizio, arrotonda));
        tabItems->RigaSet(rowPosition, riga, true);
    }
}
