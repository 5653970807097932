#include "kivapp/cassa/contcassa.h"

#include "base/app/appextention.h"
#include "base/app/apptext.h"
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/storage/cartellaappdes.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/cassatext.h"
#include "kivapp/contbase/contatext.h"
#include "kivapp/contbase/contcolumns.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr int centro = 2;

// An income-and-expense type whose number is one of these.
bool incomeExpenseTypeAmong(const CartellaAppDes& tipo, std::initializer_list<int> numeri)
{
    return (tipo.gruppo == 110 || tipo.gruppo == 130) && tipo.IsNumberAmong(numeri);
}

} // namespace

ContCassa::ContCassa(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : ContBase(cartella, opzioni)
{
    datiBaseConta.TipoContabilita = 2;
    const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
    datiBaseConta.Semplice = tipo.gruppo == 110 && tipo.IsNumberAmong({ 100, 110, 140, 150 });
    if (!datiBaseConta.Semplice)
        datiBaseConta.ConIndirizziInTabConti = false;
    datiBaseConta.ConMultidivisa = incomeExpenseTypeAmong(tipo, { 140, 150 });
    datiBaseConta.ConIva = incomeExpenseTypeAmong(tipo, { 110, 150 });
    datiBaseConta.segnoCCisSegnoImporto = true;
}

bool ContCassa::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    SegnalaOpzioniIncoerenti(opzioni);
    // Datev columns serve double-entry files only.
    datiBaseConta.ConColonneDatev = false;
    AggiungiTabella(tabCategorie, CreateUnitConti(101));
    AggiungiTabella(tabConti, CreateUnitConti(100));
    AggiungiTabella(tabMov, CreateUnitMov());
    if (datiBaseConta.ConTabBudget)
        AggiungiTabella(tabBudget, CreateUnitBudget());
    if (opzioni.conTabArticoli)
        AggiungiTabella(tabItems, CreateUnitItems());
    if (datiBaseConta.ConIva)
        AggiungiTabella(tabIvaCod, CreateUnitIvaCod());
    SetAttributeIfVersionProtetto();
    return true;
}

ColonnaList ContCassa::CreateCampiConti(int id) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const bool conti = id == 100;
    // The single cash account of a cash book is kept by the program.
    const bool contoCassa = conti && IsCassa();
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    const TipoDefCampo codice = DefCodice();
    TipoColonna gruppo
        = ColonnaSistema(ContaText(ContaText::CD_CONTI_ID_GRUPPO, -1), 1010, codice, 130);
    gruppo.SetDiSistemaProtetto(contoCassa);
    gruppo.SetVisible(!contoCassa);
    lista.append(gruppo);
    if (conti)
        lista.append(
            ColonnaSistema(ContaText(ContaText::CD_CONTI_ID_CONTO, -1), 1011, codice, 130));
    else
        lista.append(ColonnaSistema(CassaText(CassaText::CD_CONTI_CAT, -1), 1011, codice, 130));
    lista.append(
        ColonnaSistema(ContaText(ContaText::CD_CONTI_DES, -1), 1012, TipoDefCampo(TVC_TESTO), 600));
    if (datiBaseConta.ConIva) {
        TipoColonna iva
            = ColonnaSistema(ContaText(ContaText::CD_CONTI_CODIVA, -1), 1042, codice, 125);
        iva.SetVisible(false);
        lista.append(iva);
    }
    TipoColonna gr = ColonnaSistema(ContaText(ContaText::CD_CONTI_RAGR_GR0, -1), 1014, codice, 120);
    gr.SetAllineamento(centro);
    gr.SetDiSistemaProtetto(contoCassa);
    gr.SetVisible(!contoCassa);
    lista.append(gr);
    if (conti)
        lista.append(
            ColonnaSistema(ContaText(ContaText::CD_CONTI_IMP_APER, -1), 1024, DefImporto(), 250));
    const auto calcolata = [&](const TextDef& testo, int ncd) {
        TipoColonna colonna = ColonnaSistema(testo, ncd, DefImporto(), 200);
        colonna.SetDiSistemaProtetto(true);
        lista.append(colonna);
    };
    calcolata(CassaText(CassaText::CD_CONTI_IMP_ENTRATE, -1), 1026);
    calcolata(CassaText(CassaText::CD_CONTI_IMP_USCITE, -1), 1027);
    calcolata(ContaText(ContaText::CD_CONTI_IMP_SALDO, -1), 1025);
    if (conti && datiBaseConta.ConIndirizziInTabConti)
        lista += CreateCampiConti_Address();
    return lista;
}

