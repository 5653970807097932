#pragma once

#include "base/tables/tiporigabase.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"

#include <QString>

// A row of the items table parsed and checked: an item or a group, the group
// it belongs to, its account and VAT code, with one flag per problem.
class TipoRigaItems : public TipoRigaBase
{
public:
    virtual void AzzeraValori();

    QString csItem;
    QString csGruppo;
    QString csGr;
    TipoMovBaseConto conto;
    QString csCodIva;
    int nrRigaCodIva = -1;
    bool errItemDoppio = false;
    bool errGruppoConItem = false;
    bool errGruppoDoppio = false;
    bool errGruppoNonTrovato = false;
    bool errGruppoEGrUguale = false;
    bool errCodIvaNonTrovato = false;
};
