#pragma once

#include "base/colonnalist.h"
#include "base/contcampo.h"
#include "base/kivaction.h"
#include "base/rigalist.h"
#include "kivapp/contbase/datibaseconta.h"

#include <QList>
#include <QMap>
#include <QSemaphore>
#include <QSharedPointer>
#include <QString>

class DatiBaseCartella;
class DatiVerificaBlocco;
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
    bool AggiungiFunzionalita_Esegui(QString id) override;
    // Takes the table pointers from the document's tables.
    bool VerifyLettoTuttoDaFile() override;

    virtual bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati);
    virtual ColonnaList CampiExtraMov_CreaColonne();
    virtual void CampiExtraGruppoMov_Riempi();
    virtual bool EseguiMacroMov_SuCampoDocInvoice(
        const TabDatiPosition& posizione, QString testo, QString parametro);

    // The engine kind, from the accounting base data the engine sets.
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

    // Functions-menu steps; each returns whether it changed the document.
    bool AggiungiFunzionalita_ListaIndirizziInTabConti();
    bool AggiungiFunzionalita_ColonneDatev();
    bool AggiungiFunzionalita_ColonneQuantita(bool aggiungi);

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
    // Creates no tables: the engines do.
    ContBase(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

private:
    bool offreColonneDatev() const;
};
