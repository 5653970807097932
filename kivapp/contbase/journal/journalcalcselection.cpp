/*
 * Gathers wanted values per column, accepting zero and negative column numbers too.
 */
#include "kivapp/contbase/journal/journalcalcselection.h"

void JournalCalcSelection::AddCriteria(int column, const QString& value)
{
    criteria[column].append(value);
}
