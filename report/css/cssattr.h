// The catalogue of style attributes: fixed ids 1 to 77 (other subsystems pass
// them as plain numbers, so they never change), their names, and the
// expansion of shorthands into single attributes. Only static members; the
// names are made once and only read afterwards.
#pragma once

#include "report/css/cssattribute.h"

#include <QList>
#include <QString>

// Id, enumerator, name member and name of every attribute.
#define REPORT_CSS_ATTRIBUTES(X)                                                                   \
    X(1, AttrFont, font, "font")                                                                   \
    X(2, AttrFontFamily, font_family, "font-family")                                               \
    X(3, AttrFontSize, font_size, "font-size")                                                     \
    X(4, AttrFontStyle, font_style, "font-style")                                                  \
    X(5, AttrFontWeight, font_weight, "font-weight")                                               \
    X(6, AttrMargin, margin, "margin")                                                             \
    X(7, AttrMarginTop, margin_top, "margin-top")                                                  \
    X(8, AttrMarginBottom, margin_bottom, "margin-bottom")                                         \
    X(9, AttrMarginLeft, margin_left, "margin-left")                                               \
    X(10, AttrMarginRight, margin_right, "margin-right")                                           \
    X(11, AttrPadding, padding, "padding")                                                         \
    X(12, AttrPaddingTop, padding_top, "padding-top")                                              \
    X(13, AttrPaddingBottom, padding_bottom, "padding-bottom")                                     \
    X(14, AttrPaddingLeft, padding_left, "padding-left")                                           \
    X(15, AttrPaddingRight, padding_right, "padding-right")                                        \
    X(16, AttrTextIndent, text_indent, "text-indent")                                              \
    X(17, AttrTextAlign, text_align, "text-align")                                                 \
    X(18, AttrTextDecoration, text_decoration, "text-decoration")                                  \
    X(19, AttrTextEllipsis, text_ellipsis, "text-ellipsis")                                        \
    X(20, AttrVerticalAlign, vertical_align, "vertical-align")                                     \
    X(21, AttrColor, color, "color")                                                               \
    X(22, AttrBackgroundColor, background_color, "background-color")                               \
    X(23, AttrBorder, border, "border")                                                            \
    X(24, AttrBorderStyle, border_style, "border-style")                                           \
    X(25, AttrBorderColor, border_color, "border-color")                                           \
    X(26, AttrBorderWidth, border_width, "border-width")                                           \
    X(27, AttrBorderTop, border_top, "border-top")                                                 \
    X(28, AttrBorderTopStyle, border_top_style, "border-top-style")                                \
    X(29, AttrBorderTopColor, border_top_color, "border-top-color")                                \
    X(30, AttrBorderTopWidth, border_top_width, "border-top-width")                                \
    X(31, AttrBorderBottom, border_bottom, "border-bottom")                                        \
    X(32, AttrBorderBottomStyle, border_bottom_style, "border-bottom-style")                       \
    X(33, AttrBorderBottomColor, border_bottom_color, "border-bottom-color")                       \
    X(34, AttrBorderBottomWidth, border_bottom_width, "border-bottom-width")                       \
    X(35, AttrBorderLeft, border_left, "border-left")                                              \
    X(36, AttrBorderLeftStyle, border_left_style, "border-left-style")                             \
    X(37, AttrBorderLeftColor, border_left_color, "border-left-color")                             \
    X(38, AttrBorderLeftWidth, border_left_width, "border-left-width")                             \
    X(39, AttrBorderRight, border_right, "border-right")                                           \
    X(40, AttrBorderRightStyle, border_right_style, "border-right-style")                          \
    X(41, AttrBorderRightColor, border_right_color, "border-right-color")                          \
    X(42, AttrBorderRightWidth, border_right_width, "border-right-width")                          \
    X(43, AttrDisplay, display, "display")                                                         \
    X(44, AttrOverflow, overflow, "overflow")                                                      \
    X(45, AttrOverflowShrinkMax, overflow_shrink_max, "overflow-shrink-max")                       \
    X(46, AttrPosfloat, posfloat, "float")                                                         \
    X(47, AttrWidth, width, "width")                                                               \
    X(48, AttrMaxWidth, max_width, "max-width")                                                    \
    X(49, AttrMinWidth, min_width, "min-width")                                                    \
    X(50, AttrFlexibleWidth, flexible_width, "flexible-width")                                     \
    X(51, AttrWidthSym, width_sym, "width-sym")                                                    \
    X(52, AttrLayoutSym, layout_sym, "layout-sym")                                                 \
    X(53, AttrHeight, height, "height")                                                            \
    X(54, AttrPageBreakAfter, page_break_after, "page-break-after")                                \
    X(55, AttrColumnBreakAfter, column_break_after, "column-break-after")                          \
    X(56, AttrLineBreakAfter, line_break_after, "line-break-after")                                \
    X(57, AttrPageBreakBefore, page_break_before, "page-break-before")                             \
    X(58, AttrColumnBreakBefore, column_break_before, "column-break-before")                       \
    X(59, AttrLineBreakBefore, line_break_before, "line-break-before")                             \
    X(60, AttrPageBreakInside, page_break_inside, "page-break-inside")                             \
    X(61, AttrLineBreakInside, line_break_inside, "line-break-inside")                             \
    X(62, AttrPageSize, page_size, "size")                                                         \
    X(63, AttrContent, content, "content")                                                         \
    X(64, AttrMoveTo, move_to, "move-to")                                                          \
    X(65, AttrCopyTo, copy_to, "copy-to")                                                          \
    X(66, AttrClearContent, clear_content, "clear-content")                                        \
    X(67, AttrPageClasses, page_classes, "page-classes")                                           \
    X(68, AttrCounterReset, counter_reset, "counter-reset")                                        \
    X(69, AttrPosition, position, "position")                                                      \
    X(70, AttrLeft, left, "left")                                                                  \
    X(71, AttrTop, top, "top")                                                                     \
    X(72, AttrRight, right, "right")                                                               \
    X(73, AttrBottom, bottom, "bottom")                                                            \
    X(74, AttrTransform, transform, "transform")                                                   \
    X(75, AttrTransformOrigin, transform_origin, "transform-origin")                               \
    X(76, AttrOrphans, orphans, "orphans")                                                         \
    X(77, AttrFillEmptyArea, fill_empty_area, "fill-empty-area")

