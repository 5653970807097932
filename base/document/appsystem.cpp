#include "base/document/appsystem.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"

AppSystem::AppSystem(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
    cartella->SetTabellaIniziale(TABDATA_ID);
    cartella->SetIdCartella(10);
}

bool AppSystem::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    tabData = createTabData();
    tabStatistics = createTabStatistics();
    tabData->SetOrdineVisualizzazione(1);
    tabStatistics->SetOrdineVisualizzazione(2);
    GetCartella()->AddKivDataUnit(tabData);
    GetCartella()->AddKivDataUnit(tabStatistics);
    return true;
}

bool AppSystem::VerifyLettoTuttoDaFile()
{
    tabData = GetCartella()->GetTabDati(TABDATA_ID);
    tabStatistics = GetCartella()->GetTabDati(TABSTATISTICS_ID);
    return tabData && tabStatistics;
}

KDTabDati* AppSystem::createTabData()
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, TABDATA_ID);
    tabella->SetName(TipoNomeCampoCrea(
        AppText(AppText::APPSYSTEM_NOMETAB_TABDATA, -1), cartella->LangCurrent()));
    tabella->GetVisteList().SetVista(
        KivCartella::SysKey_CreateUnit_CreateCampi(cartella->GetDatiBase()));
    tabella->SetVisibile(true);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

KDTabDati* AppSystem::createTabStatistics()
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, TABSTATISTICS_ID);
    tabella->SetName(
        TipoNomeCampoCrea(AppText(AppText::STATISTICA_NOMETAB, -1), cartella->LangCurrent()));
    cartella->CreateTabDatiStatistics_CreaCampi(tabella);
    tabella->SetVisibile(true);
    return tabella;
}
