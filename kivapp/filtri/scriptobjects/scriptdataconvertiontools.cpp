/*
 * Turns script values into internal or regional texts. The functions pass the value through
 * Conversions::read to the matching conversion, except the one-argument toKivaraNumberFormat,
 * which tests the value and converts it with CDecimal itself.
 */
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"

#include "system/cdecimal.h"

namespace ScriptObjects {

using Conversions = ScriptValueConversions;

QString ScriptDataConvertionTools::toKivaraDateFormat(QScriptValue value, const QString&)
{
    return Conversions::toKivaraDateFormat(
        Conversions::read(value), Conversions::IsoDates::AsWritten);
}

QString ScriptDataConvertionTools::toKivaraNumberFormat(QScriptValue value)
{
    // The type is tested first, as toString() would also make a text of true, null or an object.
    if (!value.isNumber() && !value.isString())
        return QString();
    const QString text = value.toString().trimmed();
    // Blank or non-numeric text ends as an empty result, before a CDecimal is built from it.
    return !text.isEmpty() && CDecimal::IsStringNumberValid(text)
        ? CDecimal(text).GetAsQString(true)
        : QString();
}

QString ScriptDataConvertionTools::toKivaraNumberFormat(
    QScriptValue value, const QString& decimalSeparator)
{
    return Conversions::toKivaraNumberFormat(Conversions::read(value), decimalSeparator);
}

QString ScriptDataConvertionTools::toLocaleDateFormat(QScriptValue value, const QString& format)
{
    return Conversions::toLocaleDateFormat(
        Conversions::read(value), format, Conversions::IsoDates::AsWritten);
}

QString ScriptDataConvertionTools::toLocaleNumberFormat(
    QScriptValue value, int decimals, bool convZeroValues)
{
    return Conversions::toLocaleNumberFormat(Conversions::read(value), decimals, convZeroValues);
}

} // namespace ScriptObjects
