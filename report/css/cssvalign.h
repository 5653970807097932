// The value of "vertical-align": "top" 1, "bottom" 2, "middle" 3, "baseline"
// 4, "baseline-lower" 5. Any other text is not valid and keeps the previous
// code; the queries look at the code only.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssVAlign : public CssBaseValue
{
public:
    static const QString& STR_TOP();
    static const QString& STR_BOTTOM();
    static const QString& STR_MIDDLE();
    static const QString& STR_BASELINE();
    static const QString& STR_BASELINE_LOWER();

    CssVAlign() = default;
    explicit CssVAlign(const QString* text);

    CssVAlign& Parse(const QString* text) override;
    void Reset() override;

    bool Top() const { return value == 1; }
    bool Bottom() const { return value == 2; }
    bool Middle() const { return value == 3; }
    bool Baseline() const { return value == 4; }
    // Answers "baseline-lower".
    bool BaselineBottom() const { return value == 5; }

private:
    qint32 value = 0;
};

} // namespace Report
