/*
 * Measures keys and values as they are added and keeps the running maxima, so that headerData can
 * give sizes without walking the rows. Text widths are cached for the current font, which makes
 * listing the same texts again cheap. Fonts pass through the program zoom before use, both at
 * construction and in setFont.
 */
#include "ui/widgets/smartlistmodel.h"

#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"

#include <QApplication>
#include <QSize>
#include <QStyle>
#include <QWidget>

namespace {

QFont zoomed(QFont font)
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->PercZoomApplyToFont(font, 0);
    return font;
}

} // namespace

SmartListModel::SmartListModel(QWidget* parent)
    : KivPairModel(parent)
    , listFont(zoomed(parent ? parent->font() : QApplication::font()))
    , metrics(listFont)
{
    const QStyle* style = parent ? parent->style() : QApplication::style();
    headerMargin = style ? style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, parent) : 0;
}

void SmartListModel::setFont(const QFont& font)
{
    listFont = zoomed(font);
    metrics = QFontMetrics(listFont);
    // The cached widths were measured in the old font and would be wrong for the new one.
    widths.clear();
}

void SmartListModel::kivAddPair(const QString& key, const QString& value)
{
    SmartListModel::kivAddPair(key, value, QFlags<stringPair::Flag>());
}

void SmartListModel::kivAddPair(
    const QString& key, const QString& value, QFlags<stringPair::Flag> flags)
{
    KivPairModel::kivAddPair(key, value, flags);
    measure(key, value);
}

void SmartListModel::kivSetPairs(const KivPairModel& other)
{
    KivPairModel::kivSetPairs(other);
    // measure only raises the maxima, so they must restart from zero to forget the replaced rows.
    widestKey = 0;
    widestValue = 0;
    for (int row = 0; row < rowCount(); ++row)
        measure(kivGetKey(row), kivGetValue(row));
}

void SmartListModel::clear()
{
    // The cached widths stay, as they depend on the font and not on the rows.
    widestKey = 0;
    widestValue = 0;
    KivPairModel::clear();
}

void SmartListModel::measure(const QString& key, const QString& value)
{
    widestKey = qMax(widestKey, textWidth(key));
    widestValue = qMax(widestValue, textWidth(value));
}

int SmartListModel::textWidth(const QString& text)
{
    auto it = widths.constFind(text);
    if (it == widths.constEnd()) {
        // A list of a large chart stays bounded.
        if (widths.size() > 20000)
            widths.clear();
        // Clearing comes before the insert, so the new iterator stays valid. The cache holds at
        // most 20001 entries, as a size of 20000 does not yet empty it.
        it = widths.insert(text, metrics.horizontalAdvance(text));
    }
    return *it;
}

QVariant SmartListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole)
        return index.isValid() ? QVariant(listFont) : QVariant();
    return KivPairModel::data(index, role);
}

QVariant SmartListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::SizeHintRole)
        return KivPairModel::headerData(section, orientation, role);
    // For the vertical header the row count stands for the widest label, so 120 rows reserve room
    // for "120".
    int width = 2 * headerMargin;
    if (orientation == Qt::Horizontal)
        width += section == 0 ? widestKey : widestValue;
    else
        width += metrics.horizontalAdvance(QString::number(rowCount()));
    return QSize(width, getFontHeigth());
}

int SmartListModel::getFontHeigth() const
{
    return metrics.lineSpacing() + headerMargin;
}
