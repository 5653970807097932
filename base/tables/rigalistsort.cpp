/*
 * Compares two rows by passing their data maps to IsLess.
 */
#include "base/tables/rigalistsort.h"

#include "base/tables/tiporiga.h"

bool RigaListSort::operator()(const TipoRiga& a, const TipoRiga& b) const
{
    return IsLess(a.contDati, b.contDati);
}
