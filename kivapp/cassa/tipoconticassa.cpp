/*
 * Answers two yes/no questions about an account row from whether its texts are empty.
 */
#include "kivapp/cassa/tipoconticassa.h"

#include "base/tables/tiporiga.h"

bool TipoContiCassa::IsConSaldo() const
{
    return !csSaldo.isEmpty();
}

bool TipoContiCassa::IsConMovimento(const TipoRiga& riga) const
{
    return !csApertura.isEmpty() || riga.IsCampoDatiUsed(1026, 1027);
}
