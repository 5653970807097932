// The base data source over an accounts table: group code 1010, account
// 1011, description 1012, belongs-to group 1014, balance 1025, currency
// 1050. Prints a row as a paragraph of its description with the classes the
// report styles address. It knows no amounts: report engines derive from it
// and answer RigaConImporti and print table rows. A missing table or a row
// outside it reads as empty fields. GUI thread only.
#pragma once

#include "kivapp/contbase/report/ireportdati.h"

class ReportDatiBase : public IReportDati
{
public:
    static constexpr int NcdGruppo = 1010;
    static constexpr int NcdConto = 1011;
    static constexpr int NcdDescrizione = 1012;
    static constexpr int NcdGr = 1014;
    static constexpr int NcdSaldo = 1025;
    static constexpr int NcdDivisa = 1050;

    ReportDatiBase() = default;

    QString GetConto(int riga) const override { return GetDati(riga, NcdConto); }
    QString GetDescrizione(int riga) const override { return GetDati(riga, NcdDescrizione); }
    QString GetGruppo(int riga) const override { return GetDati(riga, NcdGruppo); }
    QString GetGr(int riga) const override { return GetDati(riga, NcdGr); }
    QString GetSaldo(int riga) const override { return GetDati(riga, NcdSaldo); }
    QString GetDivisa(int riga) const override { return GetDati(riga, NcdDivisa); }
    bool RigaConImporti(int) const override { return false; }
    bool RigaConSaldi(int) const override { return true; }
    bool RigaConMovimenti(int) const override { return true; }
    // A row with a group code is a group row, even with an account.
    bool RigaConto(int riga) const override;
    bool RigaGruppo(int riga) const override;
    bool RigaTitoloGruppo(int riga) const override;
    bool RigaVuota(int riga) const override;
    Report::INode* StampaRiga(
        Report::INode* node, IReportItem* item, bool inverti, int riferimento) const override;
    Report::INode* StampaIntestazione(
        Report::INode* node, IReportItem* item, int livello) const override;
    void SetTabDati(KDTabDati* tabella) override { this->tabella = tabella; }
    void SetClasseIntestazione(const QString& classe) override { classeIntestazione = classe; }
    void StampaStileRiga(Report::INode* node, IReportItem* item) const override;
    QString GetDati(int riga, int ncd) const override;
    // One decimal, "****" from 1000% on; empty for row -1.
    QString CalcolaPercentuale(int riga, int rigaRiferimento, int ncd) const override;
    QString GetStringaImportoZero() const override { return QString(); }
    Report::TableCellNode* StampaImporto(
        Report::TableRowNode& row, const QString& importo) const override;
    Report::TableCellNode* StampaPercentuale(
        Report::TableRowNode& row, const QString& percentuale) const override;

protected:
    KDTabDati* GetTabDati() const { return tabella; }
    const QString& GetClasseIntestazione() const { return classeIntestazione; }

private:
    bool rowExists(int riga) const;

    KDTabDati* tabella = nullptr;
    QString classeIntestazione;
};
