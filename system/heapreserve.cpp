#include "system/heapreserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t mega = std::size_t(1) << 20;
// Below this the build's own page faults cost less than the calls.
constexpr std::size_t minimo = 16 * mega;
// A larger build takes the rest page by page, as without a reserve.
constexpr std::size_t massimo = 1024 * mega;
// glibc serves a block from its heap when it is below the mmap threshold,
// which follows the largest freed mapped block up to 32 MB.
constexpr std::size_t sogliaMassima = 32 * mega;
constexpr std::size_t pezzo = 30 * mega;
constexpr std::uintptr_t paginaGrande = 2 * mega;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
void consigliaPagineGrandi(void* blocco, std::size_t size)
{
    const std::uintptr_t inizio
        = (reinterpret_cast<std::uintptr_t>(blocco) + paginaGrande - 1) & ~(paginaGrande - 1);
    const std::uintptr_t fine
        = (reinterpret_cast<std::uintptr_t>(blocco) + size) & ~(paginaGrande - 1);
    if (fine > inizio)
        madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_HUGEPAGE);
}
#endif

} // namespace

HeapReserve::HeapReserve(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (bytes < minimo)
        return;
    bytes = std::min(bytes, massimo);
    // Freed, a mapped block of the largest size the threshold follows lifts
    // it above the pieces. Volatile: a block freed unused may be elided.
    void* volatile grande = std::malloc(sogliaMassima - 2 * 4096);
    std::free(grande);
    // One piece more than asked: the last one is the keeper.
    std::vector<void*> pezzi;
    for (std::size_t preso = 0; preso < bytes + pezzo; preso += pezzo) {
        void* blocco = std::malloc(pezzo);
        if (!blocco)
            break;
        consigliaPagineGrandi(blocco, pezzo);
        pezzi.push_back(blocco);
    }
    if (pezzi.size() < 2) {
        for (void* blocco : pezzi)
            std::free(blocco);
        return;
    }
    // Shrunk in place, the last piece stays above the others, which join
    // into one free block the build's allocations are cut from.
    fermo = std::realloc(pezzi.back(), 16);
    if (!fermo)
        fermo = pezzi.back();
    pezzi.pop_back();
    for (void* blocco : pezzi)
        std::free(blocco);
#else
    (void)bytes;
#endif
}

HeapReserve::~HeapReserve()
{
    std::free(fermo);
}
