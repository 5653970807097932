#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

// The options of creating the exchange-rate difference transactions of a
// multi-currency file: the date and document number of the transactions,
// whether the rates valid at that date replace the current ones, and where
// the transactions go. The starting command keeps the record as XML in the
// system key "CREADIFFERENZECAMBIO".
class Parametri_CalcolaDiffCambio : public ParametriDlgXML
{
public:
    Parametri_CalcolaDiffCambio();

    bool usaCambiStorici;
    // Internal date; empty does nothing.
    QString csData;
    // Kept by InitValues, like the latest transaction date the command
    // proposes its date from.
    QString csDocNumber;
    QString csDataTransactionMax;
    // Row of the transactions at which the new rows go, -1 after the last;
    // set to the row used. Never stored.
    int nrRigaInserimento = -1;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
