#include "kivapp/flex/icontactssync.h"

namespace {

IContactsSync::Factory& factoryStore()
{
    static IContactsSync::Factory factory;
    return factory;
}

} // namespace

void IContactsSync::SetFactory(Factory factory)
{
    factoryStore() = std::move(factory);
}

const IContactsSync::Factory& IContactsSync::GetFactory()
{
    return factoryStore();
}
