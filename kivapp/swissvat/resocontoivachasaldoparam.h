#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

// The settings of the flat-rate Swiss VAT return: the four net tax rates in
// percent (ciphers 321, 331 and, until 31.12.2010, 320, 330) and the period.
// Stored as the element "resocontoIvaChASaldoParam"; a zero rate is an empty
// element. A plain copyable value.
class ResocontoIvaChASaldoParam : public ParametriDlgXML
{
public:
    ResocontoIvaChASaldoParam();

    void InitValues() override;

    double percentualeAliquota1 = 0;
    double percentualeAliquota2 = 0;
    double percentualeAliquota1_2010 = 0;
    double percentualeAliquota2_2010 = 0;
    DatiSelezionaPeriodo periodo;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
