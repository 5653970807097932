/*
 * Builds key and value pairs and compares them, taking both texts for equality but the key alone
 * for order.
 */
#include "base/values/stringpair.h"

#include "system/cstringtesto.h"

stringPair::stringPair(const QString& key, const QString& value)
    : key(key)
    , value(value)
{
}

stringPair::stringPair(const QString& key, const QString& value, QFlags<stringPair::Flag> flags)
    : key(key)
    , value(value)
    , flags(flags)
{
}

bool stringPair::operator==(const QString& text) const
{
    return text == key || text == value;
}

bool stringPair::operator==(const stringPair& other) const
{
    return key == other.key && value == other.value;
}

bool stringPair::operator<(const stringPair& other) const
{
    // Pairs with equal keys but different values are neither less nor equal, so only a stable sort
    // keeps their order.
    return CStringTesto::compareStringAlphaNumeric(key, other.key, true) < 0;
}
