// A table cell ("td") inside a table view: a block whose own padding applies
// while its margins, borders and background are the table's to draw.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class CellView : public BlockView
{
public:
    CellView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    ~CellView() override;
};

} // namespace Report
