#pragma once

#include "base/tables/strurigheestrai.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/prospettoparam.h"

#include <QList>

#include <list>

class ContBase;
class KDTabDati;

// The accounts (and categories) of an accounting file as a result table with
// value columns per period or per segment, group totals and the rows kept by
// the report's options. The engine-specific reports derive from it and lay
// out and filter the rows; this base runs the series and holds the shared
// keep filter. Lives for one request on the document's (GUI) thread.
class AccountingReport
{
public:
    // Field numbers shared by the result table and the report layouts.
    enum Colonna {
        NcdSezione = 4,
        NcdGruppo = 1010,
        NcdConto = 1011,
        NcdDescrizione = 1012,
        NcdClasse = 1013,
        NcdGr = 1014,
        NcdSoloTotali = 1018,
        NcdTieni = 1019,
        NcdConMovimento = 1020,
    };

    // The caller's record is copied; the report changes only its copy.
    AccountingReport(ContBase* contBase, const ProspettoParam& param);
    virtual ~AccountingReport();
    AccountingReport(const AccountingReport&) = delete;
    AccountingReport& operator=(const AccountingReport&) = delete;

    // The result of the report type run; false for a type not handled.
    virtual bool Esegui();
    virtual void Filtra(KDTabDati* tabella);
    // Pre-marks rows by kind: only a description, account, group, other
    // rows, rows with a section code. A false flag leaves existing marks.
    virtual void ImpostaTieni(KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi,
        bool altre, bool sezioni);
    virtual bool Report_Esterno();
    virtual bool Report_Normale();
    virtual bool Report_PerClassi();
    // Offsets 0, 4 and 3 of every series of the origin (0: every origin).
    virtual QList<int> GetListaNcdColonneApertura(JournalTransactions::OriginType origin) const;
    virtual QList<int> GetListaNcdColonneFineMov(JournalTransactions::OriginType origin) const;
    virtual QList<int> GetListaNcdColonneFineSaldo(JournalTransactions::OriginType origin) const;

    // Computes every series; false on cancel, without journal or when the
    // breakdown cannot be built.
    bool Calcola();
    // The journal Calcola builds keeps only the columns the series read
    // (JournalTransactionsParam::soloCampiSerie) unless a row filter reads
    // others: for a caller that publishes no journal. Off at first.
    void SetSoloCampiSerie(bool solo) { soloCampiSerie = solo; }
    // Owned by the series engine; null before Calcola.
    KDTabDati* GetTabContiPeriodo() const { return calcolo.GetTabConti(); }
    KDTabDati* GetTabCatPeriodo() const { return calcolo.GetTabCategorie(); }
    // The accounts result for the caller to keep, who then owns it; null
    // before Calcola.
    KDTabDati* RilasciaTabContiPeriodo() { return calcolo.RilasciaTabConti(); }
    // The held journal published as the document's journal table; null
    // without one.
    KDTabDati* GetTabJournal() const;

    bool IsRigaConMovimenti(KDTabDati* tabella, int riga) const;
    bool IsRigaConSaldi(KDTabDati* tabella, int riga) const;
    void AvvisaRegistrazioniSenzaData();

    bool CreaSerie_SingoloPeriodo();
    bool CreaSerie_Periodi();
    bool CreaSerie_Segmenti();

    // The report columns whose series each period or segment gets: the
    // columns of a new statement unless a caller sets its own before Esegui.
    const std::list<ColonnaReport>& GetListaColonne() const { return colonne; }
    void SetListaColonne(const std::list<ColonnaReport>& lista) { colonne = lista; }

    const ProspettoParam& GetParam() const { return param; }
    const CalcolaSeriePeriodi& GetCalcolo() const { return calcolo; }

protected:
    // The keep filter both engines share: marks, carries the marks up the
    // groups and over empty rows, then drops every unmarked row.
    void filtraRighe(KDTabDati* tabella);
    void impostaTieniRighe(KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi,
        bool altre, bool sezioni);
    // Empties the keep marks, pre-marks and filters one result table
    // inside a view reset.
    void filtraTabellaNormale(KDTabDati* tabella);

    ContBase* contBase;
    ProspettoParam param;
    CalcolaSeriePeriodi calcolo;
    std::list<ColonnaReport> colonne;
    StruRigheEstrai filtroRighe;

private:
    bool soloCampiSerie = false;
    // The overall period of a breakdown against the file's accounting
    // period; false when it cannot be completed.
    bool periodoComplessivo(
        const CreaListaSerie_Parametri& p, bool anniInteri, DatiSelezionaPeriodo& periodo) const;
    bool haAnnoCorrente() const;
    void aggiungiSerie(const DatiSelezionaPeriodo& periodo, bool singoloPeriodo, int livello,
        const QStringList& segmenti);
};