namespace Report {

// Each row of the attribute list is used four times: for the enumerator and the accessor
// declaration here, and for the accessor body and the name table in cssattr.cpp. An id, its
// enumerator and its name therefore cannot drift apart. An id from GetAttributeId can go straight
// into GetSingleAttributes without asking IsShorthandAttribute first, because single attributes
// pass through unchanged. That holds for 0 as well, so a caller that wants unknown names dropped
// has to test for 0 itself.
class CssAttr
{
public:
    // Unscoped and based on int, so an enumerator converts by itself where the methods below take
    // a plain int id, and a plain number from elsewhere can be compared with it directly.
    enum AttrId : int {
        // Belongs to no attribute. It equals the 0 that GetAttributeId returns for an unknown
        // name, so no row of the list may use this number.
        AttrNone = 0,
// Takes all four columns although it needs only two, since every row passes four arguments. The
// row X(2, AttrFontFamily, font_family, "font-family") becomes "AttrFontFamily = 2,". The macro is
// removed right after use, as it only serves this one expansion.
#define REPORT_CSS_ENUM(id, enumerator, member, name) enumerator = id,
        REPORT_CSS_ATTRIBUTES(REPORT_CSS_ENUM)
#undef REPORT_CSS_ENUM
    };
    // One more than the highest id, because the name table is indexed by id and slot 0 stays
    // unused: ids 1 to 77 need 78 slots. It is not derived from the list, so a new row with id 78
    // needs 79 here. Without that, filling the table would write past its end, and
    // GetAttributeName would refuse the new id.
    static constexpr int AttrCount = 78;

// Declares one accessor per row, named by the third column, so that code can write
// CssAttr::font_family() instead of repeating the text. The accessor name may differ from the
// attribute name: posfloat() returns "float" and page_size() returns "size". The first could not
// be named after its attribute, since float is a C++ keyword.
#define REPORT_CSS_MEMBER(id, enumerator, member, name) static const QString& member();
    REPORT_CSS_ATTRIBUTES(REPORT_CSS_MEMBER)
#undef REPORT_CSS_MEMBER
    // The null name of an unknown id.
    static const QString& unknow();

    // 0, with a warning, for a name that is not in the catalogue (exact,
    // case-sensitive, not trimmed).
    static int GetAttributeId(const QString& name);
    // The reverse of GetAttributeId: as the names in the list are all different, an id from 1 to
    // 77 survives the trip to its name and back. Any other id, 0 and 78 included, logs a warning
    // and gives the null name. The reference points to static storage, so it may be kept.
    static const QString& GetAttributeName(int id);
    // True for the ids that GetSingleAttributes breaks up, such as "border-top", but not for their
    // parts, such as "border-top-style". An unknown id gives false without a warning. The
    // difference matters for the size of the expansion: a single attribute always yields one
    // entry, while a shorthand may yield none, as "margin" does for an empty value or for five
    // words.
    static bool IsShorthandAttribute(int id);
    // A shorthand's single attributes in expansion order; any other id gives
    // itself with the value unchanged. Words are split at blanks only.
    static QList<CssAttribute> GetSingleAttributes(int id, const QString& value);
    // Four lengths in millimetres, for a "margin" value (top, right, bottom,
    // left).
    static QString BuildShorthandAttributeMM(int a, int b, int c, int d);
    // For fractions of a millimetre, rounded to six significant digits: 1.5, 2, 2.25 and 0 give
    // "1.5mm 2mm 2.25mm 0mm", provided all four arguments are doubles. A call that mixes int and
    // double arguments is ambiguous between the two overloads and does not compile, so convert
    // them to one type first. Expanding the result as AttrMargin gives back the four lengths, one
    // per side.
    static QString BuildShorthandAttributeMM(double a, double b, double c, double d);
};

} // namespace Report
