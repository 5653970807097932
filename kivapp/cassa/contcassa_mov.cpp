// The transactions table of income-and-expense files and cash books and the
// tables that start from its columns: account card, Budget and VAT report.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/texts/cassatext.h"
#include "kivapp/contbase/texts/contatext.h"

#include <initializer_list>
#include <utility>

namespace {

// Columns that are not named keep the visibility they had, so a view differs from its base list
// only by the columns listed at the call.
void showColumns(ColonnaList& vista, std::initializer_list<int> campi, bool visibile)
{
    for (const int ncd : campi)
        vista.SetColonnaVisibile(ncd, visibile);
}

// A copy of the list as another view, named from the catalogue with its print title.
ColonnaList viewOf(const ColonnaList& base, int nr, const TextDef& nome, const LangModule* lingua)
{
    // Working on a copy keeps the new number, the name and later visibility changes out of the
    // base list, which the callers go on using for their other views.
    ColonnaList vista = base;
    vista.SetNrVista(nr);
    vista.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
    return vista;
}

} // namespace

// Builds the column list the four builders below start from. Two levels decide what a table
// offers: a column left out here cannot be shown by any view, while one appended as hidden can be
// switched on by a view through SetColonnaVisibile.
ColonnaList ContCassa::CreateCampiMov(bool conSaldo, bool, bool budget) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    // Number 1 is what callers later pass to SetDefaultNrVista, so copies of this list that keep
    // the number become the default view.
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    lista += CreateCampiMovimenti_Base(budget);

    // A budget gets the quantity, unit and price columns even when the file has none in its
    // transactions, because its formula view reveals 1035, 1036 and 1037.
    if (budget || datiBaseConta.ConColonneQuantita) {
        for (const auto& q : { std::make_pair(1035, ContColumns::CD_GENERAL_ITEM_QUANTITY),
                 std::make_pair(1036, ContColumns::CD_GENERAL_ITEM_UNITREF),
                 std::make_pair(1037, ContColumns::CD_GENERAL_ITEM_UNITPRICE) }) {
            TipoColonna colonna = ContColumns::CreateColonna(q.first, q.second, datiBase);
            colonna.SetVisible(false);
            lista.append(colonna);
        }
    }
    if (budget) {
        TipoColonna formula = ColonnaSistema(
            ContaText(ContaText::CD_MOV_BUDGET_FORMULA, -1), 1066, TipoDefCampo(TVC_TESTO), 300);
        formula.SetVisible(false);
        lista.append(formula);
    }
    // Income and expenses accept negative amounts, unlike the double-entry amount.
    const TipoDefCampo importo = DefImporto();
    lista.append(ColonnaSistema(CassaText(CassaText::CD_MOV_IMP_ENTRATE, -1), 1351, importo, 220));
    lista.append(ColonnaSistema(CassaText(CassaText::CD_MOV_IMP_USCITE, -1), 1352, importo, 220));
    const TipoDefCampo codice = DefCodice();
    // Appends a code column together with its description. The description is protected and hidden
    // because it is a computed field: fillDescriptions rewrites 1356 and 1358 from the accounts
    // tables whenever a row is completed, so typed text would not last.
    const auto conDescrizione
        = [&](CassaText::TextId id, CassaText::TextId des, int ncd, int ncdDes) {
              lista.append(ColonnaSistema(CassaText(id, -1), ncd, codice, 170));
              TipoColonna descrizione
                  = ColonnaSistema(CassaText(des, -1), ncdDes, TipoDefCampo(TVC_TESTO), 300);
              descrizione.SetDiSistemaProtetto(true);
              descrizione.SetVisible(false);
              lista.append(descrizione);
          };
    // Only this kind of file gets an account column of its own. In the others a row names just the
    // category, and fillDescriptions tests the same condition before it writes 1358.
    if (IsSemplice())
        conDescrizione(CassaText::CD_MOV_CONTO, CassaText::CD_MOV_CONTO_DES, 1357, 1358);
    conDescrizione(CassaText::CD_MOV_CAT, CassaText::CD_MOV_CAT_DES, 1350, 1356);
    TipoColonna selezionato
        = ColonnaSistema(CassaText(CassaText::CD_MOV_CONTO_SELECTED, -1), 1364, codice, 150);
    selezionato.SetDiSistemaProtetto(true);
    selezionato.SetVisible(false);
    lista.append(selezionato);
    if (budget) {
        TipoColonna totale = ColonnaSistema(
            ContaText(ContaText::CD_MOV_BUDGET_AMOUNT_TOTAL, -1), 1064, DefImporto(), 0);
        totale.SetDiSistemaProtetto(true);
        lista.append(totale);
    }
    // The caller decides on the balance: the account card asks for it in every file, the
    // transactions table only for a cash book, the budget and the VAT report not at all.
    if (conSaldo) {
        TipoColonna saldo
            = ColonnaSistema(CassaText(CassaText::CD_MOV_IMP_SALDO, -1), 1353, DefImporto(), 200);
        saldo.SetDiSistemaProtetto(true);
        lista.append(saldo);
    }
    if (datiBaseConta.ConIva)
        lista += CreateCampiIvaMov();
    lista += CreateCampiMovimenti_CentriCosto();
    lista += CreateCampiMovimenti_DataScad();
    // A budget row has no lock columns, which agrees with completeRow skipping the lock step for
    // budget rows.
    if (!budget)
        lista += CreateCampiMovimenti_Blocco();
    return lista;
}

