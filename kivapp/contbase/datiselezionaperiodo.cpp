/*
 * Sets a period selection to its defaults and copies it to and from numbered fields of a
 * ContCampo. Each step runs the ParametriDlgXML version first, then handles the members added
 * here; the two conversions must use the same offsets.
 */
#include "kivapp/contbase/datiselezionaperiodo.h"

#include "base/contcampo.h"

namespace {
// Offsets added to the caller's base: with base 100 the start date is field 120 and the sort field
// 123. ncdDataTransazioni is no offset but the default value of ncdCampoPerSort.
constexpr int ncdDataInizio = 20;
constexpr int ncdDataFine = 21;
constexpr int ncdPeriodoSpecificato = 22;
constexpr int ncdCampoPerSortOffset = 23;
constexpr int ncdDataTransazioni = 1010;
} // namespace

DatiSelezionaPeriodo::DatiSelezionaPeriodo()
{
    InitValues();
}

void DatiSelezionaPeriodo::InitValues()
{
    ParametriDlgXML::InitValues();
    periodoSpecificato = false;
    csPeriodo_DataInizio.clear();
    csPeriodo_DataFine.clear();
    intFrequency = 0;
    ncdCampoPerSort = ncdDataTransazioni;
}

void DatiSelezionaPeriodo::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
    ncdCampoPerSort = campi.CampoDatiGetInt(base + ncdCampoPerSortOffset);
    csPeriodo_DataInizio = campi.CampoDatiGetString(base + ncdDataInizio);
    csPeriodo_DataFine = campi.CampoDatiGetString(base + ncdDataFine);
    periodoSpecificato = campi.CampoDatiGetInt(base + ncdPeriodoSpecificato) != 0;
}

void DatiSelezionaPeriodo::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(campi, base);
    campi.CampoDatiSetInt(base + ncdCampoPerSortOffset, ncdCampoPerSort);
    campi.CampoDatiSet(base + ncdDataInizio, csPeriodo_DataInizio);
    campi.CampoDatiSet(base + ncdDataFine, csPeriodo_DataFine);
    campi.CampoDatiSetBool(base + ncdPeriodoSpecificato, periodoSpecificato);
}
