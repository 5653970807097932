// The data sources of value-series tables in the balance reports with
// groups: one table per section, one row per printed item, one block of value
// columns per period or segment. Amounts and percentages print in the
// number formats of the report's style options. The notes variant prints the
// stored texts as they are. Engine, style and breakdown are not owned; the
// column list is an owned copy. GUI thread only.
#pragma once
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/report/reportdatibase.h"
#include <QList>
#include <QString>

class ContBase;
class CreaListaSerie_Parametri;
class DatiStileReport;
namespace Report {
class TableNode;
}

class ReportDatiSerie : public ReportDatiBase
{
public:
    ReportDatiSerie(ContBase* motore, DatiStileReport& stile, CreaListaSerie_Parametri& parametri);

    bool RigaConImporti(int riga) const override;
    bool RigaConSaldi(int riga) const override;
    bool RigaConMovimenti(int riga) const override;
    Report::INode* StampaRiga(
        Report::INode* node, IReportItem* item, bool inverti, int riferimento) const override;
    // The section table with its column definitions and header rows.
    Report::INode* StampaIntestazione(
        Report::INode* node, IReportItem* item, int livello) const override;
    QString GetStringaImportoZero() const override;
    // Null without an engine.
    Report::TableCellNode* StampaImporto(
        Report::TableRowNode& row, const QString& importo) const override;
    Report::TableCellNode* StampaPercentuale(
        Report::TableRowNode& row, const QString& percentuale) const override;

    virtual void SetListaColonne(const QList<ColonnaReport>& colonne);
    virtual bool SaldiStampaTuttiPositivi(int riga) const;
    virtual bool SaldiStampaTuttiNegativi(int riga) const;
    virtual Report::TableCellNode* StampaImportoNegativo(
        Report::TableRowNode& row, const QString& testo) const;

    // Cells not yet appended to a row.
    Report::TableCellNode* GetContoRiga(IReportItem* item) const;
    Report::TableCellNode* GetContoGruppoRiga(IReportItem* item) const;
    QString GetDivisaRiga(IReportItem* item) const;
    // 2 when the description takes the place of an adjacent account column.
    int GetNumeroColonneDescription(IReportItem* item) const;

    const QList<ColonnaReport>& ListaColonne() const { return colonne; }

protected:
    // The id of amount and percentage cells: column id "_" series.
    static QString idCellaSerie(const ColonnaReport& colonna);
    // Columns whose values print as percentages: of the row's reference
    // value, and differences in percent.
    static bool isRowPercentage(const QString& idColonna);
    static bool isDiffPercentage(const QString& idColonna);
    // A column copied from the table, appended to row: amounts in the
    // report's number format (inverted when asked), other values as text.
    Report::TableCellNode* cellaColonnaTesto(
        int riga, const ColonnaReport& colonna, bool inverti, Report::TableRowNode& row) const;
    // An empty cell, appended to row.
    Report::TableCellNode* cellaVuota(Report::TableRowNode& row) const;

    ContBase* motore;
    DatiStileReport* stile;
    CreaListaSerie_Parametri* parametri;
    QList<ColonnaReport> colonne;

private:
    bool saldiTuttiConSegno(int riga, int segnoEscluso) const;
    // The cell of one column, appended to row; null for no cell.
    Report::TableCellNode* cellaColonna(IReportItem* item, const ColonnaReport& colonna,
        int nrColonneDescr, bool rigaValori, bool inverti, Report::TableRowNode& row) const;
};

// The notes sections: the stored texts, unformatted.
class ReportDatiSerieNote : public ReportDatiSerie
{
public:
    using ReportDatiSerie::ReportDatiSerie;

    Report::INode* StampaRiga(
        Report::INode* node, IReportItem* item, bool inverti, int riferimento) const override;
};
