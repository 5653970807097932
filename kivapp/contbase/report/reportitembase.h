// The common report item: the root of a tree (row -1) and the base of
// titles, sections and rows. An option of the parameters counts as true
// only when defined true; the chain of an item is the item and its
// ancestors, each asked only when it has parameters.
#pragma once

#include "kivapp/contbase/report/ireportitem.h"
#include "system/tristate.h"

#include <QList>

class ReportItemBase : public IReportItem
{
    Q_OBJECT

public:
    // The root: no row, no parent, no data source, empty parameters.
    ReportItemBase();
    // Takes ownership of the parameters; does not add itself to the parent.
    ReportItemBase(IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent);
    ~ReportItemBase() override;

    void AddFiglio(IReportItem* figlio) override;
    QString Descrizione() const override;
    QString DescrizioneOriginale() const override;
    IReportItem* Figlio(int indice) const override;
    // This item, or the first depth-first below it, with that row.
    IReportItem* FiglioAtRiga(int riga) const override;
    bool FiglioInvertiImporti(const IReportItem*) const override { return false; }
    bool FiglioEsclusoDaStampa(const IReportItem* figlio) const override;
    IReportDati* GetReportDati() const override { return dati; }
    bool InclusoInStampa() const override;
    void LeggiParametri(RigaList* righe, int ncdOpzioni, int ncdOpzioniDefault) override;
    bool Nascosto() const override { return false; }
    int NrFigli() const override { return figli.size(); }
    ParametriReport* Parametri() const override { return parametri; }
    IReportItem* Parent() const override { return parent; }
    int NrRiga() const override { return riga; }
    void SalvaParametriRiga(
        KDTabDati* tabella, int ncdOpzioni, int ncdOpzioniDefault) const override;
    void SalvaRigaBasePercRiga(KDTabDati* tabella, int ncd) const override;
    void SalvaInvertiRiga(KDTabDati* tabella, int ncd) const override;
    void SalvaTieniRiga(KDTabDati* tabella, int ncd) const override;
    void SetDescrizione(const QString& testo) override;
    Report::INode* Stampa(Report::INode* node, int livello) override;
    int TipoItem() const override { return 1; }
    bool Vuoto() const override { return figli.isEmpty(); }

    virtual void Clear();
    // The page break of a row is read from its parameters.
    virtual bool PageBreakBefore() const { return false; }
    virtual void SetReportDati(IReportDati* dati) { this->dati = dati; }

    // True on some member of the chain.
    bool EscludiRigheVuote() const;

public slots:
    virtual void notifyBeginResetItem();
    virtual void notifyEndResetItem();

protected:
    // Printed unless excluded here, when the parent is printed and keeps it.
    bool includedUnless(bool esclusoQui) const;
    // Whether the option answers a defined true on this item or an ancestor.
    bool chainHas(TriStateBool (ParametriReport::*opzione)() const) const;
    // Whether the table's main list holds the row.
    static bool rowInTable(const KDTabDati* tabella, int riga);
    static void writeCell(KDTabDati* tabella, int riga, int ncd, const QString& testo);

    QList<IReportItem*> figli;

private:
    IReportDati* dati = nullptr;
    int riga = -1;
    ParametriReport* parametri = nullptr;
    IReportItem* parent = nullptr;
};
