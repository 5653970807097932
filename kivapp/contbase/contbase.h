#pragma once

#include "base/app/kivaction.h"
#include "base/tables/colonnalist.h"
#include "base/tables/contcampo.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/datibaseconta.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSemaphore>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class CDecimal;
class ContDoppia;
class ContenitoreUndo;
class DatiBaseCartella;
class DatiVerificaBlocco;
class InfoMessages;
class Parametri_ControllaConta;
class Rinomina_Parametri;
class SchedaConto_Parametri;
class TipoMovBase;
class TipoMovBaseConto;
class LangModule;
class TextDef;
class TipoColonna;
class TipoDefCampo;
class JournalTransactions;
class KDTabDati;
class TipoRiga;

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
    // Takes the table pointers from the document's tables.
    bool VerifyLettoTuttoDaFile() override;

    // The engine's own operations; the bases do nothing or answer false,
    // the engines and the accounting services give them their work.
    virtual bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati);
    virtual void CambiaValoriPerNuovoAnno();
    virtual ColonnaList CampiExtraMov_CreaColonne();
    virtual void CampiExtraGruppoMov_Riempi();
    virtual void CancellaDati_InitPeriodo();
    virtual void ChangeNotifyAfterTabEsempi(const TabDatiPosition& posizione);
    virtual void ControllaConta(const Parametri_ControllaConta& parametri);
    virtual bool EseguiMacroMov_SuCampoDocInvoice(
        const TabDatiPosition& posizione, QString testo, QString parametro);
    virtual void RecuperaInfoIvaCod(InfoMessages& info, const TabDatiPosition& posizione);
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
    virtual bool SchedaConto_Calcola(SchedaConto_Parametri& parametri, KDTabDati* tabella);
    virtual void SchedaConto_SetInfo(SchedaConto_Parametri& parametri, KDTabDati* tabella);

    // The engine kind, from the accounting base data the engine sets; the
    // double-entry engine answers itself.
    virtual ContDoppia* GetContDoppia();
    // The engine's Budget table, not yet added to the document; null for an
    // engine without one.
    virtual KDTabDati* CreateUnitBudget() const;
    // The previous year's document with one reference for the caller (with
    // tieniAperto the engine keeps and later releases it), or null. A file
    // protected by a password is accepted only when it carries this file's
    // verifier or the password is given; no stored token stands for it.
    KivCartella* GetCartAnnoPrec(bool messaggio, bool tieniAperto);
    // Fills the cache of the previous year's transactions for smart fill
    // when the option asks for it and the cache is empty; a missing file is
    // reported and turns the option off.
    void AggiornaListaMovAnnoPrec();
    // The amount as internal text in the document's rounding, or in that of
    // amounts in account currency; empty for zero.
    QString ArrotondaImporto(const CDecimal& importo) const;
    QString ArrotondaImportoInDivisa(const CDecimal& importo) const;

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
    void ShowTabMovColonneIvaTutti(ColonnaList& vista) const;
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
    // Tells the user which creation options the new document cannot follow
    // and what it does instead; the data are already corrected.
    void SegnalaOpzioniIncoerenti(const OpzioniCreaCartella& opzioni) const;

private:
    bool accessoAnnoPrecedente(KivCartella* precedente);
    bool offreColonneDatev() const;
    // One undo step "Add new functionality" with the column model of each
    // table; the tables flagged also keep the system keys. Nothing while
    // undo is off.
    void registraUndoFunzionalita(const QList<QPair<KDTabDati*, bool>>& tabelle) const;
    bool confermaSenzaUndo() const;
    void rimuoviTabella(KDTabDati*& tabella);
    void proteggiColonnaBudget(bool protetta);
    void mostraTabella(KDTabDati* tabella);
};
