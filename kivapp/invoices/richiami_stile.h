#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

// The style of the payment reminder letters: the base sheet of the
// accounting reports with the letters' heading, address, text and invoice
// table rules on top.
class Richiami_Stile : public StyleBuilder
{
public:
    Richiami_Stile() = default;

    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
