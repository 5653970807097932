#pragma once

#include "base/tables/tiporigabase.h"

#include <QDate>
#include <QMap>

class FTimesheet;
class TipoRiga;

// One journal row of a timesheet read as times: its date, the worked time
// of the start and stop pairs and the two work columns, the absences, the
// day total, the time due and the difference, all in seconds.
class TipoMovTimeSheet : public TipoRigaBase
{
public:
    // Key of errorFlags: the start and stop times are out of sequence.
    static constexpr int sequenceError = 0;

    void clear() override;
    // Adds to what the record holds: one new record per row. Always true.
    bool Riempi_TipoMov(FTimesheet* engine, int nrRiga, const TipoRiga& riga);

    bool IsSequenceError() const { return errorFlags.value(sequenceError, false); }

    QMap<int, bool> errorFlags;
    QDate workDate;
    int workedSeconds = 0;
    int absenceSeconds = 0;
    int dayTotalSeconds = 0;
    int differenceSeconds = 0;
    int dueSeconds = 0;
    bool hasWorkTimes = false;
    bool hasAbsences = false;
};
