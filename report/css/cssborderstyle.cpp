/*
 * Holds the five drawable style words and checks a text against them; the shared texts also serve
 * CssBorder and CssFillEmptyArea, which map them to lines.
 */
#include "report/css/cssborderstyle.h"

namespace Report {

const QString& CssBorderStyle::STR_SOLID()
{
    static const QString text = QStringLiteral("solid");
    return text;
}

const QString& CssBorderStyle::STR_DASHED()
{
    static const QString text = QStringLiteral("dashed");
    return text;
}

const QString& CssBorderStyle::STR_DOTTED()
{
    static const QString text = QStringLiteral("dotted");
    return text;
}

const QString& CssBorderStyle::STR_DOUBLE()
{
    static const QString text = QStringLiteral("double");
    return text;
}

const QString& CssBorderStyle::STR_DOUBLE_STRONG()
{
    static const QString text = QStringLiteral("double-strong");
    return text;
}

CssBorderStyle::CssBorderStyle(const QString* text)
{
    Parse(text);
}

// The base Parse is not used, as it would accept any text. So "none", "hidden" and "inherit" are
// not valid here, and inherited stays false.
CssBorderStyle& CssBorderStyle::Parse(const QString* text)
{
    Reset();
    valid = text
        && (*text == STR_SOLID() || *text == STR_DASHED() || *text == STR_DOTTED()
            || *text == STR_DOUBLE() || *text == STR_DOUBLE_STRONG());
    return *this;
}

} // namespace Report
