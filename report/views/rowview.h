// A table row ("tr") inside a table view: a block whose margins, borders,
// paddings and background belong to the table, which lays out its cells and
// draws its grid and backgrounds.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class RowView : public BlockView
{
public:
    RowView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    ~RowView() override;
};

} // namespace Report
