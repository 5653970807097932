#include "system/kivscript.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/interrompiscriptengine.h"
#include "system/scriptmemoryguard.h"

namespace {
constexpr int timeLimitMs = 2000;
// Pending events, the guard's timer among them, are handled this often while
// a long expression runs; user input is not among them.
constexpr int processEventsMs = 500;
} // namespace

KivScript::KivScript(KivCartella* document)
    : m_document(document)
{
}

void KivScript::AddNewObjects() { }

QScriptValue KivScript::evaluateGuarded(const QString& script)
{
    InterrompiScriptEngine guard(*this, timeLimitMs);
    guard.SetBloccaInput(true);
    setProcessEventsInterval(processEventsMs);
    QScriptValue result;
    // An expression that runs out of memory gives no value, as one stopped.
    if (!RunScriptGuardedAgainstMemory([&]() { result = evaluate(script, QString(), 1); }))
        return QScriptValue();
    return result;
}

QString KivScript::Evaluate(QString script)
{
    const QScriptValue result = evaluateGuarded(script);
    if (!result.isValid() || result.isError() || hasUncaughtException())
        return QString();
    return result.toString();
}

QString KivScript::EvaluateToNumber(QString script, CArrotonda rounding)
{
    const QScriptValue result = evaluateGuarded(script);
    // A thrown value is a failure even when it happens to be a number.
    if (!result.isValid() || hasUncaughtException())
        return QString();
    const CDecimal value(result.toString());
    return value.GetAsQString(rounding, false);
}
