#pragma once

#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <memory>
#include <vector>

class CD_RiportaSaldi_Parametri;
class Parametri_CalcolaDiffCambio;
class CartellaAppDes;
class KivPairModel;
class StruCalcolaLivelli;
class StruEseguiMacro;
class TipoContiDoppia;

// The engine of double-entry files: the variant flags from the document type,
// the tables of a new file and the exchange-rate conversions of the file's own
// rates and currencies. GUI thread only.
class ContDoppia : public ContBase
{
    Q_OBJECT

public:
    // Group ids of the fixed rows of the Totals table; the engine finds the
    // rows by them, so files rely on them.
    static constexpr const char TOT_TEID1[] = "1";
    static constexpr const char TOT_TEID2[] = "2";
    static constexpr const char TOT_TEID3[] = "3";
    static constexpr const char TOT_TEID4[] = "4";
    static constexpr const char TOT_TEID5[] = "5";
    static constexpr const char TOT_TEID6[] = "6";
    static constexpr const char TOT_TEID7[] = "7";
    static constexpr const char TOT_TEID8[] = "8";
    static constexpr const char TOT_TEID9[] = "9";
    static constexpr const char TOT_TEIDUT1[] = "01";
    static constexpr const char TOT_TEIDUT2[] = "02";
    static constexpr const char TOT_TEIDDIFF[] = "00";

