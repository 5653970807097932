// The style "Berlin": coloured amount columns and coloured group and
// total rows.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleColor4 : public StyleBuilder
{
public:
    StyleColor4();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
