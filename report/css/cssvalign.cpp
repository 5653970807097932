/*
 * Maps the keyword to a small code that the queries compare. The keyword texts are local statics,
 * built at first use and shared by all values.
 */
#include "report/css/cssvalign.h"

namespace Report {

const QString& CssVAlign::STR_TOP()
{
    static const QString text = QStringLiteral("top");
    return text;
}

const QString& CssVAlign::STR_BOTTOM()
{
    static const QString text = QStringLiteral("bottom");
    return text;
}

const QString& CssVAlign::STR_MIDDLE()
{
    static const QString text = QStringLiteral("middle");
    return text;
}

const QString& CssVAlign::STR_BASELINE()
{
    static const QString text = QStringLiteral("baseline");
    return text;
}

const QString& CssVAlign::STR_BASELINE_LOWER()
{
    static const QString text = QStringLiteral("baseline-lower");
    return text;
}

CssVAlign::CssVAlign(const QString* text)
{
    Parse(text);
}

CssVAlign& CssVAlign::Parse(const QString* text)
{
    // Cleared first, so a null or unknown text ends not valid while the code stays as it was.
    valid = false;
    if (!text)
        return *this;
    // The comparison is exact: "Top" or " top" is not recognised.
    if (*text == STR_TOP())
        value = 1;
    else if (*text == STR_BOTTOM())
        value = 2;
    else if (*text == STR_MIDDLE())
        value = 3;
    else if (*text == STR_BASELINE())
        value = 4;
    else if (*text == STR_BASELINE_LOWER())
        value = 5;
    else
        return *this;
    valid = true;
    return *this;
}

// Unlike a failed Parse, this also drops the code, so every query answers false.
void CssVAlign::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
