#pragma once

#include "kivapp/filtri/core/scriptvalueconversions.h"

#include <QScriptValue>
#include <QString>

namespace ScriptObjects {

// Conversions of script arguments and results that the script objects
// share (ScriptValueConversions). An ISO text is taken as written, also
// where it names no day of the calendar.
class ScriptDataConvertionTools
{
public:
    ScriptDataConvertionTools() = delete;

    // "yyyyMMdd": of a script Date its local date, of a text the ISO 8601
    // date it holds (a time after "T" dropped); empty for anything else.
    static QString toKivaraDateFormat(QScriptValue value, const QString& format = QString());
    // An internal number text of a script number or numeric text; empty for
    // anything else.
    static QString toKivaraNumberFormat(QScriptValue value);
    // An internal number text: a number unrounded (zero empty), a text read
    // with the first character of decimalSeparator as decimal point, or
    // with the regional marks when it is empty; empty for anything else.
    static QString toKivaraNumberFormat(QScriptValue value, const QString& decimalSeparator);
    // The date in the user's form: with the format, or the regional short
    // format with a four-digit year.
    static QString toLocaleDateFormat(QScriptValue value, const QString& format);
    // Rounded half up to the decimals, in the user's form; a zero is empty
    // unless convZeroValues.
    static QString toLocaleNumberFormat(QScriptValue value, int decimals, bool convZeroValues);
};

} // namespace ScriptObjects
