/*
 * Maps a keyword to a code that Static() and Absolute() compare, both of them requiring validity.
 */
#include "report/css/cssposition.h"

namespace Report {

const QString& CssPosition::STR_STATIC()
{
    static const QString text = QStringLiteral("static");
    return text;
}

const QString& CssPosition::STR_ABSOLUTE()
{
    static const QString text = QStringLiteral("absolute");
    return text;
}

CssPosition::CssPosition(const QString* text)
{
    Parse(text);
}

CssPosition& CssPosition::Parse(const QString* text)
{
    Reset();
    if (!text)
        return *this;
    // "inherit" is valid, sets the inherited flag and keeps code 0, so Static() is true for it as
    // well.
    valid = true;
    if (*text == STR_STATIC())
        value = 0;
    else if (*text == STR_ABSOLUTE())
        value = 1;
    else
        inherited = *text == STR_INHERIT();
    return *this;
}

void CssPosition::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
