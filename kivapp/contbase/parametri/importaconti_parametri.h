#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

// The options of the accounts import, kept per imported file as numbered
// fields (base 0). InitValues leaves the options as they are.
class ImportaConti_Parametri : public ParametriDlgCC
{
public:
    ImportaConti_Parametri();

    QString fileName;
    // Replace the description of accounts already present.
    bool opSostDescrizione = true;
    // Replace the opening balance of accounts already present.
    bool opSostSaldoAper = true;
    // Insert the accounts not yet present.
    bool opAggNuovi = true;
    // Also cost centres (ids beginning with '.', ',' or ';'); skipped when false.
    bool opCentriCosto = true;
    // Stored with the others; nothing reads it.
    bool opQuinta = true;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
