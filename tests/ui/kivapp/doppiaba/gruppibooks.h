// A double-entry file whose accounts table is laid out for the statement
// with groups: a balance-sheet title over sections "1" and "2", a profit and
// loss title over sections "3" and "4", accounts, groups and the two result
// groups, with a few transactions. Main thread.
#pragma once

#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"

// The constructor fills the whole file, so a test starts from recalculated figures. Rows or
// transactions that a test adds itself come after that recalculation.
struct GruppiBooks : BilancioBooks
{
    GruppiBooks()
    {
        // Without an engine nothing is added, and doppia() returns null.
        if (!motore)
            return;
        titolo(QStringLiteral("*"), QStringLiteral("BALANCE SHEET"));
        titolo(QStringLiteral("1"), QStringLiteral("ASSETS"));
        // 1013 holds the section and 1014 the group in which the row is totalled. Cash and Bank go
        // into "10", that into "1", and "1" into "00".
        conto({ { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") },
            { 1013, QStringLiteral("1") }, { 1014, QStringLiteral("10") } });
        conto({ { 1011, QStringLiteral("1001") }, { 1012, QStringLiteral("Bank") },
            { 1013, QStringLiteral("1") }, { 1014, QStringLiteral("10") } });
        gruppo(QStringLiteral("10"), QStringLiteral("Liquid assets"), QStringLiteral("1"));
        gruppo(QStringLiteral("1"), QStringLiteral("TOTAL ASSETS"), QStringLiteral("00"));
        titolo(QStringLiteral("2"), QStringLiteral("LIABILITIES"));
        conto({ { 1011, QStringLiteral("2000") }, { 1012, QStringLiteral("Loan") },
            { 1013, QStringLiteral("2") }, { 1014, QStringLiteral("2") } });
        gruppo(QStringLiteral("2"), QStringLiteral("TOTAL LIABILITIES"), QStringLiteral("00"));
        // The empty group ends the chain: "00" and "02" are totalled nowhere else.
        gruppo(QStringLiteral("00"), QStringLiteral("Difference"), QString());
        titolo(QStringLiteral("*"), QStringLiteral("PROFIT AND LOSS"));
        titolo(QStringLiteral("3"), QStringLiteral("EXPENSES"));
        conto({ { 1011, QStringLiteral("3000") }, { 1012, QStringLiteral("Rent") },
            { 1013, QStringLiteral("3") }, { 1014, QStringLiteral("3") } });
        gruppo(QStringLiteral("3"), QStringLiteral("TOTAL EXPENSES"), QStringLiteral("02"));
        titolo(QStringLiteral("4"), QStringLiteral("REVENUE"));
        conto({ { 1011, QStringLiteral("4000") }, { 1012, QStringLiteral("Sales") },
            { 1013, QStringLiteral("4") }, { 1014, QStringLiteral("4") } });
        gruppo(QStringLiteral("4"), QStringLiteral("TOTAL REVENUE"), QStringLiteral("02"));
        gruppo(QStringLiteral("02"), QStringLiteral("Profit"), QString());
        // With the first account debited and the second credited, Cash ends at 600, Bank at -200
        // and Loan at 100 owed. Assets of 400 less liabilities of 100 leave 300, the same as Sales
        // of 500 less Rent of 200.
        post(QStringLiteral("20260110"), QStringLiteral("1000"), QStringLiteral("4000"),
            QStringLiteral("500"));
        post(QStringLiteral("20260111"), QStringLiteral("3000"), QStringLiteral("1001"),
            QStringLiteral("200"));
        post(QStringLiteral("20260112"), QStringLiteral("1000"), QStringLiteral("2000"),
            QStringLiteral("100"));
        // Runs last, so that it sees all the rows and transactions above.
        motore->RicalcolaTutto();
    }

    ContDoppia* doppia() const { return motore ? motore->GetContDoppia() : nullptr; }

    void titolo(const QString& sezione, const QString& testo)
    {
        // A title has a section in column 4 and a text, but neither an account number nor a group
        // id.
        conto({ { 4, sezione }, { 1012, testo } });
    }
    void gruppo(const QString& codice, const QString& testo, const QString& gr)
    {
        // The id goes into 1010 and not 1011, which is what makes the row a group and not an
        // account.
        conto({ { 1010, codice }, { 1012, testo }, { 1014, gr } });
    }
};
