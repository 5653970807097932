/*
 * Sets up a double-entry engine: the constructor derives the currency and VAT flags from the
 * document type, and CreateAllDataUnits then builds the tables those flags call for. The budget,
 * exchange-rate and VAT summary tables are made here from shared column lists, each view being a
 * copy of a list with other columns shown. The flags must be set before any table or column list
 * is made, since both the choice of tables and their columns depend on them.
 */
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

// A double-entry type whose number is one of these.
bool doubleEntryTypeAmong(const CartellaAppDes& tipo, std::initializer_list<int> numeri)
{
    // The group is tested too, so the same number in another group does not match.
    return tipo.gruppo == 100 && tipo.IsNumberAmong(numeri);
}

} // namespace

ContDoppia::ContDoppia(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : ContBase(cartella, opzioni)
{
    cartella->SetTabellaIniziale(103);
    datiBaseConta.TipoContabilita = 1;
    const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
    // The two lists overlap: type 130 gets both currencies and VAT, 120 only currencies, 110 only
    // VAT, and a type in neither list gets a plain file.
    datiBaseConta.ConMultidivisa = doubleEntryTypeAmong(tipo, { 120, 130, 140, 150 });
    datiBaseConta.ConIva = doubleEntryTypeAmong(tipo, { 110, 130, 150 });
}

bool ContDoppia::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    // The chain stops at the first refusal, so the tables after it are not even built; those
    // already added stay in the document.
    if (!addNewTable(tabConti, CreateUnitConti()) || !addNewTable(tabMov, CreateUnitMov())
        || !addNewTable(tabTotali, CreateUnitTot()))
        return false;
    if (datiBaseConta.ConTabBudget && !addNewTable(tabBudget, CreateUnitBudget()))
        return false;
    if (opzioni.conTabArticoli && !addNewTable(tabItems, CreateUnitItems()))
        return false;
    if (datiBaseConta.ConIva && !addNewTable(tabIvaCod, CreateUnitIvaCod()))
        return false;
    if (datiBaseConta.ConMultidivisa && !addNewTable(tabCambi, CreateUnitCambi()))
        return false;
    if (!addNewTable(tabSchedaConto, CreateUnitSchedaConto()))
        return false;
    if (datiBaseConta.ConIva) {
        ColonnaList riassunto = CreateCampiRiassuntoIva();
        if (!addNewTable(tabRiassuntoIva, CreateUnitRiassuntoIva(riassunto)))
            return false;
    }
    if (datiBaseConta.ConColonneDatev)
        ColonneDatevCreate();
    SetAttributeIfVersionProtetto();
    return true;
}

bool ContDoppia::addNewTable(KDTabDati*& membro, KDTabDati* tabella)
{
    // The member is passed by reference so that the engine's own pointer can be set along with the
    // document's table.
    if (AggiungiTabella(membro, tabella))
        return true;
    // Without a message manager the refusal is silent, but the caller still gets false.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("ContDoppia",
                                      "The new file could not take one of its tables"),
            GetCartella());
    return false;
}

TipoColonna ContDoppia::colonna(const TextDef& testo, int ncd, const TipoDefCampo& def,
    int larghezza, bool protetta, bool visibile) const
{
    TipoColonna c = ColonnaSistema(testo, ncd, def, larghezza);
    c.SetDiSistemaProtetto(protetta);
    c.SetVisible(visibile);
    return c;
}

