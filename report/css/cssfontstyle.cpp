/*
 * Matches one word exactly against two keywords and records the outcome as a flag plus validity.
 */
#include "report/css/cssfontstyle.h"

namespace Report {

const QString& CssFontStyle::NORMAL()
{
    static const QString text = QStringLiteral("normal");
    return text;
}

const QString& CssFontStyle::ITALIC()
{
    static const QString text = QStringLiteral("italic");
    return text;
}

CssFontStyle::CssFontStyle(const QString* text)
{
    Parse(text);
}

CssFontStyle& CssFontStyle::Parse(const QString* text)
{
    // Clears validity alone; calling Reset() here would also drop the italic flag that a word of
    // another kind has to leave untouched.
    valid = false;
    if (!text)
        return *this;
    if (*text == NORMAL())
        italic = false;
    else if (*text == ITALIC())
        italic = true;
    else
        return *this;
    valid = true;
    return *this;
}

void CssFontStyle::Reset()
{
    CssBaseValue::Reset();
    italic = false;
}

} // namespace Report
