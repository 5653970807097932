/*
 * Stores a view with its selected range and works out once whether that is the whole table.
 */
#include "base/tables/tabdatiselection.h"

// A range ending at the real last row instead of Fine counts as partial, and later changes to the
// bounds leave tuttaTabella as it was.
TabDatiSelection::TabDatiSelection(
    const ColonnaList& vista, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna)
    : vista(vista)
    , primaRiga(primaRiga)
    , ultimaRiga(ultimaRiga)
    , primaColonna(primaColonna)
    , ultimaColonna(ultimaColonna)
    , tuttaTabella(
          primaRiga == 0 && primaColonna == 0 && ultimaRiga == Fine && ultimaColonna == Fine)
{
}
