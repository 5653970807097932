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

    // The reset of InitValues; the account text and its flag stay.
    void RiempiValoriDiDefault();

    QString csTestoInputConti;
    bool usaTestoInputConti;
    QString csConto;
    // 1 actual transactions, 2 budget transactions.
    int originType;
    bool ancheSenzaMovimento;
    bool conFinePagina;
    bool stIntColSez;
    // Lines needed before the end of a page.
    int lineeMinSez;
    bool ordinaAlfabetico;
    // Set by the card calculation: the last card had transactions.
    bool lastIsConMovimento;
    DatiSelezionaPeriodo periodo;
    int tipoContiVisualizza;
    // -1 for the default view of the transactions table.
    int nrVistaSelezionata;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
