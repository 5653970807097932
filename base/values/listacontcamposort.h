#pragma once

#include "base/values/contcampo.h"
#include "base/values/strucampichiavisort.h"

// Comparison object for sorting field maps by a sort criterion.
class ListaContCampoSort
{
public:
    explicit ListaContCampoSort(const StruCampiChiaviSort& criterio)
        : m_criteria(criterio)
    {
    }

    bool operator()(const ContCampo& a, const ContCampo& b) const
    {
        return m_criteria.IsLess(a, b);
    }

private:
    StruCampiChiaviSort m_criteria;
};
