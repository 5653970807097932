/*
 * Appends grouping levels, so the order of calls sets their nesting.
 */
#include "kivapp/contbase/journal/journalcalcgrouping.h"

void JournalCalcGrouping::AddColumn(int column, const QString& label)
{
    if (column > 0)
        columns.append(qMakePair(column, label));
}
