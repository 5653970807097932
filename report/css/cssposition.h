// The value of "position": "static" 0, "absolute" 1. Any other text is valid
// with code 0.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssPosition : public CssBaseValue
{
public:
    static const QString& STR_STATIC();
    static const QString& STR_ABSOLUTE();

    CssPosition() = default;
    explicit CssPosition(const QString* text);

    CssPosition& Parse(const QString* text) override;
    void Reset() override;

    bool Static() const { return valid && value == 0; }
    bool Absolute() const { return valid && value == 1; }

private:
    qint32 value = 0;
};

} // namespace Report
