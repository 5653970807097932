// A "field" node: shows the string named by its text (the page number, the
// number of pages), looked up from the view upwards; "{name}" when no view
// holds it.
#pragma once

#include "report/views/textview.h"

namespace Report {

class FieldView : public TextView
{
public:
    FieldView(const INode& node, const ICssStyleSheet* sheet, IView* parent);

    QString GetText() const override;

protected:
    TextView* CreateContinuation() const override;
};

} // namespace Report
