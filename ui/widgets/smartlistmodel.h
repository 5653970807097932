#pragma once

#include "base/values/kivpairmodel.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

class QWidget;

// The pair model of the completion list under a cell editor. It keeps the
// list's font, scaled by the program zoom, and the pixel widths of the widest
// key and value added since the last clear, from which the list sizes its
// rows and columns. A new font is used for later measures only.
class SmartListModel : public KivPairModel
{
    Q_OBJECT

public:
    // Font and header margin of the widget, or of the application without one.
    explicit SmartListModel(QWidget* parent);

    void setFont(const QFont& font);
    QFont font() const { return listFont; }

    using KivPairModel::kivAddPair;
    void kivAddPair(const QString& key, const QString& value) override;
    void kivAddPair(
        const QString& key, const QString& value, QFlags<stringPair::Flag> flags) override;
    void kivSetPairs(const KivPairModel& other) override;
    void clear() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The height of one list row.
    int getFontHeigth() const;
    int getWidthKeyColumn() const { return widestKey + 10; }
    int getWidthValueColumn() const { return widestValue + 10; }

private:
    void measure(const QString& key, const QString& value);
    int textWidth(const QString& text);

    QFont listFont;
    QFontMetrics metrics;
    // Widths already measured in the current font: each keystroke lists
    // mostly the texts of the one before, and shaping them is the list's
    // largest cost.
    QHash<QString, int> widths;
    int widestKey = 0;
    int widestValue = 0;
    int headerMargin = 0;
};
