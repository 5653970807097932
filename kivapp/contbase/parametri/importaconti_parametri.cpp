/*
 * Ties five switches to the numbers 1000 to 1004; options already stored are found by number, so
 * none may be shifted or reused.
 */
#include "kivapp/contbase/parametri/importaconti_parametri.h"

#include "base/document/parametridlgfields.h"

ImportaConti_Parametri::ImportaConti_Parametri() = default;

void ImportaConti_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    c.kept(opSostDescrizione, nullptr, 1000);
    c.kept(opSostSaldoAper, nullptr, 1001);
    c.kept(opAggNuovi, nullptr, 1002);
    c.kept(opCentriCosto, nullptr, 1003);
    c.kept(opQuinta, nullptr, 1004);
}
