#include "report/document/nodestorage.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Report {

namespace {

// Sizes are rounded up to a multiple of the granule, which keeps every node
// aligned as the heap would; larger objects go to the heap.
constexpr std::size_t Granule = 16;
constexpr std::size_t LargestKept = 256;
constexpr std::size_t SizeClasses = LargestKept / Granule;
constexpr std::size_t BlockSize = 64 * 1024;

struct FreeNode
{
    FreeNode* next;
};

struct Storage
{
    std::mutex mutex;
    FreeNode* freeNodes[SizeClasses] = {};
    char* next = nullptr;
    char* end = nullptr;
    // Keeps the blocks reachable for leak checkers.
    std::vector<char*> blocks;
};

// Never destroyed: a node of static lifetime may be freed after the end of
// any static storage.
Storage& storage()
{
    static Storage* const shared = new Storage;
    return *shared;
}

// Under AddressSanitizer a read or write of memory not handed out fails as
// a use after free would.
void poison(void* memory, std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

void unpoison(void* memory, std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#else
    (void)memory;
    (void)size;
#endif
}

std::size_t sizeClass(std::size_t size)
{
    return (size + Granule - 1) / Granule - 1;
}

} // namespace

void* NodeStorage::Allocate(std::size_t size)
{
    if (size == 0 || size > LargestKept)
        return ::operator new(size);
    const std::size_t index = sizeClass(size);
    const std::size_t rounded = (index + 1) * Granule;
    Storage& s = storage();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (FreeNode* node = s.freeNodes[index]) {
        unpoison(node, rounded);
        s.freeNodes[index] = node->next;
        return node;
    }
    if (std::size_t(s.end - s.next) < rounded) {
        s.next = static_cast<char*>(::operator new(BlockSize));
        s.end = s.next + BlockSize;
        s.blocks.push_back(s.next);
        poison(s.next, BlockSize);
    }
    void* memory = s.next;
    s.next += rounded;
    unpoison(memory, rounded);
    return memory;
}

void NodeStorage::Release(void* memory, std::size_t size)
{
    if (!memory)
        return;
    if (size == 0 || size > LargestKept) {
        ::operator delete(memory);
        return;
    }
    const std::size_t index = sizeClass(size);
    Storage& s = storage();
    const std::lock_guard<std::mutex> lock(s.mutex);
    auto* node = static_cast<FreeNode*>(memory);
    node->next = s.freeNodes[index];
    s.freeNodes[index] = node;
    poison(node, (index + 1) * Granule);
}

} // namespace Report
