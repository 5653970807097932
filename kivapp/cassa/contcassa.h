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
    // Protection of the empty rows around a cash book's own account; any
    // value but 0 protects a row, files keep this one.
    static constexpr int ProtezioneRigheContoCassa = 4;
    // System code of the cash book's own account in the accounts table.
    static constexpr const char SYSCOD_CONTOCASSA[] = "ACCOUNT";

    ContCassa(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Categories, accounts, transactions, the account card, budget and items
    // when asked, VAT codes and the VAT report with VAT, then the
    // second-currency columns. False, with a message, as soon as the document
    // refuses a table: the new file is incomplete and must not be kept.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    TipoMovBase* CreaTipoMov() const override;
    // Adds the second-currency columns and "Currency2" views to the accounts,
    // categories, transactions and account card tables, as one undo step
    // when asked and undo is on. A file that has them already is left as it
    // is; a table the file lacks is skipped.
    void CreateAllDataUnits_AggiungiDivisa2(bool conUndo);
    // A version-400 file kept its categories as table 100: they move to 101
    // and the file gets a new accounts table.
    void AggiornaVersion400_Tabelle() override;

    // The accounts (100) or categories (101) table as for a new document;
    // null for another id. Each returns a table not yet added.
    KDTabDati* CreateUnitConti(int id) const;
    KDTabDati* CreateUnitMov() const;
    // Derived from the transactions: only columns and views are stored.
    KDTabDati* CreateUnitSchedaConto() const;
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
    // With a running balance (cash book, account card) and in the budget
    // form; the second flag is kept for the callers and not read.
    ColonnaList CreateCampiMov(bool conSaldo, bool, bool budget) const;
    // The transactions form without category and amounts, completed with
    // the VAT report's columns.
    ColonnaList CreateCampiRiassuntoIva() const;

protected:
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record) override;
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record) override;

private:
    QString cashAccount() const;
    bool addNewTable(KDTabDati*& membro, KDTabDati* tabella);
    void addCashAccountRows(KDTabDati* conti) const;
    bool hasSecondCurrencyColumns() const;
};
