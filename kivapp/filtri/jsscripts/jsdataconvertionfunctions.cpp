/*
 * Backs the converter functions that take or give script values. Numbers and locale dates go
 * through JsDataConvertionTools, while toInternalDateFormat() calls ScriptValueConversions
 * directly because it needs the typed format. Only mt940ToArray() builds script values and so uses
 * the engine.
 */
#include "kivapp/filtri/jsscripts/jsdataconvertionfunctions.h"

#include "kivapp/filtri/core/scriptvalueconversions.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"

#include <QJSEngine>

namespace JsScripts {

JsDataConvertionFunctions::JsDataConvertionFunctions(QJSEngine* engine)
    : ScriptConverterObject(engine)
    , m_engine(engine)
{
}

QJSValue JsDataConvertionFunctions::mt940ToArray(const QString& data)
{
    // Arrays can only be made by an engine; without one the answer is undefined, not an empty
    // array.
    if (!m_engine)
        return QJSValue();
    // The import's message is added wherever the script runs.
    const QList<QStringList> movements = ScriptValueConversions::mt940Movements(data, true);
    // Three movements give an array of length 3, filled at 0 to 2; none give length 0.
    QJSValue result = m_engine->newArray(uint(movements.size()));
    for (int i = 0; i < movements.size(); ++i) {
        const QStringList& fields = movements.at(i);
        QJSValue line = m_engine->newArray(uint(fields.size()));
        // Fields stay texts in the order of the list, amounts included.
        for (int k = 0; k < fields.size(); ++k)
            line.setProperty(quint32(k), fields.at(k));
        result.setProperty(quint32(i), line);
    }
    return result;
}

QString JsDataConvertionFunctions::toInternalDateFormat(
    const QJSValue& date, const QString& inputFormat)
{
    return ScriptValueConversions::toInternalDateFormat(
        ScriptValueConversions::read(date), inputFormat);
}

QString JsDataConvertionFunctions::toInternalNumberFormat(
    const QJSValue& value, const QString& decimalSeparator)
{
    return JsDataConvertionTools::toKivaraNumberFormat(value, decimalSeparator);
}

QString JsDataConvertionFunctions::toLocaleDateFormat(const QJSValue& date, const QString& format)
{
    return JsDataConvertionTools::toLocaleDateFormat(date, format);
}

QString JsDataConvertionFunctions::toLocaleNumberFormat(
    const QJSValue& value, int decimalCount, bool convZeroValues)
{
    return JsDataConvertionTools::toLocaleNumberFormat(value, decimalCount, convZeroValues);
}

} // namespace JsScripts
