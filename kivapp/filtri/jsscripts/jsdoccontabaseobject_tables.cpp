/*
 * Gives scripts whole tables in two ways. Journals and invoice lists are filled by m_accounting
 * into a local OwnTable, whose rows ownTable() moves into a new table object. The two reports come
 * from ScriptReportTables as a table pointer, after their dates are converted, and the pointer is
 * wrapped directly.
 */
#include "base/tables/kdtabdati.h"
#include "kivapp/filtri/core/scriptreporttables.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"

#include <QJSEngine>

namespace JsScripts {

QJSValue JsDocContBaseObject::journal(int originType, int accountType)
{
    ScriptAccountingDocument::OwnTable table;
    // A failure gives undefined, while a successful call without lines still gives a table object.
    if (!m_accounting.journalTable(originType, accountType, table))
        return QJSValue();
    return ownTable(std::move(table));
}

QJSValue JsDocContBaseObject::journalCustomersSuppliers(int originType, int accountType)
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.customersSuppliersJournal(originType, accountType, table))
        return QJSValue();
    return ownTable(std::move(table));
}

QJSValue JsDocContBaseObject::invoicesCustomers()
{
    ScriptAccountingDocument::OwnTable table;
    // False asks for customers; invoicesSuppliers() passes true to the same call.
    if (!m_accounting.invoiceJournal(false, table))
        return QJSValue();
    return ownTable(std::move(table));
}

QJSValue JsDocContBaseObject::invoicesSuppliers()
{
    ScriptAccountingDocument::OwnTable table;
    if (!m_accounting.invoiceJournal(true, table))
        return QJSValue();
    return ownTable(std::move(table));
}

QJSValue JsDocContBaseObject::accountsReport(
    const QJSValue& startDateValue, const QJSValue& endDateValue)
{
    bool doubleEntry = false;
    KDTabDati* table = ScriptReportTables::accountsReport(contBase(),
        JsDataConvertionTools::toKivaraDateFormat(startDateValue),
        JsDataConvertionTools::toKivaraDateFormat(endDateValue), doubleEntry);
    // The flag set by the call decides here, not the pointer.
    if (!doubleEntry)
        return QJSValue();
    // A report that produced nothing still answers: a table object without
    // a table, so without rows, columns or name.
    return engine()->newQObject(new JsTableObject(table, engine()));
}

QJSValue JsDocContBaseObject::vatReport(
    const QJSValue& startDateValue, const QJSValue& endDateValue)
{
    KDTabDati* table = ScriptReportTables::vatReport(contBase(),
        JsDataConvertionTools::toKivaraDateFormat(startDateValue),
        JsDataConvertionTools::toKivaraDateFormat(endDateValue));
    // Unlike in accountsReport(), a null table gives undefined, so scripts must test the result
    // before reading rows.
    if (!table)
        return QJSValue();
    return engine()->newQObject(new JsTableObject(table, engine()));
}

} // namespace JsScripts
