// The style "Shangai": black and white, with bold, padded and underlined
// group and profit rows. No parameters of its own.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleDefault : public StyleBuilder
{
public:
    StyleDefault();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
