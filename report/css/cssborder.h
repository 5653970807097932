// One side of a box's border, resolved from a computed style: the style
// word, the width in points and the colour. The table layout collapses the
// borders neighbours share by weight; a border draws itself as one, two or
// three lines. The word is kept by value, so a border stays usable after the
// style sheet that made the style is cleared. A short-lived value, used by
// one thread at a time.
#pragma once

#include "report/css/csscolor.h"
#include "report/css/cssside.h"

#include <QColor>
#include <QString>

class QPointF;

namespace Report {

class IBaseDevice;
class ICssStyle;

class CssBorder
{
public:
    // Where the lines lie against the segment given to Draw: Inside on the
    // side the inward normal points to, touching the segment; Center centred
    // on it (as the table grid has it); Outside the mirror of Inside.
    enum Alignement { Outside = 0, Inside = 1, Center = 2 };

    // No style, width 0, transparent.
    CssBorder() = default;
    CssBorder(const ICssStyle* style, CssSide side);

    // A null style or a side outside the four leaves the border empty.
    CssBorder& Set(const ICssStyle* style, CssSide side);
    // 0 without style or for "none", 1000000 for "hidden", otherwise the
    // width in thousandths of a point plus the rank of the style word.
    int GetWeight() const;
    // 1, 0 or -1 as this border weighs more, the same or less.
    int CmpWeigth(const CssBorder& other) const;
    // Takes the other border when it weighs strictly more.
    CssBorder& Superpose(const CssBorder& other);
    CssBorder SuperposeBy(const CssBorder& other) const;
    // The room the drawn border takes: three widths for "double", four for
    // "double-strong".
    double GetWidth() const;
    // An unknown style word is visible but draws nothing.
    bool Visible() const;
    // The inward normal points to the right of the way from `from` to `to`
    // (y grows downwards), so edges drawn clockwise have it inside the box.
    void Draw(
        IBaseDevice& device, const QPointF& from, const QPointF& to, Alignement alignment) const;

private:
    enum class Kind : qint8 {
        NoStyle,
        None,
        Hidden,
        Dotted,
        Dashed,
        Solid,
        Double,
        DoubleStrong,
        Unknown,
    };

    QString style;
    Kind kind = Kind::NoStyle;
    double width = 0;
    QColor color = CssColor::_TRANSPARENT();
};

} // namespace Report
