// File-level answers of income-and-expense files and cash books: the file
// information and the end of a merge.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/texts/contatext.h"

#include <initializer_list>

namespace {

ContaText text(ContaText::TextId id)
{
    return ContaText(id, -1);
}

// Touches the base list alone, and a file without the table is passed over.
void emptyEverywhere(KDTabDati* tabella, std::initializer_list<int> campi)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (const int ncd : campi)
        righe->CampoDatiVuotaTutti(ncd);
}

} // namespace

void ContCassa::FaiStatistica(StructFaiStatistica& info)
{
    // Cancel in the recalculation question only leaves the base-data section out.
    FaiStatistica_Inizio(info);
    const DatiBaseConta& d = datiBaseConta;
    // Currency, decimals and rate are listed just for files with a second currency; the difference
    // of the transactions after them is listed even when it is zero.
    if (d.ConMultidivisa) {
        info.AggiungiRiga(text(ContaText::STAT_BASE_DIVISA2), d.Divisa2);
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_DECNONBASE), d.ArrotondaDivisa.decimals());
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_DECDIVISA2), d.ArrotondaDivisa2.decimals());
        info.AggiungiRiga(text(ContaText::STAT_BASE_DIVISA2MOLT), d.Divisa2_Molt);
        info.AggiungiRiga(text(ContaText::STAT_BASE_DIVISA2CAMBIO), d.Divisa2_Cambio);
    }
    info.AggiungiRiga(text(ContaText::STAT_BASE_DIFFMOVIMENTI),
        d.DifferenzaMovimenti.GetAsQString(), StructFaiStatistica::ValoreImporto);
    FaiStatistica_TabConto(info, tabConti);
    FaiStatistica_TabConto(info, tabCategorie);
    if (tabMov) {
        ContCampo colonne;
        int n = 1;
        // The key is the place in the list, counted from 1, and the value is the column number: 1
        // holds 1010, 4 holds 1352 and 6 holds 1111.
        for (const int ncd : { 1010, 1012, 1351, 1352, 1350, 1111 })
            colonne.CampoDatiSet(n++, QString::number(ncd));
        FaiStatistica_TabMov(info, colonne);
    }
    if (d.ConIva)
        FaiStatistica_TabIvaCod(info);
    // The budget goes through the general table statistics of the document, with an empty column
    // list.
    if (tabBudget)
        GetCartella()->FaiStatistica_Tabella(info, tabBudget, ContCampo());
    FaiStatistica_Fine(info);
}

// Settles the document after the rows of another one have come in: first the cash account, then
// the data of features this file does not use, then headers and the full recalculation, which must
// see the final rows.
bool ContCassa::MergeDatiNotifyEndMerge(KivCartella* altra)
{
    auto* altroMotore = altra ? qobject_cast<ContCassa*>(altra->GetKivAction()) : nullptr;
    if (altroMotore && IsCassa() && altroMotore->IsCassa()) {
        // The protected accounts table of a cash book takes no merged rows:
        // its one account is taken over here.
        const int riga = GetContoCassa_Riga();
        const int altraRiga = altroMotore->GetContoCassa_Riga();
        TipoRiga conto;
        TipoRiga altroConto;
        // Both rows are read before anything is written. If one is missing, the account here stays
        // as it was.
        if (riga >= 0 && altraRiga >= 0 && tabConti->RigaGet(riga, conto)
            && altroMotore->tabConti->RigaGet(altraRiga, altroConto)) {
            // Just these three fields are taken from the other account; the remaining fields, and
            // with them the row's place as the cash account, stay those of this file.
            for (const int ncd : { 1011, 1012, 1024 })
                conto.CampoDatiSetCopy(ncd, altroConto);
            tabConti->GetRigheMap(KDTabDati::ListaBase)->RigaSet(riga, conto);
        }
    }
    // The merged rows may bring VAT or second-currency values from a file that has those features.
    // Here they would have no use, so they are emptied before the recalculation.
    if (!datiBaseConta.ConIva)
        Cancella_DatiColonneIva();
    if (!datiBaseConta.ConMultidivisa) {
        emptyEverywhere(tabCategorie, { 1055, 1056, 1057, 1058 });
        emptyEverywhere(tabConti, { 1056, 1057, 1058 });
    }
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    RicalcolaTutto();
    return true;
}
