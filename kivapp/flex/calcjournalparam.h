#pragma once

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QStringList>

// The choice and the outputs of one balance run over the assets' movements:
// the assets to include (all when empty) and the period, then the movements
// within it, the sums and balances before it and those up to its end. A
// plain value the caller owns; each run empties the outputs first.
class CalcJournalParam : public DatiSelezionaPeriodo
{
public:
    QStringList itemIds;
    RigaList rows;
    TipoRiga openingRow;
    TipoRiga totalsRow;
};
