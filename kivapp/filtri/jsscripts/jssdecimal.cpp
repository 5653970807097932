/*
 * Turns the script's decimal calls into calls of ScriptDecimalArithmetic, which works on the
 * number texts. Methods that give back an amount first pass the script's context through
 * readRounding and ask for the result in jsForm; compare, sign and isZero take no context. Nothing
 * is kept between calls, so their order is free.
 */
#include "kivapp/filtri/jsscripts/jssdecimal.h"

#include "kivapp/filtri/core/scriptdecimalarithmetic.h"
#include "system/carrotonda.h"

#include <QJSEngine>

namespace JsScripts {

namespace {

using Arithmetic = ScriptDecimalArithmetic;
using Operation = ScriptDecimalArithmetic::Operation;

// Rounded results in the decimal's standard text, "0" when they round to zero.
constexpr Arithmetic::RoundedForm jsForm = Arithmetic::RoundedForm::Standard;

// The context is read by its properties: "mode" counts only as the number 1.
Arithmetic::Rounding readRounding(const QJSValue& value)
{
    Arithmetic::Rounding rounding;
    // A left-out argument arrives as undefined, so it ends here with the default rounding, as a
    // plain number or text would.
    if (!value.isObject())
        return rounding;
    const bool hasDecimals = value.hasProperty(QStringLiteral("decimals"));
    const bool hasMode = value.hasProperty(QStringLiteral("mode"));
    // An object with neither property counts as no context at all; the defaults below hold only
    // once one of the two is there.
    if (!hasDecimals && !hasMode)
        return rounding;
    // {mode: 1} alone gives 2 decimals with half-even; {decimals: 3} alone gives half-up with what
    // contextDecimals makes of 3.
    const int decimals = hasDecimals
        ? Arithmetic::contextDecimals(value.property(QStringLiteral("decimals")).toNumber())
        : 2;
    const QJSValue mode = value.property(QStringLiteral("mode"));
    // The type is tested before the value, so the text "1" or the boolean true leaves half-up in
    // force.
    const bool halfEven = hasMode && mode.isNumber() && mode.toNumber() == 1;
    rounding.given = true;
    rounding.rule
        = CArrotonda(decimals, halfEven ? CArrotonda::ARROT_HALF_EVEN : CArrotonda::ARROT_HALF_UP);
    return rounding;
}

QString calculated(
    Operation operation, const QString& v1, const QString& v2, const QJSValue& context)
{
    return Arithmetic::calculate(operation, v1, v2, readRounding(context), jsForm);
}

} // namespace

JsSDecimal::JsSDecimal(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString JsSDecimal::add(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Add, v1, v2, context);
}

QString JsSDecimal::subtract(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Subtract, v1, v2, context);
}

QString JsSDecimal::multiply(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Multiply, v1, v2, context);
}

QString JsSDecimal::divide(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Divide, v1, v2, context);
}

QString JsSDecimal::remainder(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Remainder, v1, v2, context);
}

QString JsSDecimal::abs(const QString& v1, const QJSValue& context)
{
    // With a single operand the second is an empty text that just fills the shared signature;
    // invert and round do the same.
    return calculated(Operation::Abs, v1, QString(), context);
}

QString JsSDecimal::invert(const QString& v1, const QJSValue& context)
{
    return calculated(Operation::Invert, v1, QString(), context);
}

QString JsSDecimal::max(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Max, v1, v2, context);
}

QString JsSDecimal::min(const QString& v1, const QString& v2, const QJSValue& context)
{
    return calculated(Operation::Min, v1, v2, context);
}

QString JsSDecimal::round(const QString& v1, const QJSValue& context)
{
    return calculated(Operation::Round, v1, QString(), context);
}

QString JsSDecimal::roundNearest(const QString& v1, const QString& nearest, const QJSValue& context)
{
    // This has no Operation value and so bypasses calculated, but it reads the context and sets
    // the form in the same way.
    return Arithmetic::roundNearest(v1, nearest, readRounding(context), jsForm);
}

int JsSDecimal::compare(const QString& v1, const QString& v2)
{
    return Arithmetic::compare(v1, v2);
}

int JsSDecimal::sign(const QString& v1)
{
    return Arithmetic::sign(v1);
}

bool JsSDecimal::isZero(const QString& v1)
{
    return Arithmetic::isZero(v1);
}

} // namespace JsScripts
