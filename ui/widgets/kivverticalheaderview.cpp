/*
 * Sizes the row header to its row count and keeps reporting sections while the mouse is dragged
 * above it.
 */
#include "ui/widgets/kivverticalheaderview.h"

#include <QMouseEvent>

KivVerticalHeaderView::KivVerticalHeaderView(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
}

QSize KivVerticalHeaderView::sizeHint() const
{
    QFont font = this->font();
    if (model()) {
        const QVariant value = model()->headerData(0, Qt::Vertical, Qt::FontRole);
        if (value.canConvert<QFont>())
            font = qvariant_cast<QFont>(value);
    }
    // The count itself is measured as the widest label: 250 rows need the width of "250", plus a
    // margin on both sides.
    QSize size = QFontMetrics(font)
                     .boundingRect(QRect(), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::number(count()))
                     .size();
    size.rwidth() += 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return size;
}

void KivVerticalHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos()) && (event->buttons() & Qt::LeftButton)
        && event->pos().y() <= -2) {
        const int section = logicalIndexAt(event->pos().y());
        updateSection(section);
        // The lookup takes the scroll offset into account, so a negative y can still hit a section
        // scrolled out above; -1 means there is none, and nothing is emitted.
        if (section >= 0) {
            emit sectionEntered(section);
            updateSection(section);
        }
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}
