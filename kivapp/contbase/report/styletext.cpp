/*
 * Maps each text id to the pair handed to setRow: a key spelled like the enumerator, and the
 * English text. The constructor does all the work, so one StyleText object stands for one text.
 * The class holds no state of its own, and count goes straight on to TextDef. A new text needs
 * both an enumerator in TextId and a case here.
 */
#include "kivapp/contbase/report/styletext.h"

StyleText::StyleText(TextId id, int count)
    : TextDef("StyleText", count)
{
    // There is no default branch: an id without a case ends the constructor with no setRow call.
    // It also lets compilers that check switches over enums warn about an enumerator left without
    // a case.
    switch (id) {
    case ORIENTATION_AUTO:
        setRow("ORIENTATION_AUTO", "Auto");
        break;
    case ORIENTATION_LANDSCAPE:
        setRow("ORIENTATION_LANDSCAPE", "Landscape");
        break;
    case ORIENTATION_PORTRAIT:
        setRow("ORIENTATION_PORTRAIT", "Portrait");
        break;
    // Only the two solid choices carry a width; the dashed, dotted and double texts name a border
    // style without one.
    case BORDERSTYLE_SOLID_1PX:
        setRow("BORDERSTYLE_SOLID_1PX", "solid 1px");
        break;
    case BORDERSTYLE_SOLID_2PX:
        setRow("BORDERSTYLE_SOLID_2PX", "solid 2px");
        break;
    case BORDERSTYLE_DASHED:
        setRow("BORDERSTYLE_DASHED", "dashed");
        break;
    case BORDERSTYLE_DOTTED:
        setRow("BORDERSTYLE_DOTTED", "dotted");
        break;
    case BORDERSTYLE_DOUBLE:
        setRow("BORDERSTYLE_DOUBLE", "double");
        break;
    // Unlike the other border texts, this one uses no CSS border style keyword, so it cannot stand
    // in a style sheet as it is.
    case BORDERSTYLE_DOUBLE_STRONG:
        setRow("BORDERSTYLE_DOUBLE_STRONG", "double-strong");
        break;
    case BORDERSTYLE_NONE:
        setRow("BORDERSTYLE_NONE", "none");
        break;
    case ALLINEA_SIN:
        setRow("ALLINEA_SIN", "Left");
        break;
    case ALLINEA_DES:
        setRow("ALLINEA_DES", "Right");
        break;
    case ALLINEA_CENTRO:
        setRow("ALLINEA_CENTRO", "Center");
        break;
    // A CSS font-family list: the first font available is used, with the generic family at the end
    // as fallback. The commas belong to this one text and do not separate choices.
    case FONTFAMILY_SSERIF:
        setRow("FONTFAMILY_SSERIF", "arial, helvetica, sans-serif");
        break;
    case FONTFAMILY_SERIF:
        setRow("FONTFAMILY_SERIF", "times, serif");
        break;
    // The parameter labels run from the area to the detail, with colons between the parts. The
    // colour and the style of one border are separate parameters, told apart only by the last part
    // of the label.
    case ACCOUNTS_COLOR_BORDER_BOTTOM:
        setRow("ACCOUNTS_COLOR_BORDER_BOTTOM", "Accounts: Bottom border: Color");
        break;
    case ACCOUNTS_BORDER_BOTTOM:
        setRow("ACCOUNTS_BORDER_BOTTOM", "Accounts: Bottom border: Style");
        break;
    case ACCOUNTS_GROUPS_BORDER_BOTTOM:
        setRow("ACCOUNTS_GROUPS_BORDER_BOTTOM", "Accounts and groups: Bottom border: Style");
        break;
    case COLUMN_AMOUNT_COLOR_BACKGROUND:
        setRow("COLUMN_AMOUNT_COLOR_BACKGROUND", "Amount Columns: Background: Color");
        break;
    case COLUMN_BALANCE_COLOR_BACKGROUND:
        setRow("COLUMN_BALANCE_COLOR_BACKGROUND", "Balance column: Background: Color");
        break;
    case GROUPS_BORDER_TOP:
        setRow("GROUPS_BORDER_TOP", "Groups: Top border: Style");
        break;
    case GROUPS_BORDER_BOTTOM:
        setRow("GROUPS_BORDER_BOTTOM", "Groups: Bottom border: Style");
        break;
    case GROUPS_HEADERS_COLOR_TEXT:
        setRow("GROUPS_HEADERS_COLOR_TEXT", "Groups headers: Text: Color");
        break;
    case GROUPS_HEADERS_COLOR_BACKGROUND:
        setRow("GROUPS_HEADERS_COLOR_BACKGROUND", "Groups headers: Background: Color");
        break;
    case GROUPS_TOTALS_COLOR_TEXT_BORDER:
        setRow("GROUPS_TOTALS_COLOR_TEXT_BORDER", "Groups and totals: Text and border: Color");
        break;
    case GROUPS_TOTALS_COLOR_BACKGROUND:
        setRow("GROUPS_TOTALS_COLOR_BACKGROUND", "Groups and totals: Background: Color");
        break;
    // Groups alone, where the label before it covers groups and totals together.
    case GROUPS_COLOR_BACKGROUND:
        setRow("GROUPS_COLOR_BACKGROUND", "Groups: Background: Color");
        break;
    case HEADER_COLOR_BACKGROUND:
        setRow("HEADER_COLOR_BACKGROUND", "Table: Header: Background: Color");
        break;
    case REPORT_COLOR_BORDER_BOTTOM:
        setRow("REPORT_COLOR_BORDER_BOTTOM", "Report: Bottom border: Color");
        break;
    case REPORT_FONT:
        setRow("REPORT_FONT", "Report: Font name");
        break;
    case REPORT_COLOR_TEXT_BORDER:
        setRow("REPORT_COLOR_TEXT_BORDER", "Report: Text and border: Color");
        break;
    case REPORT_HEADER_ALIGNMENT:
        setRow("REPORT_HEADER_ALIGNMENT", "Report: Header: Alignment");
        break;
    case TOTALS_BORDER_TOP:
        setRow("TOTALS_BORDER_TOP", "Final totals: Top border: Style");
        break;
    case TOTALS_BORDER_BOTTOM:
        setRow("TOTALS_BORDER_BOTTOM", "Final totals: Bottom border: Style");
        break;
    case TOTALS_COLOR_BACKGROUND:
        setRow("TOTALS_COLOR_BACKGROUND", "Final totals: Background: Color");
        break;
    case OPTIONS:
        setRow("OPTIONS", "Options");
        break;
    case INLINE_STYLE:
        setRow("INLINE_STYLE", "Inline style");
        break;
    // The segment header kinds are plain words with no area in front, being choices and not
    // parameter labels.
    case SEGMENT_HEADER_CODE:
        setRow("SEGMENT_HEADER_CODE", "Code");
        break;
    case SEGMENT_HEADER_DESCRIPTION:
        setRow("SEGMENT_HEADER_DESCRIPTION", "Description");
        break;
    case SEGMENT_HEADER_ALTTEXT:
        setRow("SEGMENT_HEADER_ALTTEXT", "Alternate Text");
        break;
    }
}
