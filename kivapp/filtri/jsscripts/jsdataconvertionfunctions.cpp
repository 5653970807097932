#include "kivapp/filtri/jsscripts/jsdataconvertionfunctions.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/tables/listacontcampo.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/ctime.h"
#include "system/xmltoqjson.h"

#include <QDateTime>
#include <QJSEngine>

namespace JsScripts {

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
    QString interna;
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
    return CStringNumero::ConvSNumToIntTime(
        CTime::FromIsoTime(string), format.isEmpty() ? QStringLiteral("hh:mm") : format);
}

QJSValue JsDataConvertionFunctions::mt940ToArray(const QString& data)
{
    if (!m_engine)
        return QJSValue();
    CD_ImportaMovimenti importer(nullptr, QString(), false);
    ListaContCampo list;
    if (!importer.MT940_LeggiMovimenti(data, true, list)) {
        // As the import reports it: the message is shown even where the
        // display was switched off.
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), QString(),
                static_cast<KivCartella*>(nullptr));
        }
        return m_engine->newArray(0);
    }
    // Entry 0 names the fields.
    QJSValue result = m_engine->newArray(static_cast<uint>(qMax(0, list.count() - 1)));
    for (int i = 1; i < list.count(); ++i) {
        ContCampo entry;
        list.GetContCampoAtIndex(i, entry);
        QJSValue line = m_engine->newArray(5);
        line.setProperty(0, CDate::ToIsoDate(entry.CampoDatiGetString(1)));
        line.setProperty(1, entry.CampoDatiGetString(2));
        line.setProperty(2, entry.CampoDatiGetString(5));
        line.setProperty(3, entry.CampoDatiGetString(3));
        line.setProperty(4, entry.CampoDatiGetString(4));
        result.setProperty(static_cast<quint32>(i - 1), line);
    }
    return result;
}

} // namespace JsScripts
