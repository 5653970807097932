#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QSet>
#include <QString>

// What a computed journal is to contain: which kinds of lines, which extra
// columns, how many previous years and over which period budget lines run.
// The XML form carries the line kinds, the previous years and the budget
// period; the other fields live in memory only. A plain value.
class JournalTransactionsParam : public ParametriDlgXML
{
public:
    JournalTransactionsParam();

    // True when a journal built with these parameters cannot serve the
    // request: it lacks a kind of line, a column set or a previous year the
    // request asks for, its budget ends earlier, or the budget opening or
    // variant selection differ.
    bool NeedRecalc(const JournalTransactionsParam& requested) const;

    // Account cards, balances and the accounting check.
    static JournalTransactionsParam GetParamSchedaConto();
    // The customer and supplier ledger.
    static JournalTransactionsParam GetParamClientiFornitori();

    DatiSelezionaPeriodo periodoBudget;
    bool addOpeningAmounts;
    bool addTransactions;
    bool addVatInfo;
    bool addSegmenti;
    bool addSeparateLineForCostCenters;
    bool addBudget;
    bool addBudgetOpeningAmounts;
    bool addAccountInfo;
    bool checkBalances;
    bool addTransactionCurrency;
    // The lines keep only the columns the balances of the statements are
    // summed from, as series lines (JournalTransactions::SeriesLines) for a
    // fraction of the memory; such a journal serves no other request.
    bool soloCampiSerie;
    QString budgetVariantSelection;
    bool includiAnnoPrecedente;
    // Set once by the constructor; InitValues keeps it.
    bool usePreviousColumns = true;
    // Only the lines of these accounts (as the lines name them), all when
    // empty: the cards of a few accounts out of a large book need no more.
    // Such a journal serves only requests for some of its accounts. In
    // memory only; InitValues keeps it.
    QSet<QString> soloConti;
    // Highest number of previous years read.
    int maxNrAnniPrecedenti;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
