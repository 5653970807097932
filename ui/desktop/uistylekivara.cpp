/*
 * Styles registered widgets and actions from the application palette and repeats this when the
 * palette changes. Registration stores the sheet name or the letter's look as properties on the
 * object itself, so a refresh needs only the list of pointers. Sheets are read from the resources
 * and their placeholders replaced by colours; letter icons are painted at four sizes. An event
 * filter on the application starts the refresh, and the destroyed signal takes dead objects off
 * the lists.
 */
#include "ui/desktop/uistylekivara.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Returned by reference so that instance() can fill the pointer and deleteInstance() can reset it.
uiStyleKivara*& theInstance()
{
    static uiStyleKivara* manager = nullptr;
    return manager;
}

const int IconSizes[] = { 16, 24, 32, 64 };

// Alpha is dropped; QColor(0xAA, 0xD0, 0xF2) becomes "#aad0f2".
QString hexColor(const QColor& color)
{
    return QString::asprintf("#%02x%02x%02x", color.red(), color.green(), color.blue());
}

QVector<std::pair<QString, QColor>> placeholders(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Dark text on a light highlight takes lighter selection variants; light
    // text on a dark highlight the darker ones.
    const bool darkText = text.lightness() < highlight.lightness();
    // The names ending in Lighter and Darker follow the text, not the brightness: with black text
    // on a mid blue highlight "@SelBgLighter" is lighter(150), with white text it is darker(200).
    QVector<std::pair<QString, QColor>> table {
        { QStringLiteral("@WindowBg"), palette.color(QPalette::Window) },
        { QStringLiteral("@Borders"), palette.color(QPalette::Dark) },
        { QStringLiteral("@TbItemSelected"), QColor(0xAA, 0xD0, 0xF2) },
        { QStringLiteral("@TbHeadBg0"), QColor(0xFF, 0xFF, 0xFF) },
        { QStringLiteral("@TbHeadBg1"), palette.color(QPalette::Window) },
        { QStringLiteral("@TbHeadBg2"), QColor(0xF4, 0xF4, 0xF4) },
        { QStringLiteral("@TbHeadCheckBg0"), QColor(0xC7, 0xE2, 0xF8) },
        { QStringLiteral("@TbHeadCheckBg1"), QColor(0xAA, 0xD0, 0xF2) },
        { QStringLiteral("@TbHeadCheckBg2"), QColor(0x89, 0xC3, 0xF5) },
        { QStringLiteral("@TbHeadCheckBg3"), QColor(0xBC, 0xE6, 0xF7) },
        { QStringLiteral("@NormalText"), text },
        { QStringLiteral("@Base"), palette.color(QPalette::Base) },
        { QStringLiteral("@WindowTxt"), palette.color(QPalette::WindowText) },
        { QStringLiteral("@Dark"), palette.color(QPalette::Dark) },
        { QStringLiteral("@DarkLighter"), palette.color(QPalette::Dark).lighter(150) },
        { QStringLiteral("@SelText"), palette.color(QPalette::HighlightedText) },
        { QStringLiteral("@SelBg"), highlight },
        { QStringLiteral("@SelBgLighter"),
            darkText ? highlight.lighter(150) : highlight.darker(200) },
        { QStringLiteral("@SelBg2xLighter"),
            darkText ? highlight.lighter(160) : highlight.darker(160) },
        { QStringLiteral("@SelBgDarker"),
            darkText ? highlight.darker(200) : highlight.lighter(150) },
    };
    // Longer names first, so that "@SelBg" never eats the start of "@SelBgLighter".
    std::stable_sort(table.begin(), table.end(),
        [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return table;
}

} // namespace

uiStyleKivara::uiStyleKivara()
    : lastPalette(QApplication::palette())
{
    qApp->installEventFilter(this);
}

uiStyleKivara::~uiStyleKivara() = default;

uiStyleKivara* uiStyleKivara::instance()
{
    if (!theInstance())
        theInstance() = new uiStyleKivara;
    return theInstance();
}

// Registered widgets and actions are not owned and keep the look they have. A later instance()
// starts with empty lists, so they would have to register again.
void uiStyleKivara::deleteInstance()
{
    delete theInstance();
    theInstance() = nullptr;
}

QString uiStyleKivara::styleSheetText(const QString& sheetName, const QPalette& palette)
{
    QFile file(QStringLiteral(":/kivara/resources/") + QStringLiteral("Styles/")
        + QStringLiteral("mac/") + sheetName);
    QString sheet;
    // An empty sheet returned here clears the widget's style sheet when it is applied.
    if (sheetName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sheet;
    QTextStream in(&file);
    while (!in.atEnd())
        sheet += in.readLine() + QLatin1Char('\n');
    // Relies on the table's order, longest names first. Matching is case sensitive, and a name
    // missing from the table stays in the sheet as written.
    for (const auto& entry : placeholders(palette))
        sheet.replace(entry.first, hexColor(entry.second), Qt::CaseSensitive);
    return sheet;
}

QColor uiStyleKivara::placeholderColor(const QString& name, const QPalette& palette)
{
    for (const auto& entry : placeholders(palette)) {
        if (entry.first == name)
            return entry.second;
    }
    return QColor();
}

// The name is stored before styling because updateWidgetStyle() reads it back from the property.
// On a second registration the newer name replaces the older one for both list entries.
void uiStyleKivara::setKivStyle(QWidget* widget, const QString& sheetName)
{
    if (!widget)
        return;
    widget->setProperty("kivStyle", sheetName);
    updateWidgetStyle(widget);
    widgets.append(widget);
    // Each registration adds one list entry and one connection, so a widget registered twice is
    // also removed twice when it dies.
    connect(widget, &QObject::destroyed, this, &uiStyleKivara::RemoveWidget);
}

void uiStyleKivara::updateWidgetStyle(QWidget* widget)
{
    if (!widget)
        return;
    widget->setStyleSheet(
        styleSheetText(widget->property("kivStyle").toString(), QApplication::palette()));
}

// Works as setKivStyle() does, with the letter and its font attributes in place of a sheet name.
void uiStyleKivara::SetIconFromText(
    QAction* action, const QString& text, int fontWeight, int fontStyle, bool underline)
{
    if (!action)
        return;
    action->setProperty("kivStyleText", text);
    action->setProperty("kivStyleWeight", fontWeight);
    action->setProperty("kivStyleStyle", fontStyle);
    action->setProperty("kivStyleUnderline", underline);
    updateActionIcon(action);
    actions.append(action);
    connect(action, &QObject::destroyed, this, &uiStyleKivara::RemoveAction);
}

void uiStyleKivara::updateActionIcon(QAction* action)
{
    if (!action)
        return;
    const QString text = action->property("kivStyleText").toString();
    const int weight = action->property("kivStyleWeight").toInt();
    const int style = action->property("kivStyleStyle").toInt();
    const bool underline = action->property("kivStyleUnderline").toBool();
    const QColor color = QApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    for (int size : IconSizes) {
        QFont font;
        font.setWeight(weight);
        font.setStyle(static_cast<QFont::Style>(style));
        font.setPixelSize(size);
        font.setUnderline(underline);
        // One pixmap for each entry in IconSizes, with the font as tall as the icon, so Qt can
        // pick a drawn size instead of scaling one.
        icon.addPixmap(textImage(size, size, Qt::transparent, color, font, text));
    }
    action->setIcon(icon);
}

void uiStyleKivara::updateAllStyles()
{
    // Copies: styling may not change the lists, but a slot reached from a
    // style change could.
    const QList<QWidget*> widgetList = widgets;
    for (QWidget* widget : widgetList)
        updateWidgetStyle(widget);
    const QList<QAction*> actionList = actions;
    for (QAction* action : actionList)
        updateActionIcon(action);
}

namespace {

// The object is being destroyed: its derived parts are gone, so it is found
// by its QObject address only.
template<typename T>
void removeFirst(QList<T*>& list, const QObject* object)
{
    for (int i = 0; i < list.size(); ++i) {
        if (static_cast<const QObject*>(list.at(i)) == object) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

// The object may only be compared by address here, never cast back to QWidget and used.
void uiStyleKivara::RemoveWidget(QObject* object)
{
    removeFirst(widgets, object);
}

void uiStyleKivara::RemoveAction(QObject* object)
{
    removeFirst(actions, object);
}

bool uiStyleKivara::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application sees the events of other objects as well, hence the check on the
    // receiver. Comparing palettes skips notifications that change nothing.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        const QPalette current = QApplication::palette();
        if (current != lastPalette) {
            updateAllStyles();
            lastPalette = current;
        }
    }
    // The event is passed on, so the application still handles its own palette change.
    return QObject::eventFilter(watched, event);
}

QPixmap uiStyleKivara::textImage(int width, int height, const QColor& background,
    const QColor& textColor, const QFont& font, const QString& text)
{
    QPixmap pixmap(width, height);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setPen(textColor);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignHCenter | Qt::AlignVCenter, text);
    return pixmap;
}

// An invalid colour gives a band in the palette's Base colour. The manager does not track this
// icon; after a palette change the caller has to ask for a new one.
QIcon uiStyleKivara::highlightIcon(const QColor& color)
{
    const QColor band = color.isValid() ? color : QApplication::palette().color(QPalette::Base);
    QIcon icon;
    for (int size : IconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        pixmap.load(QStringLiteral(":/kivara/resources/rigahighlight_%1.png").arg(size));
        // A failed load leaves a null pixmap, and an image of another size would not fit the band;
        // both are replaced by a transparent square.
        if (pixmap.size() != QSize(size, size)) {
            pixmap = QPixmap(size, size);
            pixmap.fill(Qt::transparent);
        }
        QPainter painter(&pixmap);
        // The band fills the bottom fifth, rounded down: at size 16 it is 3 pixels high and starts
        // at y = 13, at size 64 it is 12 high and starts at 52.
        painter.fillRect(QRect(0, size - size / 5, size, size / 5) & pixmap.rect(), band);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The letter keeps the window text colour and only the band shows the given one; an invalid colour
// makes both the same.
QIcon uiStyleKivara::textColorIcon(const QColor& color)
{
    const QColor letter = QApplication::palette().color(QPalette::WindowText);
    const QColor band = color.isValid() ? color : letter;
    QIcon icon;
    for (int size : IconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QFont font = QApplication::font();
        font.setStyle(QFont::StyleNormal);
        font.setStretch(125);
        // The letter gets the height above the band, 13 of 16 pixels at the smallest size, so the
        // two do not share space.
        font.setPixelSize(size - size / 5);
        QPainter painter(&pixmap);
        painter.setPen(letter);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size - size / 5), Qt::AlignHCenter | Qt::AlignVCenter,
            QStringLiteral("A"));
        painter.fillRect(QRect(0, size - size / 5, size, size / 5), band);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
