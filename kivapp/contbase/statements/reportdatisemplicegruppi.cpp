/*
 * Builds one table row for a report item by walking the column list and adding a cell for each
 * visible column that prints one. StampaRiga makes the row and decides once whether it carries
 * values; cella then picks the source of each cell: the item itself, a text column or the value
 * table.
 */
#include "kivapp/contbase/statements/reportdatisemplicegruppi.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "system/cstringnumero.h"

#include <QStringList>

namespace {

const QString colVirtual = QStringLiteral("COLVIRTUAL");
const QString colText = QStringLiteral("COLTEXT");

} // namespace

ReportDatiSempliceGruppi::ReportDatiSempliceGruppi(
    ContBase* motore, DatiStileReport& stile, CreaListaSerie_Parametri& parametri)
    : ReportDatiSerie(motore, stile, parametri)
{
}

// The row is returned even when item or table is missing, styled but without cells. With a null
// node it has no parent, and the caller must take charge of it.
Report::INode* ReportDatiSempliceGruppi::StampaRiga(
    Report::INode* node, IReportItem* item, bool inverti, int) const
{
    auto* row = new Report::TableRowNode();
    if (node)
        node->AddChild(row);
    StampaStileRiga(row, item);
    KDTabDati* tab = GetTabDati();
    if (!item || !tab || !tab->GetCartella())
        return row;
    const int r = item->NrRiga();
    const bool rigaValori = RigaGruppo(r) || RigaConto(r);
    for (const ColonnaReport& c : colonne) {
        if (c.visibile)
            cella(item, c, rigaValori, inverti, *row);
    }
    return row;
}

Report::TableCellNode* ReportDatiSempliceGruppi::cella(IReportItem* item, const ColonnaReport& c,
    bool rigaValori, bool inverti, Report::TableRowNode& row) const
{
    const int r = item->NrRiga();
    Report::TableCellNode* out = nullptr;
    if (c.gr2Colonna == colVirtual) {
        if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT))
            out = GetContoRiga(item);
        else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP))
            out = GetContoGruppoRiga(item);
        else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
            out = new Report::TableCellNode(item->Descrizione(), 1);
        // A virtual column with another id, or one whose helper gives nothing, leaves no cell in
        // the row.
        if (!out)
            return nullptr;
        row.AddChild(out);
        out->AddClass(c.listaClassi);
        out->SetAttrTestNode(c.idColonna);
        return out;
    }
    if (c.gr2Colonna == colText)
        return cellaColonnaTesto(r, c, inverti, row);
    QString valore = GetDati(r, c.ncd);
    // Rows that are neither group nor account still get an empty cell with the column's classes,
    // so later columns keep their place.
    if (!rigaValori) {
        out = cellaVuota(row);
    } else if (isRowPercentage(c.idColonna)) {
        out = StampaPercentuale(row, valore);
    } else {
        // The sign is turned for amounts and difference percentages, so 100.00 prints as -100.00;
        // row percentages were handled above and print as read.
        if (inverti)
            valore = CStringNumero::ImportoInvertiSegno(valore);
        out = isDiffPercentage(c.idColonna) ? StampaPercentuale(row, valore)
                                            : StampaImporto(row, valore);
        // An empty cell stands in when the helper returns none, since the class and test id below
        // need a cell.
        if (!out)
            out = cellaVuota(row);
    }
    out->AddClass(c.listaClassi);
    out->SetAttrTestNode(idCellaSerie(c));
    return out;
}
