#include "kivapp/doppiaba/doppiatext.h"

DoppiaText::DoppiaText(TextId id, int count)
    : TextDef("DoppiaText", count)
{
    switch (id) {
    case CD_MOV_EXTRA_IMPORTO_CD:
        setRow("CD_MOV_EXTRA_IMPORTO_CD",
            "AccountDebitAmount;Amt. Debit;Amount registered on debit account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CD_DIVISA:
        setRow("CD_MOV_EXTRA_IMPORTO_CD_DIVISA",
            "AccountDebitAmountCurrency;Amt. Cur. Debit;Amount in currency registered on debit "
            "account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CA:
        setRow("CD_MOV_EXTRA_IMPORTO_CA",
            "AccountCreditAmount;Amt. Credit;Amount registered on credit account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CA_DIVISA:
        setRow("CD_MOV_EXTRA_IMPORTO_CA_DIVISA",
            "AccountCreditAmountCurrency;Amt. Cur. Credit;Amount in currency registered on credit "
            "account");
        break;
    }
}
