/*
 * Passes each script conversion on to the program's JSON, text and time helpers, adding only the
 * defaults. The two time slots chain the same pair of helper classes in opposite directions.
 */
#include "kivapp/filtri/core/scriptconverterobject.h"

#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/ctime.h"
#include "system/xmltoqjson.h"

ScriptConverterObject::ScriptConverterObject(QObject* parent)
    : QObject(parent)
{
}

QString ScriptConverterObject::jsonToXml(const QString& jsonText)
{
    return XmlToQJson().jsonToXml(jsonText);
}

QString ScriptConverterObject::xmlToJson(const QString& xmlText, int format)
{
    // Any number other than 1, be it 0 or 2, gives the compact form.
    return XmlToQJson().xmlToJson(
        xmlText, format == 1 ? QJsonDocument::Indented : QJsonDocument::Compact);
}

int ScriptConverterObject::naturalCompare(const QString& a, const QString& b, bool caseSensitive)
{
    return CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive);
}

QString ScriptConverterObject::toInternalTimeFormat(const QString& string)
{
    // The user's text is first turned into the internal time, and only that is written as ISO;
    // toLocaleTimeFormat undoes the steps in reverse order.
    return CTime::ToIsoTime(CStringNumero::ConvIntTimeToSNum(string));
}

QString ScriptConverterObject::toLocaleTimeFormat(const QString& string, const QString& format)
{
    return CStringNumero::ConvSNumToIntTime(
        CTime::FromIsoTime(string), format.isEmpty() ? QStringLiteral("hh:mm") : format);
}
