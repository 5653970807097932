#pragma once

#include "kivapp/filtri/core/scriptconverterobject.h"

#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.Converter": conversions between the script form of values, the
// program's internal form and the user's regional form, and of JSON, XML
// and texts (ScriptConverterObject). An ISO text is taken as written; an
// MT940 text without transactions is reported, from any thread. The built-in
// library "scriptdataconv.js" adds its script functions to this object.
// Its Qt parent is the engine.
class ScriptDataConvertionFunctions : public ScriptConverterObject
{
    Q_OBJECT

public:
    explicit ScriptDataConvertionFunctions(QScriptEngine* engine);

public slots:
    // One array per movement of an MT940 statement: date (ISO 8601),
    // description, original description, income, expenses.
    QScriptValue mt940ToArray(const QString& data);
    QString toInternalDateFormat(QScriptValue date, const QString& inputFormat = QString());
    QString toInternalNumberFormat(QScriptValue value, const QString& decimalSeparator = QString());
    QString toLocaleDateFormat(QScriptValue date, const QString& format = QString());
    QString toLocaleNumberFormat(
        QScriptValue value, int decimalCount = 2, bool convZeroValues = true);

private:
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
