#pragma once

#include "kivapp/contbase/journal/journaltransactions.h"

#include <QString>

class DatiSelezionaPeriodo;

// Values of accounts per period series for the columns of accounting
// reports. Stateless; any thread.
class CalcolaSeriePeriodi
{
public:
    CalcolaSeriePeriodi() = delete;

    // How a journal line counts for a period: 2 opening (an opening line,
    // whatever its date, or a line before the start), 3 a movement within
    // the period (also every line while no period is chosen), 0 after it.
    static int GetTipoRegistra(const QString& date, JournalTransactions::OperationType operation,
        const DatiSelezionaPeriodo& period);
};
