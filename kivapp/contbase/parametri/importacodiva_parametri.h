#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

// The options of the VAT-codes import, kept per imported file as numbered
// fields (base 0). InitValues leaves the options as they are.
class ImportaCodIva_Parametri : public ParametriDlgCC
{
public:
    ImportaCodIva_Parametri();

    QString fileName;
    // Add the new codes and groups.
    bool opAggNuovi = true;
    // Replace every row of the VAT codes table.
    bool opRimpiazzaRighe = false;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
