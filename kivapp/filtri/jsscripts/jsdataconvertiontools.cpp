/*
 * Reads a script value with ScriptValueConversions::read and hands the result to the shared
 * conversion of the same name. Both date methods add CalendarDays themselves, so a caller cannot
 * pick another rule for ISO texts.
 */
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"

namespace JsScripts {

using Conversions = ScriptValueConversions;

QString JsDataConvertionTools::toKivaraNumberFormat(
    const QJSValue& value, const QString& decimalSeparator)
{
    return Conversions::toKivaraNumberFormat(Conversions::read(value), decimalSeparator);
}

QString JsDataConvertionTools::toKivaraDateFormat(const QJSValue& value, const QString&)
{
    return Conversions::toKivaraDateFormat(
        Conversions::read(value), Conversions::IsoDates::CalendarDays);
}

QString JsDataConvertionTools::toLocaleDateFormat(const QJSValue& value, const QString& format)
{
    return Conversions::toLocaleDateFormat(
        Conversions::read(value), format, Conversions::IsoDates::CalendarDays);
}

// Has no defaults of its own: two decimals and visible zeros come from JsDataConvertionFunctions.
QString JsDataConvertionTools::toLocaleNumberFormat(
    const QJSValue& value, int decimals, bool convZeroValues)
{
    return Conversions::toLocaleNumberFormat(Conversions::read(value), decimals, convZeroValues);
}

} // namespace JsScripts
