/*
 * Trims a number text and checks it before making a CDecimal of it, so that a text that is no
 * number gets a fixed answer.
 */
#include "kivapp/filtri/scriptsdecimal.h"

#include "system/cdecimal.h"

namespace ScriptObjects {

ScriptSDecimal::ScriptSDecimal(QObject* parent)
    : QObject(parent)
{
}

int ScriptSDecimal::sign(const QString& value) const
{
    const QString number = value.trimmed();
    if (number.isEmpty() || !CDecimal::IsStringNumberValid(number))
        return 0;
    return CDecimal(number).GetSign();
}

QString ScriptSDecimal::abs(const QString& value) const
{
    const QString number = value.trimmed();
    // Unlike sign, where 0 may also mean zero, the empty result here stands apart from every
    // number.
    if (number.isEmpty() || !CDecimal::IsStringNumberValid(number))
        return QString();
    return CDecimal(number).Abs().GetAsQString(true);
}

} // namespace ScriptObjects
