/*
 * Maps an alignment word to a small code by exact, case-sensitive comparison. Parse clears the
 * valid flag first and sets it again only after a match, which is why the getters test the flag
 * before the code: a failed parse leaves the older code in place.
 */
#include "report/css/cssalign.h"

namespace Report {

const QString& CssAlign::STR_LEFT()
{
    static const QString text = QStringLiteral("left");
    return text;
}

const QString& CssAlign::STR_RIGHT()
{
    static const QString text = QStringLiteral("right");
    return text;
}

const QString& CssAlign::STR_CENTER()
{
    static const QString text = QStringLiteral("center");
    return text;
}

CssAlign::CssAlign(const QString* text)
{
    Parse(text);
}

CssAlign& CssAlign::Parse(const QString* text)
{
    valid = false;
    if (!text)
        return *this;
    if (*text == STR_LEFT())
        value = 1;
    else if (*text == STR_RIGHT())
        value = 2;
    else if (*text == STR_CENTER())
        value = 3;
    else
        return *this;
    valid = true;
    return *this;
}

void CssAlign::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
