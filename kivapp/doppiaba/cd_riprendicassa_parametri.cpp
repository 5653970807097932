/*
 * Gives the cash-book import options their defaults and, for those that are stored, their field
 * numbers.
 */
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"

#include "base/document/parametridlgfields.h"

CD_RiprendiCassa_Parametri::CD_RiprendiCassa_Parametri()
{
    InitValues();
}

void CD_RiprendiCassa_Parametri::declareFields(ParametriDlgFields& c)
{
    ParametriDlgCC::declareFields(c);
    // Fields without a number are working values that the import fills; a number here would make
    // them stored options.
    c.field(dataMinimaCassa, QString());
    c.field(dataMassimaCassa, QString());
    c.field(dataInizio, QString(), nullptr, 1001);
    c.field(dataFine, QString(), nullptr, 1002);
    c.field(contoDestinazione, QString(), nullptr, 1003);
    c.field(nrDocIniziale, QString(), nullptr, 1004);
    c.field(nrDocProposto, QString());
    c.field(unaRegPerConto, false, nullptr, 1005);
    c.field(raggruppamento, 0, nullptr, 1006);
}
