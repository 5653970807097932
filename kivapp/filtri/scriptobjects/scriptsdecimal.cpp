/*
 * Does decimal arithmetic for legacy scripts by turning the script's rounding context into a rule
 * and passing the operand texts on to ScriptDecimalArithmetic. The slots that take a context read
 * it through readRounding, which relies on GetRoundingContext; finalize starts from a map and a
 * ready decimal instead. These paths all write their result in the same legacy form. No state is
 * kept between calls.
 */
#include "kivapp/filtri/scriptobjects/scriptsdecimal.h"

#include "kivapp/filtri/core/scriptdecimalarithmetic.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

namespace ScriptObjects {

namespace {

using Arithmetic = ScriptDecimalArithmetic;
using Operation = ScriptDecimalArithmetic::Operation;

// Rounded results in plain notation with all the context's decimals.
constexpr Arithmetic::RoundedForm legacyForm = Arithmetic::RoundedForm::Plain;

// The context is read as a map: its own keys, "mode" by its integer value.
Arithmetic::Rounding readRounding(const QScriptValue& context)
{
    // An omitted context arrives as an invalid value and, like a number or a text, becomes an
    // empty map, which means no rounding.
    const QVariantMap map = context.isObject() ? context.toVariant().toMap() : QVariantMap();
    Arithmetic::Rounding rounding;
    rounding.given = ScriptSDecimal::GetRoundingContext(map, rounding.rule);
    return rounding;
}

QString calculated(
    Operation operation, const QString& x, const QString& y, const QScriptValue& context)
{
    return Arithmetic::calculate(operation, x, y, readRounding(context), legacyForm);
}

} // namespace

ScriptSDecimal::ScriptSDecimal(QObject* parent)
    : QObject(parent)
{
}

// The rule is written even when the result is false: an empty map leaves 2 decimals, half up in
// it. Callers must therefore keep the result beside the rule, as both do in Rounding::given, or
// unrounded results would be cut to 2 decimals.
bool ScriptSDecimal::GetRoundingContext(const QVariantMap& context, CArrotonda& rounding)
{
    int decimals = 2;
    bool halfEven = false;
    bool found = false;
    const auto mode = context.constFind(QStringLiteral("mode"));
    if (mode != context.constEnd()) {
        // Just the value 1 selects half even; another number, or a text that toInt cannot read and
        // turns into 0, means half up.
        halfEven = mode->toInt() == 1;
        // One key is enough to turn rounding on: {mode: 0} rounds to the default 2 decimals, and
        // {decimals: 0} rounds half up to whole numbers.
        found = true;
    }
    const auto places = context.constFind(QStringLiteral("decimals"));
    if (places != context.constEnd()) {
        // Script numbers are doubles, so the value is read as one and contextDecimals makes the
        // decimal count from it.
        decimals = Arithmetic::contextDecimals(places->toDouble());
        found = true;
    }
    // With {decimals: 2}, 2.345 rounds half up to 2.35; adding mode 1 makes it half even and gives
    // 2.34.
    rounding
        = CArrotonda(decimals, halfEven ? CArrotonda::ARROT_HALF_EVEN : CArrotonda::ARROT_HALF_UP);
    return found;
}

// For C++ callers that already hold a CDecimal: the value is written with the same rule and form
// as the results of the slots.
QString ScriptSDecimal::finalize(const CDecimal& value, const QVariantMap& context)
{
    Arithmetic::Rounding rounding;
    rounding.given = GetRoundingContext(context, rounding.rule);
    return Arithmetic::write(value, rounding, legacyForm);
}

QString ScriptSDecimal::abs(const QString& x, const QScriptValue& context) const
{
    // Operations on one operand pass an empty text for the second.
    return calculated(Operation::Abs, x, QString(), context);
}

QString ScriptSDecimal::add(const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Add, x, y, context);
}

QString ScriptSDecimal::subtract(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Subtract, x, y, context);
}

QString ScriptSDecimal::multiply(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Multiply, x, y, context);
}

QString ScriptSDecimal::divide(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Divide, x, y, context);
}

QString ScriptSDecimal::remainder(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Remainder, x, y, context);
}

QString ScriptSDecimal::invert(const QString& x, const QScriptValue& context) const
{
    return calculated(Operation::Invert, x, QString(), context);
}

QString ScriptSDecimal::max(const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Max, x, y, context);
}

QString ScriptSDecimal::min(const QString& x, const QString& y, const QScriptValue& context) const
{
    return calculated(Operation::Min, x, y, context);
}

QString ScriptSDecimal::round(const QString& x, const QScriptValue& context) const
{
    return calculated(Operation::Round, x, QString(), context);
}

QString ScriptSDecimal::roundNearest(
    const QString& x, const QString& nearest, const QScriptValue& context) const
{
    // Has its own call because the step to round to is a further operand beside the rounding
    // context.
    return Arithmetic::roundNearest(x, nearest, readRounding(context), legacyForm);
}

// Takes no context, so the operands are compared unrounded; amounts that should count as equal at
// 2 decimals have to go through round first.
int ScriptSDecimal::compare(const QString& x, const QString& y) const
{
    return Arithmetic::compare(x, y);
}

bool ScriptSDecimal::isZero(const QString& x) const
{
    return Arithmetic::isZero(x);
}

int ScriptSDecimal::sign(const QString& x) const
{
    return Arithmetic::sign(x);
}

} // namespace ScriptObjects
