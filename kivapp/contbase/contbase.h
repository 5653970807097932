#pragma once

#include <initializer_list>

#include "base/document/kivaction.h"
#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSemaphore>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class AccountingReport;
class CDecimal;
class ContCassa;
class ContDoppia;
class ContenitoreUndo;
class DatiBaseCartella;
class DatiSelezionaPeriodo;
class ClientiFornitori_Parametri;
class DatiVerificaBlocco;
class IPreferiti;
class InfoMessages;
class Parametri_ControllaConta;
class ProspettoParam;
class RiassuntoIva_Parametri;
class Rinomina_Parametri;
class SchedaConto_Parametri;
class TipoCampoConParti;
class TipoContiBase;
class TipoMovBase;
class TipoMovBaseConto;
class TipoRigaCodIva;
class TipoRigaItems;
class LangModule;
class ParametriDlgXML;
class KivPairModel;
class ParamAddToListBox;
class SmartFillAttribute;
class StruEseguiMacro;
class TextDef;
class TipoColonna;
class TipoDefCampo;
class JournalTransactions;
class JournalTransactionsParam;
class KDTabDati;
class TipoRiga;
class StruCalcolaLivelli;
class WaitToolAccess;

// What the double-entry and the income-and-expense engines share: the
// accounting base data, quick pointers to the document's standard tables, the
// caches, the functions menu and the column sets of the accounting tables.
// The document owns the tables; the pointers are null for tables the document
// does not have. GUI thread only.
class ContBase : public KivAction
{
    Q_OBJECT

public:
    // Document type of an opening transaction (transactions column DocType).
    static constexpr const char DOCTYPE_OPENING[] = "01";
    static constexpr const char CD_MOV_COMMAND_CHECKBALANCE[] = "#checkbalance";
    // Display format given to DocLink when files of older versions are converted.
    static constexpr const char DEFAULT_LINK_FORMAT[] = ":link:symbol:";
    // The Datev columns are user columns, found by these XML names.
    static constexpr const char DATEV_FIELD_ACCOUNT_XMLNAME[] = "DatevAccount";
    static constexpr const char DATEV_FIELD_ISAUTOMATIC_XMLNAME[] = "DatevAuto";

    ~ContBase() override;

