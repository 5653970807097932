// The style "Paris": a box and a grid around every table, descriptions
// indented by level from level 3 on.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleColor3 : public StyleBuilder
{
public:
    StyleColor3();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
