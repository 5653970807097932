/*
 * Turns the text of a text decoration into a number, from 0 for none to 3 for the double strong
 * underline, or marks it as inherited.
 */
#include "report/css/csstextdecoration.h"

namespace Report {

const QString& CssTextDecoration::STR_UNDERLINE()
{
    static const QString text = QStringLiteral("underline");
    return text;
}

const QString& CssTextDecoration::STR_DOUBLE_UNDERLINE()
{
    static const QString text = QStringLiteral("double-underline");
    return text;
}

const QString& CssTextDecoration::STR_DOUBLE_STRONG_UNDERLINE()
{
    static const QString text = QStringLiteral("double-strong-underline");
    return text;
}

CssTextDecoration::CssTextDecoration(const QString* text)
{
    Parse(text);
}

CssTextDecoration& CssTextDecoration::Parse(const QString* text)
{
    // Needed when an object is parsed again: the inherit branch sets no number and relies on the 0
    // from here, and a null text leaves just the reset state.
    Reset();
    if (!text)
        return *this;
    valid = true;
    if (*text == STR_NONE())
        value = 0;
    else if (*text == STR_UNDERLINE())
        value = 1;
    else if (*text == STR_DOUBLE_UNDERLINE())
        value = 2;
    else if (*text == STR_DOUBLE_STRONG_UNDERLINE())
        value = 3;
    else
        inherited = *text == STR_INHERIT();
    return *this;
}

void CssTextDecoration::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