KDTabDati* ContDoppia::CreateUnitBudget() const
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    const bool conIva = datiBaseConta.ConIva;
    KDTabDati* tabella = NuovaTabella(106, ContaText(ContaText::BUDGET_NOMETAB, -1), 0);
    ColonnaList lista = CreateCampiMov(true);
    lista.SetNrVista(1);
    lista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);

    // The minimum VAT columns, 1064 and 1065 are shown in this copy only. The further views start
    // from the untouched list, so they do not inherit them.
    ColonnaList base = lista;
    if (conIva)
        ShowTabMovColonneIvaMinimo(base);
    for (const int ncd : { 1064, 1065 })
        base.SetColonnaVisibile(ncd, true);
    ImpostaTabellaUtente(tabella, base, 4);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    // Returns a fresh copy per call, so showing columns in one view leaves the others alone.
    const auto copy = [&](int nr, ContaText::TextId nome) {
        ColonnaList vista = lista;
        vista.SetNrVista(nr);
        vista.SetNomeVista(TipoNomeCampoCrea(ContaText(nome, -1), lingua), true);
        return vista;
    };
    if (conIva) {
        ColonnaList ivaCompleta = copy(14, ContaText::MOV_NOMEVISTA_IVACOMPLETA);
        ivaCompleta.SetStampaOrizzontale(true);
        ShowTabMovColonneIvaTutti(ivaCompleta);
        viste.SetVista(ivaCompleta);
    }
    ColonnaList centri = copy(15, ContaText::MOV_NOMEVISTA_CC);
    for (const int ncd : { 1020, 1021, 1022 })
        centri.SetColonnaVisibile(ncd, true);
    viste.SetVista(centri);
    ColonnaList formula = copy(20, ContaText::MOV_NOMEVISTA_FORMULA);
    for (const int ncd : { 1035, 1036, 1037, 1066, 1067, 1064, 1065 })
        formula.SetColonnaVisibile(ncd, true);
    if (conIva) {
        formula.SetColonnaVisibile(1111, true);
        formula.SetColonnaVisibile(1112, true);
    }
    viste.SetVista(formula);
    viste.SetDefaultNrVista(1);
    return tabella;
}

ColonnaList ContDoppia::CreateCampiRiassuntoIva() const
{
    // Starts from the transaction columns without budget and hides accounts and amounts instead of
    // removing them, so they stay in the list.
    ColonnaList lista = CreateCampiMov(false);
    lista.SetNrVista(1);
    for (const int ncd : { 1350, 1351, 1352 })
        lista.SetColonnaVisibile(ncd, false);
    if (datiBaseConta.ConMultidivisa) {
        for (const int ncd : { 1370, 1371, 1372 })
            lista.SetColonnaVisibile(ncd, false);
    }
    // The class name is needed: the method without arguments declared in this class hides the
    // base's overload of the same name.
    ContBase::CreateCampiRiassuntoIva(lista);
    return lista;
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
        TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMEVISTA_STORICO, -1), lingua), true);
    storico.SetColonnaVisibile(1019, true);
    tabella->GetVisteList().SetVista(storico);

    // Copied from the base view, not from the history view, which is why 1019 is listed again
    // below.
    ColonnaList completa = base;
    completa.SetNrVista(12);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    for (const int ncd : { 1020, 1016, 1017, 1019, 1022 })
        completa.SetColonnaVisibile(ncd, true);
    tabella->GetVisteList().SetVista(completa);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

ContDoppia* ContDoppia::GetContDoppia()
{
    // Callers have to expect null, as the answer follows IsDoppia and not the class of the object.
    return IsDoppia() ? this : nullptr;
}

TipoMovBase* ContDoppia::CreaTipoMov() const
{
    // Each call makes a new record that the engine does not keep, so it belongs to the caller.
    return new TipoMovDoppia();
}

ColonnaList ContDoppia::CampiExtraMov_CreaColonne()
{
    ColonnaList lista = ContBase::CampiExtraMov_CreaColonne();
    // An engine that does not count as double entry gets the base's columns alone.
    if (!IsDoppia())
        return lista;
    lista.append(
        CampoExtraMovImporto(1400, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD, -1), false));
    lista.append(
        CampoExtraMovImporto(1402, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA, -1), false));
    // The amounts in currency follow both base amounts, so a multi-currency file appends 1400,
    // 1402, 1401, 1403 in that order, and a single-currency file only the first two.
    if (datiBaseConta.ConMultidivisa) {
        lista.append(CampoExtraMovImporto(
            1401, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD_DIVISA, -1), true));
        lista.append(CampoExtraMovImporto(
            1403, DoppiaText(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA_DIVISA, -1), true));
    }
    return lista;
}
