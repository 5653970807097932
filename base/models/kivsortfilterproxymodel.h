#pragma once

#include <QSortFilterProxyModel>

class KivTableModel;

// Sorts the rows of a table model by one column, comparing the cells by the
// column's value type (numbers and amounts as decimals, dates, times,
// booleans, text without case), and filters them with a case-insensitive
// wildcard matched against every column. While it sorts or filters it hides
// the model's empty bottom line. The table's own row order never changes.
//
// Created and owned by its table model. Sorting and filtering are not
// dynamic: edits of the table move no rows until the next sort or filter.
// GUI thread only.
class KivSortfilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit KivSortfilterProxyModel(QObject* parent = nullptr);
    ~KivSortfilterProxyModel() override;

    void setSourceKivTableModel(KivTableModel* model);
    // An empty text clears the filter.
    void setStringFilter(const QString& text);
    void clearFilter();
    bool isFilteringOrSorting() const;
    // The source row of a proxy row; -1 outside the proxy.
    int mapRowToModel(int row) const;

    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column -1 returns to the source order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void sortAndFilterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    KivTableModel* source = nullptr;
};
