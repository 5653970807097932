/*
 * Fills one catalogue entry for the id it is given: a key spelled like the enumerator and its
 * texts in one string, parted by semicolons. The first text is written without spaces; some
 * entries carry two texts, others three.
 */
#include "kivapp/contbase/cassatext.h"

CassaText::CassaText(TextId id, int count)
    : TextDef("CassaText", count)
{
    // There is no default branch, so an id without a case sets no row. A new enumerator needs its
    // own case here.
    switch (id) {
    case CD_MOV_EXTRA_IMPORTO_CONTO:
        setRow("CD_MOV_EXTRA_IMPORTO_CONTO",
            "AccountAmount;Account Amt.;Amount registered on the account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CAT:
        setRow("CD_MOV_EXTRA_IMPORTO_CAT",
            "CategoryAmount;Category Amt;Amount registred on the category");
        break;
    // Accounts-table and transactions-table entries keep separate keys even where the texts are
    // equal, as with CD_MOV_CAT, so one can be reworded without the other.
    case CD_CONTI_CAT:
        setRow("CD_CONTI_CAT", "Category;Category");
        break;
    case CD_CONTI_IMP_ENTRATE:
        setRow("CD_CONTI_IMP_ENTRATE", "Income;Income");
        break;
    case CD_CONTI_IMP_USCITE:
        setRow("CD_CONTI_IMP_USCITE", "Expenses;Expenses");
        break;
    case CD_MOV_CAT:
        setRow("CD_MOV_CAT", "Category;Category");
        break;
    case CD_MOV_CAT_DES:
        setRow("CD_MOV_CAT_DES", "CategoryDes;Category Des.;Category Description");
        break;
    case CD_MOV_CONTO:
        setRow("CD_MOV_CONTO", "Account;Account");
        break;
    case CD_MOV_CONTO_DES:
        setRow("CD_MOV_CONTO_DES", "AccountDes;Account Des.;Account Description");
        break;
    case CD_MOV_IMP_ENTRATE:
        setRow("CD_MOV_IMP_ENTRATE", "Income;Income");
        break;
    case CD_MOV_IMP_USCITE:
        setRow("CD_MOV_IMP_USCITE", "Expenses;Expenses");
        break;
    case CD_MOV_IMP_SALDO:
        setRow("CD_MOV_IMP_SALDO", "Balance;Balance");
        break;
    case CD_MOV_CONTO_SELECTED:
        setRow(
            "CD_MOV_CONTO_SELECTED", "AccountSelected;Acct.Sel.;Account selected for account card");
        break;
    }
}
