#pragma once

#include "kivapp/filtri/core/scriptvalueconversions.h"

#include <QJSValue>
#include <QString>

namespace JsScripts {

// Script values into the program's forms and back, for the script objects
// that read dates and amounts given by scripts (ScriptValueConversions).
// An ISO text gives a date only when it names a day of the calendar.
// Stateless.
class JsDataConvertionTools
{
public:
    JsDataConvertionTools() = delete;

    // An internal number text: a number unrounded (zero empty), a text read
    // with the first character of decimalSeparator as decimal point, or
    // with the regional marks when it is empty; empty for anything else.
    static QString toKivaraNumberFormat(const QJSValue& value, const QString& decimalSeparator);
    // "yyyyMMdd" of a Date (local date) or an ISO text; empty when not a date.
    static QString toKivaraDateFormat(const QJSValue& value, const QString& format = QString());
    // The date in the user's form: with the format, or the regional short
    // format with a four-digit year.
    static QString toLocaleDateFormat(const QJSValue& value, const QString& format);
    // Rounded half up to the decimals, in the user's form; a zero is empty
    // unless convZeroValues.
    static QString toLocaleNumberFormat(const QJSValue& value, int decimals, bool convZeroValues);
};

} // namespace JsScripts
