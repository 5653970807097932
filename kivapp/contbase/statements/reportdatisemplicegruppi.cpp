#include "kivapp/contbase/statements/reportdatisemplicegruppi.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "system/cstringnumero.h"

#include <QStringList>

namespace {

const QString colVirtual = QStringLiteral("COLVIRTUAL");
const QString colText = QStringLiteral("COLTEXT");

bool isRowPercentage(const QString& id)
{
    static const QStringList ids { QStringLiteral("ACTUAL_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_OPENING_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREVPERIOD_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREVYEAR_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREV2YEARS_ROWPERCENTAGE") };
    return ids.contains(id);
}

bool isDiffPercentage(const QString& id)
{
    static const QStringList ids { QStringLiteral("ACTUAL_DIFFPERC_PREVPERIOD"),
        QStringLiteral("ACTUAL_DIFFPERC_PREVYEAR"),
        QStringLiteral("ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS"),
        QStringLiteral("BUDGET_DIFFPERC_ACTUAL"), QStringLiteral("BUDGET_DIFFPERC_PREVPERIOD"),
        QStringLiteral("BUDGET_DIFFPERC_PREVYEAR") };
    return ids.contains(id);
}

Report::TableCellNode* emptyCell(Report::TableRowNode& row)
{
    auto* cella = new Report::TableCellNode(1);
    row.AddChild(cella);
    return cella;
}

} // namespace

ReportDatiSempliceGruppi::ReportDatiSempliceGruppi(
    ContBase* motore, DatiStileReport& stile, CreaListaSerie_Parametri& parametri)
    : ReportDatiSerie(motore, stile, parametri)
{
}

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
    KDTabDati* tab = GetTabDati();
    const int r = item->NrRiga();
    Report::TableCellNode* out = nullptr;
    if (c.gr2Colonna == colVirtual) {
        if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT))
            out = GetContoRiga(item);
        else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP))
            out = GetContoGruppoRiga(item);
        else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
            out = new Report::TableCellNode(item->Descrizione(), 1);
        if (!out)
            return nullptr;
        row.AddChild(out);
        out->AddClass(c.listaClassi);
        out->SetAttrTestNode(c.idColonna);
        return out;
    }
    if (c.gr2Colonna == colText) {
        if (!tab->ExistColonna(c.ncd)) {
            // An empty cell keeps the following values under their headings.
            out = emptyCell(row);
        } else {
            const TipoColonna colonna = tab->GetColonna(c.ncd);
            const TipoValoreCampo tipo = colonna.GetDefCampo().tipo;
            QString valore = GetDati(r, c.ncd);
            if (tipo == TVC_NUMERO || tipo == TVC_IMPORTO) {
                if (inverti && tipo == TVC_IMPORTO)
                    valore = CStringNumero::ImportoInvertiSegno(valore);
                out = StampaImporto(row, valore);
                if (!out)
                    out = emptyCell(row);
            } else {
                out = new Report::TableCellNode(
                    colonna.GetDefCampo().ConvertiPerOutput(
                        valore, colonna.GetFormato(), tab->GetCartella()->LangCurrent()),
                    1);
                out->AddClass(QLatin1String(StiliReport::CLASS_DESCRIPTION));
                row.AddChild(out);
            }
        }
        out->AddClass(c.listaClassi);
        out->SetAttrTestNode(c.idColonna);
        return out;
    }
    QString valore = GetDati(r, c.ncd);
    if (!rigaValori) {
        out = emptyCell(row);
    } else if (isRowPercentage(c.idColonna)) {
        out = StampaPercentuale(row, valore);
    } else {
        if (inverti)
            valore = CStringNumero::ImportoInvertiSegno(valore);
        out = isDiffPercentage(c.idColonna) ? StampaPercentuale(row, valore)
                                            : StampaImporto(row, valore);
        if (!out)
            out = emptyCell(row);
    }
    out->AddClass(c.listaClassi);
    out->SetAttrTestNode(idCellaSerie(c));
    return out;
}
