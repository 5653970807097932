/*
 * Builds a block whose box flags leave only the padding to take up room.
 */
#include "report/views/cellview.h"

namespace Report {

CellView::CellView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BlockView(node, sheet, parent)
{
    SetBoxFlags(NO_MARGINS | NO_BORDERS | NO_BACKGROUND);
}

CellView::~CellView() = default;

} // namespace Report
