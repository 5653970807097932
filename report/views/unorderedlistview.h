// An unordered list ("ul"): a dot one third of the indent wide, 3 points
// below the top of each item.
#pragma once

#include "report/views/listview.h"

namespace Report {

class UnorderedListView : public ListView
{
public:
    using ListView::ListView;

protected:
    void DrawMarker(IBaseDevice& device, const CssViewFont& font, const QColor& color, int number,
        const QPointF& pos) const override;
};

} // namespace Report
