#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

// The look of the Italian VAT printouts; it replaces the base rules of the
// accounting reports rather than adding to them.
class ReportIvaItalia_Stile : public StyleBuilder
{
public:
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};

// The final print: the same rules, and a dashed line across the empty rest of
// each page so nothing can be added afterwards.
class ReportIvaItalia_StampaDefinitiva_Stile : public ReportIvaItalia_Stile
{
public:
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
