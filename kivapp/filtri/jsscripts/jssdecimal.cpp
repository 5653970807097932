#include "kivapp/filtri/jsscripts/jssdecimal.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QJSEngine>

#include <cmath>

namespace JsScripts {

namespace {

struct Context
{
    bool given = false;
    CArrotonda rule;
};

Context readContext(const QJSValue& value)
{
    Context context;
    if (!value.isObject())
        return context;
    const bool hasDecimals = value.hasProperty(QStringLiteral("decimals"));
    const bool hasMode = value.hasProperty(QStringLiteral("mode"));
    if (!hasDecimals && !hasMode)
        return context;
    int decimals = 2;
    if (hasDecimals) {
        const double d = value.property(QStringLiteral("decimals")).toNumber();
        // Far beyond any decimal the type can hold: whole numbers, as for 34 and more.
        decimals = std::isfinite(d) ? int(qBound(-1000.0, std::trunc(d), 1000.0)) : 0;
        decimals = qAbs(decimals);
    }
    const QJSValue mode = value.property(QStringLiteral("mode"));
    const bool halfEven = hasMode && mode.isNumber() && mode.toNumber() == 1;
    context.given = true;
    context.rule
        = CArrotonda(decimals, halfEven ? CArrotonda::ARROT_HALF_EVEN : CArrotonda::ARROT_HALF_UP);
    return context;
}

QString plain(const CDecimal& value)
{
    if (!value.IsFinite())
        return QString();
    if (value.IsZero())
        return QStringLiteral("0");
    return value.GetAsQString(true);
}

QString written(const CDecimal& value, const QJSValue& contextValue)
{
    const Context context = readContext(contextValue);
    if (!context.given || !value.IsFinite())
        return plain(value);
    const int decimals = context.rule.decimals();
    if (value.IsZero())
        return decimals == 0 ? QStringLiteral("0")
                             : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    return plain(value.Arrotonda(context.rule));
}

CDecimal number(const QString& text)
{
    return CDecimal(text);
}

} // namespace

JsSDecimal::JsSDecimal(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString JsSDecimal::add(const QString& v1, const QString& v2, const QJSValue& context)
{
    CDecimal r = number(v1);
    r += number(v2);
    return written(r, context);
}

QString JsSDecimal::subtract(const QString& v1, const QString& v2, const QJSValue& context)
{
    CDecimal r = number(v1);
    r -= number(v2);
    return written(r, context);
}

QString JsSDecimal::multiply(const QString& v1, const QString& v2, const QJSValue& context)
{
    CDecimal r = number(v1);
    r *= number(v2);
    return written(r, context);
}

QString JsSDecimal::divide(const QString& v1, const QString& v2, const QJSValue& context)
{
    CDecimal r = number(v1);
    r /= number(v2);
    return written(r, context);
}

QString JsSDecimal::remainder(const QString& v1, const QString& v2, const QJSValue& context)
{
    CDecimal r = number(v1);
    r.Remainder(number(v2));
    return written(r, context);
}

QString JsSDecimal::abs(const QString& v1, const QJSValue& context)
{
    return written(number(v1).Abs(), context);
}

QString JsSDecimal::invert(const QString& v1, const QJSValue& context)
{
    return written(number(v1).GetInvertSign(), context);
}

QString JsSDecimal::max(const QString& v1, const QString& v2, const QJSValue& context)
{
    const CDecimal a = number(v1);
    const CDecimal b = number(v2);
    return written(b < a ? a : b, context);
}

QString JsSDecimal::min(const QString& v1, const QString& v2, const QJSValue& context)
{
    const CDecimal a = number(v1);
    const CDecimal b = number(v2);
    return written(a < b ? a : b, context);
}

QString JsSDecimal::round(const QString& v1, const QJSValue& context)
{
    return written(number(v1), context);
}

QString JsSDecimal::roundNearest(const QString& v1, const QString& nearest, const QJSValue& context)
{
    const Context c = readContext(context);
    const CArrotonda rule = c.given ? c.rule : CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    return written(number(v1).ArrotondaNearest(number(nearest), rule), context);
}

int JsSDecimal::compare(const QString& v1, const QString& v2)
{
    const CDecimal a = number(v1);
    const CDecimal b = number(v2);
    if (b < a)
        return 1;
    return a == b ? 0 : -1;
}

int JsSDecimal::sign(const QString& v1)
{
    return number(v1).GetSign();
}

bool JsSDecimal::isZero(const QString& v1)
{
    const CDecimal a = number(v1);
    return a.IsFinite() && a.IsZero();
}

} // namespace JsScripts
