/*
 * Declares the options for carrying balances forward and moves them to and from a ContCampo. The
 * constructor fills the defaults listed in declareFields; the two Convert methods let the base
 * class handle the numbered options, then copy the three account and amount pairs themselves at
 * fixed numbers.
 */
#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"

#include "base/document/parametridlgfields.h"
#include "base/values/contcampo.h"

namespace {

// Stored files have the allocation at these numbers.
constexpr int NcdConto1 = 1100;
// Pair n has its account at 1100 + 10 * (n - 1) and its amount one number higher, so pair 3 uses
// 1120 and 1121.
constexpr int NcdImporto1 = 1101;
constexpr int NcdConto2 = 1110;
constexpr int NcdImporto2 = 1111;
constexpr int NcdConto3 = 1120;
constexpr int NcdImporto3 = 1121;

} // namespace

CD_RiportaSaldi_Parametri::CD_RiportaSaldi_Parametri()
{
    // The bool members have no initialisers, so they get their values here.
    InitValues();
}

void CD_RiportaSaldi_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    // The seven fields without a number have only a default here; the Convert methods store six of
    // them, and ripartisciUtile is left out.
    c.field(ripartisciUtile, true);
    c.field(conto1, QString());
    c.field(conto2, QString());
    c.field(conto3, QString());
    c.field(importo1, QString());
    c.field(importo2, QString());
    c.field(importo3, QString());
    c.field(totaleDaRipartire, QString(), nullptr, 1001);
    c.field(riportaBilancio, true, nullptr, 1002);
    c.field(riportaContoEconomico, false, nullptr, 1003);
    c.field(riportaFuoriBilancio, true, nullptr, 1004);
    c.field(riportaCC1, false, nullptr, 1005);
    c.field(riportaCC2, false, nullptr, 1006);
    c.field(riportaCC3, true, nullptr, 1007);
}

void CD_RiportaSaldi_Parametri::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(campi, base);
    conto1 = campi.CampoDatiGetString(NcdConto1);
    importo1 = campi.CampoDatiGetString(NcdImporto1);
    conto2 = campi.CampoDatiGetString(NcdConto2);
    importo2 = campi.CampoDatiGetString(NcdImporto2);
    conto3 = campi.CampoDatiGetString(NcdConto3);
    importo3 = campi.CampoDatiGetString(NcdImporto3);
}

void CD_RiportaSaldi_Parametri::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(campi, base);
    campi.CampoDatiSet(NcdConto1, conto1);
    campi.CampoDatiSet(NcdImporto1, importo1);
    campi.CampoDatiSet(NcdConto2, conto2);
    campi.CampoDatiSet(NcdImporto2, importo2);
    campi.CampoDatiSet(NcdConto3, conto3);
    campi.CampoDatiSet(NcdImporto3, importo3);
}

bool CD_RiportaSaldi_Parametri::operator!=(const CD_RiportaSaldi_Parametri& altro) const
{
    // A new option has to be added here by hand to count as a change.
    return ripartisciUtile != altro.ripartisciUtile || riportaBilancio != altro.riportaBilancio
        || riportaContoEconomico != altro.riportaContoEconomico
        || riportaFuoriBilancio != altro.riportaFuoriBilancio || riportaCC1 != altro.riportaCC1
        || riportaCC2 != altro.riportaCC2 || riportaCC3 != altro.riportaCC3
        || conto1 != altro.conto1 || conto2 != altro.conto2 || conto3 != altro.conto3;
}
