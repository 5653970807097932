// One style rule: a selector and the attribute texts by id, exactly as set,
// with the typed values the layout reads as numbers. Serves as a rule of a
// style sheet, as the inline style of a node and as a computed style.
// Setting a shorthand stores the single attributes it expands to.
#pragma once

#include "report/css/cssattr.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/css/cssdisplay.h"
#include "report/css/cssfontsize.h"
#include "report/css/csslength.h"
#include "report/css/cssposition.h"
#include "report/css/cssselector.h"
#include "report/css/icssstyle.h"

#include <array>

namespace Report {

class CssStyle : public ICssStyle
{
public:
    // An empty selector, which matches every node.
    CssStyle();
    explicit CssStyle(const QString& selector);
    // A null selector text gives an empty selector.
    explicit CssStyle(const QString* selector);
    explicit CssStyle(const char* selector);
    explicit CssStyle(const CssSelector& selector);

    void Accept(ICssVisitor& visitor) const override;
    const QString* GetAttribute(int id) const override;
    QList<int> GetAttributes() const override;
    bool Match(const ICssNode* node) const override;
    int GetWeight() const override;
    QString GetSelector() const override;
    const CssDisplay& GetDisplay() const override { return display; }
    const CssFontSize& GetFontSize() const override { return fontSize; }
    const CssLength& GetHeight() const override { return height; }
    const CssLength& GetWidth() const override { return width; }
    const CssPosition& GetPosition() const override { return position; }
    const CssLength& GetMarginLeft() const override { return margins[Left]; }
    const CssLength& GetMarginTop() const override { return margins[Top]; }
    const CssLength& GetMarginRight() const override { return margins[Right]; }
    const CssLength& GetMarginBottom() const override { return margins[Bottom]; }
    const CssBorderWidth& GetBorderWidthLeft() const override { return borderWidths[Left]; }
    const CssBorderWidth& GetBorderWidthTop() const override { return borderWidths[Top]; }
    const CssBorderWidth& GetBorderWidthRight() const override { return borderWidths[Right]; }
    const CssBorderWidth& GetBorderWidthBottom() const override { return borderWidths[Bottom]; }
    const CssLength& GetPaddingLeft() const override { return paddings[Left]; }
    const CssLength& GetPaddingTop() const override { return paddings[Top]; }
    const CssLength& GetPaddingRight() const override { return paddings[Right]; }
    const CssLength& GetPaddingBottom() const override { return paddings[Bottom]; }
    const CssColor& GetColor() const override { return color; }
    const CssColor& GetBackgroundColor() const override { return backgroundColor; }
    const Sides* GetAbsoluteSides() const override;

    // An empty or unknown name does nothing (an unknown one is logged).
    void SetAttribute(const QString& name, const QString& value);
    // Ids 1 to 77. An empty value removes the text but leaves the typed value
    // as it was last parsed.
    void SetAttribute(int id, const QString& value);
    // A whole rule, "selector { declarations }"; comments are not recognised.
    void Parse(const QString* text);
    void ParseSelector(const QString* text);
    // Declarations separated by ";".
    void ParseAttributes(const QString* text);
    // One declaration, "name: value".
    void ParseAttribute(const QString* text);
    void SetIsInlineStyle(bool inlineStyle) { isInlineStyle = inlineStyle; }

private:
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    void setSingleAttribute(int id, const QString& value);

    CssSelector selector;
    std::array<QString, CssAttr::AttrCount> texts;
    bool isInlineStyle = false;
    CssDisplay display;
    CssFontSize fontSize;
    CssLength height;
    CssLength width;
    CssPosition position;
    std::array<CssLength, 4> margins;
    std::array<CssBorderWidth, 4> borderWidths;
    std::array<CssLength, 4> paddings;
    CssColor color;
    CssColor backgroundColor;
    // Worked out on the first request after an attribute is set.
    enum class SidesState : qint8 { Unknown, Absolute, Relative };
    mutable SidesState sidesState = SidesState::Unknown;
    mutable Sides absoluteSides {};
};

} // namespace Report
