#include "kivapp/contbase/parametri/journaltransactionsparam.h"

#include "base/document/parametridlgfields.h"

JournalTransactionsParam::JournalTransactionsParam()
{
    InitValues();
}

void JournalTransactionsParam::declareFields(ParametriDlgFields& c)
{
    ParametriDlgXML::declareFields(c);
    c.field(includiAnnoPrecedente, false);
    c.field(maxNrAnniPrecedenti, 1);
}
