#pragma once

#include "kivapp/contbase/contbase.h"

// The engine of double-entry files: the variant flags from the document type
// and the tables of a new file. GUI thread only.
class ContDoppia : public ContBase
{
    Q_OBJECT

public:
    ContDoppia(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Accounts, transactions, budget when asked, VAT codes with VAT, exchange
    // rates in multi-currency files, then the Datev columns when asked.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;

    // Each returns a new table not yet added to the document.
    KDTabDati* CreateUnitConti() const;
    KDTabDati* CreateUnitMov() const;
    KDTabDati* CreateUnitBudget() const override;
    ContDoppia* GetContDoppia() override;
    ColonnaList CampiExtraMov_CreaColonne() override;
    KDTabDati* CreateUnitCambi() const;

    ColonnaList CreateCampiConti() const;
    // The transactions form, or with budget the form of the Budget table.
    ColonnaList CreateCampiMov(bool budget) const;
};
