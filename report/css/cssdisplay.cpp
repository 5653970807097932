/*
 * Maps a display word to a code, with block as the starting point for whatever is not recognised.
 */
#include "report/css/cssdisplay.h"

namespace Report {

const QString& CssDisplay::STR_BLOCK()
{
    static const QString text = QStringLiteral("block");
    return text;
}

const QString& CssDisplay::STR_INLINE()
{
    static const QString text = QStringLiteral("inline");
    return text;
}

CssDisplay::CssDisplay(const QString* text)
{
    Parse(text);
}

CssDisplay& CssDisplay::Parse(const QString* text)
{
    Reset();
    if (!text)
        return *this;
    valid = true;
    // Only the last branch can set inherited; there value keeps the 1 from Reset, so "inherit"
    // also answers as Block.
    if (*text == STR_NONE())
        value = 0;
    else if (*text == STR_BLOCK())
        value = 1;
    else if (*text == STR_INLINE())
        value = 2;
    else
        inherited = *text == STR_INHERIT();
    return *this;
}

void CssDisplay::Reset()
{
    CssBaseValue::Reset();
    value = 1;
}

} // namespace Report
