/*
 * Offers value conversions to scripts as slots that pass their arguments on to
 * ScriptValueConversions or ScriptDataConvertionTools. The engine is kept because mt940ToArray
 * needs it to make script arrays.
 */
#include "kivapp/filtri/scriptobjects/scriptdataconvertionfunctions.h"

#include "kivapp/filtri/core/scriptvalueconversions.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"

#include <QScriptEngine>

namespace ScriptObjects {

ScriptDataConvertionFunctions::ScriptDataConvertionFunctions(QScriptEngine* engine)
    : ScriptConverterObject(engine)
    , m_engine(engine)
{
}

QScriptValue ScriptDataConvertionFunctions::mt940ToArray(const QString& data)
{
    // A statement without transactions is reported, from any thread.
    const QList<QStringList> movements = ScriptValueConversions::mt940Movements(data, true);
    // A statement without movements gives an empty array, so a script can loop over its length
    // without a test.
    QScriptValue array = m_engine->newArray();
    for (int i = 0; i < movements.size(); ++i) {
        const QStringList& fields = movements.at(i);
        // Fields are set by index, so the script sees them in the order mt940Movements returns.
        QScriptValue movement = m_engine->newArray(uint(fields.size()));
        for (int k = 0; k < fields.size(); ++k)
            movement.setProperty(quint32(k), fields.at(k));
        array.setProperty(quint32(i), movement);
    }
    return array;
}

QString ScriptDataConvertionFunctions::toInternalDateFormat(
    QScriptValue date, const QString& inputFormat)
{
    return ScriptValueConversions::toInternalDateFormat(
        ScriptValueConversions::read(date), inputFormat);
}

QString ScriptDataConvertionFunctions::toInternalNumberFormat(
    QScriptValue value, const QString& decimalSeparator)
{
    // Calls the overload with a separator even when that is empty; the one-argument overload
    // follows rules of its own.
    return ScriptDataConvertionTools::toKivaraNumberFormat(value, decimalSeparator);
}

QString ScriptDataConvertionFunctions::toLocaleDateFormat(QScriptValue date, const QString& format)
{
    return ScriptDataConvertionTools::toLocaleDateFormat(date, format);
}

QString ScriptDataConvertionFunctions::toLocaleNumberFormat(
    QScriptValue value, int decimalCount, bool convZeroValues)
{
    return ScriptDataConvertionTools::toLocaleNumberFormat(value, decimalCount, convZeroValues);
}

} // namespace ScriptObjects
