/*
 * Wraps a QColor as a style value, where a null text gives transparent and not valid.
 */
#include "report/css/csscolor.h"

namespace Report {

const QColor& CssColor::_TRANSPARENT()
{
    static const QColor transparent = QColor::fromRgb(0, 0, 0, 0);
    return transparent;
}

CssColor::CssColor()
    : color(_TRANSPARENT())
{
}

CssColor::CssColor(const QString* text)
{
    Parse(text);
}

CssColor::CssColor(const QColor& color)
    : color(color)
{
}

CssColor& CssColor::Parse(const QString* text)
{
    // The base Parse would mark any text valid; here Qt's parser decides, so "inherit" is neither
    // valid nor inherited.
    CssBaseValue::Reset();
    color = _TRANSPARENT();
    if (text) {
        color.setNamedColor(*text);
        valid = color.isValid();
    }
    return *this;
}

} // namespace Report
