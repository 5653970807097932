#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include "base/tables/contcampo.h"

namespace {
constexpr int ncdAncheSenzaMovimento = 1001;
constexpr int ncdConFinePagina = 1002;
constexpr int ncdStIntColSez = 1003;
constexpr int ncdLineeMinSez = 1004;
constexpr int ncdOrdinaAlfabetico = 1005;
constexpr int ncdConto = 1008;
constexpr int ncdPeriodo = 1100;
} // namespace

SchedaConto_Parametri::SchedaConto_Parametri()
{
    InitValues();
}

void SchedaConto_Parametri::InitValues()
{
    RiempiValoriDiDefault();
}

void SchedaConto_Parametri::RiempiValoriDiDefault()
{
    ParametriDlgXML::InitValues();
    originType = 1;
    ancheSenzaMovimento = false;
    conFinePagina = true;
    stIntColSez = true;
    lineeMinSez = 3;
    ordinaAlfabetico = false;
    lastIsConMovimento = false;
    tipoContiVisualizza = 31;
    nrVistaSelezionata = -1;
    csConto.clear();
    periodo.InitValues();
}

void SchedaConto_Parametri::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
    ancheSenzaMovimento = campi.CampoDatiGetInt(base + ncdAncheSenzaMovimento) != 0;
    conFinePagina = campi.CampoDatiGetInt(base + ncdConFinePagina) != 0;
    stIntColSez = campi.CampoDatiGetInt(base + ncdStIntColSez) != 0;
    lineeMinSez = campi.CampoDatiGetInt(base + ncdLineeMinSez);
    ordinaAlfabetico = campi.CampoDatiGetInt(base + ncdOrdinaAlfabetico) != 0;
    csConto = campi.CampoDatiGetString(base + ncdConto);
    periodo.ConvertFrom_ContCampo(campi, base + ncdPeriodo);
}

void SchedaConto_Parametri::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(campi, base);
    campi.CampoDatiSetBool(base + ncdAncheSenzaMovimento, ancheSenzaMovimento);
    campi.CampoDatiSetBool(base + ncdConFinePagina, conFinePagina);
    campi.CampoDatiSetBool(base + ncdStIntColSez, stIntColSez);
    campi.CampoDatiSetInt(base + ncdLineeMinSez, lineeMinSez);
    campi.CampoDatiSetBool(base + ncdOrdinaAlfabetico, ordinaAlfabetico);
    campi.CampoDatiSet(base + ncdConto, csConto);
    periodo.ConvertTo_ContCampo(campi, base + ncdPeriodo);
}