// Builds table 103. The views are separate copies of base, so what one of them shows or hides does
// not carry over to the next.
KDTabDati* ContCassa::CreateUnitMov() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    KDTabDati* tabella = NuovaTabella(103, ContaText(ContaText::MOV_NOMETAB, -1), 0);
    // Only a cash book shows its running balance here.
    ColonnaList base = CreateCampiMov(IsCassa(), false, false);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);

    // The main view keeps number 1 from CreateCampiMov. The VAT columns and the category
    // description switched on here stay out of base, and so out of the views built from it further
    // down.
    ColonnaList principale = base;
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(principale);
    principale.SetColonnaVisibile(1356, true);
    ImpostaTabellaUtente(tabella, principale, 3);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    if (datiBaseConta.ConIva) {
        ColonnaList ivaCompleta
            = viewOf(base, 13, ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA, -1), lingua);
        // Base carries the running balance only for a cash book, and this view leaves it hidden
        // there too.
        ivaCompleta.SetColonnaVisibile(1353, false);
        ivaCompleta.SetStampaOrizzontale(true);
        ShowTabMovColonneIvaTutti(ivaCompleta);
        viste.SetVista(ivaCompleta);
    }
    // Each entry gives a view number, its name and the columns to reveal. The number lists live as
    // long as this array because they are initialised in place. An initializer_list copied out of
    // it would not keep its numbers alive any longer.
    const struct
    {
        int nr;
        ContaText::TextId nome;
        std::initializer_list<int> mostra;
    } altre[] = { { 16, ContaText::MOV_NOMEVISTA_CC, { 1020, 1021, 1022 } },
        { 12, ContaText::MOV_NOMEVISTA_SCAD, { 1031, 1016 } },
        { 15, ContaText::MOV_NOMEVISTA_BLOCCO, { 1050, 1052, 1051 } } };
    for (const auto& a : altre) {
        ColonnaList vista = viewOf(base, a.nr, ContaText(a.nome, -1), lingua);
        showColumns(vista, a.mostra, true);
        viste.SetVista(vista);
    }
    viste.SetDefaultNrVista(1);
    return tabella;
}

// Builds table 120 with the transaction columns, the running balance included. Unlike in the
// transactions table, the short VAT columns do not go into view 1 but get view 14 of their own.
// The table is allocated here and handed to the caller as a plain pointer.
KDTabDati* ContCassa::CreateUnitSchedaConto() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    auto* tabella = new KDTabDati(GetCartella(), 120);
    tabella->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::SCHEDACONTOECATEGORIE_NOMETAB, -1), lingua));
    ColonnaList base = CreateCampiMov(true, false, false);
    base.SetNrVista(1);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.SetVista(base);
    if (datiBaseConta.ConIva) {
        ColonnaList iva
            = viewOf(base, 14, ContaText(ContaText::MOV_NOMEVISTA_IVAMINIMO, -1), lingua);
        ShowTabMovColonneIvaMinimo(iva);
        viste.SetVista(iva);
    }
    ColonnaList centri = viewOf(base, 16, ContaText(ContaText::MOV_NOMEVISTA_CC, -1), lingua);
    showColumns(centri, { 1020, 1021, 1022 }, true);
    viste.SetVista(centri);
    ColonnaList scadenze = viewOf(base, 12, ContaText(ContaText::MOV_NOMEVISTA_SCAD, -1), lingua);
    showColumns(scadenze, { 1031, 1016 }, true);
    viste.SetVista(scadenze);
    viste.SetDefaultNrVista(1);
    tabella->SetSalvaSenzaRighe(true);
    // 103 is the number that CreateUnitMov gives the transactions table.
    tabella->SetIdTabellaSeguita(103);
    tabella->SetOrdineVisualizzazione(30);
    return tabella;
}

// Builds table 106 in the same way as the transactions table, but from the budget variant of the
// columns. Views that exist in both tables share their numbers, such as 13 for complete VAT and 16
// for cost centres.
KDTabDati* ContCassa::CreateUnitBudget() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    KDTabDati* tabella = NuovaTabella(106, ContaText(ContaText::BUDGET_NOMETAB, -1), 0);
    ColonnaList base = CreateCampiMov(false, false, true);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);

    ColonnaList principale = base;
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(principale);
    principale.SetColonnaVisibile(1064, true);
    ImpostaTabellaUtente(tabella, principale, 4);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    if (datiBaseConta.ConIva) {
        ColonnaList ivaCompleta
            = viewOf(base, 13, ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA, -1), lingua);
        ivaCompleta.SetStampaOrizzontale(true);
        ShowTabMovColonneIvaTutti(ivaCompleta);
        viste.SetVista(ivaCompleta);
    }
    ColonnaList centri = viewOf(base, 16, ContaText(ContaText::MOV_NOMEVISTA_CC, -1), lingua);
    showColumns(centri, { 1020, 1021, 1022 }, true);
    viste.SetVista(centri);
    // These columns exist in each budget because CreateCampiMov was called with budget set. With a
    // list built for transactions, 1064 and 1066 would be missing.
    ColonnaList formula = viewOf(base, 20, ContaText(ContaText::MOV_NOMEVISTA_FORMULA, -1), lingua);
    showColumns(formula, { 1035, 1036, 1037, 1066, 1064 }, true);
    viste.SetVista(formula);
    viste.SetDefaultNrVista(1);
    return tabella;
}

// The VAT report takes over the transaction columns, hides the category and the two amounts, and
// then lets the base class add its own columns to the same list.
ColonnaList ContCassa::CreateCampiRiassuntoIva() const
{
    ColonnaList lista = CreateCampiMov(false, false, false);
    lista.SetNrVista(1);
    showColumns(lista, { 1350, 1351, 1352 }, false);
    // The class name is needed: inside ContCassa the plain name finds the method without
    // parameters, which hides the one of the base class.
    ContBase::CreateCampiRiassuntoIva(lista);
    return lista;
}
