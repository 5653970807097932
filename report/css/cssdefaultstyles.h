// Class names with a fixed meaning for report creators. Only
// "pagebreakbefore" has a default rule; the others are styled by the
// creators' own rules.
#pragma once

class QString;

namespace Report {

class CssDefaultStyles
{
public:
    static const QString& CLASS_AMOUNT();
    static const QString& CLASS_AMOUNT_ZERO();
    static const QString& CLASS_PERCENTAGE();
    static const QString& CLASS_WATERMARK();
    static const QString& CLASS_PAGE_BREAK_BEFORE();
    static const QString& CLASS_EMPTY();
};

} // namespace Report
