/*
 * Turns script values into the program's date and number texts by their script type; one that does
 * not fit gives an empty text, not an error.
 */
#include "kivapp/filtri/scriptdataconvertiontools.h"

#include "system/cdate.h"
#include "system/cdecimal.h"

#include <QDateTime>

namespace ScriptObjects {

QString ScriptDataConvertionTools::toKivaraDateFormat(QScriptValue value, const QString&)
{
    // A Date is a moment in time, so the conversion to local time decides which day it falls on.
    if (value.isDate())
        return value.toDateTime().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    if (value.isString())
        return CDate::FromIsoDate(value.toString());
    return QString();
}

QString ScriptDataConvertionTools::toKivaraNumberFormat(QScriptValue value)
{
    if (!value.isNumber() && !value.isString())
        return QString();
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && CDecimal::IsStringNumberValid(text)
        ? CDecimal(text).GetAsQString(true)
        : QString();
}

} // namespace ScriptObjects