KDTabDati* ContCassa::CreateUnitConti(int id) const
{
    if (id != 100 && id != 101)
        return nullptr;
    const TextDef nome = id == 100 ? TextDef(ContaText(ContaText::CONTI_NOMETAB, -1))
                                   : TextDef(ContaText(ContaText::CAT_NOMETAB, -1));
    KDTabDati* tabella = NuovaTabella(id, nome, 1011);
    ColonnaList vista = CreateCampiConti(id);
    vista.SetColonnaVisibile(4, true);
    ImpostaTabellaUtente(tabella, vista, id == 100 ? 1 : 2);
    if (id == 100 && datiBaseConta.ConIndirizziInTabConti) {
        ColonnaList indirizzi = CreateCampiConti(id);
        indirizzi.SetNrVista(21);
        indirizzi.SetStampaOrizzontale(true);
        indirizzi.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::CONTI_VISTA_INDIRIZZI, -1),
                                   GetCartella()->LangCurrent()),
            true);
        CreateCampiConti_Address_VisualizzaCampi(indirizzi);
        tabella->GetVisteList().SetVista(indirizzi);
        tabella->GetVisteList().SetDefaultNrVista(1);
    }
    return tabella;
}

ColonnaList ContCassa::CreateCampiMov(bool conSaldo, bool, bool budget) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    lista += CreateCampiMovimenti_Base(budget);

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
    lista.append(
        ColonnaSistema(CassaText(CassaText::CD_MOV_IMP_ENTRATE, -1), 1351, DefImporto(), 220));
    lista.append(
        ColonnaSistema(CassaText(CassaText::CD_MOV_IMP_USCITE, -1), 1352, DefImporto(), 220));
    const TipoDefCampo codice = DefCodice();
    const auto conDescrizione
        = [&](CassaText::TextId id, CassaText::TextId des, int ncd, int ncdDes) {
              lista.append(ColonnaSistema(CassaText(id, -1), ncd, codice, 170));
              TipoColonna descrizione
                  = ColonnaSistema(CassaText(des, -1), ncdDes, TipoDefCampo(TVC_TESTO), 300);
              descrizione.SetDiSistemaProtetto(true);
              descrizione.SetVisible(false);
              lista.append(descrizione);
          };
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
    if (!budget)
        lista += CreateCampiMovimenti_Blocco();
    return lista;
}

KDTabDati* ContCassa::CreateUnitMov() const
{
    KDTabDati* tabella = NuovaTabella(103, ContaText(ContaText::MOV_NOMETAB, -1), 0);
    ColonnaList vista = CreateCampiMov(IsCassa(), false, false);
    vista.SetColonnaVisibile(1356, true);
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(vista);
    ImpostaTabellaUtente(tabella, vista, 3);
    return tabella;
}

KDTabDati* ContCassa::CreateUnitBudget() const
{
    KDTabDati* tabella = NuovaTabella(106, ContaText(ContaText::BUDGET_NOMETAB, -1), 0);
    ColonnaList vista = CreateCampiMov(false, false, true);
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(vista);
    ImpostaTabellaUtente(tabella, vista, 4);
    return tabella;
}

ColonnaList ContCassa::CampiExtraMov_CreaColonne()
{
    // Here 1401 is the category amount, in the file's own rounding.
    ColonnaList lista = ContBase::CampiExtraMov_CreaColonne();
    if (!IsCassaOSemplice())
        return lista;
    lista.append(
        CampoExtraMovImporto(1400, CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CONTO, -1), false));
    lista.append(
        CampoExtraMovImporto(1401, CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CAT, -1), false));
    return lista;
}
