// Memory for report nodes. A table printout builds and frees thousands of
// small nodes for each part it lays out: taken from large blocks and kept on
// a list per size when freed, they cost no call to the heap, lie side by
// side as they were built, and leave no freed chunks behind for the heap to
// sort at its next large allocation. Memory given back serves the next node
// of its size; the blocks stay for the life of the process, as many as the
// most nodes alive at one time needed. Thread-safe. Under AddressSanitizer
// the memory of a freed node is poisoned until it is handed out again.
#pragma once

#include <cstddef>

namespace Report {

class NodeStorage
{
public:
    static void* Allocate(std::size_t size);
    // `size` as passed to Allocate.
    static void Release(void* memory, std::size_t size);
};

} // namespace Report
