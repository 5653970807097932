#pragma once

#include <QScriptValue>
#include <QString>

namespace ScriptObjects {

// Conversions of script arguments and results that the script objects share.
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
};

} // namespace ScriptObjects
