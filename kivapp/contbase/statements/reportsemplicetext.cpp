/*
 * Looks a numeric id up in a fixed table and hands the key, text and optional comment found there
 * to the TextDef base.
 */
#include "kivapp/contbase/statements/reportsemplicetext.h"

#include <iterator>

namespace {

struct Voce
{
    const char* chiave;
    const char* testo;
    // Tells entries with the same text apart: ids 3 and 8 both read "Total", with the comments
    // "Categories Total" and "Accounts Total". Null for the other entries.
    const char* commento;
};

// In the order of the ids: the index is the id.
const Voce voci[] = {
    { "REP_NCD_TXT_CAT_TIT", "Operating result", nullptr },
    { "REP_NCD_TXT_CAT_TIT_IMPORTO1", "Income", nullptr },
    { "REP_NCD_TXT_CAT_TIT_IMPORTO2", "Expenses", nullptr },
    { "REP_NCD_TXT_CAT_TOT", "Total", "Categories Total" },
    { "REP_NCD_TXT_CAT_UTILE", "Profit", nullptr },
    { "REP_NCD_TXT_CAT_PERDITA", "Loss", nullptr },
    { "REP_NCD_TXT_PERC_TIT", "%", nullptr },
    { "REP_NCD_TXT_CONTI_TIT", "Estate", nullptr },
    { "REP_NCD_TXT_CONTI_TOT", "Total", "Accounts Total" },
    { "REP_NCD_TXT_CONTI_UTILE", "Estate increase", nullptr },
    { "REP_NCD_TXT_CONTI_PERDITA", "Estate decrease", nullptr },
    { "REP_NCD_TXT_DIFFERENZA", "Difference (Error)", nullptr },
    { "REP_NCD_TXT_BUDGET", "Budget", nullptr },
    { "REP_NCD_TXT_IMPORTOZERO", "-.-", nullptr },
};

} // namespace

ReportSempliceText::ReportSempliceText(int id, int count)
    : TextDef("ReportSempliceText", count)
{
    // Ids 0 to 13 pass; -1 or 14 returns before setRow. The bound follows the table, so a new
    // entry must take the same position as its value in TextId.
    if (id < 0 || id >= int(std::size(voci)))
        return;
    const Voce& voce = voci[id];
    setRow(voce.chiave, voce.testo, voce.commento);
}
