#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>

// Key and value pairs as a two-column model, or keys only.
class KivPairModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    KivPairModel() = default;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Column 0 sorts on the keys, column 1 on the values, lower-cased;
    // ascending puts the texts that start with the sort string first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSortString(const QString& testo) { sortString = testo; }

    void clear();
    // A pair with an empty value.
    virtual void kivAddPair(const QString& key);
    void kivAddPair(const QString& key, const QString& value);
    void setShowOnlyKey(bool valore);
    bool showOnlyKey() const { return soloChiave; }

    QString keyAt(int row) const { return pairs.value(row).first; }
    QString valueAt(int row) const { return pairs.value(row).second; }

private:
    QList<QPair<QString, QString>> pairs;
    bool soloChiave = false;
    QString sortString;
};
