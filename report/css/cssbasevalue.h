// The base of every typed style value: the valid and inherited flags and the
// keyword texts shared by all value classes. Keywords are compared exactly
// (case-sensitive, whole text, no trimming). Used by one thread at a time.
#pragma once

#include "report/css/icssvalue.h"

#include <QString>

namespace Report {

class CssBaseValue : public ICssValue
{
public:
    static const QString& STR_INHERIT();
    static const QString& STR_AUTO();
    static const QString& STR_NONE();

    CssBaseValue() = default;
    explicit CssBaseValue(const QString* text);

    bool Valid() const override { return valid; }
    bool Inherited() const override { return inherited; }
    // Any non-null text is valid; "inherit" is also inherited.
    CssBaseValue& Parse(const QString* text) override;
    void Reset() override;

protected:
    // Reads the number at the start of a length or an angle: leading blanks,
    // an optional "-", at least one integer digit, an optional fraction, then
    // blanks. On success returns true, the signed number in `number` and the
    // position after the blanks in `pos`. A number too large for a double is
    // not a number.
    static bool ScanNumber(const QString& text, int& pos, double& number);

    bool valid = false;
    bool inherited = false;
};

} // namespace Report
