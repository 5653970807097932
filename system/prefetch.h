#pragma once

// Asks for the memory at `p` ahead of its use, for reading or for writing.
// The empty statement after the request keeps it: the compiler counts a bare
// request as doing nothing, and drops a loop of them, or a call to a function
// that makes nothing else, wherever it is not inlined first.
inline void prefetchKept(const void* p)
{
    __builtin_prefetch(p);
    asm volatile("" : : "r"(p));
}

inline void prefetchKeptForWrite(const void* p)
{
    __builtin_prefetch(p, 1);
    asm volatile("" : : "r"(p));
}
