#include "kivapp/doppiaba/contdoppia.h"

#include "base/app/appextention.h"
#include "base/app/apptext.h"
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/storage/cartellaappdes.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contatext.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/doppiaba/doppiatext.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr int centro = 2;

bool tipoUno(const CartellaAppDes& tipo, std::initializer_list<int> numeri)
{
    if (tipo.gruppo != 100)
        return false;
    for (const int numero : numeri) {
        if (tipo.numero == numero)
            return true;
    }
    return false;
}

TipoNomeCampoCrea nomeVista(const TextDef& testo, const LangModule* lingua)
{
    return TipoNomeCampoCrea(testo, lingua);
}

} // namespace

ContDoppia::ContDoppia(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : ContBase(cartella, opzioni)
{
    cartella->SetTabellaIniziale(103);
    datiBaseConta.TipoContabilita = 1;
    const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
    datiBaseConta.ConMultidivisa = tipoUno(tipo, { 120, 130, 140, 150 });
    datiBaseConta.ConIva = tipoUno(tipo, { 110, 130, 150 });
}

bool ContDoppia::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    SegnalaOpzioniIncoerenti(opzioni);
    AggiungiTabella(tabConti, CreateUnitConti());
    AggiungiTabella(tabMov, CreateUnitMov());
    if (datiBaseConta.ConTabBudget)
        AggiungiTabella(tabBudget, CreateUnitBudget());
    if (opzioni.conTabArticoli)
        AggiungiTabella(tabItems, CreateUnitItems());
    if (datiBaseConta.ConIva)
        AggiungiTabella(tabIvaCod, CreateUnitIvaCod());
    if (datiBaseConta.ConMultidivisa)
        AggiungiTabella(tabCambi, CreateUnitCambi());
    if (datiBaseConta.ConColonneDatev)
        ColonneDatevCreate();
    SetAttributeIfVersionProtetto();
    return true;
}

