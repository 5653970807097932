/*
 * Turns a text id into its catalogue entry: the constructor picks the case for the id and hands a
 * key and the English text to setRow. An id without a case would leave setRow uncalled, so a new
 * enumerator needs a case here.
 */
#include "kivapp/doppiaba/doppiatext.h"

// count goes on to TextDef unchanged. Each key repeats the enumerator's name, and semicolons split
// the text into two or three parts.
DoppiaText::DoppiaText(TextId id, int count)
    : TextDef("DoppiaText", count)
{
    switch (id) {
    case CD_MOV_EXTRA_IMPORTO_CD:
        setRow("CD_MOV_EXTRA_IMPORTO_CD",
            "AccountDebitAmount;Amt. Debit;Amount registered on debit account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CD_DIVISA:
        // The two literals join into one text, so the space after "debit" has to stay.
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
    case CD_MOV_CD:
        setRow("CD_MOV_CD", "AccountDebit;Debit A/C ;Debit account");
        break;
    case CD_MOV_CA:
        setRow("CD_MOV_CA", "AccountCredit;Credit A/C ;Credit account");
        break;
    case CD_MOV_CD_DES:
        // Two parts only: this entry has no third text.
        setRow("CD_MOV_CD_DES", "AccountDebitDes;Debit A/C Des.");
        break;
    case CD_MOV_CA_DES:
        setRow("CD_MOV_CA_DES", "AccountCreditDes;Credit A/C Des.");
        break;
    case CD_MOV_IMPORTO:
        setRow("CD_MOV_IMPORTO", "Amount;Amount");
        break;
    case CD_MOV_SIGLA_DIVISA:
        setRow("CD_MOV_SIGLA_DIVISA", "ExchangeCurrency;Currency");
        break;
    case CD_MOV_CAMBIO:
        setRow("CD_MOV_CAMBIO", "ExchangeRate;Exchange Rate");
        break;
    case CD_MOV_CAMBIO_MOLT:
        setRow("CD_MOV_CAMBIO_MOLT", "ExchangeMultiplier;Mult.;Multiplier");
        break;
    case CD_MOV_IMP_DIVISA:
        setRow("CD_MOV_IMP_DIVISA", "AmountCurrency;Currency Amount;Amount in currency");
        break;
    }
}
