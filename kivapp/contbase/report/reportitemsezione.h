// A section item: any section code other than a title, or a section that
// the section reader opens by itself (row -1). Its rows form a group tree
// (group code, belongs-to group) that decides levels, percentage
// references and the rows that a group above hides. Every climb of that
// tree stops at a row seen before, so groups that form a loop or point
// outside the section end the climb.
#pragma once

#include "base/commands/strutturagruppi.h"
#include "kivapp/contbase/report/reportitembase.h"

class ReportItemSezione : public ReportItemBase
{
    Q_OBJECT

public:
    ReportItemSezione();
    ReportItemSezione(IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent);

    // Also enters the child's row in the group tree.
    void AddFiglio(IReportItem* figlio) override;
    bool FiglioEsclusoDaStampa(const IReportItem* figlio) const override;
    bool FiglioInvertiImporti(const IReportItem* figlio) const override;
    bool InclusoInStampa() const override;
    void SalvaRigaBasePercRiga(KDTabDati* tabella, int ncd) const override;
    void SalvaInvertiRiga(KDTabDati* tabella, int ncd) const override;
    void SalvaTieniRiga(KDTabDati* tabella, int ncd) const override;
    Report::INode* Stampa(Report::INode* node, int livello) override;
    int TipoItem() const override { return 2; }

    virtual bool GruppoAppartieneSezione(const QString& gruppo);
    // The row that is 100% for the child's percentages, -1 for none.
    virtual int RigaRiferimentoPerc(const IReportItem* figlio) const;
    virtual bool RigaEsclusaDaLivello(const IReportItem* figlio) const;
    virtual bool RigaEsclusaDaGruppoParent(const IReportItem* figlio) const;
    // 1 for the top groups of the section, one more for each group above.
    virtual int LivelloRiga(const IReportItem* figlio) const;

    // True on some member of the chain.
    bool EscludiConti() const;
    bool IncludiContiSaldoZero() const;
    bool IncludiGruppiSaldoZero() const;
    bool IncludiContiConMovimenti() const;

private:
    IReportItem* groupItem(int riga) const;

    StrutturaGruppi gruppi;
};
