/*
 * Splits a text into words and answers membership and count from the resulting list.
 */
#include "report/css/cssstringlistvalue.h"

#include <limits>

namespace Report {

CssStringListValue::CssStringListValue(const QString* text)
{
    Parse(text);
}

CssStringListValue& CssStringListValue::Parse(const QString* text)
{
    Reset();
    if (!text)
        return *this;
    valid = true;
    // Only when it is the whole text; among other words it is an ordinary entry. An empty text
    // gives a valid, empty list.
    if (*text == STR_INHERIT())
        inherited = true;
    else
        values = text->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return *this;
}

void CssStringListValue::Reset()
{
    CssBaseValue::Reset();
    values.clear();
}

bool CssStringListValue::Contains(const QString* name) const
{
    return name && valid && values.contains(*name);
}

quint16 CssStringListValue::Count() const
{
    // Limited before the cast, which would otherwise wrap: 65536 words would count as 0.
    return quint16(qMin(values.size(), int(std::numeric_limits<quint16>::max())));
}

} // namespace Report
