#include "kivapp/contbase/calcolaserieperiodi.h"

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

int CalcolaSeriePeriodi::GetTipoRegistra(const QString& date,
    JournalTransactions::OperationType operation, const DatiSelezionaPeriodo& period)
{
    if (operation == JournalTransactions::OPERATIONTYPE_OPENING)
        return 2;
    if (!period.periodoSpecificato || period.DataEntro_Periodo(date))
        return 3;
    return period.DataPrima_Periodo(date) ? 2 : 0;
}
