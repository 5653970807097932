#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"

#include <QString>

class ContBase;
class KDTabDati;
class KivCartella;

// The computed tables add-ons receive whole, shared by the script engines:
// the customer and supplier journal, the invoice journals, the accounts
// report and the VAT summary. Each is built anew from the data at the call.
// Dates are internal date texts, empty for an open bound. GUI thread only.
class ScriptReportTables
{
public:
    ScriptReportTables() = delete;

    // The lines of the customer and supplier journal passing the filters
    // (0 for all); false when no such journal can be built.
    static bool customersSuppliersJournal(
        ContBase* engine, int originType, int accountType, ColonnaList& columns, RigaList& rows);
    // The invoice journal of the customers or of the suppliers, with the
    // columns of the document's invoice journal table.
    static bool invoiceJournal(
        KivCartella* document, bool suppliers, ColonnaList& columns, RigaList& rows);
    // The document's accounts report table refilled for the period (the
    // report's own period when both dates are empty); null when the engine
    // is not a double-entry one or the report produced nothing.
    static KDTabDati* accountsReport(
        ContBase* engine, const QString& startDate, const QString& endDate, bool& doubleEntry);
    // The engine's VAT report table refilled; null when it cannot be made.
    static KDTabDati* vatReport(ContBase* engine, const QString& startDate, const QString& endDate);
};
