/*
 * Filters text character by character without looking at the order, so "(1+" passes just like
 * "1+2".
 */
#include "ui/kivaraplugins/kivnumericvalidator.h"

#include <QLocale>

QValidator::State KivNumericValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Acceptable;
    const QChar point = QLocale::system().decimalPoint();
    // With a decimal comma "1.5" becomes "1,5"; one character replaces another, so the cursor
    // position still fits.
    input.replace(QLatin1Char('.'), point);
    for (const QChar c : qAsConst(input)) {
        if (c.isDigit() || c == point)
            continue;
        switch (c.unicode()) {
        case '(':
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
            continue;
        default:
            return Invalid;
        }
    }
    return Acceptable;
}
