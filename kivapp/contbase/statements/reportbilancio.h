#pragma once

#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/statements/statementprintframe.h"

#include <QString>

#include <list>

class ContBase;
class ReportBilancioOpzioni;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableCellNode;
class TableNode;
class TableRowNode;
} // namespace Report

// The balance sheet by base classes of a double-entry file: the accounts
// grouped by BClass (1 assets, 2 liabilities, 3 expenses, 4 revenues, 5 and 6
// off balance sheet, 0 and 7 to 9 totalled only), class totals with the
// printed signs, the result computed from the balance sheet and from the
// income statement and checked against each other and against the Totals
// row "01", the share of each account, and the class tables. Failed checks
// become messages; nothing stops the printout. The options record must
// outlive the report. GUI thread.
class ReportBilancio
{
public:
    // The working field of the percentages (one decimal, "****" from 1000 %).
    static constexpr int NCD_PERCENTUALE = 1070;
    // The "Prior" column: the balance of the previous year.
    static constexpr int NCD_PRECEDENTE = 1037;

    // contBase is the file's double-entry engine.
    ReportBilancio(ContBase* contBase, ReportBilancioOpzioni& opzioni);
    ReportBilancio(const ReportBilancio&) = delete;
    ReportBilancio& operator=(const ReportBilancio&) = delete;

    // Recomputes everything from empty data; may run any number of times.
    void AggiornaDati();
    void AggiornaDati_CreaParametri();
    void PreprocessRighe_CalcolaTotaliClassiDaConti();
    void PreprocessRighe_CalcolaUtiliTutti();
    void PreprocessRighe_CalcolaUtileBilancio(int ncd);
    void PreprocessRighe_CalcolaUtileCE(int ncd);
    void PreprocessRighe_FaiConfrontiTotali();
    void PreprocessRighe_CalcolaPercentualiSulTotale();

    // Also true without a computed journal and when the file has
    // transactions without a date.
    bool Errori() const;
    // The messages of the checks, then the warning about transactions
    // without a date.
    std::list<TipoMessaggio> GetErrori() const;

    // 4 (movement) for expenses and revenues, 3 (balance) for the others.
    static int GetNcdIncr(int classe);
    // -1 when the series engine has no such series.
    int GetNcdPrimoCampo(int serie) const;

    // Style, page header and footer, cover page, class tables and
    // attachments, after AggiornaDati; page margins in points, zero for the
    // options' own. Empties the period columns of the accounts and
    // categories tables afterwards. Always true.
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
        const QtMarginsF& marginiPagina);
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    void ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini);
    void StampaIntestazionePagina(Report::DocumentNode& documento);
    void StampaPiePagina(Report::DocumentNode& documento);
    void StampaPaginaIniziale(Report::DocumentNode& documento);
    void StampaAllegati(Report::DocumentNode& documento, Report::CssStyleSheet& stile);

    // The class tables and the page breaks between them.
    void StampaClassi(Report::DocumentNode& documento);
    void StampaClasse_Attivi(Report::DocumentNode& documento);
    void StampaClasse_Passivi(Report::DocumentNode& documento);
    void StampaClasse_Costi(Report::DocumentNode& documento);
    void StampaClasse_Ricavi(Report::DocumentNode& documento);
    void StampaClasse_FuoriBilancioAttivi(Report::DocumentNode& documento);
    void StampaClasse_FuoriBilancioPassivi(Report::DocumentNode& documento);
    // Each does nothing for a null table.
    void StampaClasse_IntestazColonne(int classe, Report::TableNode* tabella);
    void StampaClasse_SingoliConti(int classe, Report::TableNode* tabella);
    void StampaClasse_UtileBilancio(int classe, Report::TableNode* tabella);
    void StampaClasse_Totali(int classe, Report::TableNode* tabella);
    void StampaClasse_UtileEconomico(Report::TableNode* tabella);
    Report::TableCellNode* StampaImporto(Report::TableRowNode& riga, const QString& importo);
    Report::TableCellNode* StampaImportoPercentuale(
        Report::TableRowNode& riga, const QString& percentuale);

    ContBase* contBase;
    // Copies of the ordinary accounts of the accounts result table, with
    // the signs of classes 2, 4 and 6 inverted and their percentages.
    RigaList righeConti;
    int serieCorrente = -1;
    int serieInDivisa = -1;
    ContCampo totaliClassi[10];
    ContCampo totaleBilancio;
    ContCampo utileBilancio;
    ContCampo perditaBilancio;
    ContCampo differenzaBilancio;
    ContCampo utileEconomico;
    bool conErrori = false;
    std::list<TipoMessaggio> messaggi;
    ReportBilancioOpzioni* opzioniBilancio;
    CalcolaSeriePeriodi calcoloSerie;

private:
    // The column at an offset of a series; 0, a field that holds nothing,
    // when there is no such series.
    int ncdSerie(int serie, int offset) const;
    void aggiungiErrore(const TextDef& testo);
    // The table of one class, with its result line and totals.
    void stampaClasse(Report::DocumentNode& documento, int classe);
    QString testo(int campo) const;
    // The four header lines, the fourth by whether a period is chosen.
    StatementPrintFrame::HeaderLines intestazioni() const;
    // The label of a result line followed by the report period, when one is
    // chosen.
    QString etichettaConPeriodo(const QString& etichetta) const;
};
