/*
 * Gives scripts a set of conversions for dates, times, numbers, XML, JSON and MT940 bank
 * statements. The methods keep no results between calls: they hand their arguments to a converter
 * class and at most add a default or the step to or from ISO form. The engine given at
 * construction serves mt940ToArray alone, which needs it to build script arrays.
 */
#include "kivapp/filtri/jsdataconvertionfunctions.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/filtri/jsdataconvertiontools.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/ctime.h"
#include "system/xmltoqjson.h"

#include <QDateTime>
#include <QJSEngine>

namespace JsScripts {

// The engine is also the QObject parent, so it deletes this object when it is destroyed itself.
JsDataConvertionFunctions::JsDataConvertionFunctions(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString JsDataConvertionFunctions::jsonToXml(const QString& jsonText)
{
    return XmlToQJson().jsonToXml(jsonText);
}

QString JsDataConvertionFunctions::xmlToJson(const QString& xmlText, int format)
{
    // Only 1 gives indented text; other values, such as 0 or 2, give the compact form.
    return XmlToQJson().xmlToJson(
        xmlText, format == 1 ? QJsonDocument::Indented : QJsonDocument::Compact);
}

int JsDataConvertionFunctions::naturalCompare(
    const QString& a, const QString& b, bool caseSensitive)
{
    return CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive);
}

QString JsDataConvertionFunctions::toInternalDateFormat(
    const QJSValue& date, const QString& inputFormat)
{
    // Stays empty when the script passes a number, null, undefined or an empty string.
    QString interna;
    // A script date is a moment in time, so it is moved to local time before its day is taken:
    // 23:30 UTC on 9 March 2024 gives 20240310 in a zone one hour ahead.
    if (date.isDate())
        interna = date.toDateTime().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    else if (date.isString() && !date.toString().isEmpty())
        interna = CStringNumero::ConvIntDateToSNum(date.toString(), inputFormat);
    return CDate::ToIsoDate(interna);
}

QString JsDataConvertionFunctions::toInternalNumberFormat(
    const QJSValue& value, const QString& decimalSeparator)
{
    return JsDataConvertionTools::toKivaraNumberFormat(value, decimalSeparator);
}

QString JsDataConvertionFunctions::toInternalTimeFormat(const QString& string)
{
    return CTime::ToIsoTime(CStringNumero::ConvIntTimeToSNum(string));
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

QString JsDataConvertionFunctions::toLocaleTimeFormat(const QString& string, const QString& format)
{
    // The reverse of toInternalTimeFormat: first out of ISO form, then into the wanted format. An
    // empty format shows hours and minutes only.
    return CStringNumero::ConvSNumToIntTime(
        CTime::FromIsoTime(string), format.isEmpty() ? QStringLiteral("hh:mm") : format);
}

QJSValue JsDataConvertionFunctions::mt940ToArray(const QString& data)
{
    if (!m_engine)
        return QJSValue();
    CD_ImportaMovimenti importer(nullptr, QString(), false);
    importer.MT940_LeggiDati(data, true);
    // Only a reference into the importer, which must therefore outlive the loop.
    const RigaList& rows = importer.rows;
    QJSValue result = m_engine->newArray(static_cast<uint>(rows.count()));
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga* row = rows.at(i);
        QJSValue line = m_engine->newArray(5);
        // The order changes here: field 5 goes to index 2, which moves fields 3 and 4 to indexes 3
        // and 4. Only the date is converted; the others pass as they are.
        line.setProperty(0, CDate::ToIsoDate(row->CampoDatiGetString(1)));
        line.setProperty(1, row->CampoDatiGetString(2));
        line.setProperty(2, row->CampoDatiGetString(5));
        line.setProperty(3, row->CampoDatiGetString(3));
        line.setProperty(4, row->CampoDatiGetString(4));
        result.setProperty(static_cast<quint32>(i), line);
    }
    return result;
}

} // namespace JsScripts
