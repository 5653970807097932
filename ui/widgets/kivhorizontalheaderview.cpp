/*
 * Computes header section sizes and handles left-button drags that leave the header. Sizing
 * compares the text's single-line width with the room in the section and asks canWrap whether a
 * break could help, so the result depends on the current section width. The drag branch turns a
 * position outside the widget into a section and announces it; other moves go to QHeaderView.
 */
#include "ui/widgets/kivhorizontalheaderview.h"

#include <QMouseEvent>
#include <QStyleOptionHeader>

#include <algorithm>

KivHorizontalHeaderView::KivHorizontalHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

// ASCII is tested by range, the rest by Unicode class: "Año" cannot wrap, "Qty." and "a_b" can. An
// empty text cannot.
bool KivHorizontalHeaderView::canWrap(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                    || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
                return true;
        } else if (!c.isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

QSize KivHorizontalHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    // A style sheet font is in place only after polishing, so this precedes the measuring.
    ensurePolished();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    QFont font = this->font();
    if (model()) {
        const QVariant value = model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole);
        if (value.canConvert<QFont>())
            font = qvariant_cast<QFont>(value);
    }
    // Set after the model's font is taken, so that font keeps its family and size but not its
    // weight.
    font.setWeight(QFont::Bold);
    option.fontMetrics = QFontMetrics(font);
    const QString text = model()
        ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString().trimmed()
        : QString();
    option.text = text;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    int room = sectionSize(logicalIndex) - margin;
    if (model()) {
        const QVariant icon
            = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DecorationRole);
        if (icon.isValid()) {
            option.icon = qvariant_cast<QIcon>(icon);
            // For a section of 100, a margin of 4 and an icon of 16, 72 pixels are left, against
            // 96 without an icon.
            room = sectionSize(logicalIndex) - 3 * margin
                - style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this);
        }
    }
    QSize size = option.fontMetrics.boundingRect(option.rect, Qt::TextSingleLine, text).size();
    // Two pixels of overflow are tolerated: with 72 of room, a width of 74 stays on one line and
    // 75 takes two. The sample text fixes the height at two lines, however long the real text is.
    if (canWrap(text) && room < size.width() - 2)
        size = option.fontMetrics
                   .boundingRect(option.rect, Qt::TextWordWrap, QStringLiteral("W\nW"))
                   .size();
    size.setWidth(-1);
    QSize result = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, size, this);
    // Styles that measure the option's text themselves would lose the
    // second line.
    result.setHeight(std::max(result.height(), size.height() + 2 * margin));
    return result;
}

void KivHorizontalHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos()) && (event->buttons() & Qt::LeftButton)
        && event->pos().x() <= -2) {
        // QHeaderView adds its scroll offset: scrolled by 150, an x of -30 looks up position 120.
        // Left of the first section the answer is -1 and nothing is emitted.
        const int section = logicalIndexAt(event->pos().x());
        updateSection(section);
        if (section >= 0) {
            emit sectionEntered(section);
            updateSection(section);
        }
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}
