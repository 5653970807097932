/*
 * Supplies the keyword texts, the plain parse that sets only the two flags, and the number scanner
 * for lengths and angles. The texts are local statics built on first call, so they work whatever
 * the order in which source files are initialised. Parse and Reset overwrite both flags, so one
 * object can be reused.
 */
#include "report/css/cssbasevalue.h"

#include <cmath>

namespace Report {

const QString& CssBaseValue::STR_INHERIT()
{
    static const QString text = QStringLiteral("inherit");
    return text;
}

const QString& CssBaseValue::STR_AUTO()
{
    static const QString text = QStringLiteral("auto");
    return text;
}

const QString& CssBaseValue::STR_NONE()
{
    static const QString text = QStringLiteral("none");
    return text;
}

CssBaseValue::CssBaseValue(const QString* text)
{
    Parse(text);
}

CssBaseValue& CssBaseValue::Parse(const QString* text)
{
    valid = false;
    inherited = false;
    if (text) {
        valid = true;
        inherited = *text == STR_INHERIT();
    }
    return *this;
}

void CssBaseValue::Reset()
{
    valid = false;
    inherited = false;
}

// For " -12.5 pt" this gives -12.5 and pos 7, the index of the "p". "5." reads as 5, while ".5"
// and "+5" fail. On failure pos and number keep what the caller had.
bool CssBaseValue::ScanNumber(const QString& text, int& pos, double& number)
{
    const QChar* chars = text.constData();
    const int size = text.size();
    int i = 0;
    while (i < size && chars[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < size && chars[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    double value = 0;
    bool digits = false;
    for (; i < size; ++i) {
        const int digit = chars[i].digitValue();
        if (digit < 0 || digit > 9)
            break;
        value = value * 10 + digit;
        digits = true;
    }
    if (!digits)
        return false;
    if (i < size && chars[i] == QLatin1Char('.')) {
        double factor = 0.1;
        for (++i; i < size; ++i) {
            const int digit = chars[i].digitValue();
            if (digit < 0 || digit > 9)
                break;
            value += digit * factor;
            factor *= 0.1;
        }
    }
    // A very long run of digits overflows value to infinity.
    if (!std::isfinite(value))
        return false;
    while (i < size && chars[i] == QLatin1Char(' '))
        ++i;
    number = negative ? -value : value;
    pos = i;
    return true;
}

} // namespace Report
