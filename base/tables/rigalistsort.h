#pragma once

#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"

// A sort criterion that compares rows by their data maps; formulas,
// formats and notes take no part.
class RigaListSort : public StruCampiChiaviSort
{
public:
    explicit RigaListSort(const StruCampiChiaviSort& criterio)
        : StruCampiChiaviSort(criterio)
    {
    }

    bool operator()(const TipoRiga& a, const TipoRiga& b) const
    {
        return IsLess(a.contDati, b.contDati);
    }
};
