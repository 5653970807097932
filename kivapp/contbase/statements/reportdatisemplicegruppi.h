#pragma once

#include "kivapp/contbase/statements/reportdatiserie.h"

// The value-series rows of the income-expense statement with groups: the
// account or group, the description, the columns copied from the table and
// the series values, one cell per visible report column except the
// currency, which this statement does not print. GUI thread only.
class ReportDatiSempliceGruppi : public ReportDatiSerie
{
public:
    ReportDatiSempliceGruppi(
        ContBase* motore, DatiStileReport& stile, CreaListaSerie_Parametri& parametri);

    Report::INode* StampaRiga(
        Report::INode* node, IReportItem* item, bool inverti, int riferimento) const override;

private:
    // The cell of one visible column, appended to the row; null when the
    // column prints none.
    Report::TableCellNode* cella(IReportItem* item, const ColonnaReport& colonna, bool rigaValori,
        bool inverti, Report::TableRowNode& row) const;
};
