// The style "Corvalle": coloured group and total rows. The style chosen for
// new report options.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class StyleColor2 : public StyleBuilder
{
public:
    StyleColor2();

    // The base rules, then this style's own.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
