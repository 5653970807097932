// A colour, read by Qt's colour-name parsing: "#" with 3, 6, 9 or 12
// hexadecimal digits, "#" with 8 digits (alpha first) and the SVG colour
// names. A text that is no colour leaves an invalid colour.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QColor>

namespace Report {

class CssColor : public CssBaseValue
{
public:
    // Red, green, blue and alpha all 0.
    static const QColor& _TRANSPARENT();

    CssColor();
    explicit CssColor(const QString* text);
    // Keeps the colour without making the value valid: serves to write a
    // colour with HexValue().
    explicit CssColor(const QColor& color);

    CssColor& Parse(const QString* text) override;

    virtual const QColor& Value() const { return color; }
    // "#rrggbb" in lower case, alpha dropped.
    virtual QString HexValue() const { return color.name(); }

private:
    QColor color;
};

} // namespace Report
