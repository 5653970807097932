#pragma once

#include <new>

// A script asks its engine for memory without bound: a text too long for a
// string, or more than the system gives, makes the engine's allocation
// throw std::bad_alloc, which would end the program. Every entry into an
// engine runs through here: false when the call ran out of memory. The
// engine is then fit only to be destroyed (its own state was unwound in the
// middle of a step), so callers end the script and use the engine no more.
template <typename Call>
bool RunScriptGuardedAgainstMemory(Call&& call)
{
    try {
        call();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
