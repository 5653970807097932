// A word of the "font" shorthand read as a font weight: "normal" or "bold".
// Any other text, numeric weights included, is not valid and keeps the
// previous flag.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssFontWeigth : public CssBaseValue
{
public:
    static const QString& NORMAL();
    static const QString& BOLD();

    CssFontWeigth() = default;
    explicit CssFontWeigth(const QString* text);

    CssFontWeigth& Parse(const QString* text) override;
    void Reset() override;

    bool bold = false;
};

} // namespace Report
