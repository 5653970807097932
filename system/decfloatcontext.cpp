/*
 * Fills in the settings for a chosen decimal format and turns the recorded condition bits into
 * readable text.
 */
#include "system/decfloatcontext.h"

#include <QStringList>

DecFloatContext::DecFloatContext(InitKind kind)
{
    switch (kind) {
    case InitDecimal32:
        m_settings = { 7, 96, -95, RoundHalfEven, true };
        break;
    case InitDecimal64:
        m_settings = { 16, 384, -383, RoundHalfEven, true };
        break;
    case InitDecimal128:
        m_settings = { 34, 6144, -6143, RoundHalfEven, true };
        break;
    case InitBase:
    default:
        m_settings = { 9, 999999, -999999, RoundHalfUp, false };
        break;
    }
    // Replaces the digits of whichever case ran, so Precision() starts at 34 for each kind; only
    // exponent limits, rounding and clamping differ.
    m_settings.digits = 34;
}

QString DecFloatContext::StatusToString() const
{
    if (m_status == 0)
        return QStringLiteral("No status");
    static const struct
    {
        StatusFlag flag;
        const char* text;
    } names[] = {
        { ConversionSyntax, "Conversion syntax" },
        { DivisionByZero, "Division by zero" },
        { InvalidOperation, "Invalid operation" },
        { Overflow, "Overflow" },
        { Underflow, "Underflow" },
        { Inexact, "Inexact" },
    };
    QStringList parts;
    // The text follows the order of the table, not the order in which the conditions were raised:
    // status 0x22 gives "Division by zero, Inexact".
    for (const auto& name : names) {
        if (m_status & name.flag)
            parts << QLatin1String(name.text);
    }
    return parts.join(QLatin1String(", "));
}
