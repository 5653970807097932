#pragma once

#include "kivapp/contbase/contbase.h"

class TipoContiCassa;
class TipoMovCassa;

// The engine of income-and-expense files (group 110) and cash books (group
// 130): the variant flags from the document type and the tables of a new
// file. GUI thread only.
class ContCassa : public ContBase
{
    Q_OBJECT

public:
    ContCassa(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Categories, accounts, transactions, budget when asked, VAT codes with VAT.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // A version-400 file kept its categories as table 100: they move to 101
    // and the file gets a new accounts table.
    void AggiornaVersion400_Tabelle() override;

    // The accounts (100) or categories (101) table as for a new document;
    // null for another id. Each returns a table not yet added.
    KDTabDati* CreateUnitConti(int id) const;
    KDTabDati* CreateUnitMov() const;
    KDTabDati* CreateUnitBudget() const override;
    ColonnaList CampiExtraMov_CreaColonne() override;

    // Parsing; never changes the row or a table. A cash book posts every
    // row on its one cash account, the first account of the accounts table.
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& movimento);
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiCassa& conti);

    // A changed document or a full recalculation drops the cached journal.
    void ChangeNotifyAfterCommand(bool modificato) override;
    void RicalcolaTutto() override;

    ColonnaList CreateCampiConti(int id) const;
    // With a running balance (cash book) and in the budget form; the second
    // flag is kept for the callers and not read.
    ColonnaList CreateCampiMov(bool conSaldo, bool, bool budget) const;

protected:
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record) override;
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record) override;

private:
    QString cashAccount() const;
};
