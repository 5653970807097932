// The value of "text-align" and "text-ellipsis": "left" 1, "right" 2,
// "center" 3. Any other text, "inherit" included, is not valid and keeps the
// previous code.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssAlign : public CssBaseValue
{
public:
    static const QString& STR_LEFT();
    static const QString& STR_RIGHT();
    static const QString& STR_CENTER();

    CssAlign() = default;
    explicit CssAlign(const QString* text);

    CssAlign& Parse(const QString* text) override;
    void Reset() override;

    bool Left() const { return valid && value == 1; }
    bool Right() const { return valid && value == 2; }
    bool Center() const { return valid && value == 3; }

private:
    qint32 value = 0;
};

} // namespace Report
