// A word of the "font" shorthand read as a font style: "normal" or "italic".
// Any other text is not valid and keeps the previous flag.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssFontStyle : public CssBaseValue
{
public:
    static const QString& NORMAL();
    static const QString& ITALIC();

    CssFontStyle() = default;
    explicit CssFontStyle(const QString* text);

    CssFontStyle& Parse(const QString* text) override;
    void Reset() override;

    bool italic = false;
};

} // namespace Report
