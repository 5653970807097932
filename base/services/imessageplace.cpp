/*
 * Keeps one pointer shared by the whole program; it is not owned and never deleted here.
 */
#include "base/services/imessageplace.h"

namespace {

const IMessagePlace*& current()
{
    static const IMessagePlace* place = nullptr;
    return place;
}

} // namespace

const IMessagePlace* IMessagePlace::Get()
{
    return current();
}

void IMessagePlace::Set(const IMessagePlace* place)
{
    current() = place;
}
