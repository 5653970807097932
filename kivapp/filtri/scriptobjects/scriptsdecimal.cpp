#include "kivapp/filtri/scriptobjects/scriptsdecimal.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <cmath>

namespace ScriptObjects {

namespace {

QVariantMap contextMap(const QScriptValue& context)
{
    return context.isObject() ? context.toVariant().toMap() : QVariantMap();
}

QString finished(const CDecimal& value, const QScriptValue& context)
{
    return ScriptSDecimal::finalize(value, contextMap(context));
}

} // namespace

ScriptSDecimal::ScriptSDecimal(QObject* parent)
    : QObject(parent)
{
}

bool ScriptSDecimal::GetRoundingContext(const QVariantMap& context, CArrotonda& rounding)
{
    int decimals = 2;
    bool halfEven = false;
    bool found = false;
    const auto mode = context.constFind(QStringLiteral("mode"));
    if (mode != context.constEnd()) {
        halfEven = mode->toInt() == 1;
        found = true;
    }
    const auto places = context.constFind(QStringLiteral("decimals"));
    if (places != context.constEnd()) {
        const double d = places->toDouble();
        // Far beyond what the type holds: bounded so that the absolute value
        // of a huge number cannot overflow.
        decimals = std::isfinite(d) ? qAbs(int(qBound(-1000.0, std::trunc(d), 1000.0))) : 0;
        found = true;
    }
    rounding
        = CArrotonda(decimals, halfEven ? CArrotonda::ARROT_HALF_EVEN : CArrotonda::ARROT_HALF_UP);
    return found;
}

QString ScriptSDecimal::finalize(const CDecimal& value, const QVariantMap& context)
{
    CArrotonda rule(2, CArrotonda::ARROT_HALF_UP);
    if (!value.IsFinite())
        return QString();
    if (!GetRoundingContext(context, rule))
        return value.IsZero() ? QStringLiteral("0") : value.GetAsQString(true);
    const int decimals = rule.decimals();
    if (value.IsZero())
        return decimals == 0 ? QStringLiteral("0")
                             : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    return value.GetAsQString(rule, true);
}

QString ScriptSDecimal::abs(const QString& x, const QScriptValue& context) const
{
    return finished(CDecimal(x).Abs(), context);
}

QString ScriptSDecimal::add(const QString& x, const QString& y, const QScriptValue& context) const
{
    CDecimal r(x);
    r += CDecimal(y);
    return finished(r, context);
}

QString ScriptSDecimal::subtract(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    CDecimal r(x);
    r -= CDecimal(y);
    return finished(r, context);
}

QString ScriptSDecimal::multiply(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    CDecimal r(x);
    r *= CDecimal(y);
    return finished(r, context);
}

QString ScriptSDecimal::divide(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    CDecimal r(x);
    r /= CDecimal(y);
    return finished(r, context);
}

QString ScriptSDecimal::remainder(
    const QString& x, const QString& y, const QScriptValue& context) const
{
    CDecimal r(x);
    r.Remainder(CDecimal(y));
    return finished(r, context);
}

QString ScriptSDecimal::invert(const QString& x, const QScriptValue& context) const
{
    return finished(CDecimal(x).GetInvertSign(), context);
}

QString ScriptSDecimal::max(const QString& x, const QString& y, const QScriptValue& context) const
{
    const CDecimal a(x);
    const CDecimal b(y);
    return finished(b < a ? a : b, context);
}

QString ScriptSDecimal::min(const QString& x, const QString& y, const QScriptValue& context) const
{
    const CDecimal a(x);
    const CDecimal b(y);
    return finished(a < b ? a : b, context);
}

QString ScriptSDecimal::round(const QString& x, const QScriptValue& context) const
{
    return finished(CDecimal(x), context);
}

QString ScriptSDecimal::roundNearest(
    const QString& x, const QString& nearest, const QScriptValue& context) const
{
    const QVariantMap map = contextMap(context);
    CArrotonda rule(2, CArrotonda::ARROT_HALF_UP);
    GetRoundingContext(map, rule);
    return finalize(CDecimal(x).ArrotondaNearest(CDecimal(nearest), rule), map);
}

int ScriptSDecimal::compare(const QString& x, const QString& y) const
{
    const CDecimal a(x);
    const CDecimal b(y);
    if (b < a)
        return 1;
    return a == b ? 0 : -1;
}

bool ScriptSDecimal::isZero(const QString& x) const
{
    const CDecimal a(x);
    return a.IsFinite() && a.IsZero();
}

int ScriptSDecimal::sign(const QString& x) const
{
    return CDecimal(x).GetSign();
}

} // namespace ScriptObjects
