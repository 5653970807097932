#include "base/models/kivpairmodel.h"

#include "base/tables/contcampo.h"
#include "base/tables/listacontcampo.h"

#include <algorithm>

namespace {

constexpr int NcdChiave = 1;
constexpr int NcdValore = 3;

bool corrisponde(const QString& testo, const QString& cercato, int matchType)
{
    switch (matchType) {
    case KivPairModel::MatchExact:
        return testo == cercato;
    case KivPairModel::MatchStartsWith:
        return testo.startsWith(cercato, Qt::CaseInsensitive);
    case KivPairModel::MatchContains:
        return testo.contains(cercato, Qt::CaseInsensitive);
    default:
        return false;
    }
}

} // namespace

KivPairModel::KivPairModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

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

void KivPairModel::kivFill(const ListaContCampo& lista, QItemSelection*)
{
    beginResetModel();
    pairs.clear();
    ContCampo campi;
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.GetContCampoAtIndex(i, campi))
            pairs.append(qMakePair(
                campi.CampoDatiGetString(NcdChiave), campi.CampoDatiGetString(NcdValore)));
    }
    endResetModel();
}

int KivPairModel::kivFindRowFromKey(const QString& testo, int matchType) const
{
    for (int row = 0; row < pairs.size(); ++row) {
        if (corrisponde(pairs.at(row).first, testo, matchType))
            return row;
    }
    return -1;
}

int KivPairModel::kivFindRowFromValue(const QString& testo, int matchType) const
{
    for (int row = 0; row < pairs.size(); ++row) {
        if (corrisponde(pairs.at(row).second, testo, matchType))
            return row;
    }
    return -1;
}

void KivPairModel::kivGetPair(int row, QString& key, QString& value) const
{
    key = kivGetKey(row);
    value = kivGetValue(row);
}
