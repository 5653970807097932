#include "kivapp/filtri/scriptobjects/scriptdataconvertionfunctions.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/tables/contcampo.h"
#include "base/tables/listacontcampo.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/ctime.h"
#include "system/xmltoqjson.h"

#include <QDateTime>
#include <QScriptEngine>

namespace ScriptObjects {

ScriptDataConvertionFunctions::ScriptDataConvertionFunctions(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString ScriptDataConvertionFunctions::jsonToXml(const QString& jsonText)
{
    return XmlToQJson().jsonToXml(jsonText);
}

QString ScriptDataConvertionFunctions::xmlToJson(const QString& xmlText, int format)
{
    return XmlToQJson().xmlToJson(
        xmlText, format == 1 ? QJsonDocument::Indented : QJsonDocument::Compact);
}

int ScriptDataConvertionFunctions::naturalCompare(
    const QString& a, const QString& b, bool caseSensitive)
{
    return CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive);
}

QScriptValue ScriptDataConvertionFunctions::mt940ToArray(const QString& data)
{
    QScriptValue movements = m_engine->newArray();
    CD_ImportaMovimenti importer(nullptr, QString(), false);
    ListaContCampo list;
    // Messages only where the message list lives; a statement without
    // transactions is reported as the import reports it.
    const bool showMessages = onGuiThread();
    if (!importer.MT940_LeggiMovimenti(data, showMessages, list)) {
        if (showMessages && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), QString(),
                static_cast<KivCartella*>(nullptr));
        }
        return movements;
    }
    // Entry 0 names the fields.
    for (int i = 1; i < list.count(); ++i) {
        ContCampo entry;
        list.GetContCampoAtIndex(i, entry);
        QScriptValue movement = m_engine->newArray(5);
        movement.setProperty(0, CDate::ToIsoDate(entry.CampoDatiGetString(1)));
        movement.setProperty(1, entry.CampoDatiGetString(2));
        movement.setProperty(2, entry.CampoDatiGetString(5));
        movement.setProperty(3, entry.CampoDatiGetString(3));
        movement.setProperty(4, entry.CampoDatiGetString(4));
        movements.setProperty(quint32(i - 1), movement);
    }
    return movements;
}

QString ScriptDataConvertionFunctions::toInternalDateFormat(
    QScriptValue date, const QString& inputFormat)
{
    QString internal;
    if (date.isDate())
        internal = date.toDateTime().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    else if (date.isString() && !date.toString().isEmpty())
        internal = CStringNumero::ConvIntDateToSNum(date.toString(), inputFormat);
    return CDate::ToIsoDate(internal);
}

QString ScriptDataConvertionFunctions::toInternalNumberFormat(
    QScriptValue value, const QString& decimalSeparator)
{
    return ScriptDataConvertionTools::toKivaraNumberFormat(value, decimalSeparator);
}

QString ScriptDataConvertionFunctions::toInternalTimeFormat(const QString& string)
{
    return CTime::ToIsoTime(CStringNumero::ConvIntTimeToSNum(string));
}

QString ScriptDataConvertionFunctions::toLocaleDateFormat(QScriptValue date, const QString& format)
{
    return ScriptDataConvertionTools::toLocaleDateFormat(date, format);
}

QString ScriptDataConvertionFunctions::toLocaleNumberFormat(
    QScriptValue value, int decimalCount, bool convZeroValues)
{
    return ScriptDataConvertionTools::toLocaleNumberFormat(value, decimalCount, convZeroValues);
}

QString ScriptDataConvertionFunctions::toLocaleTimeFormat(
    const QString& string, const QString& format)
{
    return CStringNumero::ConvSNumToIntTime(
        CTime::FromIsoTime(string), format.isEmpty() ? QStringLiteral("hh:mm") : format);
}

} // namespace ScriptObjects
