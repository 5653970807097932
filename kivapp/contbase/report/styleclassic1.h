// The style "London": group and final totals ruled above and below, with
// the four border styles as parameters.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleClassic1 : public StyleBuilder
{
public:
    StyleClassic1();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
