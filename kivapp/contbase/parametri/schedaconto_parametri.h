#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QString>

// Settings of the account cards: which account, the period, page layout and
// which accounts to include.
class SchedaConto_Parametri : public ParametriDlgXML
{
public:
    SchedaConto_Parametri();

    void InitValues() override;
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;

    // The reset of InitValues; the account text and its flag stay.
    void RiempiValoriDiDefault();

    QString csTestoInputConti;
    bool usaTestoInputConti = false;
    QString csConto;
    // 1 actual transactions, 2 budget transactions.
    int originType = 1;
    bool ancheSenzaMovimento = false;
    bool conFinePagina = true;
    bool stIntColSez = true;
    // Lines needed before the end of a page.
    int lineeMinSez = 3;
    bool ordinaAlfabetico = false;
    // Set by the card calculation: the last card had transactions.
    bool lastIsConMovimento = false;
    DatiSelezionaPeriodo periodo;
    int tipoContiVisualizza = 31;
    // -1 for the default view of the transactions table.
    int nrVistaSelezionata = -1;
};
