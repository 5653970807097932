#pragma once

#include "base/document/parametridlgcc.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

// The period of an export of transactions, as numbered fields: the period
// record from base + 1100.
class EsportaMov_Parametri : public ParametriDlgCC
{
public:
    EsportaMov_Parametri();

    DatiSelezionaPeriodo periodo;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
