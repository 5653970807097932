// A font size: the keywords "xx-small" to "xx-large" in points, "smaller"
// and "larger" as factors of the parent's size, or a length. Sizes of 0 or
// less are not valid (so "auto" is not a font size either).
#pragma once

#include "report/css/csslength.h"

namespace Report {

class CssFontSize : public CssLength
{
public:
    static const QString& STR_XX_SMALL();
    static const QString& STR_X_SMALL();
    static const QString& STR_SMALL();
    static const QString& STR_MEDIUM();
    static const QString& STR_LARGE();
    static const QString& STR_X_LARGE();
    static const QString& STR_XX_LARGE();
    static const QString& STR_SMALLER();
    static const QString& STR_LARGER();

    CssFontSize() = default;
    explicit CssFontSize(const QString& text);
    explicit CssFontSize(const QString* text);

    CssFontSize& Parse(const QString* text) override;
    // A percentage or a font-relative size, valid or not: the cascade
    // multiplies it by the parent's size.
    bool RelativeToFont() const override;
};

} // namespace Report
