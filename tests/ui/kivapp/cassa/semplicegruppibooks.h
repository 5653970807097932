// An income-and-expense file over 2026 laid out for the statement with
// groups: a title and a section in each table, two accounts in group A1
// under TA, two categories in C1 and C2 under RES, a few transactions.
// The cash-book variant has the same tables. Main thread.
#pragma once

#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

struct SempliceGruppiBooks : JournalBooks
{
    static OpzioniCreaCartella cashBook()
    {
        OpzioniCreaCartella opzioni = opzioniEntrateUscite();
        opzioni.tipo = CartellaAppDes(130, 100, 100);
        return opzioni;
    }

    explicit SempliceGruppiBooks(const OpzioniCreaCartella& tipo = opzioniEntrateUscite())
        : JournalBooks(tipo)
    {
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        conto({ { 4, "*" }, { 1012, "Accounts title" } });
        conto({ { 4, "1" }, { 1012, "Liquidity" } });
        conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1014, "A1" }, { 1024, "1000" } });
        conto({ { 1011, "BANK" }, { 1012, "Bank" }, { 1014, "A1" } });
        conto({ { 1010, "A1" }, { 1012, "Liquid" }, { 1014, "TA" } });
        conto({ { 1010, "TA" }, { 1012, "Total accounts" } });
        if (motore->tabCategorie) {
            categoria({ { 4, "*" }, { 1012, "Categories title" } });
            categoria({ { 4, "3" }, { 1012, "Result" } });
            categoria({ { 1011, "SALES" }, { 1012, "Sales" }, { 1014, "C1" } });
            categoria({ { 1011, "RENT" }, { 1012, "Rent" }, { 1014, "C2" } });
            categoria({ { 1010, "C1" }, { 1012, "Income" }, { 1014, "RES" } });
            categoria({ { 1010, "C2" }, { 1012, "Expenses" }, { 1014, "RES" } });
            categoria({ { 1010, "RES" }, { 1012, "Operating result" } });
        }
        entrata("20260105", "CASH", "SALES", "1234.5");
        uscita("20260206", "BANK", "RENT", "300");
        uscita("20260510", "CASH", "RENT", "120");
        motore->RicalcolaTutto();
    }

    ContCassa* cassa() const { return qobject_cast<ContCassa*>(motore); }

    void entrata(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1351, importo } });
    }
    void uscita(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1352, importo } });
    }

    // Adds a column of the catalogue to the record's list.
    void colonna(ReportBilancioPerGruppi_Parametri& o, const char* id, const char* gruppo,
        bool visibile = true) const
    {
        o.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
            QLatin1String(id), QLatin1String(gruppo), cartella->LangCurrent(), visibile));
    }
};
