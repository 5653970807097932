#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The conversions of script values into the program's forms and of the
// program's forms into the user's, for both script engines. A script value
// is read into a `Value` (its kind, the engine's own text of it, its
// number, its date) by `read`, which takes either engine's value type.
// Stateless; dates and amounts follow the regional settings, so GUI thread.
class ScriptValueConversions
{
public:
    struct Value
    {
        enum class Kind { Other, Number, String, Date };
        Kind kind = Kind::Other;
        // The engine's text of a number or a text.
        QString text;
        double number = 0;
        QDateTime dateTime;
    };
    // AsWritten: the date of any ISO text of eight digits. CalendarDays:
    // only a day of the calendar, else empty.
    enum class IsoDates { AsWritten, CalendarDays };

    ScriptValueConversions() = delete;

    // QScriptValue and QJSValue answer these calls alike.
    template <class ScriptValue> static Value read(const ScriptValue& value)
    {
        Value form;
        if (value.isDate()) {
            form.kind = Value::Kind::Date;
            form.dateTime = value.toDateTime();
        } else if (value.isNumber() || value.isString()) {
            form.kind = value.isNumber() ? Value::Kind::Number : Value::Kind::String;
            form.text = value.toString();
            form.number = value.toNumber();
        }
        return form;
    }

    // An internal number text: a number unrounded (zero empty), a text read
    // with the first character of decimalSeparator as decimal point, or
    // with the regional marks when it is empty; empty for anything else.
    static QString toKivaraNumberFormat(const Value& value, const QString& decimalSeparator);
    // "yyyyMMdd" of a Date (its local date) or an ISO text; empty for
    // anything else.
    static QString toKivaraDateFormat(const Value& value, IsoDates isoDates);
    // The date in the user's form: with the format, or the regional short
    // format with a four-digit year.
    static QString toLocaleDateFormat(const Value& value, const QString& format, IsoDates isoDates);
    // Rounded half up to the decimals, in the user's form; a zero is empty
    // unless convZeroValues.
    static QString toLocaleNumberFormat(const Value& value, int decimals, bool convZeroValues);
    // The ISO date of a Date or of a text typed in inputFormat (the
    // regional short format when empty); empty for anything else.
    static QString toInternalDateFormat(const Value& date, const QString& inputFormat);

    // One entry per statement line of an MT940 text: ISO date, description,
    // the original information lines, income, expenses. None for a text
    // without statement lines, which then adds the import's message where
    // showMessages.
    static QList<QStringList> mt940Movements(const QString& data, bool showMessages);
};
