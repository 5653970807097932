/*
 * Keeps one factory function for the whole process in a function-local static, built on first use.
 * Set replaces it, and Create returns null while it is empty.
 */
#include "kivapp/filtri/addons/addonsupdaterfactory.h"

#include <QString>

namespace {

AddOnsUpdaterFactory::Function& factory()
{
    static AddOnsUpdaterFactory::Function function;
    return function;
}

} // namespace

void AddOnsUpdaterFactory::Set(Function function)
{
    factory() = std::move(function);
}

AddOnsUpdater* AddOnsUpdaterFactory::Create(Kind kind, const QString& folder)
{
    return factory() ? factory()(kind, folder) : nullptr;
}
