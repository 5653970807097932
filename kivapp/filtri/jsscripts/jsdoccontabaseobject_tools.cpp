/*
 * Passes period, exchange-rate and VAT questions to ScriptAccountingTools together with the
 * wrapper's own document. Periods and VAT amounts come back as they are; a year or a rate that is
 * not found reaches the script as undefined.
 */
#include "kivapp/filtri/core/scriptaccountingtools.h"
#include "kivapp/filtri/core/scriptdocumentaccess.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"

#include <QJSEngine>

namespace JsScripts {

QString JsDocContBaseObject::startPeriod(const QString& period)
{
    return ScriptAccountingTools::startPeriod(getKivCartella(), period);
}

QString JsDocContBaseObject::endPeriod(const QString& period)
{
    return ScriptAccountingTools::endPeriod(getKivCartella(), period);
}

QJSValue JsDocContBaseObject::previousYear(int years)
{
    KivCartella* document = ScriptAccountingTools::previousYear(getKivCartella(), years);
    if (!document)
        return QJSValue();
    // The new wrapper takes over this one's script id and engine. It must exist before the release
    // below, as until then the reference that came with `document` is the one this method holds.
    auto* object = new JsDocContBaseObject(document, scriptId(), engine());
    // The constructor takes no file provider, so it is handed on here.
    object->setFileProvider(fileProvider());
    // The object holds its own reference now.
    ScriptDocumentAccess::releaseReference(document);
    return engine()->newQObject(object);
}

QJSValue JsDocContBaseObject::exchangeRate(const QString& currency, const QJSValue& dDate)
{
    QString rate;
    if (!ScriptAccountingTools::exchangeRate(
            getKivCartella(), currency, JsDataConvertionTools::toKivaraDateFormat(dDate), rate))
        return QJSValue();
    // The rate stays a text, so no digits are lost in a floating-point number.
    return QJSValue(rate);
}

QVariantMap JsDocContBaseObject::vatAmountsCalc(const QString& vatCode,
    const QString& amountTransaction, const QString& VatPercentNonDeductible)
{
    return ScriptAccountingTools::vatAmountsCalc(
        getKivCartella(), vatCode, amountTransaction, VatPercentNonDeductible);
}

} // namespace JsScripts
