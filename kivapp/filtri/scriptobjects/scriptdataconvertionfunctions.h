#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.Converter": conversions between the script form of values, the
// program's internal form and the user's regional form, and of JSON, XML
// and texts. The built-in library "scriptdataconv.js" adds its script
// functions to this object. Its Qt parent is the engine.
class ScriptDataConvertionFunctions : public QObject
{
    Q_OBJECT

public:
    explicit ScriptDataConvertionFunctions(QScriptEngine* engine);

public slots:
    QString jsonToXml(const QString& jsonText);
    // Format 1 indents, any other value gives compact JSON.
    QString xmlToJson(const QString& xmlText, int format = 1);
    int naturalCompare(const QString& a, const QString& b, bool caseSensitive = true);
    // One array per movement of an MT940 statement: date (ISO 8601),
    // description, original description, income, expenses.
    QScriptValue mt940ToArray(const QString& data);
    QString toInternalDateFormat(QScriptValue date, const QString& inputFormat = QString());
    QString toInternalNumberFormat(QScriptValue value, const QString& decimalSeparator = QString());
    QString toInternalTimeFormat(const QString& string);
    QString toLocaleDateFormat(QScriptValue date, const QString& format = QString());
    QString toLocaleNumberFormat(
        QScriptValue value, int decimalCount = 2, bool convZeroValues = true);
    QString toLocaleTimeFormat(const QString& string, const QString& format = QString());

private:
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
