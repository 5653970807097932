#pragma once

#include "kivapp/contbase/tipomovbase.h"
#include "kivapp/contbase/tipomovbaseconto.h"

#include <QString>

// An income-and-expense or cash-book row parsed into its account and its
// category with what each posts: income minus expenses on the account, the
// same negated on the category. Lives for one parse; a plain value.
class TipoMovCassa : public TipoMovBase
{
public:
    void AzzeraValori(int riga) override;

    // The signed amounts to post; empty and false when nothing is posted.
    bool GetImportoRegistraConto(QString& importo) const;
    bool GetImportoRegistraCategoria(QString& importo) const;

    TipoMovBaseConto conto;
    TipoMovBaseConto categoria;
};
