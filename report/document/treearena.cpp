#include "report/document/treearena.h"

#include <QtGlobal>

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KIVARA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KIVARA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KIVARA_POISON(address, size) ((void)(address), (void)(size))
#define KIVARA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Report {

namespace {

// Before each object: its arena, null for the heap, and its size. Sixteen
// bytes keep the object aligned as the heap would.
struct Header
{
    TreeArena* arena;
    std::size_t size;
};
constexpr std::size_t Alignment = alignof(std::max_align_t);
constexpr std::size_t HeaderSize = (sizeof(Header) + Alignment - 1) / Alignment * Alignment;
// A part's trees take a few megabytes.
constexpr std::size_t BlockSize = 1024 * 1024;

thread_local TreeArena* currentArena = nullptr;

std::size_t rounded(std::size_t size)
{
    return (size + Alignment - 1) / Alignment * Alignment;
}

} // namespace

TreeArena::~TreeArena()
{
    // A tree outliving its arena would be a fault of its builder.
    Q_ASSERT(live == 0);
    for (const Block& block : blocks) {
        KIVARA_UNPOISON(block.start, block.size);
        ::operator delete(block.start);
    }
}

TreeArena::Scope::Scope(TreeArena& arena)
    : arena(arena)
    , previous(currentArena)
{
    currentArena = &arena;
}

TreeArena::Scope::~Scope()
{
    currentArena = previous;
    if (arena.live == 0)
        arena.rewind();
}

void* TreeArena::Allocate(std::size_t size)
{
    TreeArena* arena = currentArena;
    const std::size_t total = HeaderSize + rounded(size);
    void* raw = arena ? arena->take(total) : ::operator new(total);
    *static_cast<Header*>(raw) = { arena, size };
    return static_cast<char*>(raw) + HeaderSize;
}

void TreeArena::Release(void* object) noexcept
{
    if (!object)
        return;
    char* raw = static_cast<char*>(object) - HeaderSize;
    const Header header = *reinterpret_cast<Header*>(raw);
    if (!header.arena) {
        ::operator delete(raw);
        return;
    }
    --header.arena->live;
    KIVARA_POISON(raw, HeaderSize + rounded(header.size));
}

std::size_t TreeArena::Capacity() const
{
    std::size_t total = 0;
    for (const Block& block : blocks)
        total += block.size;
    return total;
}

void* TreeArena::take(std::size_t size)
{
    while (current < blocks.size() && used + size > blocks[current].size) {
        ++current;
        used = 0;
    }
    if (current == blocks.size()) {
        const std::size_t blockSize = std::max(BlockSize, size);
        blocks.push_back({ static_cast<char*>(::operator new(blockSize)), blockSize });
        KIVARA_POISON(blocks.back().start, blockSize);
        used = 0;
    }
    char* start = blocks[current].start + used;
    used += size;
    ++live;
    KIVARA_UNPOISON(start, size);
    return start;
}

void TreeArena::rewind()
{
    current = 0;
    used = 0;
}

} // namespace Report
