#include "base/kivcartella.h"

#include "base/apptext.h"
#include "base/basecolumns.h"
#include "base/colonnalist.h"
#include "base/kdtabdati.h"
#include "base/kivaction.h"
#include "base/statisticscolumns.h"
#include "base/tiponomecampocrea.h"

KivCartella::KivCartella(const OpzioniCreaCartella& opzioni)
    : datiBase(opzioni)
{
}

KivCartella::~KivCartella()
{
    qDeleteAll(units);
    units.clear();
    delete kivAction;
}

bool KivCartella::AddKivDataUnit(KivDataUnit* unit)
{
    if (!unit)
        return false;
    units.append(unit);
    return true;
}

KivDataUnit* KivCartella::GetKivDataUnit(int id) const
{
    for (KivDataUnit* unit : units) {
        if (unit->GetId() == id)
            return unit;
    }
    return nullptr;
}

KDTabDati* KivCartella::GetTabDati(int id) const
{
    return qobject_cast<KDTabDati*>(GetKivDataUnit(id));
}

void KivCartella::SetKivAction(KivAction* action)
{
    if (action == kivAction)
        return;
    delete kivAction;
    kivAction = action;
}

ColonnaList KivCartella::SysKey_CreateUnit_CreateCampi(const DatiBaseCartella& datiBase)
{
    ColonnaList vista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    vista.SetNrVista(1);
    for (const BaseColumns::TextId id : { BaseColumns::CD_SYSKEY_ID_KEY1,
             BaseColumns::CD_SYSKEY_ID_KEY2, BaseColumns::CD_SYSKEY_ID_KEY3,
             BaseColumns::CD_SYSKEY_ID_VALUE1 })
        vista.append(BaseColumns::CreateColonna(id, datiBase, {}, 0, QString()));
    return vista;
}

void KivCartella::CreateTabDatiStatistics_CreaCampi(KDTabDati* tabella)
{
    if (!tabella)
        return;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), LangCurrent()));
    vista.SetNrVista(1);
    for (const BaseColumns::TextId id :
        { BaseColumns::CD_BASE_INDEX, BaseColumns::CD_BASE_SYSCOD, BaseColumns::CD_BASE_SECTION })
        vista.append(BaseColumns::CreateColonna(id, datiBase, {}, 0, QString()));
    for (const StatisticsColumns::TextId id : { StatisticsColumns::CD_STAT_SECTION_TEXT,
             StatisticsColumns::CD_STAT_ID, StatisticsColumns::CD_STAT_DESCRIPTION,
             StatisticsColumns::CD_STAT_VALUE, StatisticsColumns::CD_STAT_SECTION_XML,
             StatisticsColumns::CD_STAT_ID_XML, StatisticsColumns::CD_STAT_VALUE_XML })
        vista.append(StatisticsColumns::CreateColonna(id, datiBase, {}, 0, QString()));

    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.ClearColonneEViste();
    viste.SetVista(vista);

    ColonnaList completa = vista;
    completa.SetNrVista(2);
    completa.SetNomeVista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), LangCurrent()), false);
    for (const int ncd : { StatisticsColumns::CD_STAT_SECTION_XML, StatisticsColumns::CD_STAT_ID_XML,
             StatisticsColumns::CD_STAT_VALUE_XML })
        completa.SetColonnaVisibile(ncd, true);
    viste.SetVista(completa);
}

bool KivCartella::VerifyLettoTuttoDaFile()
{
    return kivAction && kivAction->VerifyLettoTuttoDaFile();
}