ColonnaList ContDoppia::CreateCampiConti() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(nomeVista(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    const bool multi = datiBaseConta.ConMultidivisa;
    const TipoDefCampo codice = DefCodice();
    lista.append(ColonnaSistema(ContaText(ContaText::CD_CONTI_ID_GRUPPO, -1), 1010, codice, 100));
    lista.append(ColonnaSistema(ContaText(ContaText::CD_CONTI_ID_CONTO, -1), 1011, codice, 125));
    lista.append(
        ColonnaSistema(ContaText(ContaText::CD_CONTI_DES, -1), 1012, TipoDefCampo(TVC_TESTO), 600));
    if (datiBaseConta.ConIva) {
        TipoColonna iva
            = ColonnaSistema(ContaText(ContaText::CD_CONTI_CODIVA, -1), 1042, codice, 125);
        iva.SetVisible(false);
        lista.append(iva);
    }
    TipoDefCampo gruppo = DefCodice();
    gruppo.lunMax = 1;
    TipoColonna classe
        = ColonnaSistema(ContaText(ContaText::CD_CONTI_RAGR_CLASSE, -1), 1013, gruppo, 120);
    classe.SetAllineamento(centro);
    lista.append(classe);
    gruppo.lunMax = 256;
    TipoColonna gr = ColonnaSistema(ContaText(ContaText::CD_CONTI_RAGR_GR0, -1), 1014, gruppo, 120);
    gr.SetAllineamento(centro);
    lista.append(gr);
    if (multi) {
        TipoColonna divisa
            = ColonnaSistema(ContaText(ContaText::CD_CONTI_SIGLA_DIVISA, -1), 1050, codice, 100);
        divisa.SetAllineamento(centro);
        lista.append(divisa);
    }
    // In multi-currency files the opening comes from the opening in currency.
    TipoColonna apertura
        = ColonnaSistema(ContaText(ContaText::CD_CONTI_IMP_APER, -1), 1024, DefImporto(), 250);
    apertura.SetDiSistemaProtetto(multi);
    lista.append(apertura);
    TipoColonna saldo
        = ColonnaSistema(ContaText(ContaText::CD_CONTI_IMP_SALDO, -1), 1025, DefImporto(), 250);
    saldo.SetDiSistemaProtetto(true);
    lista.append(saldo);
    if (datiBaseConta.ConIndirizziInTabConti)
        lista += CreateCampiConti_Address();
    return lista;
}

KDTabDati* ContDoppia::CreateUnitConti() const
{
    KDTabDati* tabella = NuovaTabella(100, ContaText(ContaText::CONTI_NOMETAB, -1), 1011);
    ColonnaList base = CreateCampiConti();
    base.SetStampaOrizzontale(datiBaseConta.ConMultidivisa);
    ColonnaList vista = base;
    vista.SetColonnaVisibile(4, true);
    ImpostaTabellaUtente(tabella, vista, 1);
    if (datiBaseConta.ConIndirizziInTabConti) {
        ColonnaList indirizzi = base;
        indirizzi.SetNrVista(21);
        indirizzi.SetStampaOrizzontale(true);
        indirizzi.SetNomeVista(nomeVista(ContaText(ContaText::CONTI_VISTA_INDIRIZZI, -1),
                                   GetCartella()->LangCurrent()),
            true);
        CreateCampiConti_Address_VisualizzaCampi(indirizzi);
        tabella->GetVisteList().SetVista(indirizzi);
        tabella->GetVisteList().SetDefaultNrVista(1);
    }
    return tabella;
}

ColonnaList ContDoppia::CreateCampiMov(bool budget) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const bool multi = datiBaseConta.ConMultidivisa;
    ColonnaList lista(nomeVista(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    lista.SetStampaOrizzontale(multi);
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    lista += CreateCampiMovimenti_Base(budget);

    const TipoDefCampo codice = DefCodice();
    const auto conto = [&](DoppiaText::TextId id, DoppiaText::TextId des, int ncd, int ncdDes) {
        lista.append(ColonnaSistema(DoppiaText(id, -1), ncd, codice, 140));
        TipoColonna descrizione
            = ColonnaSistema(DoppiaText(des, -1), ncdDes, TipoDefCampo(TVC_TESTO), 300);
        descrizione.SetDiSistemaProtetto(true);
        descrizione.SetVisible(false);
        lista.append(descrizione);
    };
    conto(DoppiaText::CD_MOV_CD, DoppiaText::CD_MOV_CD_DES, 1350, 1356);
    conto(DoppiaText::CD_MOV_CA, DoppiaText::CD_MOV_CA_DES, 1351, 1357);

    if (budget || datiBaseConta.ConColonneQuantita) {
        for (const auto& q : { std::make_pair(1035, ContColumns::CD_GENERAL_ITEM_QUANTITY),
                 std::make_pair(1036, ContColumns::CD_GENERAL_ITEM_UNITREF),
                 std::make_pair(1037, ContColumns::CD_GENERAL_ITEM_UNITPRICE) }) {
            TipoColonna colonna = ContColumns::CreateColonna(q.first, q.second, datiBase);
            colonna.SetVisible(false);
            lista.append(colonna);
        }
    }
    const auto formula = [&](ContaText::TextId id, int ncd) {
        TipoColonna colonna = ColonnaSistema(ContaText(id, -1), ncd, TipoDefCampo(TVC_TESTO), 300);
        colonna.SetVisible(false);
        lista.append(colonna);
    };
    if (multi) {
        if (budget)
            formula(ContaText::CD_MOV_BUDGET_FORMULA_CURRENCY, 1067);
        TipoDefCampo importoDivisa = DefImportoDivisa();
        importoDivisa.SetValMin(QStringLiteral("0"));
        lista.append(ColonnaSistema(
            DoppiaText(DoppiaText::CD_MOV_IMP_DIVISA, -1), 1371, importoDivisa, 220));
        TipoColonna divisa
            = ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_SIGLA_DIVISA, -1), 1370, codice, 100);
        divisa.SetAllineamento(centro);
        lista.append(divisa);
        TipoDefCampo cambio = DefCambio();
        cambio.SetValMin(QStringLiteral("0"));
        TipoColonna tasso
            = ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_CAMBIO, -1), 1372, cambio, 220);
        tasso.SetFormato(QStringLiteral("0.000000"));
        lista.append(tasso);
        TipoColonna molt = ColonnaSistema(
            DoppiaText(DoppiaText::CD_MOV_CAMBIO_MOLT, -1), 1373, DefCambio(), 200);
        molt.SetDiSistemaProtetto(true);
        molt.SetVisible(false);
        molt.SetFormato(QStringLiteral("0.00"));
        lista.append(molt);
    }
    if (budget)
        formula(ContaText::CD_MOV_BUDGET_FORMULA, 1066);
    TipoDefCampo importo = DefImporto();
    importo.SetValMin(QStringLiteral("0"));
    lista.append(ColonnaSistema(DoppiaText(DoppiaText::CD_MOV_IMPORTO, -1), 1352, importo, 220));
    if (budget) {
        const auto totale = [&](ContaText::TextId id, int ncd, const TipoDefCampo& def) {
            TipoColonna colonna = ColonnaSistema(ContaText(id, -1), ncd, def, 0);
            colonna.SetDiSistemaProtetto(true);
            colonna.SetVisible(false);
            lista.append(colonna);
        };
        if (multi)
            totale(ContaText::CD_MOV_BUDGET_AMOUNT_TOTAL_CURRENCY, 1065, DefImportoDivisa());
        totale(ContaText::CD_MOV_BUDGET_AMOUNT_TOTAL, 1064, DefImporto());
    }
    if (datiBaseConta.ConIva)
        lista += CreateCampiIvaMov();
    lista += CreateCampiMovimenti_CentriCosto();
    lista += CreateCampiMovimenti_DataScad();
    if (!budget)
        lista += CreateCampiMovimenti_Blocco();
    return lista;
}