    ContDoppia(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Accounts, transactions, totals, budget and items when asked, VAT codes
    // with VAT, exchange rates in multi-currency files, the account card, the
    // VAT report with VAT, then the Datev columns when asked. False, with a message, as soon as the
    // document refuses a table: the new file is incomplete and must not be kept.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;

    // Each returns a new table not yet added to the document.
    KDTabDati* CreateUnitConti() const;
    KDTabDati* CreateUnitMov() const;
    KDTabDati* CreateUnitTot() const;
    KDTabDati* CreateUnitBudget() const override;
    KDTabDati* CreateUnitCambi() const;
    // Derived from the transactions: only columns and views are stored.
    KDTabDati* CreateUnitSchedaConto() const;
    ContDoppia* GetContDoppia() override;
    TipoMovBase* CreaTipoMov() const override;
    std::unique_ptr<AccountingReport> CreaAccountingReport(const ProspettoParam& param) override;
    ColonnaList CampiExtraMov_CreaColonne() override;

    ColonnaList CreateCampiConti() const;
    // The transactions form, or with budget the form of the Budget table.
    ColonnaList CreateCampiMov(bool budget) const;
    ColonnaList CreateCampiTot() const;
    // The transactions form with the account card's own columns after Notes.
    ColonnaList CreateCampiSchedaConto() const;
    // The transactions form without accounts and amounts, completed with the
    // VAT report's columns.
    ColonnaList CreateCampiRiassuntoIva() const;

    // The current rate of a currency and the rate valid at a date, from the
    // file's rates table and base data.
    bool Cambio_TrovaRiga(const QString& divisa, TipoRiga& risultato);
    bool Cambio_Storico_TrovaRiga(
        const QString& divisa, const QString& data, TipoRiga& risultato) override;
    // An amount of the rate row's currency into its reference, in the
    // document's rounding; false for a zero rate.
    bool Cambio_CambiaInDivisaBase(
        TipoRiga& cambio, const QString& importo, QString& risultato) override;
    // As above at the opening rate, which replaces the row's Rate.
    bool Cambio_CambiaInDivisaBaseAper(
        TipoRiga& cambio, const QString& importo, QString& risultato);
    // A base amount into the rate row's currency, in the currency rounding.
    bool Cambio_CambiaInDivisa(TipoRiga& cambio, QString& risultato, const QString& importo);
    // An amount in currency rounded as a base amount; unchanged when both
    // roundings keep the same decimals.
    bool Cambio_ArrotondaInDivisaBase(const QString& importo, QString& risultato) const;
    // The rate that turns one amount into the other (12 decimals).
    bool Cambio_TrovaIlCambio(const QString& moltiplicatore, QString& cambio,
        const QString& importoDivisa, const QString& importoBase) const;
    // Takes the second currency's current rate into the base data; called
    // before computations in the second currency.
    void Cambi_MettiCambioDivisa2() override;
    // An amount into the second currency: the amount itself when its
    // currency is the second one, else the base amount converted. False
    // until the second currency's rate has been taken.
    bool Cambio_CambiaInDivisa2(const QString& divisa, const QString& importoDivisa,
        const QString& importoBase, QString& risultato) const override;

    // The second currency's rate has been taken into the base data.
    bool cambioDivisa2Pronto = false;

    // Cell and row changes of the engine's tables, dispatched by table id.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    void ChangeNotifyAfterCommand(bool modificato) override;

    // Transactions: "before" removes what the stored row posts, "after"
    // completes the row, stores its error type and posts it again.
    void ChangeNotifyTabMov(bool dopo, const TabDatiPosition& posizione);
    // The hidden debit and credit amounts and the VAT twin account from
    // Amount and the VAT; true when the row changed.
    bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga& riga) override;
    // The row's messages replaced by those of the parsed row.
    bool TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovDoppia& movimento);
    // From the look-ups kept per account text, as the debit and credit.
    void TipoMovBase_LeggiContoIva(TipoMovBaseConto& conto) override;
    bool TipoConti_VisualizzaErrori(KDTabDati* tabella, TipoContiDoppia& conti);
    // The VAT code the accounts prescribe (none when both do) and, with
    // `sempre` or for a row without accounts, the VAT number of the one
    // account that has one; true when the row changed.
    bool ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(
        TipoRiga& riga, const TabDatiPosition& posizione, bool sempre);
    // Fills every currency field of the row from its amount in currency.
    bool ChangeNotifyTabMov_CalcolaImportiMultiDivisa(
        TipoRiga& riga, const TabDatiPosition& posizione);
    // Budget rows post nothing: they are completed, checked and kept in
    // the budget's debit/credit difference, and ask for the budget
    // recalculation.
    void ChangeNotifyTabBudget(bool dopo, const TabDatiPosition& posizione);
    // The file's own exchange rates: a changed current rate asks for a
    // recalculation, a currency typed into a new dated row takes the
    // current row's multiplier and description, and the row is checked.
    void ChangeNotifyTabCambi(bool dopo, const TabDatiPosition& posizione);
    // Accounts: balance, Totals rows and the opening difference.
    void ChangeNotifyTabConti(bool dopo, const TabDatiPosition& posizione);

    // Before a lock: every transaction row in error shows its messages and
    // stores its error type; true when some row is in error.
    bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati) override;
    // Parsing; never changes the row or a table.
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovDoppia& movimento);
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiDoppia& conti);

    // Posting of one transaction as the engine's fill left it, with the
    // normal totals or a period kind; only the normal totals reach Totals
    // and the differences.
    bool TipoMov_RegistraContoIva(const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraContoDare(
        const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraContoAvere(
        const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC1(const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC2(const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    bool TipoMov_RegistraCC3(const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo);
    // Into Opening or Balance of the Totals rows a class feeds: 1 and 2
    // into their row and "01", 3 and 4 into theirs and "02", 1 to 4 also
    // into "00", 5 to 9 into their own row only.
    bool RegistraTabTotali_NrClasse(
        int classe, const QString& importo, bool aggiungi, bool apertura);
    bool RegistraTabTotali_NrClasse(
        int classe, const CDecimal& importo, bool aggiungi, bool apertura);
    bool RegistraMovDivisaPositivoNegativo(
        const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    // The two halves of the above: a debit in the account's currency, and a
    // credit whose amount the caller has already made positive.
    bool RegistraMovDivisaPositivo(
        const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    bool RegistraMovDivisaNegativo(
        const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    // What the row posts to its accounts, as the engine's fill left it, into
    // its computed columns; true when a field changed.
    bool ChangeNotifyMov_RiempiCampiExtra_Doppia(TipoRiga& riga, const TipoMovDoppia& movimento);

    // Currency fields of a transaction row in a multi-currency file; each
    // changes only the row given and says whether it did.
    bool Cambi_MovRiempiTuttiCampiDivisa(TipoRiga& riga, TipoMovDoppia& movimento);
    // Only what is missing: the rate from the history at the row's date,
    // the base amount from the amount in currency or the rate from both.
    bool Cambi_MovRiempiCampiMancanti(TipoRiga& riga, TipoMovDoppia& movimento);
    bool EseguiMacroMov_SuCampoImpDivisa(TipoRiga& riga, const TabDatiPosition& posizione);
    bool EseguiMacroMov_SuCampoImpDivisaBase(
        TipoRiga& riga, const TabDatiPosition& posizione, QString importo);
    bool EseguiMacroMov_SuCampoCambio(
        TipoRiga& riga, const TabDatiPosition& posizione, QString cambio);
    bool EseguiMacroMov_SuCampoSiglaDivisa(
        TipoRiga& riga, const TabDatiPosition& posizione, QString divisa);

    // A transaction row added by a command or an import takes the VAT data
    // its accounts prescribe and its missing currency fields.
    void CompletaRiga(int nrTabella, TipoRiga& riga) override;
    // Each transaction row learns at which row its probable multi-line
    // transaction begins (1200) and that transaction's first account (1201).
    void CampiExtraGruppoMov_Riempi() override;

    // Every total rebuilt from empty by re-notifying every row. The
    // recalculation flag stays set unless the pass completes.
    void RicalcolaTutto() override;
    void RicalcolaTuttoSenzaParse() override;
    void RicalcolaSemplice() override;
    // Group sums and row checks; after a command only when a flag asks.
    void RicalcolaSemplice(bool dopoComando);
    void RicalcolaTotaliConti(KDTabDati* tabella, const StruCalcolaLivelli* extra, bool flag);
    void GetCampiTotale(StruCalcolaLivelli& calcolo) const;
    void RicontrollaTabConti(KDTabDati* tabella, bool mostraErrori);
    // Multi-currency files: each account's balance at today's rates and its
    // exchange difference, with the sum of the differences of classes 1 to
    // 4 on the exchange gain or loss account, and the second-currency
    // columns. A null table is the Accounts table; `segnala` reports a
    // missing gain or loss account.
    void RicalcolaSaldoCalc(KDTabDati* tabella, bool segnala);
    // Some account of classes 1 to 4 has an exchange difference not yet
    // recorded; false in a single-currency file.
    bool Verifica_CiSonoDifferenzeCambio() override;
    // Stored amounts rounded in place to the file's roundings.
    void ArrotondaImportiTutti() override;
    // For a new year: one empty transaction row and accounts without
    // movements, openings and prior-year figures; no undo, no notification,
    // the caller recalculates.
    void AzzeraRegistrazioni();
    // The books do not balance (also without a row "00").
    bool Verifica_CiSonoSbilanci() const;
    bool Verifica_CiSonoSbilanci_Apertura() const;
    // Whether the openings, recalculated in a copy of the file with these
    // roundings, leave an opening difference: tells a rounding difference
    // of taken-over openings from a real one. False without a copy.
    bool Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
        const CArrotonda& base, const CArrotonda& divisa);
    // Balance of the row "01"; empty without it.
    QString UtileDaBilancio() const;

    // Year end. The balances of the previous year's file become this file's
    // openings as the options say, and the prior-year columns; accounts
    // missing here or kept in another currency are reported and skipped.
    // One undo step.
    void AggiornaSaldiApertura(ContDoppia* previous, CD_RiportaSaldi_Parametri& options);
    // A new, unsaved year's file made from this one: no transactions, the
    // old balances as openings, this file as its previous year's, dates one
    // year on and no dated exchange rates. Null when it cannot be made.
    ContDoppia* CreaNuovoAnno(CD_RiportaSaldi_Parametri& options);
    // Also the titles and periods of the enhanced balance sheets' favourites.
    void CambiaValoriPerNuovoAnno() override;
    // Only the undated, current rates stay; no undo.
    void Cambi_RimuoviCambiStorico();
    TipoContiBase* CreaTipoConti() const override;

    // Exchange-rate differences of a multi-currency file: one transaction
    // per foreign-currency account whose base balance differs from its
    // currency balance at the rate of the record's date, against the
    // exchange profit or loss account, inserted as one undo step; earlier
    // ones of that date are replaced when the user agrees. False only when
    // they could not be deleted. An account without a usable rate (none, or
    // zero) is reported on its currency and left out.
    bool CreaRegistrazioni_DiffCambio(Parametri_CalcolaDiffCambio& param);
    void CreaRegistrazioni_DiffCambio_CreaLista(Parametri_CalcolaDiffCambio& param, RigaList& list);
    // The rows earlier runs created for the record's date; rowNumberAbove
    // gets the unique number of the row just above the first of them.
    QList<int> CreaRegistrazioni_DiffCambio_GetRowToDelete(
        Parametri_CalcolaDiffCambio& param, int& rowNumberAbove);

    // The Section column of a chart that has none, filled from its headings
    // and classes when the user agrees, as one undo step; true when filled.
    bool BilReportSezioniDoppia_InizializzaColSezioni();
    void BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    // After `row`, a blank row and a bold heading of the balance sheet or
    // the income statement where `code` starts one.
    void BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(
        QString& code, QString& lastCode, int row);
    // Keeps each section code and each kind of "*" heading only where it
    // first appears.
    void BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    IPreferiti BilReport1_Preferiti() const;
    IPreferiti BilReportSezioniDoppiaJC_Preferiti() const;
    // The two enhanced balance sheets; other keys go to the base.
    IPreferiti PreferitiGetParam(const QString& id) override;
    // The file information: the accounting base's sections with the
    // currencies, the differences and the imbalances of double entry.
    void FaiStatistica(StructFaiStatistica& info) override;

    // The information panel: the current row parsed again, with its
    // errors, warnings and explanations. Reads the document only.
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    virtual void RecuperaInfoCambi(InfoMessages& info, const TabDatiPosition& posizione);
    virtual void RecuperaInfoConti(InfoMessages& info, const TabDatiPosition& posizione);
    virtual void RecuperaInfoConti_Errori(InfoMessages& info, TipoContiDoppia& conti);
    virtual void RecuperaInfoMov(InfoMessages& info, const TabDatiPosition& posizione);
    void RecuperaInfoMov_Errori(
        InfoMessages& info, const TabDatiPosition& posizione, TipoMovBase& record) override;

    // Completion of the debit and credit accounts and the currencies; the
    // other cells are the accounting base's.
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;

    // Proposed rates of a transaction row: the opening rate of an opening
    // transaction, the rate valid at its date and the rate of the latest
    // other transaction in its currency with the same multiplier.
    void GetSmartFills_Cambio(int riga, const QString& testo, KivPairModel& model);
    // The section codes of the grouped double-entry reports beginning with
    // the filter (any case).
    void GetSmartFills_Sezione(const QString& filtro, int, int, KivPairModel& model);

    // Cell commands of transactions and budget rows: swap the accounts,
    // recompute the currency fields from the edited one; the others are the
    // accounting base's. The position commands save the row with undo and
    // answer whether they did.
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    // A given non-empty account stands for the row's before the swap.
    bool EseguiMacroMov_SuCampoConto(
        const TabDatiPosition& posizione, const QString* dare, const QString* avere);
    bool EseguiMacroMov_SuCampoImpDivisa(const TabDatiPosition& posizione, QString importoDivisa);
    bool EseguiMacroMov_SuCampoImpDivisaBase(const TabDatiPosition& posizione, QString importo);
    bool EseguiMacroMov_SuCampoCambio(const TabDatiPosition& posizione, QString cambio);
    bool EseguiMacroMov_SuCampoSiglaDivisa(const TabDatiPosition& posizione, QString divisa);
    // Completes the transaction from an open invoice: its number,
    // description, account on the side a payment or an invoice takes, and
    // the open amount when the row has none.
    bool EseguiMacroMov_SuCampoDocInvoice(
        const TabDatiPosition& posizione, QString fattura, QString selezionato) override;
    // After another document was merged in: the merged data follow this
    // file's VAT, currency, quantity and account-case settings.
    bool MergeDatiNotifyEndMerge(KivCartella* altra) override;

    // Conversion into a new, unsaved document of another type; this file
    // does not change. An income-and-expense target (group 110) is made by
    // the engine registered for it, and the balances of both files are then
    // compared. Null when cancelled, for a type of another group or when the
    // new document has no engine of its kind.
    KivCartella* ConvertiInNuova(CartellaAppDes& tipo) override;
    KivCartella* ConvertiNuova_InDoppia(const OpzioniCreaCartella& opzioni, bool chiedi);
    // An income-and-expense file or cash book into a new double-entry file.
    // Every transaction becomes one balanced row between its account (the
    // cash account of a cash book) and its category, so the new books
    // balance and each account keeps its balance.
    static KivCartella* ConvertiDaCassa_CreaNuova(
        ContBase* cassa, const OpzioniCreaCartella& opzioni, bool chiedi);
    void ConvertiDaCassa_RiprendiDati(ContBase* cassa);
    RigaList ConvertiDaCassa_RiprendiDati_Movimenti(ContBase* cassa, const RigaList& righe);
    void ConvertiNuova_ConvertiDatiInMultidivisa();
    void ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    // A budget row made from an account in a multi-currency file: the
    // account's currency and the amount in it at the opening rate.
    void CompletaRigaBudgetInDivisa(TipoRiga& riga, const TipoRiga& conto) override;

    // While it lives, each account text of the transactions parsed is looked
    // up once: for passes that read rows and change no account.
    class AccountLookupsKept
    {
    public:
        explicit AccountLookupsKept(ContDoppia& engine);
        ~AccountLookupsKept();
        AccountLookupsKept(const AccountLookupsKept&) = delete;
        AccountLookupsKept& operator=(const AccountLookupsKept&) = delete;

    private:
        ContDoppia& engine;
        // A scope inside another keeping them leaves them to it.
        bool started;
    };

    // What a debit or credit account column of a transaction row names, as
    // the row's parse reads it (the id, and the text without its comment,
    // segments included), without parsing the row.
    struct PostingAccount
    {
        QString account;
        QString accountComplete;
    };
    PostingAccount PostingAccountOf(const TipoRiga& riga, int ncd);

    // What the parse of a transaction row gives its journal lines: the
    // account, currency and amounts each of its parts posts, the row's
    // amount and its VAT code.
    struct TransactionPostings
    {
        struct Part
        {
            QString account;
            QString currency;
            QString accountComplete;
            QString amount;
            QString amountCurrency;
        };
        // The debit (side 0) and credit (side 1) part as a large book keeps
        // it, a record per row: its account and amount. The account with its
        // segments, its currency and the amount in it are mostly the account,
        // none and the amount, and are held apart where a row's are not.
        struct Posting
        {
            QString account;
            QString amount;
        };
        Posting debit;
        Posting credit;
        const QString& AccountComplete(int side) const;
        const QString& Currency(int side) const;
        const QString& AmountCurrency(int side) const;
        // What most rows lack: a VAT part, a VAT code, an amount its parts
        // leave over. Held apart where a row has any.
        struct Rest
        {
            Part vat;
            QString vatCode;
            CDecimal total;
        };
        std::unique_ptr<Rest> rest;
        struct Others
        {
            QString accountComplete;
            QString currency;
            QString amountCurrency;
        };
        std::unique_ptr<std::array<Others, 2>> others;
        // False where the journal parses the row itself: a row the pass
        // did not reach, or one with cost centres or a commented account,
        // which make lines of their own. Such a record holds nothing, as
        // does one of a row that posts nothing, which the journal parses
        // too: no flag of its own, which would add a word to every row's.
        bool Kept() const
        {
            return !debit.account.isEmpty() || !credit.account.isEmpty() || !debit.amount.isEmpty()
                || !credit.amount.isEmpty() || rest || others;
        }

        void Take(const TipoMovDoppia& mov);
        // The same from a record read no more, for the journal: its texts
        // move here rather than being shared, which counts no references.
        // Nothing is kept of a row the journal parses itself.
        void Keep(TipoMovDoppia&& mov);
        // A part that names an account in brackets, which posts nothing.
        static bool Commented(const TipoMovBaseConto& parte);
        // The VAT part, empty where the row posts no VAT.
        const Part& vat() const;
        const QString& vatCode() const;
        // What the parts leave over: zero where they balance.
        CDecimal total() const;

    private:
        template <class Record> void take(Record&& mov);
    };
    // The postings of every transaction row as the last full recalculation
    // parsed them, for the next journal build instead of a parse of its
    // own; null once the book changed since, once a build took rows of it,
    // or for other rows than the transactions'.
    using ParsedPostings = std::deque<TransactionPostings>;
    ParsedPostings* ParsedTransactions(const RigaList& rows);
    // The parse of transaction row `row`, which the caller may take the
    // texts of; null where the parse is gone or the row's was released.
    // Rows are taken in ascending order: taking one releases those before
    // it, so that a large book's parse is gone by the end of the build
    // that reads it.
    TransactionPostings* TakeParsedTransaction(const RigaList& rows, int row);
    void DropParsedTransactions() override;

protected:
    bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record) override;
    bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record) override;

private:
    // Adds a new table; false, with a message, when the document refuses it.
    bool addNewTable(KDTabDati*& membro, KDTabDati* tabella);
    // The parse into a record that holds what a reset gives, as a new one
    // does, so that the notification of every row skips the reset.
    bool fillTransaction(
        const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovDoppia& mov);
    // The VAT step of ChangeNotifyTabMov_CalcolaImportiIva; `scritto` is the
    // kept code whose values it wrote into the row, null when it calculated
    // none or the codes are not kept.
    bool calculateVat(TipoRiga& riga, const TipoMovCalcIva::CodeValues*& scritto);
    // A system column, system-protected and hidden as asked.
    TipoColonna colonna(const TextDef& testo, int ncd, const TipoDefCampo& def, int larghezza,
        bool protetta, bool visibile) const;
    // One account part of a transaction into its account, segments,
    // Totals rows and the debit/credit difference.
    bool postAccountPart(const TipoMovBaseConto& parte, const QString& importo,
        const QString& importoDivisa, bool aggiungi, TipoRegistra tipo);
    bool postCostCentre(const TipoMovBaseConto& parte, const QString& importo,
        const QString& importoDivisa, bool aggiungi, TipoRegistra tipo);
    // Description, credit account, unit and price of the item the row
    // names, where the item has them; true when the item was found.
    bool fillFromItem(TipoRiga& riga);
    // The descriptions of the row's accounts, VAT account and cost centres
    // into their description columns; true when one changed.
    bool fillDescriptions(TipoRiga& riga, const TipoMovDoppia& movimento);
    int totalsRow(const char* gruppo) const;
    // The account row at `riga` also holds a group code.
    bool rowHoldsGroup(int riga) const;
    // The Accounts columns a full recalculation empties before it posts
    // every row again.
    QList<int> postedAccountColumns() const;
    // The Totals groups a class posts into (null for none), and their rows
    // (-1 for none), kept from one posting to the next while each row still
    // carries its group.
    static void classTotalsGroups(int classe, const char* gruppi[3]);
    const int* classTotalsRows(int classe);
    int totalsRowsCache[10][3] = {};
    // While the full recalculation posts the transactions the Totals table
    // keeps its rows: each class's rows are checked once, not per posting.
    bool totalsRowsFixed = false;
    unsigned totalsRowsChecked = 0;
    // Meanwhile a class's amounts, and each account's debits and credits,
    // are summed here and join their cells' batch sums at the end: once a
    // cell has taken one posting its sum is exact, so rounded amounts may
    // join it in any order. An amount that needs rounding first brings the
    // sums it meets in, as the cells take their postings in turn.
    struct ClassSum
    {
        CDecimal sum;
        bool started = false;
        bool pending = false;
    };
    ClassSum classSums[10];
    // Index 0 the debit, 1 the credit. With the sums, what the postings and
    // the descriptions read of the account row, which no transaction row
    // changes: whether it holds a group code, and its description as the
    // transaction rows share it once one of them holds it.
    struct AccountSum
    {
        CDecimal sum[2];
        bool started[2] = {};
        bool pending[2] = {};
        bool gruppo = false;
        QString descrizione;
    };
    std::vector<AccountSum> accountSums;
    // What an account text of a transaction names: its id, the Accounts
    // row and what the row says. Meanwhile each text is looked up once.
    struct AccountRef
    {
        QString senzaCommento;
        QString commentato;
        QString conto;
        QString divisa;
        QStringList segmentiNonTrovati;
        int riga = -1;
        int classe = 0;
        bool nonTrovato = false;
        bool nonUsare = false;
        bool segmentiMancanti = false;
    };
    QHash<QString, AccountRef> accountRefs;
    // The references of accountRefs last asked for by a text without a count
    // (kept for good, a literal): such a text is never freed, so its storage
    // names it in every row that holds it, and no characters are hashed.
    struct RecentAccountRef
    {
        const void* testo = nullptr;
        const AccountRef* ref = nullptr;
    };
    std::array<RecentAccountRef, 256> recentAccountRefs;
    // Starts or ends keeping the references, forgetting those kept.
    void keepAccountRefs(bool keep);
    // The reference made outside the batch, kept here so that a row's parse
    // builds none of its own.
    AccountRef accountRefMade;
    // The references are kept: in the recalculation's batch or the scope
    // of an AccountLookupsKept.
    bool accountRefsKept = false;
    // The record of the transaction being notified.
    KeptRecord<TipoMovDoppia> notifyRecord;
    // Filled by the full recalculation's pass over the transactions while
    // keepingPostings, and dropped at the first change after it. In blocks,
    // released from the front as a journal build takes the rows.
    ParsedPostings parsedPostings;
    // The transaction row of parsedPostings' first entry.
    int parsedFirst = 0;
    bool keepingPostings = false;
    // False for the full recalculation of RicalcolaTuttoSenzaParse.
    bool keepsPostings = true;
    // The batch of the full recalculation's transactions; false when a
    // posting batch is already open.
    bool beginTransactionBatch();
    void endTransactionBatch();
    // The cached reference while the batch lasts, else one made anew, valid
    // until the next call.
    const AccountRef& accountRef(const QString& testo);
    void lookUpAccount(const QString& testo, AccountRef& ref) const;
    // Debit or credit part of a transaction: the account as typed (`conto`,
    // null when absent), looked up in the Accounts table, with the amount
    // of its hidden field. An account outside the base currency cannot take
    // the VAT of its side.
    void readAccountPart(const TipoRiga& riga, const TipoMovDoppia& mov, const QString* conto,
        const QString* importo, bool ivaDalLato, TipoMovBaseConto& parte);
    void flushClassSums();
    void flushAccountSum(int riga);
    // True when the account's posting joined its sums. `arrotondato` says
    // the amount has no more decimals than the rounding.
    bool sumAccountPosting(
        int riga, const CDecimal& valore, bool arrotondato, bool aggiungi, TipoRegistra tipo);
    bool postClassTotals(
        int classe, const CDecimal& valore, bool arrotondato, bool aggiungi, bool apertura);
    // A new account takes class, Gr and currency from the account above;
    // true when the row was completed and stored.
    bool completeFromAccountAbove(int nrRiga, const TipoRiga& riga);
    void readAccountCurrency(const TipoRiga& datiRiga, TipoContiDoppia& conti);
    // ExchangeCurrency, else the currency of the debit or the credit account.
    QString transactionCurrency(const TipoRiga& riga, const TipoMovDoppia& mov) const;
    // True, with a message naming the figure, when an amount or a rate given
    // to the currency recomputations is negative: the row keeps positive
    // figures, and making it positive would store the other sign.
    bool refusedAsNegative(const TabDatiPosition& posizione, const QString& numero) const;
    // The currency data of a transaction row of a multi-currency file.
    void readCurrency(const TabDatiPosition& posizione, const TipoRiga& riga,
        const TipoMovBase::RowFields& campi, TipoMovDoppia& mov);

    bool isTransactionLike(int nrTabella) const;
    void smartFillsExchangeDifferenceAccounts(
        const QString& testo, int posizioneCursore, KivPairModel& model);
    // Rates for a row of the table; the latest comparable rate is looked
    // for among the transactions.
    void smartFillsRates(KDTabDati* tabella, int nrRiga, KivPairModel& model);
    // Reads the row of a transactions or budget position, lets the change
    // work on it and saves it with undo when it reports a change.
    template <typename Change> bool changeRowAt(const TabDatiPosition& posizione, Change cambia);
    // The engine's side of the conversions: data a new file does not keep.
    void clearFeaturesNotKept(bool iva, bool indirizzi, bool quantita);

    // The second currency's rate as a factor: a run of conversions reads the
    // rate once.
    mutable StoricoCambi::FattoreDeiTesti fattoreDivisa2;
};
