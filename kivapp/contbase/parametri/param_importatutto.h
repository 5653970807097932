#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

// The options of a merge of another whole accounting file, kept as XML
// (element "ImportaTutto") per source file in the destination's system keys.
// InitValues does nothing: a record read on top of another keeps what the
// stored XML lacks.
class Param_ImportaTutto : public ParametriDlgXML
{
public:
    // Where the matches of account numbers are kept.
    enum TipoConversione : int { SenzaConversione = 0, InDestinazione = 1, InSorgente = 2 };

    Param_ImportaTutto();

    void InitValues() override;

    bool importa_tabMov = true;
    bool importa_movRicorrenti = true;
    bool importa_tabBudget = true;
    // The amounts of the accounts and categories and the rates of the
    // exchange-rates table.
    bool rimpiazza_importiTabConti = true;
    // Period and header texts; only together with the amounts.
    bool rimpiazza_datiBase = true;
    bool convertAccountNumber = false;
    int conversionType = SenzaConversione;
    // XML names of the columns holding the matches.
    QString columnAccountsConversion;
    QString columnCategoriesConversion;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