KDTabDati* ContDoppia::CreateUnitMov() const
{
    KDTabDati* tabella = NuovaTabella(103, ContaText(ContaText::MOV_NOMETAB, -1), 0);
    ColonnaList vista = CreateCampiMov(false);
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(vista);
    ImpostaTabellaUtente(tabella, vista, 3);
    return tabella;
}

KDTabDati* ContDoppia::CreateUnitBudget() const
{
    KDTabDati* tabella = NuovaTabella(106, ContaText(ContaText::BUDGET_NOMETAB, -1), 0);
    ColonnaList vista = CreateCampiMov(true);
    if (datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(vista);
    ImpostaTabellaUtente(tabella, vista, 4);
    return tabella;
}

KDTabDati* ContDoppia::CreateUnitCambi() const
{
    KivCartella* cartella = GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    KDTabDati* tabella = NuovaTabella(105, ContaText(ContaText::CAMBI_NOMETAB, -1), 1010);
    ColonnaList base
        = CreateCampiCambi(cartella->GetDatiBase(), datiBaseConta.ConContiMinuscolo, false);
    ImpostaTabellaUtente(tabella, base, 7);

    ColonnaList storico = base;
    storico.SetNrVista(13);
    storico.SetNomeVista(
        nomeVista(ContaText(ContaText::CAMBI_NOMEVISTA_STORICO, -1), lingua), true);
    storico.SetColonnaVisibile(1019, true);
    tabella->GetVisteList().SetVista(storico);

    ColonnaList completa = base;
    completa.SetNrVista(12);
    completa.SetNomeVista(nomeVista(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    for (const int ncd : { 1020, 1016, 1017, 1019, 1022 })
        completa.SetColonnaVisibile(ncd, true);
    tabella->GetVisteList().SetVista(completa);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

ContDoppia* ContDoppia::GetContDoppia()
{
    return IsDoppia() ? this : nullptr;
}

ColonnaList ContDoppia::CampiExtraMov_CreaColonne()
{
    ColonnaList lista = ContBase::CampiExtraMov_CreaColonne();
    if (!IsDoppia())
        return lista;
    lista.append(
        CampoExtraMovImporto(1400, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD, -1), false));
    lista.append(
        CampoExtraMovImporto(1402, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA, -1), false));
    if (datiBaseConta.ConMultidivisa) {
        lista.append(CampoExtraMovImporto(
            1401, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD_DIVISA, -1), true));
        lista.append(CampoExtraMovImporto(
            1403, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA_DIVISA, -1), true));
    }
    return lista;
}
