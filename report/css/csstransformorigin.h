// The value of "transform-origin": two lengths separated by blanks, the
// point about which the transform applies. Percentages are resolved against
// the box width and height, at once or later with ToAbsolute. Keywords such
// as "left" or "center" are not accepted. Problems are warnings beginning
// "CSS Transform origin". Used by one thread at a time.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QPointF>

namespace Report {

class CssTransformOrigin : public CssBaseValue
{
public:
    // (0, 0), not valid.
    CssTransformOrigin() = default;
    explicit CssTransformOrigin(const QString* text);

    // Parses with a box of size 0.
    CssTransformOrigin& Parse(const QString* text) override;
    void Reset() override;

    virtual CssTransformOrigin& ParseOrigin(const QString* text, double width, double height);

    bool Absolute() const { return absolute; }
    // Warns when percentages are still unresolved.
    QPointF Value() const;
    bool IsNull() const;
    // Resolves the percentages of a valid value against the box size.
    CssTransformOrigin& ToAbsolute(double width, double height);

private:
    double x = 0;
    double y = 0;
    QString text;
    bool absolute = true;
};

} // namespace Report
