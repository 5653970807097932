#include "base/models/kivpairmodel.h"

#include <algorithm>

int KivPairModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pairs.size();
}

int KivPairModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return soloChiave ? 1 : 2;
}

QVariant KivPairModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= pairs.size() || index.column() >= columnCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QPair<QString, QString>& pair = pairs.at(index.row());
    return index.column() == 0 ? pair.first : pair.second;
}

void KivPairModel::clear()
{
    beginResetModel();
    pairs.clear();
    endResetModel();
}

void KivPairModel::kivAddPair(const QString& key)
{
    kivAddPair(key, QString());
}

void KivPairModel::kivAddPair(const QString& key, const QString& value)
{
    beginInsertRows(QModelIndex(), pairs.size(), pairs.size());
    pairs.append(qMakePair(key, value));
    endInsertRows();
}

void KivPairModel::setShowOnlyKey(bool valore)
{
    if (valore == soloChiave)
        return;
    beginResetModel();
    soloChiave = valore;
    endResetModel();
}

void KivPairModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0 && column != 1)
        return;
    const QString inizio = sortString.toLower();
    const auto testo = [column](const QPair<QString, QString>& pair) {
        return (column == 0 ? pair.first : pair.second).toLower();
    };
    beginResetModel();
    std::stable_sort(pairs.begin(), pairs.end(),
        [&](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
            const QString testoA = testo(a);
            const QString testoB = testo(b);
            if (order == Qt::DescendingOrder)
                return testoB < testoA;
            const bool primaA = testoA.startsWith(inizio);
            const bool primaB = testoB.startsWith(inizio);
            if (primaA != primaB)
                return primaA;
            return testoA < testoB;
        });
    endResetModel();
}
