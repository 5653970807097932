/*
 * Compares row sort keys so that one greater-than test serves both directions: a decimal key
 * carries its direction in its sign, a text key applies it when compared.
 */
#include "base/tables/tipocontrigasort.h"

#include "system/cstringtesto.h"

TipoContRigaSort::TipoContRigaSort(const QString& text, bool ascending, bool naturalOrder)
    : tipo(0)
    , valore(ascending ? 1 : 0)
    , testo(text)
    , alfanumerico(naturalOrder)
{
}

// Descending 5 and 3 are held as -5 and -3, so 3 compares greater and follows 5.
TipoContRigaSort::TipoContRigaSort(const CDecimal& value, bool ascending)
    : tipo(1)
    , valore(ascending ? value : value.GetInvertSign())
{
}

bool TipoContRigaSort::operator==(const TipoContRigaSort& other) const
{
    // The left key's kind alone picks the comparison, so both keys must share it.
    if (tipo == 1)
        return valore == other.valore;
    if (alfanumerico)
        return CStringTesto::compareStringAlphaNumeric(testo, other.testo, true) == 0;
    return CStringTesto::compareString(testo, other.testo, true) == 0;
}

bool TipoContRigaSort::operator>(const TipoContRigaSort& other) const
{
    if (tipo == 1)
        return other.valore < valore;
    const int order = CStringTesto::compareStringAlphaNumeric(testo, other.testo, true);
    const bool ascending = !valore.IsZero();
    return ascending ? order > 0 : order < 0;
}
