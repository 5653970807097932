/*
 * Keeps an ordered list of key/value pairs and presents it to Qt views as a table, with the key in
 * column 0 and the value in column 1. Rows are added one at a time, or filled from a list of field
 * maps or from a single map, and both fills go through the same append as a single added pair.
 * Lookups scan from the top and return the first matching row, or -1. Inserts, removals and
 * replacements of the list are bracketed by the model's begin/end calls, so attached views follow
 * them. The ascending sort also depends on a search string shared by all instances.
 */
#include "base/values/kivpairmodel.h"

#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"

#include <algorithm>

namespace {

constexpr int NcdChiave = 1;
constexpr int NcdValore = 3;
constexpr int NcdSelezionato = 6;

// Shared by every pair model: one program-wide preference.
QString& searchString()
{
    static QString testo;
    return testo;
}

// Only the equal mode is case-sensitive. An empty `cercato` matches any text in the other two
// modes, so a search then stops at row 0. An unknown mode matches nothing.
bool corrisponde(const QString& testo, const QString& cercato, int how)
{
    switch (how) {
    case KivPairModel::matchEqual:
        return testo == cercato;
    case KivPairModel::matchStartsWith:
        return testo.startsWith(cercato, Qt::CaseInsensitive);
    case KivPairModel::matchContains:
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

KivPairModel& KivPairModel::operator=(const KivPairModel& other)
{
    if (this != &other) {
        pairs = other.pairs;
        soloChiave = other.soloChiave;
    }
    return *this;
}

// A valid parent has no rows, so that views walking a tree stop at once.
int KivPairModel::rowCount(const QModelIndex&) const
{
    return pairs.size();
}

int KivPairModel::columnCount(const QModelIndex&) const
{
    return soloChiave ? 1 : 2;
}

QVariant KivPairModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= pairs.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const stringPair& pair = pairs.at(index.row());
    return index.column() == 0 ? pair.key : pair.value;
}

void KivPairModel::kivAddPair(const QString& text)
{
    kivAddPair(text, text);
}

void KivPairModel::kivAddPair(const QString& key, const QString& value)
{
    KivPairModel::kivAddPair(key, value, QFlags<stringPair::Flag>());
}

// The shorter overloads end here, so this is the one place that appends. The new row's number is
// the old size, taken before the list grows, because the views must be told the position first.
void KivPairModel::kivAddPair(
    const QString& key, const QString& value, QFlags<stringPair::Flag> flags)
{
    const int n = pairs.size();
    beginInsertRows(QModelIndex(), n, n);
    pairs.append(stringPair(key, value, flags));
    endInsertRows();
}

void KivPairModel::kivInsertPair(int row, const QString& key, const QString& value)
{
    // Out of range would corrupt the list; the nearest end stands in.
    row = qBound(0, row, int(pairs.size()));
    // The clamped row may equal the size, which appends: with 3 pairs, 9 becomes 3 and -5 becomes
    // 0.
    beginInsertRows(QModelIndex(), row, row);
    pairs.insert(row, stringPair(key, value));
    endInsertRows();
}

void KivPairModel::kivRemovePair(int row)
{
    if (row < 0 || row >= pairs.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    pairs.removeAt(row);
    endRemoveRows();
}

void KivPairModel::kivSetPairs(const KivPairModel& other)
{
    beginResetModel();
    pairs = other.pairs;
    endResetModel();
}

void KivPairModel::clear()
{
    beginResetModel();
    pairs.clear();
    endResetModel();
}

// Replaces the current pairs, whereas ranges are added to whatever `selezione` already holds; it
// may be null.
void KivPairModel::kivFill(const ListaContCampo& lista, QItemSelection* selezione)
{
    clear();
    ContCampo campi;
    for (int i = 0; i < lista.count(); ++i) {
        if (!lista.GetContCampoAtIndex(i, campi))
            continue;
        kivAddPair(campi.CampoDatiGetString(NcdChiave), campi.CampoDatiGetString(NcdValore));
        if (selezione && !campi.CampoDatiGetString(NcdSelezionato).isEmpty()) {
            // Taken from the pairs rather than from `i`, since skipped entries get no row: if
            // entry 0 fails to read, entry 1 lands in row 0.
            const int row = pairs.size() - 1;
            selezione->append(QItemSelectionRange(index(row, 0), index(row, 1)));
        }
    }
}

// Appends to the pairs already there. Gaps in the numbering get a row too: fields 1 and 4 alone
// give four rows, keyed "1" to "4", with 2 and 3 empty. An empty map adds nothing.
void KivPairModel::kivFill(const ContCampo& campi)
{
    const int ultimo = campi.QueryMaxNcdUsed();
    for (int ncd = 1; ncd <= ultimo; ++ncd)
        kivAddPair(QString::number(ncd), campi.CampoDatiGetString(ncd));
}

QString KivPairModel::kivGetKey(int row) const
{
    return row >= 0 && row < pairs.size() ? pairs.at(row).key : QString();
}

QString KivPairModel::kivGetValue(int row) const
{
    return row >= 0 && row < pairs.size() ? pairs.at(row).value : QString();
}

void KivPairModel::kivGetPair(int row, QString& key, QString& value) const
{
    key = kivGetKey(row);
    value = kivGetValue(row);
}

bool KivPairModel::kivHasFlag(int row, QFlags<stringPair::Flag> flags) const
{
    return row >= 0 && row < pairs.size() && (pairs.at(row).flags & flags);
}

QStringList KivPairModel::kivGetKeys(const QList<QModelIndex>&) const
{
    QStringList keys;
    keys.reserve(pairs.size());
    for (const stringPair& pair : pairs)
        keys.append(pair.key);
    return keys;
}

int KivPairModel::kivFindRowFromKey(const QString& testo, int how) const
{
    for (int row = 0; row < pairs.size(); ++row) {
        if (corrisponde(pairs.at(row).key, testo, how))
            return row;
    }
    return -1;
}

int KivPairModel::kivFindRowFromValue(const QString& testo, int how) const
{
    for (int row = 0; row < pairs.size(); ++row) {
        if (corrisponde(pairs.at(row).value, testo, how))
            return row;
    }
    return -1;
}

// Returns the column of the match rather than a row: 0 for a key, 1 for a value, -1 for neither. A
// text found in both gives 0.
int KivPairModel::contains(const QString& testo) const
{
    if (kivFindRowFromKey(testo, matchEqual) >= 0)
        return 0;
    return kivFindRowFromValue(testo, matchEqual) >= 0 ? 1 : -1;
}

void KivPairModel::setShowOnlyKey(bool onlyKey)
{
    if (onlyKey == soloChiave)
        return;
    if (onlyKey) {
        beginRemoveColumns(QModelIndex(), 1, 1);
        // The flag changes between the begin and end calls because columnCount reads it: views
        // must see the old count before and the new one after.
        soloChiave = true;
        endRemoveColumns();
    } else {
        beginInsertColumns(QModelIndex(), 1, 1);
        soloChiave = false;
        endInsertColumns();
    }
}

void KivPairModel::setSortString(const QString& testo)
{
    searchString() = testo;
}

void KivPairModel::sort(int column, Qt::SortOrder order)
{
    const auto testo = [column](const stringPair& pair) -> const QString& {
        return column == 0 ? pair.key : pair.value;
    };
    const QString& inizio = searchString();
    // In place and without a signal: callers sort before they show.
    if (order == Qt::DescendingOrder) {
        // Swapping the arguments, rather than reversing an ascending result, keeps equal texts in
        // their existing order. The search string plays no part here, and case counts.
        std::stable_sort(pairs.begin(), pairs.end(),
            [&](const stringPair& a, const stringPair& b) { return testo(b) < testo(a); });
    } else {
        // Texts starting with the search string come first, then each group runs alphabetically
        // without regard to case: with "ro", "Roma" precedes "Aosta". An empty search string is a
        // prefix of every text, which leaves plain alphabetical order.
        std::stable_sort(pairs.begin(), pairs.end(), [&](const stringPair& a, const stringPair& b) {
            const bool primaA = testo(a).startsWith(inizio, Qt::CaseInsensitive);
            const bool primaB = testo(b).startsWith(inizio, Qt::CaseInsensitive);
            if (primaA != primaB)
                return primaA;
            return testo(a).toLower() < testo(b).toLower();
        });
    }
}

void KivPairModel::sortNormalOnKey()
{
    // With no rows there would be no valid corner indexes for the signal below.
    if (pairs.isEmpty())
        return;
    std::stable_sort(pairs.begin(), pairs.end());
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}
