/*
 * Looks up the balance sheet texts in a constant table by id and passes key and text to TextDef,
 * with the class name as context. The table must run in step with the enumeration, since nothing
 * compares a key with its enumerator.
 */
#include "kivapp/contbase/texts/reportbilanciotext.h"

#include <iterator>

namespace {

// Both pointers refer to string literals, which live as long as the program.
struct Entry
{
    const char* key;
    const char* source;
};

// By id; the keys name the saved texts of older files too.
constexpr Entry entries[] = {
    { "REP_DIALOG_CAPTION", "Enhanced balance sheet" },
    { "REP_DIALOG_CAPTION2", "Enhanced balance sheet with groups" },
    { "REP_NCD_TXT_ATTIVI", "ASSETS" },
    { "REP_NCD_TXT_TOTATTIVI", "TOTAL ASSETS" },
    { "REP_NCD_TXT_PASSIVI", "LIABILITIES" },
    { "REP_NCD_TXT_TOTPASSIVI", "TOTAL LIABILITIES" },
    { "REP_NCD_TXT_COSTI", "EXPENSES" },
    { "REP_NCD_TXT_TOTCOSTI", "TOTAL EXPENSES" },
    { "REP_NCD_TXT_RICAVI", "REVENUES" },
    { "REP_NCD_TXT_TOTRICAVI", "TOTAL REVENUE" },
    { "REP_NCD_TXT_UTILE", "Profit" },
    { "REP_NCD_TXT_PERDITA", "Loss" },
    { "REP_NCD_TXT_UTILEPERDITA", "Profit and Loss" },
    { "REP_NCD_TXT_IMPORTOZERO", "-.-" },
    { "REP_NCD_TXT_BUDGET", "Budget" },
    { "REP_NCD_TXT_BILANCIO", "Balance Sheet" },
    { "REP_NCD_TXT_CONTO_ECONOMICO", "Profit & Loss Statement" },
    { "REP_NCD_TXT_ALLEGATI", "Attachments" },
    { "REP_NCD_TXT_CLIENTI", "Clients" },
    { "REP_NCD_TXT_FORNITORI", "Suppliers" },
    { "REP_NCD_TXT_FUORIBILANCIO", "Classes off balance sheet" },
    { "REP_NCD_TXT_FUORIBILANCIO_ATTIVI", "Off balance sheet assets" },
    { "REP_NCD_TXT_FUORIBILANCIO_ATTIVI_TOT", "Total off balance sheet assets" },
    { "REP_NCD_TXT_FUORIBILANCIO_PASSIVI", "Off balance sheet liabilities" },
    { "REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT", "Total off balance sheet liabilities" },
};

} // namespace

// The base is set up before the id is checked, so a rejected id still leaves context and count in
// place.
ReportBilancioText::ReportBilancioText(TextId id, int count)
    : TextDef("ReportBilancioText", count)
{
    // With 25 entries, 24 is the last id accepted and 25 returns early.
    if (id < 0 || id >= int(std::size(entries)))
        return;
    setRow(entries[id].key, entries[id].source);
}
