#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

class CArrotonda;

// The options of the transactions import, kept per imported file as
// numbered fields (base 0), and what the import found in the statement it
// read (balances, account, identification), which is not stored.
// InitValues leaves the options as they are: their defaults are the
// constructor's.
class ImportaMov_Parametri : public ParametriDlgCC
{
public:
    ImportaMov_Parametri();

    // Forgets what the last statement read held; options, dates, accounts
    // and the file name stay. The bank statement imports call it first.
    void ClearImportValue();
    // Closing minus opening balance, rounded.
    QString GetBalanceDifference(const CArrotonda& arrotonda) const;
    // The opening balance of the statement: the one read when it or its
    // date was read (even empty) or the statement gave one, else the closing
    // balance less the movements, else empty.
    QString GetInizialAmount(const CArrotonda& arrotonda) const;

    QString fileName;
    int rowsRead = 0;
    // Upper-case key of the account of the rows.
    QString destAccount;
    QString startDoc;
    // Inclusive internal date texts.
    QString startDate;
    QString endDate;
    // Skip rows whose external reference, date and amount an existing row has.
    bool excludeCopies = false;
    bool utf8WithoutBom = true;
    bool autocompleteRows = true;
    bool groupByInvoice = false;
    // Where the balance differences of grouped invoices go.
    QString roundAccount;
    bool autocompleteContraAccount = false;
    bool sortByDate = true;
    // Negative for a debit balance.
    QString initialBalance;
    QString initialBalanceDate;
    // The statement gave an opening balance, read or left out and named: no
    // figure derived from the closing balance stands in for it.
    bool initialBalanceGiven = false;
    QString finalBalance;
    QString finalBalanceDate;
    // Income added, expenses subtracted.
    QString movementTotal;
    QString currency;
    QString accountId;
    QString iban;
    QString accountOwner;
    QString creationDateTime;
    // Message id, or the electronic sequence number when the statement has one.
    QString statementId;
    // 2 account report, 4 statement, 8 notification; 0 none read.
    int statementKind = 0;
    // What the reading found wrong: 2 no file, 4 no statement or no
    // movement, 8 the movements do not explain the change of balance; 0 none.
    int importStatus = 0;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
