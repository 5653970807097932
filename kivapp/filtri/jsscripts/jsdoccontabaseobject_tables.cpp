#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"
#include "kivapp/filtri/core/scriptreporttables.h"

#include <QJSEngine>

namespace JsScripts {

QJSValue JsDocContBaseObject::journal(int originType, int accountType)
{
    const QSharedPointer<JournalTransactions> journal = getJournalTransactions();
    if (!journal)
        return QJSValue();
    return ownTable(QStringLiteral("Journal"), journal->columns,
        ScriptAccountingQueries::filterLines(journal->lines, originType, accountType));
}

QJSValue JsDocContBaseObject::journalCustomersSuppliers(int originType, int accountType)
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::customersSuppliersJournal(
            contBase(), originType, accountType, columns, rows))
        return QJSValue();
    return ownTable(QStringLiteral("Journal"), columns, std::move(rows));
}

QJSValue JsDocContBaseObject::invoicesCustomers()
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::invoiceJournal(getKivCartella(), false, columns, rows))
        return QJSValue();
    return ownTable(QStringLiteral("JournalCustomers"), columns, std::move(rows));
}

QJSValue JsDocContBaseObject::invoicesSuppliers()
{
    ColonnaList columns;
    RigaList rows;
    if (!ScriptReportTables::invoiceJournal(getKivCartella(), true, columns, rows))
        return QJSValue();
    return ownTable(QStringLiteral("JournalSuppliers"), columns, std::move(rows));
}

QJSValue JsDocContBaseObject::accountsReport(
    const QJSValue& startDateValue, const QJSValue& endDateValue)
{
    bool doubleEntry = false;
    KDTabDati* table = ScriptReportTables::accountsReport(contBase(),
        JsDataConvertionTools::toKivaraDateFormat(startDateValue),
        JsDataConvertionTools::toKivaraDateFormat(endDateValue), doubleEntry);
    if (!doubleEntry)
        return QJSValue();
    // A report that produced nothing still answers, with an empty table.
    return engine()->newQObject(new JsTableObject(table, engine()));
}

QJSValue JsDocContBaseObject::vatReport(
    const QJSValue& startDateValue, const QJSValue& endDateValue)
{
    KDTabDati* table = ScriptReportTables::vatReport(contBase(),
        JsDataConvertionTools::toKivaraDateFormat(startDateValue),
        JsDataConvertionTools::toKivaraDateFormat(endDateValue));
    if (!table)
        return QJSValue();
    return engine()->newQObject(new JsTableObject(table, engine()));
}

} // namespace JsScripts
