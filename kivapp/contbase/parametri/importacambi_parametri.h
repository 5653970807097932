#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

// The options of the exchange-rates import, kept per imported file as
// numbered fields (base 0) in the document's system keys. The file name and
// the chosen date are not stored. InitValues leaves the options as they are:
// their defaults are the constructor's.
class ImportaCambi_Parametri : public ParametriDlgCC
{
public:
    ImportaCambi_Parametri();

    QString fileName;
    // Update the rates of the rows already present with those of the date.
    bool opSostCambi = true;
    // Add the rates as new rows.
    bool opAddRighe = false;
    // The key of the date chosen from those found in the file.
    QString dataSelezionata;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
