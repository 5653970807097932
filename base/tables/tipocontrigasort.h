#pragma once

#include "system/cdecimal.h"

#include <QString>

// One sort key of a row: a text or a decimal number, with its direction.
class TipoContRigaSort
{
public:
    // A text key; natural order makes equality read digit runs by value.
    TipoContRigaSort(const QString& text, bool ascending, bool naturalOrder);
    TipoContRigaSort(const CDecimal& value, bool ascending);

    // Only the natural-order flag of the left key counts.
    bool operator==(const TipoContRigaSort& other) const;
    bool operator>(const TipoContRigaSort& other) const;

    // 0 text key, 1 decimal key.
    int tipo = 0;
    // Decimal key: the value, negated when descending so the order reverses.
    // Text key: 1 ascending, 0 descending.
    CDecimal valore;
    QString testo;
    bool alfanumerico = false;
};
