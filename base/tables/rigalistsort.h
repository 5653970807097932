#pragma once

#include "base/tables/strucampichiavisort.h"

class TipoRiga;

// A sort criterion applied to rows: only their values take part.
class RigaListSort : public StruCampiChiaviSort
{
public:
    RigaListSort() = default;
    explicit RigaListSort(const StruCampiChiaviSort& criterio)
        : StruCampiChiaviSort(criterio)
    {
    }

    bool operator()(const TipoRiga& a, const TipoRiga& b) const;
};
