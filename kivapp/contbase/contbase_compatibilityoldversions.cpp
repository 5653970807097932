#include "kivapp/contbase/contbase_compatibilityoldversions.h"

#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

namespace {

constexpr int ncdPeriodo[] = { 1030, 1031, 1032, 1033, 1034 };
constexpr int attributiPeriodo[] = { 101, 103, 104, 105 };
constexpr int vistaPeriodo = 15;

} // namespace

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(ContBase* contabilita)
{
    if (!contabilita)
        return;
    for (KDTabDati* tabella : { contabilita->tabConti, contabilita->tabCategorie }) {
        if (!tabella)
            continue;
        if (RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase)) {
            for (const int ncd : ncdPeriodo)
                righe->CampoDatiVuotaTutti(ncd);
        }
        DatiSelezionaPeriodo().SetAttributePeriodTabDati(tabella);
    }
    TabContiVistaPeriodo_SetIntestazioneColSegmento(contabilita->tabConti, QString());
    TabContiVistaPeriodo_SetIntestazioneColSegmento(contabilita->tabCategorie, QString());
}

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(
    KDTabDati* tabella, const QString& testo)
{
    if (!tabella)
        return;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    for (const int ncd : ncdPeriodo)
        viste.SetColonnaIntestazione2(ncd, testo);
    for (const int ncd : ncdPeriodo) {
        for (const int attributo : attributiPeriodo)
            viste.SetColonnaParametro(ncd, TipoColonna::colParam(attributo), testo);
    }
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(
    ContBase* contabilita)
{
    if (!contabilita)
        return;
    for (KDTabDati* tabella : { contabilita->tabConti, contabilita->tabCategorie }) {
        if (tabella && tabella->GetVisteList().VistaExist(vistaPeriodo))
            tabella->GetVisteList().RemoveVista(vistaPeriodo);
    }
}
