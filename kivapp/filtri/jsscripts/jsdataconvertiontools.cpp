#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"

#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QDateTime>

namespace JsScripts {

namespace {

QString localDate(const QJSValue& value)
{
    return value.toDateTime().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
}

// "yyyyMMdd" of an ISO text, empty unless it names a day of the calendar.
QString isoDate(const QString& text)
{
    const QString data = CDate::FromIsoDate(text);
    return QDate::fromString(data, QStringLiteral("yyyyMMdd")).isValid() ? data : QString();
}

} // namespace

QString JsDataConvertionTools::toKivaraNumberFormat(
    const QJSValue& value, const QString& decimalSeparator)
{
    if (value.isNumber())
        return CDecimal(value.toString()).GetAsQString(false);
    if (!value.isString())
        return QString();
    if (!decimalSeparator.isEmpty())
        return CStringNumero::ConvIntImportoToSNum(value.toString(), decimalSeparator.at(0));
    return CStringNumero::ConvIntImportoToSNum(value.toString());
}

QString JsDataConvertionTools::toKivaraDateFormat(const QJSValue& value, const QString&)
{
    if (value.isDate())
        return localDate(value);
    if (value.isString())
        return isoDate(value.toString());
    return QString();
}

QString JsDataConvertionTools::toLocaleDateFormat(const QJSValue& value, const QString& format)
{
    QString data;
    if (value.isDate())
        data = localDate(value);
    else if (value.isString())
        data = isoDate(value.toString());
    else
        return QString();
    if (!format.isEmpty())
        return CStringNumero::ConvSNumToIntDate(data, format);
    return CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

QString JsDataConvertionTools::toLocaleNumberFormat(
    const QJSValue& value, int decimals, bool convZeroValues)
{
    CDecimal numero;
    if (value.isNumber())
        numero.SetFromDouble(value.toNumber());
    else if (value.isString())
        numero.SetFromQString(value.toString());
    else
        return QString();
    const QString interno
        = numero.GetAsQString(CArrotonda(decimals, CArrotonda::ARROT_HALF_UP), convZeroValues);
    return interno.isEmpty() ? QString() : CStringNumero::ConvSNumToIntImporto(interno);
}

} // namespace JsScripts
