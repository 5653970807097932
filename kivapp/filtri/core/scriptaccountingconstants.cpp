/*
 * Passes on the journal's codes through static functions, so that classes including the header get
 * the values without pulling in the journal's own header. Each function returns one constant, and
 * calls need no order.
 */
#include "kivapp/filtri/core/scriptaccountingconstants.h"

#include "kivapp/contbase/journal/journaltransactions.h"

// ScriptAccountingQueries::filterLines compares origin codes for equality, so they cannot be
// combined.
int ScriptAccountingConstants::originTypeCurrent()
{
    return JournalTransactions::ORIGINTYPE_CURRENT;
}
int ScriptAccountingConstants::originTypeBudget()
{
    return JournalTransactions::ORIGINTYPE_BUDGET;
}
int ScriptAccountingConstants::operationTypeOpening()
{
    return JournalTransactions::OPERATIONTYPE_OPENING;
}
int ScriptAccountingConstants::operationTypeCarryForward()
{
    return JournalTransactions::OPERATIONTYPE_CARRYFORWARD;
}
int ScriptAccountingConstants::operationTypeTransaction()
{
    return JournalTransactions::OPERATIONTYPE_TRANSACTION;
}
// Account type codes are tested there as bits instead, so a filter may join several with a bitwise
// or.
int ScriptAccountingConstants::accountTypeNormal()
{
    return JournalTransactions::ACCOUNTTYPE_NORMAL;
}
int ScriptAccountingConstants::accountTypeCC1()
{
    return JournalTransactions::ACCOUNTTYPE_CC1;
}
int ScriptAccountingConstants::accountTypeCC2()
{
    return JournalTransactions::ACCOUNTTYPE_CC2;
}
int ScriptAccountingConstants::accountTypeCC3()
{
    return JournalTransactions::ACCOUNTTYPE_CC3;
}
int ScriptAccountingConstants::accountTypeCC()
{
    return JournalTransactions::ACCOUNTTYPE_CC;
}
int ScriptAccountingConstants::contraAccountTypeDirect()
{
    return JournalTransactions::CONTRAACCOUNTTYPE_DIRECT;
}
int ScriptAccountingConstants::contraAccountTypeMultipleFirst()
{
    // The journal's constant is spelled without the final T, so a search for the full word does
    // not find it.
    return JournalTransactions::CONTRAACCOUNTTYPE_MULTIPLEFIRS;
}
int ScriptAccountingConstants::contraAccountTypeMultipleFollow()
{
    return JournalTransactions::CONTRAACCOUNTTYPE_MULTIPLEFOLLOW;
}
int ScriptAccountingConstants::contraAccountTypeVat()
{
    return JournalTransactions::CONTRAACCOUNTTYPE_VAT;
}
