#pragma once

#include <limits>
#include <vector>

#include "kivapp/cambi/storicocambi.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"

#include <QHash>

#include <initializer_list>

class StruCalcolaLivelli;
class TipoContiCassa;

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
    ContCassa* GetContCassa() override;
    TipoMovBase* CreaTipoMov() const override;
    TipoContiBase* CreaTipoConti() const override;
    std::unique_ptr<AccountingReport> CreaAccountingReport(const ProspettoParam& param) override;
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

    // The saved options of the enhanced report ("ReportEnhancedSemplice")
    // and of its variant with groups ("ReportEnhancedSempliceGruppiJC"),
    // matched exactly; the other ids are the base engine's.
    IPreferiti PreferitiGetParam(const QString& id) override;
    IPreferiti EnhancedReport_Preferiti() const;
    IPreferiti EnhancedReportGruppi_Preferiti() const;
    // Fills the Section column of the accounts or categories table for the
    // report with groups when no row of it has a section yet: "*" on the
    // title row that opens each run of accounts, cost centres or segments,
    // inserting titles where there are none, as one undo step. With
    // `chiedi` the user is asked first (once: the flag is cleared); a No,
    // a Cancel or nobody to answer leaves the table alone and gives false.
    // True when the column is usable afterwards.
    bool EnhancedReportGruppi_InizializzaColSezioni(KDTabDati* tabella, bool& chiedi);
    // The title row for a run beginning at `riga`: the topmost described
    // text row between it and the data row of another kind above it, else
    // the nearest empty row there; -1 when none or the row opens no run.
    int EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(KDTabDati* tabella, int riga);
    // A bold title row with section "*" at the top, and an empty row after
    // it when the former first row was not empty; the rows inserted (none
    // in an empty table).
    int EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(
        KDTabDati* tabella, QString titolo);

    // Year end. The balances of a table (of this or of the new year's
    // file) become its previous-year figures, and with `conApertura` also
    // its openings; rows without an id keep none. Rows change directly,
    // without undo or notification: the new file is recalculated after.
    void RiportaSaldiApertura(KDTabDati* tabella, bool conApertura);
    // The balances of the previous year's accounts (100) or categories (any
    // other id) table into the previous-year figures, and for accounts the
    // openings, of the same table here, cell by cell through the checked
    // write. Ids the previous year has with a balance and this file lacks
    // are reported as "Account not found". This file as its own previous
    // year is refused with a message and nothing changes.
    void AggiornaSaldiApertura(ContCassa* precedente, int idTabella);
    // The whole update from a previous year's file chosen by the user: the
    // file is read and must be another income-and-expense file or cash book
    // with accounts and categories whose password is known (where nobody
    // can answer, a protected file is refused). Then it is recorded as the
    // previous year's file, the period columns are emptied, accounts and
    // categories take its balances as one undo step, and totals and checks
    // follow. False, with a message and nothing changed, when the file is
    // refused; the file is released again in every case.
    bool AggiornaSaldiApertura(const QString& nomeFile);
    // The new year's file: an unsaved copy of this one without
    // transactions, whose accounts and categories carry this year's
    // balances as openings and previous-year figures, linked to this file
    // as its previous year and moved one year on. Null when the copy cannot
    // be made.
    ContCassa* CreaNuovoAnno();
    // The enhanced report's favourites move to the next year, then the
    // accounting base's dates, texts and budget.
    void CambiaValoriPerNuovoAnno() override;

    // Conversions into a new, unsaved document; this file never changes.
    // Double entry (group 100) is made by the engine registered for it and
    // its balances compared with these; another income-and-expense type by
    // this engine; null for any other group, when cancelled or when the new
    // document has no engine of the target's kind.
    KivCartella* ConvertiInNuova(CartellaAppDes& tipo) override;
    KivCartella* ConvertiNuova_CreaDaSemplice(const OpzioniCreaCartella& opzioni, bool conDialogo);
    // On the new file: the source cash book's cash account becomes the
    // account of every transaction with an amount or a category.
    void ConvertiNuova_ConvertiDaCassaPerSemplice(ContCassa* cassa);
    // On the new file: transactions unprotected, without system code, with
    // income minus expenses as one amount.
    void ConvertiNuova_CassaAggiustaMovimenti();
    // A new income-and-expense file (group 110) from a double-entry file;
    // null for another source or target, when cancelled or when not made.
    // The caller compares the balances.
    static KivCartella* ConvertiDaDoppia_CreaNuovaTipoFornito(
        ContBase* doppia, const OpzioniCreaCartella& opzioni, bool conDialogo);
    // On the new file: VAT codes, the chart split into accounts and
    // categories, every row list of transactions and budget, user columns.
    bool ConvertiDaDoppia_RiprendiDati(ContBase* doppia);
    // The converted rows of one list of double-entry transactions or budget:
    // one row each, two for a row between two income-statement accounts.
    RigaList ConvertiDaDoppia_RiprendiDati_Movimenti(ContBase* doppia, const RigaList& righe);
    // `classe` when not 0; else 3 for an id among this file's categories, 1
    // among its accounts, 0 otherwise.
    int ConvertiDaDoppia_RiprendiDati_TrovaClasse(const QString& conto, int classe) const;

    // The cash account of a cash book: the accounts row whose SysCod is
    // "ACCOUNT"; -1 or empty texts when there is none.
    int GetContoCassa_Riga() const override;
    QString GetContoCassa_ID() const;
    QString GetContoCassa_Value(int ncd) const;
    // Income minus expenses stored as one signed amount in whichever of the
    // two columns are in use; false when neither is.
    bool RigaMovimenti_SetImporto(TipoRiga& riga, const QString& entrate, const QString& uscite,
        bool entrateInUso, bool usciteInUso);
    // a - b in the document's rounding, empty for zero.
    QString CalcolaImportoMov(const QString& a, const QString& b) const;
    using ContBase::Cambio_CambiaInDivisaBase;
    // Second currency to base currency; false for a zero rate.
    bool Cambio_CambiaInDivisaBase(QString& risultato, const QString& importo) const;
    bool Cambio_CambiaInDivisa2(const QString& importo, QString& risultato) const;
    // Only the base amount is converted: the book has no other currency.
    bool Cambio_CambiaInDivisa2(const QString& divisa, const QString& importoDivisa,
        const QString& importoBase, QString& risultato) const override;

    // Before a lock: every transaction row in error shows its messages and
    // stores its error type; true when some row is in error.
    bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati) override;
    // Parsing; never changes the row or a table. A cash book posts every
    // row with content on its cash account.
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& movimento);
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiCassa& conti);
    // The row's messages replaced by those of the record.
    void TipoConti_VisualizzaErrori(KDTabDati* tabella, TipoContiCassa& conti);
    void TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovCassa& movimento);

    // Every change of a row is bracketed by a before and an after call: the
    // before call takes out what the stored row posts, the after call
    // completes the row and posts it again.
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    void ChangeNotifyTabMov(bool dopo, const TabDatiPosition& posizione);
    void ChangeNotifyTabConti(bool dopo, const TabDatiPosition& posizione);
    void ChangeNotifyTabBudget(bool dopo, const TabDatiPosition& posizione);
    bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga& riga) override;
    bool ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(
        TipoRiga& riga, const TabDatiPosition& posizione, bool forza);
    bool ChangeNotifyMov_RiempiCampiExtra_Cassa(TipoRiga& riga, const TipoMovCassa& movimento);
    void CompletaRiga(int nrTabella, TipoRiga& riga) override;
    // Each posts one part of the row, as the parse left it; false when it
    // posts nothing.
    bool TipoMov_RegistraConto(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCategoria(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraContoIva(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC1(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC2(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC3(const TipoMovCassa& movimento, bool aggiungi, TipoRegistra tipo);

    // Recalculation: everything from empty totals, and after each command
    // only what the row processing flagged.
    void ChangeNotifyAfterCommand(bool modificato) override;
    void RicalcolaTutto() override;
    void RicalcolaSemplice() override;
    void RicalcolaSemplice(bool soloSeNecessario);
    // The running balance of a cash book's transactions; nothing in an
    // income-expense file.
    void RicalcolaSaldo(bool visualizzaErrori);
    void RicalcolaTotaliCat(KDTabDati* tabella, const StruCalcolaLivelli* extra);
    void RicalcolaTotaliCat_CalcolaDivisa2(KDTabDati* tabella);
    void GetCampiTotale(StruCalcolaLivelli& livelli) const;
    void RicontrollaCat(KDTabDati* tabella, bool visualizzaErrori);
    // Every amount the user enters, in the document's rounding; computed
    // amounts follow at the next recalculation.
    void ArrotondaImportiTutti() override;
    // The row number that begins each transaction's probable group.
    void CampiExtraGruppoMov_Riempi() override;

    ColonnaList CreateCampiConti(int id) const;
    // With a running balance (cash book, account card) and in the budget
    // form; the second flag is kept for the callers and not read.
    ColonnaList CreateCampiMov(bool conSaldo, bool, bool budget) const;
    // The transactions form without category and amounts, completed with
    // the VAT report's columns.
    ColonnaList CreateCampiRiassuntoIva() const;

    // The information panel: transaction-like rows (transactions, budget,
    // VAT report, account card, templates), accounts and categories, VAT
    // codes; nothing for other tables. Each call parses the row anew.
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    void RecuperaInfoConti(InfoMessages& info, const TabDatiPosition& posizione);
    // File-level state first (at most one recheck message), then the row's
    // errors. Clears DeveRicalcolareTotali when no category has a group.
    void RecuperaInfoConti_Errori(InfoMessages& info, KDTabDati* tabella, TipoContiCassa& conti);
    void RecuperaInfoMov(InfoMessages& info, const TabDatiPosition& posizione);
    using ContBase::RecuperaInfoMov_Errori;
    void RecuperaInfoMov_Errori(
        InfoMessages& info, const TabDatiPosition& posizione, TipoMovCassa& movimento);
    // Income and Expenses of the transactions and budget tables: the net
    // amount with its sign turned, placed by the visibility of the two
    // columns in the view of the request; with both hidden the accounting
    // base's command runs. Other cells are the accounting base's.
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    // Fills the row from the open invoice chosen by number and proposal:
    // an unpaid invoice as an expense, a paid one as the income of its
    // payment. With invoice completion turned off nothing changes, and the
    // request counts as handled.
    bool EseguiMacroMov_SuCampoDocInvoice(
        const TabDatiPosition& posizione, QString testo, QString parametro) override;
    // The file information: the second currency, the difference between
    // accounts and categories, then the tables.
    void FaiStatistica(StructFaiStatistica& info) override;
    // After another document's rows were merged in: a cash book takes the
    // other cash book's cash account, what this file does not keep (VAT,
    // second currency) is cleared, and everything is recalculated.
    bool MergeDatiNotifyEndMerge(KivCartella* altra) override;
    // Completion of the account, the category and the report sections; the
    // other cells are the accounting base's.
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;

protected:
    void recomputeRunningBalance() override { RicalcolaSaldo(false); }
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record) override;
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record) override;

private:
    // The parse into a record that holds what a reset gives, as a new one
    // does, so that the notification of every row skips the reset.
    bool fillTransaction(const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& mov);
    struct FieldReading
    {
        int ncd;
        QString* valore;
    };
    // Several fields in one walk of the row's fields, which are sorted by
    // number as the readings must be; what the row lacks stays empty.
    static void readFields(const TipoRiga& riga, std::initializer_list<FieldReading> letture);
    // The amounts and the category id from the row's income, expenses and
    // category as read.
    bool calculateAmounts(
        TipoRiga& riga, const QString& entrate, const QString& uscite, const QString& categoria);
    // The account or the category a row names, with its texts, where it is,
    // whether it posts and its errors; the amount and sign are left alone.
    // The full pass looks each text up once.
    void resolvePart(TipoMovBaseConto& parte, const QString& testo, bool categoria, bool rigaVuota);
    void lookUpPart(TipoMovBaseConto& parte, const QString& testo, bool categoria, bool rigaVuota);
    // Group totals and re-check of categories and accounts.
    void recalculateTotals();
    bool fillFromItem(TipoRiga& riga);
    // Lock data, item, VAT data, quantity times price, VAT and amounts.
    bool completeRow(TipoRiga& riga, const TabDatiPosition& posizione, bool budget);
    bool fillDescriptions(TipoRiga& riga, const TipoMovCassa& movimento);
    bool inheritGr(KDTabDati* tabella, int nrRiga, const TipoRiga& riga);
    // The amount's text and its value; an empty text posts nothing.
    bool postPart(const TipoMovBaseConto& parte, const QString& importo, const CDecimal& valore,
        bool aggiungi, TipoRegistra tipo, bool differenza);
    bool addNewTable(KDTabDati*& membro, KDTabDati* tabella);
    void addCashAccountRows(KDTabDati* conti) const;
    // The second currency's rate as a factor: a run of conversions reads the
    // rate once.
    mutable StoricoCambi::FattoreDeiTesti fattoreDivisa2;
    bool hasSecondCurrencyColumns() const;

    // The running balance after a command. Only the rows whose cells it
    // changed are parsed again; the rows below move by one difference, which
    // is exact while every cash amount posted since the last full run was
    // whole at the amount decimals. Any other change asks for a full run.
    void markBalanceRows(int riga, bool rigaIntera);
    void markBalanceAll();
    void recalculateBalanceAfterCommand();
    // One row of the running balance: its parse, error and balance; false
    // when its cash amount had more decimals than the rounding.
    bool balanceRow(
        RigaList& righe, int i, QString& saldo, bool visualizzaErrori, const CArrotonda& arrotonda);
    // The same with the cash amount the full recalculation's pass parsed;
    // the balance is also kept as a number, so that it is not read back.
    struct CashAmount
    {
        bool registrato = false;
        CDecimal valore;
    };
    bool balanceRowParsed(RigaList& righe, int i, QString& saldo, CDecimal& valoreSaldo,
        const CashAmount& importo, const CArrotonda& arrotonda);
    // Adds a row's cash amount; false when it had more decimals than the
    // rounding.
    static bool addToBalance(QString& saldo, const QString& importo, const CArrotonda& arrotonda);
    // Whether the transactions still stand where the last balance run left
    // them, before `da` and, unless `a` is the end, after `a`; a sort or an
    // extraction moves rows without telling the engine.
    bool balanceOrderKept(const RigaList& righe, int da, int a) const;
    void rememberBalanceOrder(const RigaList& righe);
    int balanceFromRow = 0;
    int balanceToRow = std::numeric_limits<int>::max();
    bool balanceAmountsWhole = false;
    std::vector<int> balanceRowIds;
    // While a full recalculation parses the transactions (passOpen), a cash
    // book's cash amount of each row, so that the running balance after it
    // parses no row again. The pass writes no account row, so it reads the
    // cash account once.
    std::vector<CashAmount> passCashAmounts;
    QString passCashAccount;
    int passRowsParsed = 0;
    bool passOpen = false;
    // The record of the transaction being notified.
    KeptRecord<TipoMovCassa> notifyRecord;
    // The parts the pass looked up, by the text of their cell.
    QHash<QString, TipoMovBaseConto> passCategoryParts;
    QHash<QString, TipoMovBaseConto> passAccountParts;
    // The difference between accounts and categories, when a transaction
    // has a category to explain it.
    void addTransactionsDifference(InfoMessages& info) const;
};
