// Memory of its own for the node and view trees of one printout part. A
// large book's heap is strewn with small free holes between the rows it
// keeps; trees built into those holes lie scattered across it, and every
// walk of a tree costs more as the book grows. While a Scope lives, the
// nodes and views its thread makes take their memory from the arena one
// after another; their deletion gives nothing back one by one, and when the
// scope ends with all of them gone the next scope builds over the same
// blocks. Objects made outside any scope come from the heap as usual.
// An arena and its scopes belong to one thread; an object made in it is
// deleted on that thread. One that outlives its scope (made by an event the
// progress display let through, say) keeps the arena from building over it,
// and one that outlives the arena keeps the arena's blocks until it goes.
#pragma once

#include <cstddef>

namespace Report {

class TreeArena
{
public:
    TreeArena();
    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;
    ~TreeArena();

    class Scope
    {
    public:
        explicit Scope(TreeArena& arena);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // Rewinds the arena when nothing made in it is left.
        ~Scope();

    private:
        TreeArena& arena;
        TreeArena* previous;
    };

    // For the tree classes' own operator new and delete.
    static void* Allocate(std::size_t size);
    static void Release(void* object) noexcept;

    // Objects made in the arena and not yet deleted.
    std::size_t LiveObjects() const;
    // Bytes of the blocks the arena holds.
    std::size_t Capacity() const;

private:
    struct Pool;

    Pool* pool;
};

} // namespace Report
