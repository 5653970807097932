/*
 * Reads a font size by trying the keyword table first, then the two relative words, and handing
 * other text to CssLength::Parse. The result lands in the inherited value, unit and valid fields,
 * so a keyword is read like a written length.
 */
#include "report/css/cssfontsize.h"

namespace Report {

const QString& CssFontSize::STR_XX_SMALL()
{
    static const QString text = QStringLiteral("xx-small");
    return text;
}

const QString& CssFontSize::STR_X_SMALL()
{
    static const QString text = QStringLiteral("x-small");
    return text;
}

const QString& CssFontSize::STR_SMALL()
{
    static const QString text = QStringLiteral("small");
    return text;
}

const QString& CssFontSize::STR_MEDIUM()
{
    static const QString text = QStringLiteral("medium");
    return text;
}

const QString& CssFontSize::STR_LARGE()
{
    static const QString text = QStringLiteral("large");
    return text;
}

const QString& CssFontSize::STR_X_LARGE()
{
    static const QString text = QStringLiteral("x-large");
    return text;
}

const QString& CssFontSize::STR_XX_LARGE()
{
    static const QString text = QStringLiteral("xx-large");
    return text;
}

const QString& CssFontSize::STR_SMALLER()
{
    static const QString text = QStringLiteral("smaller");
    return text;
}

const QString& CssFontSize::STR_LARGER()
{
    static const QString text = QStringLiteral("larger");
    return text;
}

CssFontSize::CssFontSize(const QString& text)
{
    Parse(&text);
}

CssFontSize::CssFontSize(const QString* text)
{
    Parse(text);
}

CssFontSize& CssFontSize::Parse(const QString* text)
{
    // A table keyword sets only value and valid, so it relies on this to put the unit back to
    // points after an earlier parse of, say, "120%".
    Reset();
    if (!text)
        return *this;
    struct Keyword
    {
        // A function rather than a string: the table holds plain addresses and the text is built
        // on first use.
        const QString& (*text)();
        double points;
    };
    static const Keyword keywords[] = { { STR_XX_SMALL, 5 }, { STR_X_SMALL, 7 }, { STR_SMALL, 9 },
        { STR_MEDIUM, 11 }, { STR_LARGE, 13 }, { STR_X_LARGE, 15 }, { STR_XX_LARGE, 17 } };
    for (const Keyword& keyword : keywords) {
        if (*text == keyword.text()) {
            value = keyword.points;
            valid = true;
            return *this;
        }
    }
    // The factors are single-precision constants, kept as such.
    if (*text == STR_SMALLER()) {
        value = 0.85f;
        unit = UnitFont;
        valid = true;
    } else if (*text == STR_LARGER()) {
        value = 1.2f;
        unit = UnitFont;
        valid = true;
    } else {
        CssLength::Parse(text);
    }
    // "inherit" holds value 0 and must stay valid, hence the exception; "auto" and "0" also hold 0
    // and lose their validity here.
    if (!inherited && value <= 0)
        valid = false;
    return *this;
}

bool CssFontSize::RelativeToFont() const
{
    // Leaves out the validity test of the base class: "0%" is refused by Parse but still counts as
    // relative.
    return unit == UnitPercentage || unit == UnitFont;
}

} // namespace Report
