#pragma once

#include <cstddef>

// Readies the heap for a build about to make many small blocks, about `bytes`
// in all: the room is taken from the system at once, in pieces the kernel may
// back with huge pages, so that the build does not stop at every fresh page
// it touches (a third of a large journal's build went to that). Only a hint:
// the blocks stay the allocator's own, and where the allocator or the kernel
// works otherwise nothing changes. Room the build did not use goes back when
// the reserve ends.
class HeapReserve
{
public:
    explicit HeapReserve(std::size_t bytes);
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

private:
    // Keeps the freed room apart from the heap's top, which the allocator
    // would hand back to the system at once.
    void* fermo = nullptr;
};
