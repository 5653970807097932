#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/contbase/chart/strutturapianocontisemplice.h"
#include "kivapp/contbase/report/reportdatibase.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportsezioni.h"
#include "kivapp/contbase/statements/reportcalcolaserie.h"
#include "kivapp/contbase/statements/reportdatisemplicegruppi.h"
#include "kivapp/contbase/statements/reportdatiserie.h"
#include "kivapp/contbase/statements/statementprintframe.h"

#include <QList>
#include <QObject>
#include <QString>

class ContBase;
class MarginiStampa;
class ReportBilancioPerGruppi_Parametri;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The statement with groups of an income-expense file: an accounts tree and
// a categories tree, each laid out by the section codes and row options of
// its own table, with the value series of the series calculator as
// figures, printed through the statements' page frame. An update that the
// calculator refuses (series already computed) keeps the previous trees and
// messages. Refers to the engine and the options, owns neither; the options
// must outlive it. GUI thread only.
class ReportSezioniSempliceGruppi : public QObject, public ReportSezioni
{
public:
    // The engine of an income-expense or cash-book file (a ContCassa);
    // `ncdOpzioni` is the row-options column of the result tables.
    ReportSezioniSempliceGruppi(
        ContBase* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, int ncdOpzioni);
    ~ReportSezioniSempliceGruppi() override;

    // Recalculates the file, computes the series and reads both result
    // tables; false, keeping everything, when the series were not computed.
    bool AggiornaDatiReport();
    IReportItem* CreaReportItem(int riga, ParametriReport* parametri, IReportItem* parent) override;

    bool Errori() const;
    QList<TipoMessaggio> GetErrori() const;
    // The engine has both an accounts and a categories table.
    bool VerificaRaggruppamento() const;

    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
        const QtMarginsF& marginiPagina);
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    void ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini);
    void StampaIntestazionePagina(Report::DocumentNode& documento);
    void StampaPiePagina(Report::DocumentNode& documento);
    void StampaPaginaIniziale(Report::DocumentNode& documento);

    ReportCalcolaSerie& GetCalcolaSerie() { return calcolaSerie; }
    ReportItemBase& GetRootConti() { return rootConti; }
    ReportItemBase& GetRootCategorie() { return rootCategorie; }
    const QString& GetDescrizionePeriodo() const { return descrizionePeriodo; }

private:
    // Reads one result table into its tree; false on a structure or
    // section error.
    bool leggiAlbero(KDTabDati* tabella, bool categorie);
    StatementPrintFrame::HeaderLines intestazioni() const;

    ContBase* contCassa;
    ReportBilancioPerGruppi_Parametri* opzioni;
    ReportCalcolaSerie calcolaSerie;
    ReportItemBase rootConti;
    ReportDatiBase datiConti;
    ReportDatiSempliceGruppi datiSerieConti;
    ReportDatiSerieNote datiNoteConti;
    ReportItemBase rootCategorie;
    ReportDatiBase datiCategorie;
    ReportDatiSempliceGruppi datiSerieCategorie;
    ReportDatiSerieNote datiNoteCategorie;
    QString descrizionePeriodo;
    QList<TipoMessaggio> messaggi;
    StrutturaPianoContiSemplice strutturaConti;
    StrutturaPianoContiSemplice strutturaCategorie;
    bool alberoCategorie = false;
    bool errori = false;
};
