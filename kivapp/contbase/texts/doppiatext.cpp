/*
 * Supplies the English names, headings and labels of double-entry accounting, one per id, through
 * a switch that ends in a single setRow call. Column, view and table texts pack several parts into
 * one string, separated by semicolons: a name without blanks, a short caption and, in many rows, a
 * longer description. The remaining texts are plain labels, some with a %1 placeholder. No row
 * passes the help argument that the double-entry messages use.
 */
#include "kivapp/contbase/texts/doppiatext.h"

// Only the id decides the text; the count goes straight to the base class. An id that matches no
// case leaves the object with its context and count alone.
DoppiaText::DoppiaText(TextId id, int count)
    : TextDef("DoppiaText", count)
{
    // One break per case keeps it to one row per object. Cases are matched by name, so they may be
    // grouped by subject.
    switch (id) {
    // Three parts: name "Debit", caption "Debit", description "Total debit transactions". A
    // translation must keep the number and order of the semicolons, and the first part should stay
    // as it is if anything looks the column up by that name.
    case CD_CONTI_IMP_DARE:
        setRow("CD_CONTI_IMP_DARE", "Debit;Debit;Total debit transactions");
        break;
    case CD_CONTI_IMP_AVERE:
        setRow("CD_CONTI_IMP_AVERE", "Credit;Credit;Total credit transactions");
        break;
    // The period columns carry their own names, PeriodDebit and PeriodCredit, so they stay
    // distinct from the overall totals above.
    case CD_CONTI_IMP_PERIODO_DARE:
        setRow("CD_CONTI_IMP_PERIODO_DARE", "PeriodDebit;Debit Per.;Total debit for period");
        break;
    case CD_CONTI_IMP_PERIODO_AVERE:
        setRow("CD_CONTI_IMP_PERIODO_AVERE", "PeriodCredit;Credit Per.;Total credit for period");
        break;
    // Just two parts here. The caption is the same "Debit" as in the main column; only the name
    // DebitCurrency2 tells them apart.
    case CD_CONTI_IMP_DARE_DIVISA2:
        setRow("CD_CONTI_IMP_DARE_DIVISA2", "DebitCurrency2;Debit");
        break;
    case CD_CONTI_IMP_AVERE_DIVISA2:
        setRow("CD_CONTI_IMP_AVERE_DIVISA2", "CreditCurrency2;Credit");
        break;
    // Views follow the same pattern as columns: name first, then the caption.
    case MOV_NOMEVISTA_DIVISABASE:
        setRow("MOV_NOMEVISTA_DIVISABASE", "BasicCurrency;Basic Currency");
        break;
    case MOV_NOMEVISTA_DIVISA:
        setRow("MOV_NOMEVISTA_DIVISA", "Currency;Currency");
        break;
    // Debit, credit and balance come in three sets: account currency here, second currency next,
    // and the set without a suffix further down.
    case CD_MOV_IMP_MOV_DARE_DIVISA:
        setRow("CD_MOV_IMP_MOV_DARE_DIVISA", "DebitCurrency;Debit Currency");
        break;
    case CD_MOV_IMP_MOV_AVERE_DIVISA:
        setRow("CD_MOV_IMP_MOV_AVERE_DIVISA", "CreditCurrency;Credit Currency");
        break;
    case CD_MOV_IMP_MOV_RIPORTO_DIVISA:
        setRow("CD_MOV_IMP_MOV_RIPORTO_DIVISA", "BalanceCurrency;Balance Currency");
        break;
    // This name and caption equal those of the accounts column CD_CONTI_IMP_DARE_DIVISA2, but the
    // keys differ, so each can be worded on its own.
    case CD_MOV_IMP_MOV_DARE_DIVISA2:
        setRow("CD_MOV_IMP_MOV_DARE_DIVISA2", "DebitCurrency2;Debit");
        break;
    case CD_MOV_IMP_MOV_AVERE_DIVISA2:
        setRow("CD_MOV_IMP_MOV_AVERE_DIVISA2", "CreditCurrency2;Credit");
        break;
    case CD_MOV_IMP_MOV_RIPORTO_DIVISA2:
        setRow("CD_MOV_IMP_MOV_RIPORTO_DIVISA2", "BalanceCurrency2;Balance");
        break;
    case CD_MOV_CONTO_SELECTED:
        setRow("CD_MOV_CONTO_SELECTED", "AccountSelected;Acct.Sel.;Account selected ");
        break;
    case CD_MOV_CTRP:
        setRow("CD_MOV_CTRP", "ContraAccount;C-Acct.;Contra Account");
        break;
    case CD_MOV_CTRP_DES:
        setRow("CD_MOV_CTRP_DES", "ContraAccountDes;C-Acct. Des.;Contra Account Description");
        break;
    // Shares name and caption with CD_CONTI_IMP_DARE; the description speaks of movements instead
    // of totals.
    case CD_MOV_IMP_MOV_DARE:
        setRow("CD_MOV_IMP_MOV_DARE", "Debit;Debit;Debit Movements");
        break;
    case CD_MOV_IMP_MOV_AVERE:
        setRow("CD_MOV_IMP_MOV_AVERE", "Credit;Credit;Credit Movements");
        break;
    case CD_MOV_IMP_MOV_RIPORTO:
        setRow("CD_MOV_IMP_MOV_RIPORTO", "Balance;Balance");
        break;
    case TOT_NOMETAB:
        setRow("TOT_NOMETAB", "Totals;Totals");
        break;
    case CD_TOT_GRUPPO:
        setRow("CD_TOT_GRUPPO", "Group;Group;Group name");
        break;
    case CD_TOT_SALDO:
        setRow("CD_TOT_SALDO", "Balance;Balance");
        break;
    case CD_TOT_RAGR_GR0:
        setRow("CD_TOT_RAGR_GR0", "Gr;Gr");
        break;
    // Labels for total rows, without semicolons. Numbers 1 to 4 are assets, liabilities, expenses
    // and revenue, 5 and 6 the off balance sheet pair, and 7 to 9 are named by class number alone.
    case TOT_TEID1DES:
        setRow("TOT_TEID1DES", "Total Assets");
        break;
    case TOT_TEID2DES:
        setRow("TOT_TEID2DES", "Total Liabilities and Equity");
        break;
    case TOT_TEID3DES:
        setRow("TOT_TEID3DES", "Total Expenses");
        break;
    case TOT_TEID4DES:
        setRow("TOT_TEID4DES", "Total Revenue");
        break;
    case TOT_TEID5DES:
        setRow("TOT_TEID5DES", "Total off balance sheet: Assets");
        break;
    case TOT_TEID6DES:
        setRow("TOT_TEID6DES", "Total off balance sheet: Liabilities");
        break;
    case TOT_TEID7DES:
        setRow("TOT_TEID7DES", "Total class 7");
        break;
    case TOT_TEID8DES:
        setRow("TOT_TEID8DES", "Total class 8");
        break;
    case TOT_TEID9DES:
        setRow("TOT_TEID9DES", "Total class 9");
        break;
    // The signs are opposite to those of the next label: a profit of 500 reads +500 from the
    // balance sheet and -500 from the profit and loss statement, and the two add up to the 0 that
    // the difference label asks for.
    case TOT_TEIDUT1DES:
        setRow("TOT_TEIDUT1DES", "Net Profit(+) Loss(-) from Balance Sheet");
        break;
    case TOT_TEIDUT2DES:
        setRow("TOT_TEIDUT2DES", "Loss(+)  Profit(-) from Profit & Loss Statement");
        break;
    case TOT_TEIDDIFFDES:
        setRow("TOT_TEIDDIFFDES", "Difference should be = 0 (or empty)");
        break;
    // A separate check from the one above: debit against credit, not profit against profit.
    case TOT_TEID10DES:
        setRow("TOT_TEID10DES", "DEBIT-CREDIT difference (should be = 0)");
        break;
    case PRO_TXT_DIVISABASE:
        setRow("PRO_TXT_DIVISABASE", "Basic Currency");
        break;
    case PRO_TXT_DIVISA2:
        setRow("PRO_TXT_DIVISA2", "Currency 2");
        break;
    case REP_SEC_ATTIVI:
        setRow("REP_SEC_ATTIVI", "Assets");
        break;
    case REP_SEC_PASSIVI:
        setRow("REP_SEC_PASSIVI", "Liabilities");
        break;
    case REP_SEC_COSTI:
        setRow("REP_SEC_COSTI", "Expenses");
        break;
    case REP_SEC_RICAVI:
        setRow("REP_SEC_RICAVI", "Revenue");
        break;
    // The "Similar to" texts mirror the four section names above, in the same order.
    case REP_SEC_VISTA_ATTIVI:
        setRow("REP_SEC_VISTA_ATTIVI", "Similar to Assets");
        break;
    case REP_SEC_VISTA_PASSIVI:
        setRow("REP_SEC_VISTA_PASSIVI", "Similar to Liabilities");
        break;
    case REP_SEC_VISTA_COSTI:
        setRow("REP_SEC_VISTA_COSTI", "Similar to Expenses");
        break;
    case REP_SEC_VISTA_RICAVI:
        setRow("REP_SEC_VISTA_RICAVI", "Similar to Revenues");
        break;
    // The id names F6, but the text leaves the key open: %1 is replaced with a key name by whoever
    // shows it, so "F6" gives "F6 key = calculate exchange rate and amount in basic currency".
    case TXT_F6_CAMBIOAUT:
        setRow("TXT_F6_CAMBIOAUT", "%1 key = calculate exchange rate and amount in basic currency");
        break;
    case TXT_F6_CALCCAMBIO:
        setRow("TXT_F6_CALCCAMBIO", "%1 key = calculate exchange rate");
        break;
    case TXT_F6_CALCIMP:
        setRow("TXT_F6_CALCIMP", "%1 key = calculate amount in basic currency");
        break;
    case TXT_F6_SWAPCONTI:
        setRow("TXT_F6_SWAPCONTI", "%1 key = swap debit and credit accounts");
        break;
    case TXT_EXCLUDE_FROMREEVALUATION:
        setRow("TXT_EXCLUDE_FROMREEVALUATION", "Exclude from exchange rate revaluation");
        break;
    case TXT_PERDCAMBIO:
        setRow("TXT_PERDCAMBIO", "Exchange rate loss");
        break;
    case TXT_UTILECAMBIO:
        setRow("TXT_UTILECAMBIO", "Exchange rate profit");
        break;
    case TXT_PERDITA:
        setRow("TXT_PERDITA", "Loss");
        break;
    case TXT_UTILE:
        setRow("TXT_UTILE", "Profit");
        break;
    case TXT_BILANCIO:
        setRow("TXT_BILANCIO", "Balance");
        break;
    case TXT_CONTOECONOMICO:
        setRow("TXT_CONTOECONOMICO", "Income statement");
        break;
    // The amounts registered per account: debit then credit, each followed by its version in
    // currency.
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
    // The closing CD and CA mean debit and credit account, as the texts show; the opening CD_ is a
    // prefix shared with the accounts and totals columns.
    case CD_MOV_CD:
        setRow("CD_MOV_CD", "AccountDebit;Debit A/C ;Debit account");
        break;
    case CD_MOV_CA:
        setRow("CD_MOV_CA", "AccountCredit;Credit A/C ;Credit account");
        break;
    case CD_MOV_CD_DES:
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
    // The multiplier has a shortened caption, so its description spells the word out.
    case CD_MOV_CAMBIO_MOLT:
        setRow("CD_MOV_CAMBIO_MOLT", "ExchangeMultiplier;Mult.;Multiplier");
        break;
    case CD_MOV_IMP_DIVISA:
        setRow("CD_MOV_IMP_DIVISA", "AmountCurrency;Currency Amount;Amount in currency");
        break;
    }
}
