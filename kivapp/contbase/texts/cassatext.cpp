/*
 * Looks up a cash-book text by its position in a constant table and sets it as the object's one
 * row. An entry put in the middle shifts the index of those after it, so the ids must move with
 * it.
 */
#include "kivapp/contbase/texts/cassatext.h"

#include <iterator>

namespace {

struct Voce
{
    const char* chiave;
    // Two or three parts separated by semicolons, such as Income;Income; the string is passed on
    // whole, not split here.
    const char* testo;
};

// In the order of the ids: the index is the id.
const Voce voci[] = {
    { "CONTI_CONTOCASSA", "AAAA;Account" },
    { "CD_CONTI_CAT", "Category;Category" },
    { "CD_CONTI_ID_CONTO_DOPPIA", "Category2;Category2" },
    { "CD_CONTI_IMP_ENTRATE", "Income;Income" },
    { "CD_CONTI_IMP_USCITE", "Expenses;Expenses" },
    { "CD_CONTI_IMP_PERIODO_ENTRATE", "PeriodIncome;Income Per.;Period Income" },
    { "CD_CONTI_IMP_PERIODO_USCITE", "PeriodExpenses;Expenses Per.;Period Expenses" },
    { "CD_CONTI_IMP_ENTRATE_DIVISA2", "IncomeCurrency2;Income" },
    { "CD_CONTI_IMP_USCITE_DIVISA2", "ExpensesCurrency2;Expenses" },
    { "CD_MOV_CAT", "Category;Category" },
    { "CD_MOV_CAT_DES", "CategoryDes;Category Des.;Category Description" },
    { "CD_MOV_CONTO", "Account;Account" },
    { "CD_MOV_CONTO_DES", "AccountDes;Account Des.;Account Description" },
    { "CD_MOV_IMP_ENTRATE", "Income;Income" },
    { "CD_MOV_IMP_USCITE", "Expenses;Expenses" },
    { "CD_MOV_IMP_SALDO", "Balance;Balance" },
    { "CD_MOV_CONTO_SELECTED", "AccountSelected;Acct.Sel.;Account selected for account card" },
    { "CD_MOV_IMP_CONTO_DIVISA2", "AmountCurrency2;Amount" },
    { "CD_MOV_IMP_SALDO_DIVISA2", "BalanceCurrency2;Balance" },
    { "CD_MOV_EXTRA_IMPORTO_CONTO", "AccountAmount;Account Amt.;Amount registered on the account" },
    { "CD_MOV_EXTRA_IMPORTO_CAT", "CategoryAmount;Category Amt;Amount registred on the category" },
};

} // namespace

CassaText::CassaText(TextId id, int count)
    : TextDef("CassaText", count)
{
    // Ids 0 to 20 have an entry; others return here with no setRow call, before the array is
    // indexed.
    if (id < 0 || id >= int(std::size(voci)))
        return;
    const Voce& voce = voci[id];
    setRow(voce.chiave, voce.testo);
}
