// The item model of the section editor over a report item tree: column 0
// the description, column 1 the options set on the item. Sections that the
// reader opens by itself (row -1) are not shown: their rows take their
// place below the parent. Reads and writes the options through each item's
// parameters, and resets when the tree is rebuilt (the root's reset
// signals) or the report's default row parameters change. Owns nothing.
// GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QHash>

class IReportItem;
class ParametriReport;

class ReportSezioniModelIndex : public QAbstractItemModel
{
    Q_OBJECT

public:
    ReportSezioniModelIndex(ParametriReport* parametriDefault, IReportItem* root, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    // Children hang under column 0 only.
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual IReportItem* reportItem(const QModelIndex& index) const;
    IReportItem* node(const QModelIndex& index) const { return reportItem(index); }

    virtual bool paraStampaRiga(const QModelIndex& index) const;
    virtual QString paraDescrizione(const QModelIndex& index) const;
    virtual bool paraEscludiFigli(const QModelIndex& index) const;
    virtual bool paraSaltoPaginaPrima(const QModelIndex& index) const;
    virtual QString parametri(const QModelIndex& index) const;
    virtual QString paraGruppoRifPerc(const QModelIndex& index) const;
    virtual int paraEcludiLivello(const QModelIndex& index) const;
    virtual bool paraGruppoTotale(const QModelIndex& index) const;
    virtual bool paraVisualizzaComeConto(const QModelIndex& index) const;
    virtual void setParaStampaRiga(const QModelIndex& index, bool valore);
    virtual void setParaDescrizione(const QModelIndex& index, const QString& valore);
    virtual void setParaEscludiFigli(const QModelIndex& index, bool valore);
    virtual void setParaEscludiSezione(const QModelIndex& index, bool valore);
    virtual void setParaSaltoPaginaPrima(const QModelIndex& index, bool valore);
    virtual void setParametri(const QModelIndex& index, const QString& valore);
    virtual void setParaGruppoRifPerc(const QModelIndex& index, const QString& valore);
    // Below 1 removes the exclusion level.
    virtual void setParaEcludiLivello(const QModelIndex& index, int valore);
    virtual void setParaGruppoTotale(const QModelIndex& index, bool valore);
    virtual void setParaVisualizzaComeConto(const QModelIndex& index, bool valore);

    // True for null.
    bool inclusoInStampa(const IReportItem* item) const;
    // Some ancestor leaves out its child on the path up from the item.
    bool parentsEscludonoDaStampa(const IReportItem* item) const;

    int itemChildCount(const IReportItem* item) const;
    IReportItem* itemChild(const IReportItem* item, int posizione) const;
    int itemRow(const IReportItem* item) const;
    IReportItem* itemParent(const IReportItem* item) const;

protected slots:
    void notifyBeginResetModel();
    void notifyEndResetModel();
    void notifyItemChangeAll();
    void notifyItemChange(const QModelIndex& index);
    void notifyItemChangeChildrens(const QModelIndex& index);
    void notifyItemChangeSiblings(const QModelIndex& index);

private:
    // Counts the visible positions before the item below a container;
    // false when it is not there.
    bool findPosition(const IReportItem* container, const IReportItem* item, int& posizione) const;
    ParametriReport* itemParameters(const QModelIndex& index) const;

    ParametriReport* parametriDefault;
    IReportItem* root;
    mutable QHash<const IReportItem*, int> childCounts;
};
