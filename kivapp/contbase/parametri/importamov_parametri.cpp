/*
 * Stores the import options by number and works out a statement's opening balance and its change
 * of balance. Both results use whatever the statement fields hold, so ClearImportValue has to run
 * before the next statement is read.
 */
#include "kivapp/contbase/parametri/importamov_parametri.h"

#include "base/document/parametridlgfields.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"

ImportaMov_Parametri::ImportaMov_Parametri() = default;

void ImportaMov_Parametri::declareFields(ParametriDlgFields& c)
{
    // Field 1006 is not used: stored files have it free.
    ParametriDlgCC::declareFields(c);
    c.kept(destAccount, nullptr, 1000);
    c.kept(excludeCopies, nullptr, 1001);
    c.kept(utf8WithoutBom, nullptr, 1002);
    c.kept(autocompleteRows, nullptr, 1003);
    c.kept(autocompleteContraAccount, nullptr, 1004);
    c.kept(groupByInvoice, nullptr, 1005);
    c.kept(roundAccount, nullptr, 1007);
    c.kept(sortByDate, nullptr, 1008);
}

void ImportaMov_Parametri::ClearImportValue()
{
    rowsRead = 0;
    statementKind = 0;
    importStatus = 0;
    initialBalanceGiven = false;
    // A new text field filled from the statement belongs in this list, or its value would carry
    // over to the next one.
    for (QString* testo :
        { &initialBalance, &initialBalanceDate, &finalBalance, &finalBalanceDate, &movementTotal,
            &currency, &accountId, &iban, &accountOwner, &creationDateTime, &statementId })
        testo->clear();
}

QString ImportaMov_Parametri::GetBalanceDifference(const CArrotonda& arrotonda) const
{
    return CStringNumero::ImportoSottrae(finalBalance, initialBalance, arrotonda);
}

QString ImportaMov_Parametri::GetInizialAmount(const CArrotonda& arrotonda) const
{
    if (!initialBalance.isEmpty() || !initialBalanceDate.isEmpty() || initialBalanceGiven)
        return initialBalance;
    // Works backwards from the end: a closing balance of 500.00 with movements of 120.00 gives
    // 380.00.
    if (!finalBalance.isEmpty())
        return CStringNumero::ImportoSottrae(finalBalance, movementTotal, arrotonda);
    return QString();
}
