// The builder's operations that its modules make: each goes to the pass its
// module set when the library loaded.
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

using JT = JournalTransactions;

// One table serves all builders. Being a local static, it is created on the first call, so code
// that registers a pass while libraries load finds it ready whatever the order of static
// initialisation. It is returned by reference so that a pass stored through it is seen by later
// calls.
JTransactionsCreaSingleFile::ModulePasses& JTransactionsCreaSingleFile::Passes()
{
    static ModulePasses passes;
    return passes;
}

void JTransactionsCreaSingleFile::FromTransaction_Doppia(JT::OriginType origin, RigaList& rows)
{
    // Without a pass, rows stays as the caller gave it.
    if (const auto pass = Passes().fromTransactionDoppia)
        pass(*this, origin, rows);
}

bool JTransactionsCreaSingleFile::FromOpeningAmounts_Doppia(
    KDTabDati* accounts, JT::OriginType origin)
{
    const auto pass = Passes().fromOpeningAmountsDoppia;
    // A missing pass counts as success, so a builder without that module carries on; otherwise the
    // pass's own result decides.
    return !pass || pass(*this, accounts, origin);
}

QString JTransactionsCreaSingleFile::priorInAccountCurrency_Doppia(
    const TipoRiga& row, const QString& prior)
{
    const auto pass = Passes().priorInAccountCurrencyDoppia;
    // Without a pass the text comes back unconverted.
    return pass ? pass(*this, row, prior) : prior;
}

void JTransactionsCreaSingleFile::FromTransaction_Cassa(JT::OriginType origin, RigaList& rows)
{
    if (const auto pass = Passes().fromTransactionCassa)
        pass(*this, origin, rows);
}

bool JTransactionsCreaSingleFile::FromOpeningAmounts_Cassa(
    KDTabDati* accounts, JT::OriginType origin)
{
    const auto pass = Passes().fromOpeningAmountsCassa;
    return !pass || pass(*this, accounts, origin);
}

void JTransactionsCreaSingleFile::SetBudgetFormulasTotalTimeLimit(int ms)
{
    // The pass receives the milliseconds but no builder, so the limit is not tied to this object.
    if (const auto pass = Passes().setBudgetFormulasTotalTimeLimit)
        pass(ms);
}

void JTransactionsCreaSingleFile::Budget_RisolviFormule()
{
    if (const auto pass = Passes().budgetRisolviFormule)
        pass(*this);
}

void JTransactionsCreaSingleFile::Budget_RisolviFormule(QScriptEngine& engine)
{
    if (const auto pass = Passes().budgetRisolviFormuleEngine)
        pass(*this, engine);
}

bool JTransactionsCreaSingleFile::Budget_RisolviFormule_GetAmount(QScriptEngine& engine,
    QString formula, TipoRiga& row, QSet<QString>& reported, bool refuseNegative, int formulaColumn,
    int targetColumn)
{
    const auto pass = Passes().budgetRisolviFormuleGetAmount;
    // Here a missing pass means false, the opposite of the opening amounts. The && also keeps
    // formula from being moved when there is no pass to take it.
    return pass
        && pass(*this, engine, std::move(formula), row, reported, refuseNegative, formulaColumn,
            targetColumn);
}
