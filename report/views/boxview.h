// A view as a CSS box: content inside padding, border and margin, each side
// read from the computed style whenever it is asked for; the style works out
// once the sides that depend on neither the containing box nor, for a box
// without parent, the font. Box flags switch parts off for views whose
// borders and backgrounds a table draws. A box too small for its own
// decorations shows its content over the full size, axis by axis, rather
// than over a negative one.
#pragma once

#include "report/css/icssstyle.h"
#include "report/views/abstractview.h"

namespace Report {

class BoxView : public AbstractView
{
public:
    enum BoxFlag {
        NO_MARGINS = 1,
        NO_BORDERS = 2,
        NO_PADDINGS = 4,
        NO_BACKGROUND = 8,
    };

    BoxView(const INode& node, const ICssStyleSheet* sheet, IView* parent);

    QSizeF GetSize() const override;
    QSizeF GetContentSize() const override;
    QSizeF GetSize(const QSizeF& content) const override;

    // Background and border lines; whether "overflow" is "hidden".
    virtual bool DrawBorder(IBaseDevice& device) const;
    virtual QRectF GetBorderRect() const;
    virtual QRectF GetBorderRect(const QSizeF& size) const;
    virtual QRectF GetContentRect() const;
    virtual QRectF GetContentRect(const QSizeF& size) const;
    virtual double GetCssMarginLeft() const;
    virtual double GetCssMarginTop() const;
    virtual double GetCssMarginRight() const;
    virtual double GetCssMarginBottom() const;
    // The width the style gives, medium by default, even on a side whose
    // border style draws no line; 0 only under the no-borders flag.
    virtual double GetCssBorderWidthLeft() const;
    virtual double GetCssBorderWidthTop() const;
    virtual double GetCssBorderWidthRight() const;
    virtual double GetCssBorderWidthBottom() const;
    virtual double GetCssPaddingLeft() const;
    virtual double GetCssPaddingTop() const;
    virtual double GetCssPaddingRight() const;
    virtual double GetCssPaddingBottom() const;

    int GetBoxFlags() const { return boxFlags; }
    void SetBoxFlags(int flags) { boxFlags = flags; }

protected:
    // Margin, border and padding of each side (left, top, right, bottom),
    // read with one look at the style: boxes are measured many times a row.
    using Sides = ICssStyle::Sides;
    Sides sides() const;
    // The content rectangle within an outer size and the outer size around
    // a content size, for sides read once: a block's layout needs both.
    static QRectF contentRectOf(const Sides& s, const QSizeF& outer);
    static QSizeF outerSizeOf(const Sides& s, const QSizeF& content);
    // The top of the content rectangle for the own size: a baseline needs
    // the vertical sides only, and every cell of a table row asks for one.
    double contentTop() const;

private:
    double horizontal(const CssLength& length) const;
    double vertical(const CssLength& length) const;
    static QRectF insetRect(
        const QSizeF& size, double left, double top, double right, double bottom);

    int boxFlags = 0;
};

} // namespace Report