    void AggiungiFunzionalita_FunzioniDisponibili(ListaContCampo& lista) override;
    // Unknown keys (letter case counts) change nothing and give false.
    bool AggiungiFunzionalita_Esegui(QString id) override;
    // The accounting base data and the report records, to and from the keys.
    void SysKey_SetVaribiliConValoriSysKey() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    // File-level answers to the document. After reading: binds the table
    // pointers and tells whether the file has every table of its type.
    bool VerifyLettoTuttoDaFile() override;
    void VerifyLettoTutto_AggiornaValori() override;
    void GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const override;
    // Locked transactions arrive unlocked; accounts, groups and VAT codes
    // already present are not added twice.
    bool MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga) override;
    // Also the roundings of amounts in currency and in the second currency.
    void SetRoundingType(int tipo) override;
    QString VersionCompatibility() override;
    bool IndexGet(
        KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo) override;
    // 0 nothing, 1 account, 2 account reference, 3 group, 4 base class, 5 to
    // 7 cost centre 1 to 3, 8 VAT code, 9 VAT rate, 10 document link, 11
    // invoice number.
    int GetTipoContenutoCampoDati(int nrTabella, int nrCampo) override;
    // Accounting documents of older storage versions.
    void AggiornaVersion400_CambiaNcd() override;
    void AggiornaVersion400_SetVaribiliConValoriSysKey(
        const RigaList& vecchie, const ContCampo* campi) override;
    bool AggiornaVersion400_ConModello(KivCartella* modello) override;
    bool ConvertiVersione300_Prima(KivCartella* letta, const ContCampo* campi) override;
    void ConvertiVersione300_Dopo() override;
    bool ConvertiVersione2(KivCartella* letta, const ContCampo& applicazione) override;
    // Stored amounts rounded in place to the file's roundings, as a
    // conversion from an older version needs them; the engine of each kind
    // knows its amount columns.
    virtual void ArrotondaImportiTutti();
    // The VAT amount type of every transaction from its VAT code.
    void AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
    // Double entry with a fixed second currency becomes multi-currency with
    // a fixed exchange rate.
    void AggiornaVersion400_ConvertiCambiFissi(KivCartella* modello);
    // One row of the oldest layout through a map of its field numbers; user
    // fields (4096 to 8192) keep theirs.
    static void V2ConvertiRiga(const TipoRiga& letta, TipoRiga& nuova, const QVector<int>& mappa);
    // The rows and templates of an old table and the user columns of its
    // default view; false when a table is missing.
    static bool V2ConvertiTabella(KDTabDati* nuova, KDTabDati* letta, const QVector<int>& mappa,
        const QVector<int>& mappaEsempi);

    // The engine's own operations; the bases do nothing or answer false,
    // the engines and the accounting services give them their work.
    virtual bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati);
    virtual void CambiaValoriPerNuovoAnno();
    virtual ColonnaList CampiExtraMov_CreaColonne();
    virtual void CampiExtraGruppoMov_Riempi();
    virtual void CancellaDati_InitPeriodo();
    // A memorized row keeps no computed accounting values.
    virtual void ChangeNotifyAfterTabEsempi(const TabDatiPosition& posizione);
    // Always 0.
    virtual int ControllaConta(const Parametri_ControllaConta& parametri);
    virtual bool EseguiMacroMov_SuCampoDocInvoice(
        const TabDatiPosition& posizione, QString testo, QString parametro);
    virtual void RecuperaInfoIvaCod(InfoMessages& info, const TabDatiPosition& posizione);
    // Helpers of the row information and checks of every engine: a cell's
    // text (empty without table); an id with its description, cut to 30
    // characters; the recheck command's shortcut (the global one, or the
    // simple one), as the windows' shortcut table shows it, since engines
    // include no widgets.
    static QString cellText(KDTabDati* tabella, int riga, int ncd);
    static QString idWithDescription(const QString& id, const QString& descrizione);
    static QString recheckShortcut(bool globale);
    virtual void RecuperaInfoMov_Conto(
        InfoMessages& info, const TabDatiPosition& posizione, const TipoMovBaseConto& conto);
    virtual void RecuperaInfoMov_Errori(
        InfoMessages& info, const TabDatiPosition& posizione, TipoMovBase& movimento);
    virtual void RecuperaInfoMov_Segmenti(InfoMessages& info, QStringList segmenti);
    virtual bool Rinomina_Conto(Rinomina_Parametri& parametri);
    virtual bool SchedaConto_Calcola(SchedaConto_Parametri& parametri);
    virtual bool SchedaConto_CreaSchede(SchedaConto_Parametri& parametri);
    // Replaces the document's and the engine's base data; with a command the
    // keys as they were are recorded in it.
    virtual void SetDatiBase(
        const DatiBaseCartella& datiBase, const DatiBaseConta& datiConta, ContenitoreUndo* comando);
    // Writes the currency of each amount column into its second header
    // line in every table of the file; with a command, undo restores the
    // previous headers.
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase(ContenitoreUndo* comando);
    virtual bool SchedaConto_Calcola(SchedaConto_Parametri& parametri, KDTabDati* tabella);
    virtual void SchedaConto_SetInfo(SchedaConto_Parametri& parametri, KDTabDati* tabella);
    // Before a card is computed into the table: the period's sort column,
    // the source table of its rows, and the undo steps that used the table
    // are dropped.
    void SchedaConto_Prepara(SchedaConto_Parametri& parametri, KDTabDati* tabella);
    // The second-currency debit, credit and running balance of a card's
    // rows (income and expense: the converted income minus expense in its
    // one amount column); nothing without a second currency.
    void SchedaConto_CalcolaDivisa2(SchedaConto_Parametri& parametri, RigaList& righe);
    // Totals of the user amount columns into the card's last row; a card
    // of a whole account whose total differs from the account's stored
    // balance asks for a recheck and warns on the account's row.
    void SchedaConto_CalcolaTotali(SchedaConto_Parametri& parametri, const RigaList& righe,
        TipoRiga& totali, KDTabDati* tabella);
    // A contra-account text without brackets; "[*]" (several) becomes empty.
    static QString SchedaConto_PulisciContoCtrp(const QString& contro);
    // The accounts of a run of cards, in their order, cut into groups whose
    // cards read a journal of the group's lines alone (`contiGiornale`),
    // built in turn: the whole journal of a large book need not be held at
    // once. Groups of consecutive accounts, each of no more journal lines
    // than an even share of the run (one pass over the transactions counts
    // them; an account of more stands alone). Each account's group; none
    // (the whole journal) when the journal held serves the cards, the book
    // is small or a text is not one account.
    QHash<QString, QSet<QString>> SchedaConto_GruppiConti(
        const SchedaConto_Parametri& parametri, const QStringList& conti);
    // The same cut in groups of a quarter of a group's size, however many
    // the book takes: for a writer that writes each card as soon as it is
    // made, and so holds only the journal of one group, whose memory then
    // does not grow with the book.
    QHash<QString, QSet<QString>> SchedaConto_GruppiPezzi(
        const SchedaConto_Parametri& parametri, const QStringList& conti);

    // The engine kind, from the accounting base data the engine sets; the
    // double-entry and the income-and-expense engines answer themselves.
    virtual ContDoppia* GetContDoppia();
    virtual ContCassa* GetContCassa();
    // Lets go of what the last full recalculation kept for the next journal
    // build; the base keeps nothing.
    virtual void DropParsedTransactions() { }
    // The second currency of a multi-currency double-entry file: its current
    // rate taken before amounts are turned into it, then an amount of a
    // currency (or, failing that, its base amount) in the second currency
    // with its rounding. Other files have none: false and an empty result.
    virtual void Cambi_MettiCambioDivisa2();
    virtual bool Cambio_CambiaInDivisa2(const QString& divisa, const QString& importoDivisa,
        const QString& importoBase, QString& risultato) const;
    // The current rate row of a currency; files without exchange rates find
    // none.
    virtual bool Cambio_TrovaRiga(const QString& divisa, TipoRiga& risultato);
    // The rate row of a currency valid at a date (empty: the current one);
    // files without exchange rates find none.
    virtual bool Cambio_Storico_TrovaRiga(
        const QString& divisa, const QString& data, TipoRiga& risultato);
    // An amount of the rate row's currency into the base currency; files
    // without exchange rates convert nothing: false and an empty result.
    virtual bool Cambio_CambiaInDivisaBase(
        TipoRiga& cambio, const QString& importo, QString& risultato);
    // The engine's Budget table, not yet added to the document; null for an
    // engine without one.
    virtual KDTabDati* CreateUnitBudget() const;
    // The previous year's document with one reference for the caller (with
    // tieniAperto the engine keeps and later releases it), or null. A file
    // protected by a password is accepted when the check value kept in
    // HashFileAnnoPrecedente still matches, or when the user gives the
    // password, which stores the new check value.
    KivCartella* GetCartAnnoPrec(bool messaggio, bool tieniAperto);
    // The engine of the previous year's document, or null; the caller
    // releases the document through the document manager (unless kept open).
    ContBase* GetContBaseAnnoPrec(bool messaggio, bool tieniAperto);
    // The engine's computed journal: the cached one when it can serve the
    // request, else a new one built now and cached. A request from another
    // thread or from inside a running build gets the engine's spare journal,
    // empty and marked interrupted, which the caller reports as busy rather
    // than as empty data. A cancelled build is returned marked interrupted
    // and not cached. Callers keep what they receive valid while they hold it.
    QSharedPointer<JournalTransactions> GetJournalTransactions(
        const JournalTransactionsParam& requested, bool force);
    // Writes the period into a result table: attributes, print texts (the
    // header, the long period name), the header with the short name in
    // brackets and, with descriptionHeader, the second header line of the
    // Description column. Set the header first: the period is appended.
    void Scheda_SetInfoPeriodo(
        const DatiSelezionaPeriodo& periodo, KDTabDati* tabella, bool descriptionHeader);
    // The journal table (IdGiornale): read-only copies of the transactions
    // dated in the period, in its sort order; null when cancelled or when
    // the table cannot be made. With ricalcolaCassa a cash book's running
    // balance is brought up to date first, as the user sees it.
    KDTabDati* GiornaleCalcola(const DatiSelezionaPeriodo& periodo, bool ricalcolaCassa);
    // Copies of the transactions numbered in `righe` from `da` to `a`
    // (excluded) in place of the rows the journal table held, their unique
    // numbers following those of the rows before; a journal of no
    // transactions holds one empty row.
    void GiornaleRighe(KDTabDati* tabella, const std::vector<int>& righe, size_t da, size_t a);
    static constexpr int IdGiornale = 160;
    // First and last date of a period of the accounting year given as an
    // abbreviation ("2Q", "M3" ...), counted from the accounting start; an
    // empty abbreviation gives the accounting start or end. Read-only.
    QString StartPeriod(const QString& abbreviazione) const;
    QString EndPeriod(const QString& abbreviazione) const;
    // Sorts the transactions by date as one undo step and drops the empty
    // rows that the sort brought to the top.
    void OrdinaMovimentiPerData();
    // A new empty parsed transaction row of the engine's kind, owned by the
    // caller; null for an engine without one.
    virtual TipoMovBase* CreaTipoMov() const;
    // A new empty parsed account row of the engine's kind, owned by the
    // caller; null for an engine without one.
    virtual TipoContiBase* CreaTipoConti() const;
    // The batch command "export" of the whole document: the export of an
    // accounting file in the format named, with its computed parts.
    bool ArchiviaParam(CmdExecute_param& param) override;
    // The accounts (and categories) report of the engine's kind over the
    // record; null for an engine without one.
    virtual std::unique_ptr<AccountingReport> CreaAccountingReport(const ProspettoParam& param);
    // Year end and copies of a file. The settings of another accounting
    // file; with mantieniTesti 0 also its report variables, margins and
    // texts. Clearing keeps the rows of undo and notifications out and
    // recalculates everything at its end; it always answers true.
    void CopiaDatiBase(KivCartella* sorgente, int mantieniTesti) override;
    bool CancellaDati(
        bool cancellaAperture, bool cancellaMovimenti, bool cancellaRicorrenti) override;
    // Runs the VAT summary for the record's period and codes and answers
    // the VAT report table; null when the file cannot have one.
    KDTabDati* FaiRiassuntoIva(const RiassuntoIva_Parametri& parametri) override;
    // The favourites of the accounting reports; other keys go to the base.
    // Compared exactly, letter case included.
    IPreferiti PreferitiGetParam(const QString& id) override;
    IPreferiti FaiRiassuntoIva_Preferiti() const;
    IPreferiti FaiSchedaConto_Preferiti() const;
    // The stored favourites of the single-entry journal.
    IPreferiti SingleEntryJournal_Preferiti() const;
    IPreferiti Resoconto_Preferiti() const;
    // The invoices table (162) of the customer and supplier reports, emptied
    // and with its columns and views made anew from the transactions' own;
    // null without a transactions table.
    KDTabDati* CreateUnitFatture();
    // The due-dates table (1000): read-only copies of the transactions with
    // a due date and no payment date, by due date; false when it cannot be
    // made.
    bool VisualizzaScadenze();
    // Whether the account is the group or belongs to it through the group
    // chain of the categories or accounts table where it is found.
    bool ContoAppartieneAlGruppo(const QString& conto, const QString& gruppo) const;
    // Header and attributes (10 the account, 17 the invoice number) of an
    // invoice card.
    void SchedaFattura_SetInfo(const ClientiFornitori_Parametri& parametri, KDTabDati* tabella);
    // The invoice map holds, for each key, the invoice's issue date and
    // balance under the journal's field numbers. The key keeps the account
    // and the invoice number apart, so account 11 with invoice 23 and
    // account 1 with invoice 123 stay two invoices.
    static constexpr int CampoMapFattureData = 2055;
    static constexpr int CampoMapFattureSaldo = 2034;
    static QString ChiaveMapFatture(const QString& conto, const QString& fattura);
    // The customer or supplier account of the row's invoice number: one of
    // the row's own accounts, else an account of the other rows of its
    // multi-row transaction in the computed journal; false when the row has
    // no invoice number or no such invoice is known.
    bool GetChiaveMapFatture(KDTabDati* tabella, int riga, QString& conto, QString& fattura);
    // The issue date and open balance of the invoice a transaction, VAT
    // report or account card row refers to; the panel does not ask for it.
    void RecuperaInfoMov_ClientiFornitori(InfoMessages& info, const TabDatiPosition& posizione);
    // The caches of the customers' and suppliers' invoices, rebuilt from
    // their ledgers. Without a customer or supplier group, or while the
    // computed journal is busy, they stay empty and not valid, so the next
    // reader tries again.
    void AggiornaListaFattureAperte();
    void AggiornaMapFatture();
    // The value columns of the Items table from quantity and unit price,
    // then its group totals; nothing without an Items table.
    void RicalcolaTotaliTabItems();
    // From the Budget table: the Budget column of the accounts (and
    // categories) for the accounting period, and the amount and total of
    // each Budget row; nothing without a Budget table.
    void RicalcolaBudget();
    // The engine's currency flag: double entry with several currencies,
    // income and expense with a second currency.
    bool currencyFlag() const;
    // Fills the cache of the previous year's transactions for smart fill
    // when the option asks for it and the cache is empty; a missing file is
    // reported and turns the option off.
    void AggiornaListaMovAnnoPrec();
    // The amount as internal text in the document's rounding, or in that of
    // amounts in account currency; empty for zero.
    QString ArrotondaImporto(const CDecimal& importo) const;
    QString ArrotondaImportoInDivisa(const CDecimal& importo) const;

    // The accounts-table row of the book's own cash account; -1 for books
    // that have none.
    virtual int GetContoCassa_Riga() const;

    bool IsDoppia() const;
    bool IsCassa() const;
    bool IsSemplice() const;
    bool IsCassaOSemplice() const;

    // Clearing of the data of a feature a converted file does not have.
    void Cancella_DatiColonneIva();
    void Cancella_DatiColonneQuantita();
    void Cancella_DatiIndirizziTabConti();
    static void Cancella_DatiNcd1350(TipoRiga& riga);
    static void Cancella_DatiColonneSezioni(KDTabDati* tabella);

    void ColonneDatevCreate();
    bool ColonneDatevExist() const;

    // Column sets. Each call builds a new list in the document's current
    // language with the values read now; nothing in the document changes.
    ColonnaList CreateCampiConti_Address() const;
    static void CreateCampiConti_Address_VisualizzaCampi(ColonnaList& vista);
    static ColonnaList CreateCampiCambi(
        const DatiBaseCartella& datiBase, bool minuscoloPermesso, bool dataVisibile);
    ColonnaList CreateCampiMovimenti_Base(bool conBudget) const;
    ColonnaList CreateCampiMovimenti_Blocco() const;
    ColonnaList CreateCampiMovimenti_CentriCosto() const;
    ColonnaList CreateCampiMovimenti_DataScad() const;
    ColonnaList CreateCampiJournalCalc() const;
    // The VAT columns of the transactions and budget tables, all hidden.
    ColonnaList CreateCampiIvaMov() const;
    void ShowTabMovColonneIvaMinimo(ColonnaList& vista) const;
    void ShowTabMovColonneIvaParz(ColonnaList& vista) const;
    void ShowTabMovColonneIvaTutti(ColonnaList& vista) const;
    // Completes the engine's transactions list into the VAT report's list.
    void CreateCampiRiassuntoIva(ColonnaList& lista) const;
    // The VAT report table over that list (which becomes view 1), not yet
    // added to the document; only its columns and views are stored.
    KDTabDati* CreateUnitRiassuntoIva(ColonnaList& lista) const;
    ColonnaList CreateCampiIvaCod() const;
    // A new VAT codes table, not yet added to the document.
    KDTabDati* CreateUnitIvaCod() const;
    ColonnaList CreateCampiItems() const;
    // A new Items table, not yet added to the document.
    KDTabDati* CreateUnitItems() const;

    // Functions-menu steps; each returns whether it changed the document.
    // The column steps record one undo step; adding or removing a table asks
    // for confirmation first and cannot be undone.
    bool AggiungiFunzionalita_ListaIndirizziInTabConti();
    bool AggiungiFunzionalita_ModificaIvaImportoBaseIs();
    bool AggiungiFunzionalita_TabellaBudget_Aggiungi();
    bool AggiungiFunzionalita_TabellaBudget_Rimuovi();
    bool AggiungiFunzionalita_TabellaItems_Aggiungi();
    bool AggiungiFunzionalita_TabellaItems_Rimuovi();
    bool AggiungiFunzionalita_ColonneDatev();
    bool AggiungiFunzionalita_ColonneQuantita(bool aggiungi);
    // Account, group and cost-centre ids in upper case only, or in any case
    // again; nothing while the transactions are locked.
    bool AggiungiFunzionalita_ContiMaiuscolo(bool conUndo, bool maiuscolo);
    static void AggiungiFunzionalita_ContiMaiuscolo(
        KDTabDati* tabella, const QList<int>& campi, bool maiuscolo);
    // Whether the address columns can be added: not to a cash book, and
    // not twice.
    bool AggiungiFunzionalita_EnableCmd() const;
    // Budget rows dated at the accounting start from the Budget column of
    // the accounts or categories (budget less opening), as one undo step
    // "Import"; segments and rows without budget give none.
    void AggiungiFunzionalita_TabellaBudget_Aggiungi_RigheBduget(
        const RigaList& righe, bool categorie);
    // The currency columns of a budget row made from an account row; only
    // multi-currency double entry has any.
    virtual void CompletaRigaBudgetInDivisa(TipoRiga& riga, const TipoRiga& conto);

    // Transaction lock. Rows dated up to the lock date are numbered, given a
    // running amount, a hash of their own contents and a hash chained to the
    // previous locked row, and protected. New locks hash with SHA-256; a
    // valid chain of an older, weaker method is hashed anew when it grows.
    // The base data keep the lock date, a salted verifier of the lock
    // password, the number of locked rows and the last progressive hash.
    bool Blocco_BloccaConta(const QString& data, const QString& password);
    bool Blocco_BloccaConta_NumeraMovimenti(const QString& data, const QString& password);
    // False when a lock exists and does not verify (or its method is not
    // supported); posts no message about the chain.
    bool Blocco_VerificaBlocco(DatiVerificaBlocco& dati);
    // `progressivo` enters as the previous row's progressive hash and
    // leaves as this row's; both outputs are empty for an unsupported method.
    void Blocco_CalcolaHashRiga(
        ColonnaList& colonne, TipoRiga& riga, QString& progressivo, QString& hashRiga);
    // Whether the password opens the lock: no stored verifier, or the
    // password matches it (compared in constant time).
    bool LockPasswordMatches(const QString& password) const;
    void Blocco_SbloccaConta(QString data);
    bool Blocco_SbloccaConta_Rimuovi(QString data, bool conUndo);
    void Blocco_FaiStatistica(StructFaiStatistica& info, DatiVerificaBlocco& dati, bool completa);

    // Renaming of accounts, cost centres, segments, groups, VAT codes and
    // currencies throughout the document. Every pass is first run without
    // changing anything: a protected row that would change stops the rename
    // before anything is written, otherwise the whole rename is one undo
    // step.
    bool Rinomina_IsAvailable(const TabDatiPosition& posizione) override;
    bool Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto) override;
    bool Rinomina_Conto_CentroDiCosto(Rinomina_Parametri& parametri, int tipoConto);
    bool Rinomina_Conto_Normale(Rinomina_Parametri& parametri, TipoContiBase& conto);
    bool Rinomina_Gruppo(Rinomina_Parametri& parametri);
    bool Rinomina_CodiceIva(Rinomina_Parametri& parametri);
    bool Rinomina_CodiceMoneta(Rinomina_Parametri& parametri);
    // References in the saved favourites of the enhanced reports; `tipo` is
    // a ClasseListaPreferiti::eOggettoRinomina.
    bool Rinomina_RinominaParametriReport(Rinomina_Parametri& parametri, int tipo);
    // Rebuilds the key indexes of the accounts, categories and VAT codes
    // tables when out of date, or always with forza.
    void RiordinaChiavi(bool forza);
    // Writes the description of that Accounts (100) or Categories (101) row,
    // or the empty text for no row or another table, into the column of a
    // transaction row; true when the cell changed.
    bool RiprendiDesContoInMov(int nrRigaConto, int nrTabella, TipoRiga& riga, int ncd) const;

    // Accounting check: findings go to the message list, tied to their
    // table, row and column. A balance-check row compares the signed
    // amounts as decimals. The add-on of the check runs only through the
    // document window, which runs installed add-ons alone, and the user is
    // asked before it first runs.
    int ControllaConta_TrovaDifferenze(const Parametri_ControllaConta& parametri);
    bool ControllaConta_ProprietaFile();
    int ControllaConta_CheckBalance();
    int ControllaConta_DocConDataDiversa();
    int ControllaConta_TabConti(KDTabDati* tabella, const Parametri_ControllaConta& parametri);
    int ControllaConta_SaldiAperturaChiusura(ContBase* precedente);
    int ControllaConta_SaldiColonnaAnnoPrecedente(ContBase* precedente);
    static bool ConvertiInNuova_Verifica_SaldiContiUguali(
        ContBase* vecchio, ContBase* nuovo, bool confrontaMovimenti);
    // Conversions into another engine's kind of file. The engine modules do
    // not know one another: each registers at start-up how it makes a new
    // document of a target group from another engine's file (null when it
    // cannot). Converting asks the one registered for the target group;
    // null when there is none.
    using ConversionFactory
        = KivCartella* (*)(ContBase* sorgente, const OpzioniCreaCartella& opzioni, bool conDialogo);
    static void RegisterConversion(int gruppo, ConversionFactory crea);
    static KivCartella* ConvertWithRegisteredEngine(
        int gruppo, ContBase* sorgente, const OpzioniCreaCartella& opzioni, bool conDialogo);
    // Pieces of the conversions of both engines: the converted file keeps
    // only a secure hash method; a new table's first empty row goes once
    // rows follow it; rows appended as copies; rows of the budget and other
    // lists parsed as if they stood in the transactions table.
    static void secureHash(KivCartella* cartella);
    static void dropInitialEmptyRow(RigaList& righe);
    static void appendRows(RigaList& destinazione, const RigaList& righe);
    static TabDatiPosition transactionAt(int riga);
    // Some account in foreign currency has an unbooked exchange difference;
    // only double entry answers.
    virtual bool Verifica_CiSonoDifferenzeCambio();

    // File statistics of an accounting file, in the order the engines use.
    // Inizio asks before recalculating when the collector says so; false,
    // with nothing added, when the user cancels.
    void FaiStatistica(StructFaiStatistica& info) override;
    bool FaiStatistica_Inizio(StructFaiStatistica& info);
    void FaiStatistica_TabConto(StructFaiStatistica& info, KDTabDati* tabella);
    // `colonne`: fields 1, 2, 3 ... hold the column numbers to hash.
    void FaiStatistica_TabMov(StructFaiStatistica& info, const ContCampo& colonne);
    void FaiStatistica_TabIvaCod(StructFaiStatistica& info);
    void FaiStatistica_TabCambi(StructFaiStatistica& info);
    void FaiStatistica_Fine(StructFaiStatistica& info);

    // Which totals of the accounts and categories tables a posting goes to.
    enum TipoRegistra {
        REGISTRA_NESSUNO = 0,
        // Debit, credit and balance of the whole file.
        REGISTRA_TOTALI = 1,
        REGISTRA_INIZIOPERIODO = 2,
        REGISTRA_PERIODO = 3,
    };

    // Account ids and parsed account rows. Look-ups find an id by exact
    // text in column 1011; a missing table finds nothing (row -1).
    // The parser of segmented references: separator '-' or ':' as the base
    // data say, no remark.
    TipoCampoConParti GetCampoConParti() const;
    // Whether a transaction posts to the id through one of the account
    // columns or a cost-centre column, so that adding or removing the
    // account changes its postings. Compared exactly, as postings look it up.
    bool transactionsReferTo(const QString& id, std::initializer_list<int> colonneConti) const;
    static bool TrovaConto(KDTabDati* tabella, const QString& conto, int& riga);
    // A row of the accounts tables in which only the id has been typed.
    static bool IsRigaSoloConto(const TipoRiga& riga);
    // The amount columns every accounting engine totals by group, in the
    // file's rounding.
    void GetCampiTotaleBase(StruCalcolaLivelli& calcolo) const;
    bool TrovaContoTabConti1(const QString& conto, int& riga) const;
    bool TrovaContoTabConti2(const QString& conto, int& riga) const;
    // Categories first, then accounts; table 101 or 100, or 0 when not found.
    bool TrovaContoTabContoID(const QString& conto, int& tabella, int& riga) const;
    KDTabDati* GetTabConto(int nrTabella) const;
    bool CampoDatiGetTabConto(int nrTabella, int riga, int ncd, QString& out) const;
    // True when a segment of the id is missing; the missing ids are appended.
    bool TipoMovBase_ControllaEsistenzaSegmenti(
        const QString& conto, QStringList& segmentiNonTrovati) const;
    // The VAT account of a transaction row, its text and amount set, looked
    // up into its part: ids, table and row, "do not use", class, segments.
    // An engine that keeps its look-ups while it passes over the rows gives
    // them from there.
    virtual void TipoMovBase_LeggiContoIva(TipoMovBaseConto& conto);
    // Parses an accounts or categories row with the engine of the document;
    // false, with the record cleared, when the record is not of its kind.
    bool TipoContiBase_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase* record);
    bool TipoConti_RiempiTipoConti_Inizio(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record);
    bool TipoConti_RiempiTipoConti_Fine(TipoContiBase& record);

    // Transaction rows.
    // Parses a transaction row with the engine of the document; false, with
    // the record cleared, when the record is not of its kind.
    bool TipoMovBase_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase* record);
    // The engine's VAT amounts of a transaction row computed again; true
    // when the row changed. The base computes nothing.
    virtual bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga& riga);
    // The values of the VAT code a row names, as its text stands in the
    // row, read from the VAT codes table once while the engine keeps them
    // (vatCodesKept); null otherwise or without a VAT codes table. Valid
    // until the next call.
    const TipoMovCalcIva::CodeValues* KeptVatCode(const QString& testo);
    // Copies the VAT code's values that the user may change into the row;
    // false without a VAT codes table.
    bool ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(
        TipoRiga& riga, bool tipoImporto, bool nonDeducibile);

    // Posting to the totals of the accounts (100) and categories (101)
    // tables: false for another table or one the document lacks; an empty
    // amount posts nothing. A balance is always debit minus credit. The
    // amount is rounded to the file's rounding before it is added, so that
    // taking a posting out again gives back exactly the total before.
    bool RegistraMovPositivo(
        const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    // A negative amount given as its absolute value.
    bool RegistraMovNegativo(
        const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    bool RegistraMovPositivoNegativo(
        const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    // The same for an amount already read, so that a caller posting it to
    // several totals reads it once.
    bool RegistraMovPositivoNegativo(
        const CDecimal& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo);
    bool RegistraMovBudget(const QString& importo, int nrTabella, int riga, bool aggiungi);
    // The amount on each of the first ten segments of the id that exist.
    bool RegistraMovSegmento(
        const QString& conto, const QString& importo, bool aggiungi, TipoRegistra tipo);
    // While a batch is open, postings into totals are summed in memory, in
    // the same steps and roundings as cell by cell; closing it writes each
    // touched cell once, tells the views, and skips the engine's own
    // notifications. For work that reads no totals until it ends.
    // False, and nothing begins, when a batch is already open.
    bool PostingBatch_Begin();
    void PostingBatch_End();
    // One posting into a numeric total cell, through the batch when open.
    void PostNumber(KDTabDati* tabella, int riga, int ncd, const QString& importo,
        const CArrotonda& arrotonda, tipoScrivi modo);
    // `arrotondato` says the amount has no more decimals than the rounding.
    void PostNumber(KDTabDati* tabella, int riga, int ncd, const CDecimal& importo,
        const CArrotonda& arrotonda, tipoScrivi modo, bool arrotondato);
    // The row's item quantity into the item's current quantity.
    bool TipoMovBase_RegistraItems(const TipoMovBase& record, bool aggiungi);
    // The VAT-account and cost-centre amounts the row posts, into its
    // columns; true when the row changed.
    bool ChangeNotifyMov_RiempiCampiExtra_Base(TipoRiga& riga, const TipoMovBase& record);

    // The row's messages replaced by those of the record.
    void TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovBase& record);
    bool ColonnaProtetta(const TabDatiPosition& posizione, TextDef& messaggio) override;
    // Empties the lock columns of an edited row that is not locked.
    bool ChangeNotifyTabMov_ModificaBlocco(TipoRiga& riga);

    // VAT-code rows: parse, messages and the reaction to an edit.
    bool TipoIva_RiempiTipoIva(int riga, TipoRiga& datiRiga, TipoRigaCodIva& record);
    bool TipoIva_VisualizzaErrori(TipoRigaCodIva& record);
    void ChangeNotifyTabIva(bool dopo, const TabDatiPosition& posizione);

    // Item rows: parse, messages and the reaction to an edit.
    bool TipoRigaItems_RiempiTipoItem(int riga, TipoRiga& datiRiga, TipoRigaItems& record);
    bool TipoRigaItems_VisualizzaErrori(TipoRigaItems& record);
    void ChangeNotifyTabItems(bool dopo, const TabDatiPosition& posizione);

    // The information panel of an items row.
    void RecuperaInfoItems(InfoMessages& info, const TabDatiPosition& posizione);
    static bool IsContoCentroDiCosto(const QString& conto);
    // Whether a double-click on the cell opens the VAT summary; the text
    // becomes the code to show (empty for all codes).
    static bool NotifyMouseDblClk_isRiassuntoIva(int nrTabella, int ncd, QString& testo);
    // A one-line caption of the row appended to the text.
    bool NotifyVScrollThumbTrack(int nrTabella, int riga, QString& testo);

    // Completion of the cells both accounting kinds share; the engines
    // answer their own columns first and hand the others on.
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;
    // Whether the document's memorized-texts table (1001) copies the transactions.
    bool IsTabExempiMov(int nrTabella) const;
    // The proposal lists; each adds to the model and leaves it unchanged
    // when it has nothing to propose.
    void GetSmartFills_Texts(const RigaList* righe, const TabDatiPosition& posizione,
        const QString& filtro, KivPairModel& model, bool annoPrecedente);
    void GetSmartFills_ImportoBaseIs(KivPairModel& model);
    void GetSmartFills_ContoCC(QString filtro, QChar livello, KivPairModel& model);
    void GetSmartFills_ContoNormale(const QString& testo, int posizioneCursore, bool inConti,
        bool inCategorie, KivPairModel& model);
    void GetSmartFills_Conto_AddNcdCercaIn(KDTabDati* tabella, ParamAddToListBox& richiesta) const;
    void GetSmartFills_Doc(const QString& filtro, bool conRicorrenti, KivPairModel& model);
    void GetSmartFills_DocProt(const QString& filtro, int ncd, KivPairModel& model);
    // `riga` is a row of `tabella`, the cell's own table: a budget or
    // recurring row names its counterparty in its own columns.
    void GetSmartFills_DocInvoice(
        const QString& filtro, KivPairModel& model, int riga, KDTabDati* tabella);
    void GetSmartFills_Des(const QString& filtro, KivPairModel& model, int riga);
    void GetSmartFills_Data(const TabDatiPosition& posizione, const DatiBaseConta& datiBase,
        const QString& testo, KivPairModel& model);
    void GetSmartFills_TipoDoc(const TabDatiPosition& posizione, const QString& testo,
        int posizioneCursore, bool, KivPairModel& model);
    void GetSmartFills_Ripetizione(const QString&, KivPairModel& model);
    void GetSmartFills_ForNewYear(const QString&, KivPairModel& model);
    void GetSmartFills_Divisa(const QString& testo, KivPairModel& model);
    void GetSmartFills_Sezione(const QString& testo, int, int, KivPairModel& model);
    bool ContoAppartieneAlGruppoClienti(const QString& conto) const;
    bool ContoAppartieneAlGruppoFornitori(const QString& conto) const;
    // The open invoices, brought up to date first.
    RigaList GetListaFattureAperte();
    // The memorized transactions (list 2 of the transactions table), after
    // the edits of the memorized-texts table are stored; null without a
    // transactions table.
    const RigaList* recurringRows();
    // Whether the previous year's transactions feed completion and commands.
    bool usesPreviousYearRows() const;

    // The cell command of the current cell; each answers whether it ran.
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    bool EseguiMacroMov_SuCampoData(const TabDatiPosition& posizione, const QString& testo);
    bool EseguiMacroMov_SuCampoDataDoc(const TabDatiPosition& posizione);
    bool EseguiMacroMov_SuCampoDoc(const TabDatiPosition& posizione, const QString& testo);
    bool EseguiMacroMov_SuCampoDocProt(const TabDatiPosition& posizione, const QString& testo);
    bool EseguiMacroMov_CercaRigaConDesUguale(
        const TabDatiPosition& posizione, const QString& testo);
    static bool EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
        const RigaList& righe, int rigaEsclusa, const QString& testo, TipoRiga& trovata);
    bool EseguiMacroMov_SuCampoCodIva(const TabDatiPosition& posizione, const QString& testo);
    bool EseguiMacro_InvertiImporto(StruEseguiMacro& macro);

    // Typed values of accounting cells cleaned before their check.
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    // East Asian digits and punctuation of ids into their ASCII forms.
    static void ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(QString& valore);

    DatiBaseConta datiBaseConta;
    RigaList listaMovAnnoPrec;
    ContCampo report1Variabili;
    ContCampo report1Margini;
    ContCampo report1Testi;
    ContCampo report1Stile;
    KDTabDati* tabBudget = nullptr;
    KDTabDati* tabConti = nullptr;
    KDTabDati* tabCategorie = nullptr;
    KDTabDati* tabMov = nullptr;
    KDTabDati* tabIvaCod = nullptr;
    KDTabDati* tabCambi = nullptr;
    KDTabDati* tabItems = nullptr;
    KDTabDati* tabSchedaConto = nullptr;
    KDTabDati* tabRiassuntoIva = nullptr;
    KDTabDati* tabTotali = nullptr;
    RigaList listaFattureAperte;
    bool listaFattureAperteValida = false;
    QMap<QString, ContCampo> mapFatture;
    bool mapFattureValida = false;
    QSharedPointer<JournalTransactions> journal;
    QSharedPointer<JournalTransactions> journalRiserva;
    QSemaphore journalSemaforo { 1 };
    // Previous-year documents kept open, one reference each.
    QList<KivCartella*> listaCartAnnoPrec;

protected:
    // Set by an engine for a pass in which the VAT codes table does not change.
    QHash<QString, TipoMovCalcIva::CodeValues> vatCodes;
    bool vatCodesKept = false;

    // The running balance of a cash book's transactions; the base keeps none.
    virtual void recomputeRunningBalance() { }
    // The engine's own fill of a parsed row; false when the record is not
    // of the engine's kind. The base parses nothing.
    virtual bool TipoMov_RiempiTipoMov(
        const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record);
    virtual bool TipoConti_RiempiTipoConti(
        KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record);

    // One hidden amount column of the engine's own extra transaction columns,
    // in the file's rounding or, for a currency amount, the currency's.
    TipoColonna CampoExtraMovImporto(int ncd, const TextDef& testo, bool divisa) const;
    // Creates no tables: the engines do.
    ContBase(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // A system column of the accounting tables from a catalogue text in the
    // document's current language.
    TipoColonna ColonnaSistema(
        const TextDef& testo, int ncd, const TipoDefCampo& def, int larghezza) const;
    // Text of codes and accounts: upper case unless the file allows lower case.
    TipoDefCampo DefCodice() const;
    TipoDefCampo DefImporto() const;
    TipoDefCampo DefImportoDivisa() const;
    // 12 decimals with the document's rounding type.
    TipoDefCampo DefCambio() const;
    // A new table named from a catalogue text, with its key column (none
    // for 0) and one empty row.
    KDTabDati* NuovaTabella(int id, const TextDef& nome, int ncdChiave) const;
    // Stores the list as view 1, the default view, and the unit flags of a
    // table the user enters rows in.
    static void ImpostaTabellaUtente(KDTabDati* tabella, ColonnaList vista, int ordine);
    // Adds the table to the document and keeps it in the engine's member;
    // a table the document refuses is deleted, the member null, and false.
    bool AggiungiTabella(KDTabDati*& membro, KDTabDati* tabella);
    // One undo step named by the text with the column model of each table;
    // the tables flagged also keep the system keys. Nothing while undo is off.
    void recordColumnsUndo(
        const TextDef& testo, const QList<QPair<KDTabDati*, bool>>& tabelle) const;
    // New year: every stored favourite of the list gets its period reset
    // and, when the accounting end date gives a year, the first occurrence
    // of that year in each title moved on by one. Without a year the titles
    // keep their texts.
    void CambiaValoriPerNuovoAnno_Preferiti(const QString& id, ParametriDlgXML& record,
        const std::function<void()>& azzeraPeriodo, const QList<QString*>& titoli);
    // Whether the previous year's file read from `percorso` may be used: no
    // password, a matching check value, or the password given by the user
    // (nobody to answer refuses it).
    bool previousYearAccess(KivCartella* precedente, const QString& percorso);

private:
    // GiornaleCalcola up to its rows, for a document with a transactions
    // table: the table, emptied, and the numbers of the transactions it will
    // hold, in order; null when cancelled.
    KDTabDati* giornaleScegli(const DatiSelezionaPeriodo& periodo, bool ricalcolaCassa,
        const WaitToolAccess& attesa, std::vector<int>& righe);
    // GiornaleCalcola after its rows: its header, period and display order.
    void giornaleFinisci(const DatiSelezionaPeriodo& periodo, KDTabDati* tabella);
    // The cards of `testi` one after another into the card table, each
    // reading the journal of its group; `altre`, false before the first
    // card, tells whether a card came before.
    bool creaSchede(SchedaConto_Parametri& parametri, const QStringList& testi,
        const QHash<QString, QSet<QString>>& gruppi, bool& altre);
    // SchedaConto_GruppiConti with groups of about `perGruppo` transactions'
    // lines, `massimo` groups at most.
    QHash<QString, QSet<QString>> gruppiConti(const SchedaConto_Parametri& parametri,
        const QStringList& conti, int perGruppo, int massimo);
    struct PendingTotal
    {
        KDTabDati* tabella;
        int riga;
        int ncd;
        CArrotonda arrotonda;
        CDecimal valore;
        // The value has no more decimals than the rounding.
        bool arrotondato;
    };
    // Keyed by table id, row and field.
    std::unordered_map<quint64, PendingTotal> pendingTotals;
    bool postingBatchOpen = false;

    // The column lists of the header refresh, given the base-currency and
    // second-currency texts.
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(
        const QString& base, const QString& seconda);
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(
        const QString& base, const QString& seconda);
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(
        const QString& base, const QString& seconda);
    bool offersDatevColumns() const;
    // One undo step "Add new functionality" with the column model of each
    // table; the tables flagged also keep the system keys. Nothing while
    // undo is off.
    void recordFeatureUndo(const QList<QPair<KDTabDati*, bool>>& tabelle) const;
    bool confirmWithoutUndo() const;
    void removeTable(KDTabDati*& tabella);
    void protectBudgetColumn(bool protetta);
    void showTable(KDTabDati* tabella);
    void aggiornaVersion400_Righe(KDTabDati* movimenti);
    void aggiornaVersion400_Colonne(KivCartella* modello);
    void convertiVersione300_Semplice(KivCartella* letta);
    void mettiMoltiplicatoriInMovimenti();
    void v2CodiciIvaDaMovimenti(
        KDTabDati* movimenti, KDTabDati* codici, const ContCampo& applicazione);
};
