#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include "base/document/parametridlgfields.h"

SchedaConto_Parametri::SchedaConto_Parametri()
{
    usaTestoInputConti = false;
    InitValues();
}

void SchedaConto_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgXML::declareFields(c);
    c.field(ancheSenzaMovimento, false, nullptr, 1001);
    c.field(conFinePagina, true, nullptr, 1002);
    c.field(stIntColSez, true, nullptr, 1003);
    c.field(lineeMinSez, 3, nullptr, 1004);
    c.field(ordinaAlfabetico, false, nullptr, 1005);
    c.field(csConto, QString(), nullptr, 1008);
    c.record(periodo, nullptr, 1100);
    c.field(originType, 1);
    c.field(lastIsConMovimento, false);
    c.field(tipoContiVisualizza, 31);
    c.field(nrVistaSelezionata, -1);
}

void SchedaConto_Parametri::RiempiValoriDiDefault()
{
    ParametriDlgXML::InitValues();
}
