#include "kivapp/flex/ibookslookup.h"

namespace {

IBooksLookup::Factory& factoryStore()
{
    static IBooksLookup::Factory factory;
    return factory;
}

} // namespace

void IBooksLookup::SetFactory(Factory factory)
{
    factoryStore() = std::move(factory);
}

const IBooksLookup::Factory& IBooksLookup::GetFactory()
{
    return factoryStore();
}
