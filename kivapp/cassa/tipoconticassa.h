#pragma once

#include "kivapp/contbase/tipocontibase.h"

class TipoRiga;

// A row of the accounts or categories table of an income-and-expense file
// parsed into its ids and error flags. A plain value.
class TipoContiCassa : public TipoContiBase
{
public:
    bool IsConSaldo() const;
    // The opening, or anything written in Income or Expenses.
    bool IsConMovimento(const TipoRiga& riga) const;
};
