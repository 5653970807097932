// The data source of report items: classifies the rows of an accounts
// table, reads their fields and prints headings and rows into a report
// document. Several items share one; items never own it. GUI thread only.
#pragma once

#include <QString>

class IReportItem;
class KDTabDati;

namespace Report {
class INode;
class SectionNode;
class TableCellNode;
class TableRowNode;
} // namespace Report

class IReportDati
{
public:
    virtual ~IReportDati() = default;

    virtual QString GetConto(int riga) const = 0;
    virtual QString GetDescrizione(int riga) const = 0;
    virtual QString GetGruppo(int riga) const = 0;
    virtual QString GetGr(int riga) const = 0;
    virtual QString GetSaldo(int riga) const = 0;
    virtual bool RigaConImporti(int riga) const = 0;
    virtual bool RigaConSaldi(int riga) const = 0;
    virtual bool RigaConMovimenti(int riga) const = 0;
    virtual bool RigaConto(int riga) const = 0;
    virtual bool RigaGruppo(int riga) const = 0;
    virtual bool RigaTitoloGruppo(int riga) const = 0;
    virtual bool RigaVuota(int riga) const = 0;
    // The printed node or null; riferimento is the row that is 100% for
    // percentages, -1 for none.
    virtual Report::INode* StampaRiga(
        Report::INode* node, IReportItem* item, bool inverti, int riferimento) const = 0;
    // The item's section node (a division or a table), appended to node
    // when given.
    virtual Report::INode* StampaIntestazione(
        Report::INode* node, IReportItem* item, int livello) const = 0;
    virtual QString GetDivisa(int riga) const = 0;
    virtual void SetTabDati(KDTabDati* tabella) = 0;
    virtual void SetClasseIntestazione(const QString& classe) = 0;
    virtual void StampaStileRiga(Report::INode* node, IReportItem* item) const = 0;
    virtual QString GetDati(int riga, int ncd) const = 0;
    virtual QString CalcolaPercentuale(int riga, int rigaRiferimento, int ncd) const = 0;
    virtual QString GetStringaImportoZero() const = 0;
    virtual Report::TableCellNode* StampaImporto(
        Report::TableRowNode& row, const QString& importo) const = 0;
    virtual Report::TableCellNode* StampaPercentuale(
        Report::TableRowNode& row, const QString& percentuale) const = 0;
};
