#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/contbase/chart/strutturapianoconti.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportsezioni.h"
#include "kivapp/contbase/statements/reportcalcolaserie.h"
#include "kivapp/contbase/statements/reportdatiserie.h"
#include "kivapp/contbase/statements/statementprintframe.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class ContDoppia;
class KDTabDati;
class MarginiStampa;
class ReportBilancioPerGruppi_Parametri;
class RigaList;
class TextDef;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The balance sheet and income statement with groups of a double-entry
// file. The accounts table is the layout: section codes (column 4) open
// titles, balance-sheet, income-statement and notes sections, per-row
// options steer the rows, value series give the figures. The statement
// gives the chart's special groups parameters of their own (profit rows,
// the zero-difference group, the first level below them, inverted "2" and
// "4" sections), on the default layer only, so what the user wrote on a row
// wins. It checks the sections and the profit, and failed checks become
// messages; nothing stops the printout. The engine and the options are not
// owned and must outlive the statement. GUI thread.
class ReportSezioniDoppiaGruppi : public QObject, public ReportSezioni
{
    Q_OBJECT

public:
    // ncdOpzioni: the row-options column of the period table.
    ReportSezioniDoppiaGruppi(
        ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni, int ncdOpzioni);
    ~ReportSezioniDoppiaGruppi() override;
    ReportSezioniDoppiaGruppi(const ReportSezioniDoppiaGruppi&) = delete;
    ReportSezioniDoppiaGruppi& operator=(const ReportSezioniDoppiaGruppi&) = delete;

    // Recomputes the series and reads the period table; false, changing
    // nothing, when the series calculator did not recompute.
    bool AggiornaDatiReport_Normale();
    // Rows and figures from the accounting report on the options' layout
    // file; nothing unless that is asked for on a double-entry file.
    void AggiornaDatiReport_Esterno();

    virtual void AggiornaDescrizioniUtilePerdita();
    ParametriReport* CreaParametroRiga(const TipoRiga& riga, int nrRiga) override;
    IReportItem* CreaReportItem(int riga, ParametriReport* parametri, IReportItem* parent) override;
    virtual bool VerificaReport();
    // Adds the groups directly below the zero-difference and profit groups.
    virtual void TrovaRigheLivelloUno();
    using ReportSezioni::LeggiRighe;
    // Rebuilds the tree from the table and checks it; true without errors
    // and for a null table.
    virtual bool LeggiRighe(KDTabDati* tabella);
    using ReportSezioni::Stampa;
    // Page margins in points; zero margins keep the options' own.
    virtual bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    virtual bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
        const QtMarginsF& marginiPagina);

    void ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini);
    void StampaIntestazionePagina(Report::DocumentNode& documento);
    void StampaPiePagina(Report::DocumentNode& documento);
    void StampaPaginaIniziale(Report::DocumentNode& documento);
    void StampaAllegati(Report::DocumentNode& documento, Report::CssStyleSheet& stile);

    bool Errori() const;
    // The chart's messages, the statement's own, then those of the series.
    QList<TipoMessaggio> GetErrori() const;
    // The Balance of the first income-statement profit group by row.
    bool GetUtileCE(QString& saldo) const;
    // Whether a row of the period table carries row options.
    bool ParamReportPresenti() const;
    // Accounts take their BClass as Gr, every other row is emptied, so the
    // rows form groups by class.
    void PreprocessRighe_PreparaGruppiPerClassi(RigaList& righe);
    bool StampaPerPeriodo() const;
    bool StampaPerSegmento() const;

    // The report dialog clears its calculated flag before each update.
    ReportCalcolaSerie& GetCalcolaSerie() { return calcolaSerie; }
    ReportItemBase& GetRootItem() { return root; }
    // The period text of the last computed period table.
    const QString& GetDescrizionePeriodo() const { return descrizionePeriodo; }
    const QSet<int>& GetRigheLivelloUno() const { return righeLivelloUno; }
    const StrutturaPianoConti& GetStruttura() const { return struttura; }

    // The period text as the table stores it, without one trailing ";".
    static QString DescrizionePeriodo(const QString& attributo);

private:
    void aggiungiMessaggio(const TextDef& testo, const QString& valore, int riga, int colonna);
    // The statement's texts: field 1 profit, 2 loss, 3 both.
    QString testoUtile(int campo) const;
    StatementPrintFrame::HeaderLines intestazioni() const;
    QString rigaPeriodo() const;
    // Period text, segment headers, row percentages and column lists from
    // the series engine and its period table.
    void aggiornaDaSerie();
    KDTabDati* tabellaPeriodo() const;
    // The document's and accounts table of the engine.
    KivCartella* cartella() const;
    KDTabDati* tabellaConti() const;

    ContDoppia* contDoppia;
    ReportBilancioPerGruppi_Parametri* opzioni;
    ReportCalcolaSerie calcolaSerie;
    ReportItemBase root;
    ReportDatiBase datiBase;
    ReportDatiSerie datiBilancio;
    ReportDatiSerie datiEconomico;
    ReportDatiSerieNote datiNote;
    QString descrizionePeriodo;
    bool conErrori = false;
    QList<TipoMessaggio> messaggi;
    QSet<int> righeLivelloUno;
    StrutturaPianoConti struttura;
};
