/*
 * Builds a block view over a node it owns; the holder has to stay the first base, since bases are
 * constructed in declaration order and BlockView's constructor receives `ownNode`.
 */
#include "report/views/virtualnodeview.h"

namespace Report {

VirtualNodeView::VirtualNodeView(const QString& tag, const ICssStyleSheet* sheet, IView* parent)
    : VirtualNodeView(tag, QString(), sheet, parent)
{
}

VirtualNodeView::VirtualNodeView(
    const QString& tag, const QString& classes, const ICssStyleSheet* sheet, IView* parent)
    : Internal::VirtualNodeHolder(tag, classes)
    , BlockView(ownNode, sheet, parent)
{
}

} // namespace Report
