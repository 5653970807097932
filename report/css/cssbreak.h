// The value of the break attributes ("page-break-after" and the other seven):
// "auto" 0, "always" 1, "avoid" 2. An unknown text is logged and taken as a
// valid "auto".
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssBreak : public CssBaseValue
{
public:
    static const QString& STR_ALWAYS();
    static const QString& STR_AVOID();

    CssBreak() = default;
    explicit CssBreak(const QString* text);

    CssBreak& Parse(const QString* text) override;
    void Reset() override;

    bool Auto() const { return !valid || value == 0; }
    bool Always() const { return valid && value == 1; }
    bool Avoid() const { return valid && value == 2; }

private:
    qint32 value = 0;
};

} // namespace Report
