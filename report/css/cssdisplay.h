// The value of "display": "none" 0, "block" 1, "inline" 2. Any other text is
// a valid block; an absent attribute is a block that is not valid.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssDisplay : public CssBaseValue
{
public:
    static const QString& STR_BLOCK();
    static const QString& STR_INLINE();

    CssDisplay() = default;
    explicit CssDisplay(const QString* text);

    CssDisplay& Parse(const QString* text) override;
    void Reset() override;

    // These look at the code only, not at validity.
    bool None() const { return value == 0; }
    bool Block() const { return value == 1; }
    bool Inline() const { return value == 2; }

private:
    qint32 value = 1;
};

} // namespace Report
