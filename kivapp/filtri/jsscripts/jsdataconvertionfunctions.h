#pragma once

#include "kivapp/filtri/core/scriptconverterobject.h"

#include <QJSValue>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.Converter": dates, times and numbers between the script form (ISO
// texts, Date objects, numbers), the internal form and the user's form,
// JSON and XML texts, and the natural order of texts (ScriptConverterObject);
// the converter library adds its functions to the same object. A value
// that cannot be converted gives the empty text, never a script error; an
// ISO text gives a date only when it names a day of the calendar. Its Qt
// parent is the engine. Main thread.
class JsDataConvertionFunctions : public ScriptConverterObject
{
    Q_OBJECT

public:
    explicit JsDataConvertionFunctions(QJSEngine* engine);

public slots:
    // One array per statement line of an MT940 text: ISO date, description,
    // the original information lines, income, expenses; empty for a text
    // without statement lines.
    QJSValue mt940ToArray(const QString& data);
    // An ISO date of a Date or of a text typed in inputFormat (the regional
    // short format when empty).
    QString toInternalDateFormat(const QJSValue& date, const QString& inputFormat = QString());
    QString toInternalNumberFormat(
        const QJSValue& value, const QString& decimalSeparator = QString());
    QString toLocaleDateFormat(const QJSValue& date, const QString& format = QString());
    QString toLocaleNumberFormat(
        const QJSValue& value, int decimalCount = 2, bool convZeroValues = true);

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
