/*
 * Turns a TextId into one row of a constant table and hands its key and English text to TextDef,
 * which is given the class name as context along with the count.
 */
#include "kivapp/contbase/texts/clientifornitoritext.h"

namespace {

// The row position is the id, so a new pair must go in at the same place as its enumerator.
const struct
{
    const char* key;
    const char* text;
} texts[] = {
    { "CAPTION_CUSTOMERSOPENINVOICES", "Open invoices by customer" },
    { "CAPTION_CUSTOMERSOPENINVOICESBYDATE", "Open customer invoices by due date" },
    { "CAPTION_CUSTOMERSBALANCEDETAIL", "Invoices issued to customers" },
    { "CAPTION_SUPPLIERSOPENINVOICES", "Open invoices by supplier" },
    { "CAPTION_SUPPLIERSOPENINVOICESBYDATE", "Open supplier invoices by due date" },
    { "CAPTION_SUPPLIERSBALANCEDETAIL", "Invoices received from suppliers" },
    { "CAPTION_TABFATTURE", "Invoices" },
    { "CAPTION_TABCOUNTERPARTY", "Counterparties" },
    { "TXT_AUTOMATICSETTLEMENT", "Automatic settlement" },
    { "TXT_CARRYFORWARD", "Carry forward" },
    { "TXT_DESCRIPTIONPREFIXFORPAYMENT", "Payment %1" },
    { "TXT_OPENINGAMOUNT", "Opening amount" },
    { "TXT_OPENINGAMOUNTCANCELLATION", "Opening amount cancellation" },
    { "TXT_OVERALLTOTAL", "Overall total" },
};

} // namespace

ClientiFornitoriText::ClientiFornitoriText(TextId id, int count)
    : TextDef("ClientiFornitoriText", count)
{
    // The sign test comes first, so the cast never sees a negative id; 13 picks the last row, 14
    // sets none.
    if (id >= 0 && size_t(id) < sizeof(texts) / sizeof(texts[0]))
        setRow(texts[id].key, texts[id].text);
}
