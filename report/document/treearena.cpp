#include "report/document/treearena.h"

#include <algorithm>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KIVARA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KIVARA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KIVARA_POISON(address, size) ((void)(address), (void)(size))
#define KIVARA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Report {

// The blocks and the count of objects in them, apart from the arena so that
// an object outliving the arena still finds them.
struct TreeArena::Pool
{
    struct Block
    {
        char* start;
        std::size_t size;
    };
    std::vector<Block> blocks;
    // The block being filled and the first free byte in it.
    std::size_t current = 0;
    std::size_t used = 0;
    std::size_t live = 0;
    // The arena is gone: the last object deleted frees the blocks.
    bool orphaned = false;

    void* take(std::size_t size);
    void rewind()
    {
        current = 0;
        used = 0;
    }
    static void free(Pool* pool);
};

namespace {

// Before each object: its pool, null for the heap, and its size. Sixteen
// bytes keep the object aligned as the heap would.
struct Header
{
    void* pool;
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

void* TreeArena::Pool::take(std::size_t size)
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

void TreeArena::Pool::free(Pool* pool)
{
    for (const Block& block : pool->blocks) {
        KIVARA_UNPOISON(block.start, block.size);
        ::operator delete(block.start);
    }
    delete pool;
}

TreeArena::TreeArena()
    : pool(new Pool)
{
}

TreeArena::~TreeArena()
{
    if (pool->live == 0)
        Pool::free(pool);
    else
        pool->orphaned = true;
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
    if (arena.pool->live == 0)
        arena.pool->rewind();
}

void* TreeArena::Allocate(std::size_t size)
{
    Pool* pool = currentArena ? currentArena->pool : nullptr;
    const std::size_t total = HeaderSize + rounded(size);
    void* raw = pool ? pool->take(total) : ::operator new(total);
    *static_cast<Header*>(raw) = { pool, size };
    return static_cast<char*>(raw) + HeaderSize;
}

void TreeArena::Release(void* object) noexcept
{
    if (!object)
        return;
    char* raw = static_cast<char*>(object) - HeaderSize;
    const Header header = *reinterpret_cast<Header*>(raw);
    if (!header.pool) {
        ::operator delete(raw);
        return;
    }
    Pool* pool = static_cast<Pool*>(header.pool);
    --pool->live;
    KIVARA_POISON(raw, HeaderSize + rounded(header.size));
    if (pool->orphaned && pool->live == 0)
        Pool::free(pool);
}

std::size_t TreeArena::LiveObjects() const
{
    return pool->live;
}

std::size_t TreeArena::Capacity() const
{
    std::size_t total = 0;
    for (const Pool::Block& block : pool->blocks)
        total += block.size;
    return total;
}

} // namespace Report
