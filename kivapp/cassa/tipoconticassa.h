#pragma once

#include "kivapp/contbase/tipocontibase.h"

// A row of the accounts or categories table of an income-and-expense file
// parsed into its ids and error flags. A plain value.
class TipoContiCassa : public TipoContiBase
{
};
