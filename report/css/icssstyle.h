// The interface of one style rule as the cascade and the layout see it: the
// attribute texts by id, the selector, and the typed values the layout needs
// as numbers.
#pragma once

#include <QList>

class QString;

namespace Report {

class CssBorderWidth;
class CssColor;
class CssDisplay;
class CssFontSize;
class CssLength;
class CssPosition;
class ICssNode;
class ICssVisitor;

class ICssStyle
{
public:
    ICssStyle();
    ICssStyle(const ICssStyle&) = delete;
    ICssStyle& operator=(const ICssStyle&) = delete;
    virtual ~ICssStyle();

    // A number taken when the style is made and never reused, so that the
    // style sheet can tell inline styles apart even when one is freed and
    // another is made at the same address.
    quint64 GetSerial() const { return serial; }

    virtual void Accept(ICssVisitor& visitor) const = 0;
    // Null when the attribute has no text or the id lies outside 0 to 77.
    virtual const QString* GetAttribute(int id) const = 0;
    // The ids holding a text, ascending.
    virtual QList<int> GetAttributes() const = 0;
    virtual bool Match(const ICssNode* node) const = 0;
    virtual int GetWeight() const = 0;
    virtual QString GetSelector() const = 0;
    virtual const CssDisplay& GetDisplay() const = 0;
    virtual const CssFontSize& GetFontSize() const = 0;
    virtual const CssLength& GetHeight() const = 0;
    virtual const CssLength& GetWidth() const = 0;
    virtual const CssPosition& GetPosition() const = 0;
    virtual const CssLength& GetMarginLeft() const = 0;
    virtual const CssLength& GetMarginTop() const = 0;
    virtual const CssLength& GetMarginRight() const = 0;
    virtual const CssLength& GetMarginBottom() const = 0;
    virtual const CssBorderWidth& GetBorderWidthLeft() const = 0;
    virtual const CssBorderWidth& GetBorderWidthTop() const = 0;
    virtual const CssBorderWidth& GetBorderWidthRight() const = 0;
    virtual const CssBorderWidth& GetBorderWidthBottom() const = 0;
    virtual const CssLength& GetPaddingLeft() const = 0;
    virtual const CssLength& GetPaddingTop() const = 0;
    virtual const CssLength& GetPaddingRight() const = 0;
    virtual const CssLength& GetPaddingBottom() const = 0;
    // As CssColor(GetAttribute(...)) reads them, parsed once per style: every
    // line and cell drawn asks for them.
    virtual const CssColor& GetColor() const = 0;
    virtual const CssColor& GetBackgroundColor() const = 0;

    // Margin, border and padding widths of the sides (left, top, right,
    // bottom) in points.
    struct Sides
    {
        double margin[4];
        double border[4];
        double padding[4];
    };
    // The sides as every box of this style that has a parent has them, worked
    // out once per style; null when one of them depends on the containing box.
    virtual const Sides* GetAbsoluteSides() const = 0;

private:
    const quint64 serial;
};

} // namespace Report
