#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"

#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QDateTime>

namespace ScriptObjects {

namespace {

QString localDate(const QScriptValue& value)
{
    return value.toDateTime().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QString ScriptDataConvertionTools::toKivaraDateFormat(QScriptValue value, const QString&)
{
    if (value.isDate())
        return localDate(value);
    if (value.isString())
        return CDate::FromIsoDate(value.toString());
    return QString();
}

QString ScriptDataConvertionTools::toKivaraNumberFormat(QScriptValue value)
{
    if (!value.isNumber() && !value.isString())
        return QString();
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && CDecimal::IsStringNumberValid(text)
        ? CDecimal(text).GetAsQString(true)
        : QString();
}

QString ScriptDataConvertionTools::toKivaraNumberFormat(
    QScriptValue value, const QString& decimalSeparator)
{
    if (value.isNumber())
        return CDecimal(value.toString()).GetAsQString(false);
    if (!value.isString())
        return QString();
    if (!decimalSeparator.isEmpty())
        return CStringNumero::ConvIntImportoToSNum(value.toString(), decimalSeparator.at(0));
    return CStringNumero::ConvIntImportoToSNum(value.toString());
}

QString ScriptDataConvertionTools::toLocaleDateFormat(QScriptValue value, const QString& format)
{
    QString date;
    if (value.isDate())
        date = localDate(value);
    else if (value.isString())
        date = CDate::FromIsoDate(value.toString());
    else
        return QString();
    if (!format.isEmpty())
        return CStringNumero::ConvSNumToIntDate(date, format);
    return CStringNumero::ConvSNumToIntDate_YearThousand(date, QString());
}

QString ScriptDataConvertionTools::toLocaleNumberFormat(
    QScriptValue value, int decimals, bool convZeroValues)
{
    CDecimal number;
    if (value.isNumber())
        number.SetFromDouble(value.toNumber());
    else if (value.isString())
        number.SetFromQString(value.toString());
    else
        return QString();
    const QString internal
        = number.GetAsQString(CArrotonda(decimals, CArrotonda::ARROT_HALF_UP), convZeroValues);
    return internal.isEmpty() ? QString() : CStringNumero::ConvSNumToIntImporto(internal);
}

} // namespace ScriptObjects
