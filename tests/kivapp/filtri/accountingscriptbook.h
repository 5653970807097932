/*
 * Fills a small ledger in the constructor, so a test only has to declare the struct or derive from
 * it. The account and VAT tables are emptied and refilled first, the movements and the budget row
 * that name their entries follow, and one recalculation at the end covers the lot.
 */
#pragma once

#include "tests/kivapp/contbase/journal/budgetbooks.h"

// A year 2026 book with an opening, sales, a purchase with VAT code V80
// (gross, 8%, VAT account 2200), a cost-centre posting and a budget row,
// recalculated. Main thread.
struct AccountingScriptBook : BudgetBooks
{
    AccountingScriptBook()
    {
        // Without an engine nothing is filled, so a test has to check motore before it relies on
        // the rows below.
        if (!motore)
            return;
        svuota(motore->tabConti);
        svuota(motore->tabIvaCod);
        conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" } });
        conto({ { 1011, "2200" }, { 1012, "VAT" }, { 1013, "2" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
        conto({ { 1011, "4000" }, { 1012, "Costs" }, { 1013, "3" } });
        conto({ { 1011, ".P1" }, { 1012, "Project" } });
        aggiungi(motore->tabIvaCod,
            { { 1011, "V80" }, { 1012, "Standard" }, { 1016, "8.00" }, { 1017, "2200" } });
        mov({ { 1010, "20260101" }, { 1030, "01" }, { 1350, "1000" }, { 1351, "2200" },
            { 1352, "500.00" } });
        mov({ { 1010, "20260115" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "30.00" } });
        mov({ { 1010, "20260210" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100.00" } });
        mov({ { 1010, "20260305" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "108.00" },
            { 1111, "V80" } });
        mov({ { 1010, "20260310" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "20.00" },
            { 1020, "P1" } });
        mov({ { 1010, "20260420" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100.00" } });
        budget({ { 1010, "20260601" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "300.00" } });
        motore->RicalcolaTutto();
        // Cleared last, so that messages from the set-up are not taken for those of the test.
        messaggi.ClearList();
    }
};
