#pragma once

#include "base/tables/tiporiga.h"
#include "system/prefetch.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// A pass over a large table's rows waits on memory, the rows, their fields
// and their texts lying apart: the row some steps ahead, then the start of
// its fields, all its fields and its texts, each a few steps nearer, are
// asked for early. `rigaA(k)` gives the pass's k-th row of `n`; the texts
// are those of the fields in `letti`, or all of them for a pass that copies
// the rows' fields. Only asks: nothing is read that the pass would not read
// anyway. A list's empty places (rows moved out of it) are passed over.
template <typename RigaA, typename Letti = std::initializer_list<int>>
void prefetchAhead(const RigaA& rigaA, size_t n, size_t i, const Letti& letti = {})
{
    constexpr size_t avantiRiga = 24;
    constexpr size_t avantiInizio = 16;
    constexpr size_t avantiCampi = 8;
    constexpr size_t avantiTesti = 4;
    if (i + avantiRiga < n)
        if (const TipoRiga* riga = rigaA(i + avantiRiga)) {
            // The row's own members lie before its fields' handle.
            prefetchKept(riga);
            prefetchKept(&riga->contDati);
        }
    if (i + avantiInizio < n)
        if (const TipoRiga* riga = rigaA(i + avantiInizio))
            riga->contDati.prefetchStart();
    if (i + avantiCampi < n)
        if (const TipoRiga* riga = rigaA(i + avantiCampi))
            riga->contDati.prefetch();
    const TipoRiga* riga = i + avantiTesti < n ? rigaA(i + avantiTesti) : nullptr;
    if (!riga)
        return;
    if (letti.size() == 0) {
        riga->contDati.prefetchTexts();
        return;
    }
    for (const int ncd : letti)
        riga->contDati.prefetchText(ncd);
}

// The same over a list's rows in their order.
template <typename Letti = std::initializer_list<int>>
void prefetchAhead(
    const std::vector<std::unique_ptr<TipoRiga>>& lista, size_t i, const Letti& letti = {})
{
    prefetchAhead([&lista](size_t k) { return lista[k].get(); }, lista.size(), i, letti);
}
