#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

// The options of carrying the balances of the previous year's file forward
// into this one: which classes and cost centres open with their old
// balance, and up to three accounts that share the old year's profit or
// loss. Kept in the system keys under "CONTA" / "RIPRENDISALDI"; the choice
// to allocate the profit is never stored and starts set.
class CD_RiportaSaldi_Parametri : public ParametriDlgCC
{
public:
    CD_RiportaSaldi_Parametri();

    // The accounts and amounts keep their own numbers whatever the base.
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;

    // Amounts and the total to allocate do not count.
    bool operator!=(const CD_RiportaSaldi_Parametri& altro) const;
    bool operator==(const CD_RiportaSaldi_Parametri& altro) const { return !(*this != altro); }

    bool ripartisciUtile;
    QString conto1;
    QString conto2;
    QString conto3;
    // Internal amount texts.
    QString importo1;
    QString importo2;
    QString importo3;
    // The old year's profit or loss with inverted sign.
    QString totaleDaRipartire;
    bool riportaBilancio;
    bool riportaContoEconomico;
    bool riportaFuoriBilancio;
    bool riportaCC1;
    bool riportaCC2;
    bool riportaCC3;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
