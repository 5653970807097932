#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.Converter": dates, times and numbers between the script form (ISO
// texts, Date objects, numbers), the internal form and the user's form,
// JSON and XML texts, and the natural order of texts; the converter
// library adds its functions to the same object. A value that cannot be
// converted gives the empty text, never a script error. Its Qt parent is
// the engine. Main thread.
class JsDataConvertionFunctions : public QObject
{
    Q_OBJECT

public:
    explicit JsDataConvertionFunctions(QJSEngine* engine);

public slots:
    QString jsonToXml(const QString& jsonText);
    // Indented for format 1, compact otherwise.
    QString xmlToJson(const QString& xmlText, int format = 1);
    // One array per statement line of an MT940 text: ISO date, description,
    // the original information lines, income, expenses; empty for a text
    // without statement lines.
    QJSValue mt940ToArray(const QString& data);
    int naturalCompare(const QString& a, const QString& b, bool caseSensitive = true);
    // An ISO date of a Date or of a text typed in inputFormat (the regional
    // short format when empty).
    QString toInternalDateFormat(const QJSValue& date, const QString& inputFormat = QString());
    QString toInternalNumberFormat(
        const QJSValue& value, const QString& decimalSeparator = QString());
    // "hh:mm:ss", with the milliseconds when they are not zero.
    QString toInternalTimeFormat(const QString& string);
    QString toLocaleDateFormat(const QJSValue& date, const QString& format = QString());
    QString toLocaleNumberFormat(
        const QJSValue& value, int decimalCount = 2, bool convZeroValues = true);
    // An empty format is "hh:mm".
    QString toLocaleTimeFormat(const QString& string, const QString& format = QString());

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
