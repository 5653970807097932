/*
 * Turns one timesheet row into seconds: pairs of start and stop times are checked and summed, then
 * work columns and absences are added and the total is compared with the time due.
 */
#include "kivapp/flex/tipomovtimesheet.h"

#include "base/tables/tiporiga.h"
#include "system/cdate.h"
#include "system/ctimecounter.h"

void TipoMovTimeSheet::clear()
{
    TipoRigaBase::clear();
    errorFlags.clear();
    workDate = QDate();
    hasWorkTimes = false;
    hasAbsences = false;
    workedSeconds = 0;
    absenceSeconds = 0;
    dayTotalSeconds = 0;
    differenceSeconds = 0;
}

bool TipoMovTimeSheet::Riempi_TipoMov(FTimesheet*, int nrRiga, const TipoRiga& riga)
{
    Riempi_Inizio(nrRiga, riga);
    workDate = CDate::ToQDate(riga.CampoDatiGetString(3400));
    if (!workDate.isValid())
        return true;
    const auto secondi
        = [&](int ncd) { return CTimeCounter::toSeconds(riga.CampoDatiGetString(ncd)); };
    int stopPrecedente = 0;
    for (int start = 3438; start <= 3446; start += 2) {
        const int inizio = secondi(start);
        const int fine = secondi(start + 1);
        if (inizio != fine) {
            // With 08:00 to 12:00 as first pair, 14400 seconds are added; a next start at 11:00
            // lies before that stop and sets the flag. A stop of 0 leaves the pair open, adding no
            // time.
            if (stopPrecedente > inizio || (fine > 0 && fine < inizio)) {
                errorFlags[sequenceError] = true;
            } else {
                hasWorkTimes = true;
                if (fine > 0)
                    workedSeconds += fine - inizio;
            }
        }
        stopPrecedente = fine;
    }
    if (riga.IsCampoDatiUsed(3433, 3434)) {
        hasWorkTimes = true;
        workedSeconds += secondi(3433) + secondi(3434);
    }
    // One bad pair voids the worked time of the whole row, fields 3433 and 3434 included; the day
    // total is then the absences alone.
    if (IsSequenceError())
        workedSeconds = 0;
    absenceSeconds = secondi(3450) + secondi(3451) + secondi(3452);
    if (riga.IsCampoDatiUsed(3450, 3451, 3452))
        hasAbsences = true;
    dayTotalSeconds = workedSeconds + absenceSeconds;
    dueSeconds = secondi(3456);
    differenceSeconds = dayTotalSeconds - dueSeconds;
    return true;
}
