#include "kivapp/contbase/parametri/journaltransactionsparam.h"

JournalTransactionsParam::JournalTransactionsParam()
{
    InitValues();
}

void JournalTransactionsParam::InitValues()
{
    ParametriDlgXML::InitValues();
    includiAnnoPrecedente = false;
    maxNrAnniPrecedenti = 1;
}
