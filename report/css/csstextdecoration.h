// The value of "text-decoration": "none" 0, "underline" 1, "double-underline"
// 2, "double-strong-underline" 3. Any other text is valid with code 0.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssTextDecoration : public CssBaseValue
{
public:
    static const QString& STR_UNDERLINE();
    static const QString& STR_DOUBLE_UNDERLINE();
    static const QString& STR_DOUBLE_STRONG_UNDERLINE();

    CssTextDecoration() = default;
    explicit CssTextDecoration(const QString* text);

    CssTextDecoration& Parse(const QString* text) override;
    void Reset() override;

    bool IsUnderline() const { return valid && value == 1; }
    bool IsDoubleUnderline() const { return valid && value == 2; }
    bool IsDoubleStrongUnderline() const { return valid && value == 3; }

private:
    qint32 value = 0;
};

} // namespace Report
