/*
 * Declares two option fields with defaults, false and an empty date, and two as kept, then lets
 * the base class add its own; the constructor calls InitValues.
 */
#include "kivapp/doppiaba/parametri_calcoladiffcambio.h"

#include "base/document/parametridlgfields.h"

Parametri_CalcolaDiffCambio::Parametri_CalcolaDiffCambio()
{
    InitValues();
}

void Parametri_CalcolaDiffCambio::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("Parametri_CalcolaDiffCambio");
    c.field(usaCambiStorici, false, "usaCambiStorici");
    c.field(csData, QString(), "csData");
    c.kept(csDocNumber, "csDocNumber");
    c.kept(csDataTransactionMax, "csDataTransactionMax");
    ParametriDlgXML::declareFields(c);
}
