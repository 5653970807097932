/*
 * Stores a text unchanged unless it is exactly "inherit".
 */
#include "report/css/cssstringvalue.h"

namespace Report {

CssStringValue::CssStringValue(const QString* text)
{
    Parse(text);
}

CssStringValue& CssStringValue::Parse(const QString* value)
{
    Reset();
    if (!value)
        return *this;
    valid = true;
    // The word itself is not stored, so Value() is empty for an inherited value.
    if (*value == STR_INHERIT())
        inherited = true;
    else
        text = *value;
    return *this;
}

void CssStringValue::Reset()
{
    CssBaseValue::Reset();
    text.clear();
}

} // namespace Report
