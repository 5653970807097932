#pragma once

#include "base/tables/colonnalist.h"

// A rectangular selection of a table as a view shows it, handed from the
// table view to printing and export. Columns are positions in the view's
// column list.
class TabDatiSelection
{
public:
    // The largest row or column: "to the end".
    static constexpr int Fine = 2147483647;

    // The whole table is (0, Fine, 0, Fine).
    TabDatiSelection(const ColonnaList& vista, int primaRiga, int ultimaRiga, int primaColonna,
        int ultimaColonna);

    ColonnaList vista;
    int primaRiga;
    int ultimaRiga;
    int primaColonna;
    int ultimaColonna;
    bool tuttaTabella;
};
