/*
 * Switches off the block's own margins, borders, paddings and background as soon as the row is
 * constructed.
 */
#include "report/views/rowview.h"

namespace Report {

RowView::RowView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BlockView(node, sheet, parent)
{
    SetBoxFlags(NO_MARGINS | NO_BORDERS | NO_PADDINGS | NO_BACKGROUND);
}

RowView::~RowView() = default;

} // namespace Report
