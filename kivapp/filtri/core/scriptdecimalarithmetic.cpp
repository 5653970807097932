/*
 * Turns number texts into decimals, computes, and hands calculate's and roundNearest's results to
 * write, which alone decides the rounding and the final text. The comparisons read their operands
 * the same way but return plain values without any rounding context.
 */
#include "kivapp/filtri/core/scriptdecimalarithmetic.h"

#include "system/cdecimal.h"

#include <QtGlobal>

#include <cmath>

int ScriptDecimalArithmetic::contextDecimals(double decimals)
{
    // Infinity and NaN are sorted out first because the conversion to int below needs a finite
    // value.
    if (!std::isfinite(decimals))
        return 0;
    // The sign goes after the fraction: -2.7 becomes -2, then 2. 5000 is held at 1000.
    return qAbs(int(qBound(-1000.0, std::trunc(decimals), 1000.0)));
}

QString ScriptDecimalArithmetic::calculate(Operation operation, const QString& x, const QString& y,
    const Rounding& rounding, RoundedForm form)
{
    CDecimal result(x);
    switch (operation) {
    case Operation::Add:
        result += CDecimal(y);
        break;
    case Operation::Subtract:
        result -= CDecimal(y);
        break;
    case Operation::Multiply:
        result *= CDecimal(y);
        break;
    case Operation::Divide:
        result /= CDecimal(y);
        break;
    case Operation::Remainder:
        // Remainder changes the result in place, whereas Abs and GetInvertSign return a value that
        // must be assigned.
        result.Remainder(CDecimal(y));
        break;
    case Operation::Abs:
        result = result.Abs();
        break;
    case Operation::Invert:
        result = result.GetInvertSign();
        break;
    case Operation::Max: {
        const CDecimal second(y);
        // The negated test lets the second operand win a tie: for "2" and "2.00" the result is
        // taken from "2.00". Min does the same.
        if (!(second < result))
            result = second;
        break;
    }
    case Operation::Min: {
        const CDecimal second(y);
        if (!(result < second))
            result = second;
        break;
    }
    case Operation::Round:
        break;
    }
    return write(result, rounding, form);
}

QString ScriptDecimalArithmetic::roundNearest(
    const QString& x, const QString& nearest, const Rounding& rounding, RoundedForm form)
{
    // Without a context this rule serves only to pick the multiple; write still gets the original
    // rounding and so leaves the result unrounded.
    const CArrotonda rule
        = rounding.given ? rounding.rule : CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    return write(CDecimal(x).ArrotondaNearest(CDecimal(nearest), rule), rounding, form);
}

QString ScriptDecimalArithmetic::write(
    const CDecimal& value, const Rounding& rounding, RoundedForm form)
{
    if (!value.IsFinite())
        return QString();
    if (!rounding.given)
        return value.IsZero() ? QStringLiteral("0") : value.GetAsQString(true);
    const int decimals = rounding.rule.decimals();
    // Zero is settled before the form is looked at, so both forms give "0.000" for three decimals.
    if (value.IsZero())
        return decimals == 0 ? QStringLiteral("0")
                             : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    // The forms part on small values: 0.004 with two decimals half up is "0.00" here, but "0" in
    // the standard form below.
    if (form == RoundedForm::Plain)
        return value.GetAsQString(rounding.rule, true);
    const CDecimal rounded = value.Arrotonda(rounding.rule);
    // Checked again because the rounded value is a new one, and a result that is not finite must
    // still give the empty text.
    if (!rounded.IsFinite())
        return QString();
    return rounded.IsZero() ? QStringLiteral("0") : rounded.GetAsQString(true);
}

int ScriptDecimalArithmetic::compare(const QString& x, const QString& y)
{
    const CDecimal a(x);
    const CDecimal b(y);
    // Only a proven "greater" or "equal" gives 1 or 0; whatever satisfies neither test falls
    // through to -1.
    if (b < a)
        return 1;
    return a == b ? 0 : -1;
}

bool ScriptDecimalArithmetic::isZero(const QString& x)
{
    const CDecimal a(x);
    return a.IsFinite() && a.IsZero();
}

int ScriptDecimalArithmetic::sign(const QString& x)
{
    return CDecimal(x).GetSign();
}
