/*
 * Matches one word exactly against two keywords and records the outcome as a flag plus validity.
 */
#include "report/css/cssfontweigth.h"

namespace Report {

const QString& CssFontWeigth::NORMAL()
{
    static const QString text = QStringLiteral("normal");
    return text;
}

const QString& CssFontWeigth::BOLD()
{
    static const QString text = QStringLiteral("bold");
    return text;
}

CssFontWeigth::CssFontWeigth(const QString* text)
{
    Parse(text);
}

CssFontWeigth& CssFontWeigth::Parse(const QString* text)
{
    // Clears validity alone; calling Reset() here would also drop the bold flag that a word of
    // another kind has to leave untouched.
    valid = false;
    if (!text)
        return *this;
    if (*text == NORMAL())
        bold = false;
    else if (*text == BOLD())
        bold = true;
    else
        return *this;
    valid = true;
    return *this;
}

void CssFontWeigth::Reset()
{
    CssBaseValue::Reset();
    bold = false;
}

} // namespace Report
