// The value of "overflow": "hidden" 1, "shrink" 2, "visible" 3; code 0 stands
// for auto, which is also what "auto" and any other text give.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssOverflow : public CssBaseValue
{
public:
    static const QString& STR_HIDDEN();
    static const QString& STR_SHRINK();
    static const QString& STR_VISIBLE();

    CssOverflow() = default;
    explicit CssOverflow(const QString* text);

    CssOverflow& Parse(const QString* text) override;
    void Reset() override;

    bool Auto() const { return !valid || value == 0; }
    bool Hidden() const { return valid && value == 1; }
    // Answers the keyword "shrink".
    bool Scale() const { return valid && value == 2; }
    bool Visible() const { return valid && value == 3; }

private:
    qint32 value = 0;
};

} // namespace Report
