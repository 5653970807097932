// The style "New York": smaller headers, a coloured table header and thin
// bottom lines under every cell.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleColor1 : public StyleBuilder
{
public:
    StyleColor1();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
