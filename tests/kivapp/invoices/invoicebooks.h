#pragma once

#include "kivapp/contbase/contbase.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QString>

// A double-entry year with customers (group CUST: 1100 "Smith;Ltd", 110
// "Brown" and the cost centre ;XY) and a supplier (group SUPP: 2000 "Acme"),
// a bank 1020, sales 3000 and costs 4000. Transactions are added by the
// tests; `recalc` runs the engine over them. Main thread.
class InvoiceBooks : public JournalBooks
{
public:
    InvoiceBooks()
    {
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        conto({ { 1011, "1020" }, { 1012, "Bank" }, { 1013, "1" } });
        cliente
            = conto({ { 1011, "1100" }, { 1012, "Smith;Ltd" }, { 1013, "1" }, { 1014, "CUST" } });
        conto({ { 1011, "110" }, { 1012, "Brown" }, { 1013, "1" }, { 1014, "CUST" } });
        conto({ { 1011, ";XY" }, { 1012, "XY project" }, { 1014, "CUST" } });
        conto({ { 1011, "2000" }, { 1012, "Acme" }, { 1013, "2" }, { 1014, "SUPP" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
        conto({ { 1011, "4000" }, { 1012, "Costs" }, { 1013, "3" } });
        conto({ { 1010, "CUST" }, { 1012, "Customers" } });
        conto({ { 1010, "SUPP" }, { 1012, "Suppliers" } });
        motore->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
        motore->datiBaseConta.Fornitori.csGruppo = QStringLiteral("SUPP");
    }

    // A transaction row: date, description, invoice number, debit and
    // credit account, amount.
    int riga(const QString& data, const QString& descrizione, const QString& fattura,
        const QString& dare, const QString& avere, const QString& importo, const Riga& altri = {})
    {
        Riga campi { { 1010, data }, { 1012, descrizione }, { 1031, fattura }, { 1350, dare },
            { 1351, avere }, { 1352, importo } };
        campi += altri;
        return mov(campi);
    }

    void recalc() { motore->RicalcolaTutto(); }

    int cliente = -1;
};
