// The texts of the report styles: the labels of the style parameters and
// the display texts of the choices the style pages offer (page orientation,
// border styles, alignments, font families, segment header kinds).
#pragma once

#include "system/textdef.h"

class StyleText : public TextDef
{
public:
    enum TextId : int {
        ORIENTATION_AUTO = 0,
        ORIENTATION_LANDSCAPE = 1,
        ORIENTATION_PORTRAIT = 2,
        BORDERSTYLE_SOLID_1PX = 3,
        BORDERSTYLE_SOLID_2PX = 4,
        BORDERSTYLE_DASHED = 5,
        BORDERSTYLE_DOTTED = 6,
        BORDERSTYLE_DOUBLE = 7,
        BORDERSTYLE_DOUBLE_STRONG = 8,
        BORDERSTYLE_NONE = 9,
        ALLINEA_SIN = 10,
        ALLINEA_DES = 11,
        ALLINEA_CENTRO = 12,
        FONTFAMILY_SSERIF = 13,
        FONTFAMILY_SERIF = 14,
        ACCOUNTS_COLOR_BORDER_BOTTOM = 15,
        ACCOUNTS_BORDER_BOTTOM = 16,
        ACCOUNTS_GROUPS_BORDER_BOTTOM = 17,
        COLUMN_AMOUNT_COLOR_BACKGROUND = 18,
        COLUMN_BALANCE_COLOR_BACKGROUND = 19,
        GROUPS_BORDER_TOP = 20,
        GROUPS_BORDER_BOTTOM = 21,
        GROUPS_HEADERS_COLOR_TEXT = 22,
        GROUPS_HEADERS_COLOR_BACKGROUND = 23,
        GROUPS_TOTALS_COLOR_TEXT_BORDER = 24,
        GROUPS_TOTALS_COLOR_BACKGROUND = 25,
        GROUPS_COLOR_BACKGROUND = 26,
        HEADER_COLOR_BACKGROUND = 27,
        REPORT_COLOR_BORDER_BOTTOM = 28,
        REPORT_FONT = 29,
        REPORT_COLOR_TEXT_BORDER = 30,
        REPORT_HEADER_ALIGNMENT = 31,
        TOTALS_BORDER_TOP = 32,
        TOTALS_BORDER_BOTTOM = 33,
        TOTALS_COLOR_BACKGROUND = 34,
        OPTIONS = 35,
        INLINE_STYLE = 36,
        SEGMENT_HEADER_CODE = 37,
        SEGMENT_HEADER_DESCRIPTION = 38,
        SEGMENT_HEADER_ALTTEXT = 39,
    };

    // An id outside the catalogue gives an empty text.
    StyleText(TextId id, int count);
};
