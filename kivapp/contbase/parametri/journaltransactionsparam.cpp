/*
 * Holds the settings a journal is computed with and decides whether a journal already built can
 * answer a later request. The constructor applies the defaults listed in declareFields, and the
 * two static methods start from those defaults and switch on what their ledger needs. NeedRecalc
 * is called on the parameters of the existing journal, with the new request as argument. Most of
 * its tests run one way only: a journal that holds more than was asked still serves.
 */
#include "kivapp/contbase/parametri/journaltransactionsparam.h"

#include "base/document/parametridlgfields.h"

#include <initializer_list>
#include <utility>

JournalTransactionsParam::JournalTransactionsParam()
{
    // The plain bool and int members have no initialisers, so they are indeterminate until this
    // call.
    InitValues();
}

void JournalTransactionsParam::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("JournalTransactionsParam");
    c.field(addAccountInfo, false, "addAccountInfo");
    c.field(addBudget, false, "addBudget");
    c.field(addOpeningAmounts, false, "addOpeningAmounts");
    c.field(addSeparateLineForCostCenters, false, "addSeparateLineForCostCenters");
    c.field(addSegmenti, false, "addSegmenti");
    c.field(addTransactions, false, "addTransactions");
    c.field(includiAnnoPrecedente, false, "includiAnnoPrecedente");
    c.field(maxNrAnniPrecedenti, 1, "maxNrAnniPrecedenti");
    c.record(periodoBudget, "periodoBudget");
    // In memory only.
    c.field(addVatInfo, false);
    c.field(addBudgetOpeningAmounts, true);
    c.field(checkBalances, false);
    c.field(addTransactionCurrency, true);
    c.field(soloCampiSerie, false);
    c.field(budgetVariantSelection, QString());
    ParametriDlgXML::declareFields(c);
}

bool JournalTransactionsParam::NeedRecalc(const JournalTransactionsParam& requested) const
{
    // A kind the journal lacks and the request asks for.
    const auto lacks = [](bool built, bool asked) { return !built && asked; };
    for (const auto& kind : { std::make_pair(addOpeningAmounts, requested.addOpeningAmounts),
             std::make_pair(addTransactions, requested.addTransactions),
             std::make_pair(addVatInfo, requested.addVatInfo),
             std::make_pair(addSegmenti, requested.addSegmenti),
             std::make_pair(addSeparateLineForCostCenters, requested.addSeparateLineForCostCenters),
             std::make_pair(addBudget, requested.addBudget) })
        if (lacks(kind.first, kind.second))
            return true;
    // Compared for inequality, unlike the line kinds above: a journal that has these amounts
    // cannot serve a request without them either.
    if (addBudgetOpeningAmounts != requested.addBudgetOpeningAmounts)
        return true;
    for (const auto& kind : { std::make_pair(addAccountInfo, requested.addAccountInfo),
             std::make_pair(checkBalances, requested.checkBalances),
             std::make_pair(addTransactionCurrency, requested.addTransactionCurrency) })
        if (lacks(kind.first, kind.second))
            return true;
    if (budgetVariantSelection != requested.budgetVariantSelection)
        return true;
    // A full journal serves a request for series columns, but not the reverse.
    if (soloCampiSerie && !requested.soloCampiSerie)
        return true;
    // An empty set means all accounts. A journal of {A, B} serves a request for {A}, but is
    // rebuilt for {A, C} and for an empty request.
    if (!soloConti.isEmpty()
        && (requested.soloConti.isEmpty() || !soloConti.contains(requested.soloConti)))
        return true;
    if (includiAnnoPrecedente) {
        // A journal read with a limit of 1 is rebuilt for a request with 2; one read with 2 serves
        // a request with 1.
        if (maxNrAnniPrecedenti < requested.maxNrAnniPrecedenti)
            return true;
    } else if (requested.includiAnnoPrecedente) {
        return true;
    }
    return periodoBudget.GetDataFine() < requested.periodoBudget.GetDataFine();
}

JournalTransactionsParam JournalTransactionsParam::GetParamSchedaConto()
{
    JournalTransactionsParam p;
    p.addOpeningAmounts = true;
    p.addTransactions = true;
    p.addSegmenti = true;
    p.addSeparateLineForCostCenters = true;
    p.addBudget = true;
    p.addAccountInfo = true;
    // Replaces the declared default of 1.
    p.maxNrAnniPrecedenti = 0;
    return p;
}

// Leaves segments and budget off. A journal built from GetParamSchedaConto therefore serves this
// request, while one built from here fails NeedRecalc for account cards.
JournalTransactionsParam JournalTransactionsParam::GetParamClientiFornitori()
{
    JournalTransactionsParam p;
    p.addOpeningAmounts = true;
    p.addTransactions = true;
    p.addSeparateLineForCostCenters = true;
    p.addAccountInfo = true;
    return p;
}
