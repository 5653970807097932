// The account card table of double-entry files: the transactions of one
// account with contra account and running balance. Its rows are computed
// for the account asked and never stored.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"

#include <initializer_list>

namespace {

void showColumns(ColonnaList& vista, std::initializer_list<int> campi, bool visibile)
{
    for (const int ncd : campi)
        vista.SetColonnaVisibile(ncd, visibile);
}

} // namespace

// Starts from the columns of the transactions, hides their account and amount columns that the
// card shows in its own way, and inserts the columns of the card.
ColonnaList ContDoppia::CreateCampiSchedaConto() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    const bool multi = datiBaseConta.ConMultidivisa;
    ColonnaList lista = CreateCampiMov(false);
    lista.SetNrVista(1);
    lista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    // Hidden columns remain in the list, so a view can still show them.
    showColumns(lista, { 1350, 1351, 1352 }, false);
    if (multi) {
        lista.SetStampaOrizzontale(true);
        showColumns(lista, { 1370, 1371, 1372 }, false);
    }

    // The entries of colonne hold references to these definitions, which therefore need names and
    // must live as long as the array.
    const TipoDefCampo conto = DefCodice();
    const TipoDefCampo testo(TVC_TESTO);
    const TipoDefCampo importo = DefImporto();
    const TipoDefCampo importoDivisa = DefImportoDivisa();
    const struct
    {
        int ncd;
        DoppiaText::TextId testo;
        const TipoDefCampo& def;
        int larghezza;
        bool protetta;
        bool visibile;
        // Leaves the column out of the list altogether in a single-currency file, whereas visibile
        // false only hides it.
        bool soloMulti;
    } colonne[] = {
        { 1364, DoppiaText::CD_MOV_CONTO_SELECTED, conto, 150, true, false, false },
        { 1355, DoppiaText::CD_MOV_CTRP, conto, 150, true, true, false },
        { 1358, DoppiaText::CD_MOV_CTRP_DES, testo, 300, true, false, false },
        { 1360, DoppiaText::CD_MOV_IMP_MOV_DARE, importo, 220, true, true, false },
        // Unlike Debit and Balance, Credit is not system-protected.
        { 1361, DoppiaText::CD_MOV_IMP_MOV_AVERE, importo, 220, false, true, false },
        { 1362, DoppiaText::CD_MOV_IMP_MOV_RIPORTO, importo, 220, true, true, false },
        { 1375, DoppiaText::CD_MOV_IMP_MOV_DARE_DIVISA, importoDivisa, 220, true, true, true },
        { 1376, DoppiaText::CD_MOV_IMP_MOV_AVERE_DIVISA, importoDivisa, 220, true, true, true },
        { 1377, DoppiaText::CD_MOV_IMP_MOV_RIPORTO_DIVISA, importoDivisa, 220, true, true, true },
        { 1378, DoppiaText::CD_MOV_IMP_MOV_DARE_DIVISA2, importoDivisa, 220, true, false, true },
        { 1379, DoppiaText::CD_MOV_IMP_MOV_AVERE_DIVISA2, importoDivisa, 220, true, false, true },
        { 1380, DoppiaText::CD_MOV_IMP_MOV_RIPORTO_DIVISA2, importoDivisa, 220, true, false, true },
    };
    // The own columns stand between Notes and the debit account.
    int posizione = lista.GetPosizioneInLista(1026);
    for (const auto& c : colonne) {
        // A column left out does not advance posizione, so the others stay next to each other. If
        // 1026 is at position 8, 1364 goes to 9 and 1355 to 10.
        if (c.soloMulti && !multi)
            continue;
        lista.ColonnaInsertAt(
            colonna(DoppiaText(c.testo, -1), c.ncd, c.def, c.larghezza, c.protetta, c.visibile),
            ++posizione);
    }
    return lista;
}

// Builds table 120 with its views. Each view is a copy of the base view with some columns shown or
// hidden, so a change to the base columns reaches them all.
KDTabDati* ContDoppia::CreateUnitSchedaConto() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    const bool multi = datiBaseConta.ConMultidivisa;
    auto* tabella = new KDTabDati(GetCartella(), 120);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::SCHEDACONTO_NOMETAB, -1), lingua));
    ColonnaList base = CreateCampiSchedaConto();
    base.SetNrVista(1);
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.SetVista(base);

    // Returns a separate list, so the changes made to one view touch neither the base nor the
    // other views.
    const auto copy = [&](int nr, const TextDef& nome) {
        ColonnaList vista = base;
        vista.SetNrVista(nr);
        vista.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
        return vista;
    };
    // The three currency views exist only with multi-currency, as their columns are not in the
    // list otherwise.
    if (multi) {
        ColonnaList divisaBase = copy(16, DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISABASE, -1));
        divisaBase.SetStampaOrizzontale(false);
        // Leaves the amounts in base currency, 1360 to 1362, as the visible ones.
        showColumns(divisaBase, { 1370, 1375, 1376, 1377 }, false);
        viste.SetVista(divisaBase);

        ColonnaList divisa = copy(17, DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISA, -1));
        divisa.SetStampaOrizzontale(false);
        // The reverse of the view before: the base amounts go and 1375 to 1377 remain.
        showColumns(divisa, { 1360, 1361, 1362 }, false);
        viste.SetVista(divisa);

        ColonnaList divisa2 = copy(18, ContaText(ContaText::MOV_NOMEVISTA_DIVISA2, -1));
        divisa2.SetStampaOrizzontale(false);
        showColumns(divisa2, { 1370, 1360, 1361, 1362, 1375, 1376, 1377 }, false);
        // Columns 1378 to 1380 are hidden in the base view and have to be turned on here, after
        // both other sets of amounts are hidden.
        showColumns(divisa2, { 1378, 1379, 1380 }, true);
        viste.SetVista(divisa2);
    }
    // Made only for files with VAT; the choice of columns is left to the function used for the
    // transactions table.
    if (datiBaseConta.ConIva) {
        ColonnaList iva = copy(14, ContaText(ContaText::MOV_NOMEVISTA_IVAMINIMO, -1));
        iva.SetStampaOrizzontale(true);
        ShowTabMovColonneIvaParz(iva);
        viste.SetVista(iva);
    }
    ColonnaList centri = copy(15, ContaText(ContaText::MOV_NOMEVISTA_CC, -1));
    // These columns come from the transactions list and are only turned on; the amounts of the
    // card stay as in the base view.
    showColumns(centri, { 1020, 1021, 1022 }, true);
    viste.SetVista(centri);

    ColonnaList scadenze = copy(12, ContaText(ContaText::MOV_NOMEVISTA_SCAD, -1));
    showColumns(scadenze, { 1031, 1016 }, true);
    viste.SetVista(scadenze);

    viste.SetDefaultNrVista(1);
    tabella->SetSalvaSenzaRighe(true);
    // Ties the card to table 103, the transactions from which its rows are computed.
    tabella->SetIdTabellaSeguita(103);
    tabella->SetOrdineVisualizzazione(30);
    return tabella;
}
