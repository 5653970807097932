/*
 * Maps a keyword to a small code that the query methods compare, with validity telling a given
 * text from a null one.
 */
#include "report/css/cssoverflow.h"

namespace Report {

const QString& CssOverflow::STR_HIDDEN()
{
    static const QString text = QStringLiteral("hidden");
    return text;
}

const QString& CssOverflow::STR_SHRINK()
{
    static const QString text = QStringLiteral("shrink");
    return text;
}

const QString& CssOverflow::STR_VISIBLE()
{
    static const QString text = QStringLiteral("visible");
    return text;
}

CssOverflow::CssOverflow(const QString* text)
{
    Parse(text);
}

CssOverflow& CssOverflow::Parse(const QString* text)
{
    Reset();
    if (!text)
        return *this;
    // Any text at all is valid. "inherit" sets the inherited flag but keeps code 0, so Auto() is
    // true for it too and a caller who cares must look at the flag first.
    valid = true;
    if (*text == STR_HIDDEN())
        value = 1;
    else if (*text == STR_SHRINK())
        value = 2;
    else if (*text == STR_VISIBLE())
        value = 3;
    else
        inherited = *text == STR_INHERIT();
    return *this;
}

void CssOverflow::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
