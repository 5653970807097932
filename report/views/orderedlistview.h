// An ordered list ("ol"): "1.", "2.", ... before its items.
#pragma once

#include "report/views/listview.h"

namespace Report {

class OrderedListView : public ListView
{
public:
    using ListView::ListView;

protected:
    void DrawMarker(IBaseDevice& device, const CssViewFont& font, const QColor& color, int number,
        const QPointF& pos) const override;
};

} // namespace Report
