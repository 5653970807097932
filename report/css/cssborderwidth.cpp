/*
 * Tries the three width keywords first and leaves any other text to the length parser of the base
 * class, so both ways end in the same value and unit fields.
 */
#include "report/css/cssborderwidth.h"

namespace Report {

const QString& CssBorderWidth::STR_THIN()
{
    static const QString text = QStringLiteral("thin");
    return text;
}

const QString& CssBorderWidth::STR_MEDIUM()
{
    static const QString text = QStringLiteral("medium");
    return text;
}

const QString& CssBorderWidth::STR_THICK()
{
    static const QString text = QStringLiteral("thick");
    return text;
}

CssBorderWidth::CssBorderWidth(const QString& text)
{
    Parse(&text);
}

CssBorderWidth::CssBorderWidth(const QString* text)
{
    Parse(text);
}

CssBorderWidth& CssBorderWidth::Parse(const QString* text)
{
    // Cleared here because the keyword path bypasses CssLength::Parse. A null text leaves value
    // and unit as they were.
    valid = false;
    inherited = false;
    if (!text)
        return *this;
    // -1 marks "no keyword matched".
    double points = -1;
    if (*text == STR_THIN())
        points = 0.25;
    else if (*text == STR_MEDIUM())
        points = 0.5;
    else if (*text == STR_THICK())
        points = 1.0;
    if (points < 0) {
        CssLength::Parse(text);
    } else {
        value = points;
        unit = UnitAbsolute;
        valid = true;
    }
    return *this;
}

} // namespace Report
