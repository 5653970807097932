// The base look of every accounting report, whatever named style is chosen:
// page margins, the body font, the title page, page header and footer,
// section titles, tables and amounts, the user's inline style and the
// "-nobackground" option. Named styles, the table style and the styles of
// other reports derive from it and add their rules after these.
#pragma once

#include "kivapp/contbase/report/istylebuilder.h"

class StyleBuilder : public IStyleBuilder
{
public:
    // The parameters every style has.
    static constexpr int PARAM_GROUPS_HEADERS_COLOR_TEXT = 20;
    static constexpr int PARAM_GROUPS_HEADERS_COLOR_BACKGROUND = 21;
    static constexpr int PARAM_HEADER_ALIGNMENT = 50;
    static constexpr int PARAM_FONT = 100;
    // Free options; only "-nobackground" (case-sensitive, anywhere in the
    // text) is read.
    static constexpr int PARAM_OPTIONS = 500;
    // Style-sheet text added to the sheet as it stands.
    static constexpr int PARAM_INLINE_STYLE = 700;

    StyleBuilder();

    // "@page" margins top, right, bottom and left plus the binding; the
    // distances of page header and footer. Lengths in millimetres written
    // with a point whatever the locale.
    void ApplyMargins(Report::CssStyleSheet& sheet, MarginiStampa margins) const override;
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;
    QString GetName() const override;
};
