#include "base/rigalistsort.h"

#include "base/tiporiga.h"

bool RigaListSort::operator()(const TipoRiga& a, const TipoRiga& b) const
{
    return IsLess(a.contDati, b.contDati);
}
