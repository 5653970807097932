#include "base/models/kivsortfilterproxymodel.h"

#include "base/models/kivtablemodel.h"
#include "base/tables/tipocolonna.h"
#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

#include <QDate>
#include <QTime>

namespace {

bool decimalLess(const QString& a, const QString& b)
{
    return CStringNumero::ConvToDecimal(a) < CStringNumero::ConvToDecimal(b);
}

// Dates, times and booleans compare the same whether or not the texts are
// digits only; other types keep their order.
bool typedLess(int type, const QString& a, const QString& b)
{
    switch (type) {
    case TVC_DATA:
        return CStringNumero::ConvSNumToQDate(a) < CStringNumero::ConvSNumToQDate(b);
    case TVC_ORA:
        return CStringNumero::ConvSNumToQTime(a) < CStringNumero::ConvSNumToQTime(b);
    case TVC_BOOL:
        return !CStringConversione::toBool(a) && CStringConversione::toBool(b);
    default:
        return false;
    }
}

// Stored with some text columns of older documents; compares as text.
constexpr int TextLikeType = 100;

} // namespace

KivSortfilterProxyModel::KivSortfilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

KivSortfilterProxyModel::~KivSortfilterProxyModel() = default;

void KivSortfilterProxyModel::setSourceKivTableModel(KivTableModel* model)
{
    source = model;
    setSourceModel(model);
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(false);
}

void KivSortfilterProxyModel::setStringFilter(const QString& text)
{
    if (text.isEmpty()) {
        clearFilter();
        return;
    }
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterWildcard(text);
    emit sortAndFilterChanged();
}

void KivSortfilterProxyModel::clearFilter()
{
    setFilterWildcard(QString());
    invalidateFilter();
    emit sortAndFilterChanged();
}

bool KivSortfilterProxyModel::isFilteringOrSorting() const
{
    return !filterRegExp().pattern().isEmpty() || sortColumn() >= 0;
}

int KivSortfilterProxyModel::mapRowToModel(int row) const
{
    return mapToSource(index(row, 0)).row();
}

QVariant KivSortfilterProxyModel::headerData(
    int section, Qt::Orientation orientation, int role) const
{
    QVariant header = QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section != sortColumn())
        return header;
    const QChar arrow = sortOrder() == Qt::DescendingOrder ? QChar(0x25BC) : QChar(0x25B2);
    return QVariant(header.toString() + QLatin1Char(' ') + arrow);
}

void KivSortfilterProxyModel::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
    // Whether the bottom line shows depends on the sort column as well.
    invalidateFilter();
    emit sortAndFilterChanged();
}

bool KivSortfilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (filterRegExp().pattern().isEmpty() && sortColumn() < 0)
        return true;
    if (source && source->isEmptyBottomLine(sourceRow))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool KivSortfilterProxyModel::filterAcceptsColumn(int, const QModelIndex&) const
{
    return true;
}

bool KivSortfilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!source || source->isEmptyBottomLine(left.row()))
        return false;
    const QString a = left.data(KivTableModel::RawValueRole).toString();
    const QString b = right.data(KivTableModel::RawValueRole).toString();
    const int type = source->retrieveColonna(sortColumn()).GetDefCampo().tipo;
    const bool text = type == TVC_TESTO || type == TextLikeType;
    const bool numeric = type == TVC_NUMERO || type == TVC_IMPORTO;
    if (CStringNumero::IsStringNumber(a) && CStringNumero::IsStringNumber(b)) {
        if (text || numeric)
            return decimalLess(a, b);
        return typedLess(type, a, b);
    }
    if (text)
        return a.toLower() < b.toLower();
    if (numeric)
        return decimalLess(a, b);
    return typedLess(type, a, b);
}
