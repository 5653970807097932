#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QString>
#include <QStringList>

#include <map>

// What a journal selection picks: wanted values per journal column and an
// optional period, with the rule that combines them. A plain value; columns
// are visited in ascending number and each list keeps its order and
// duplicates.
class JournalCalcSelection
{
public:
    // Appends the value to the column's list, creating the list.
    void AddCriteria(int column, const QString& value);

    // Values of one column combine with AND (true) or OR (false).
    bool matchAllValues = false;
    // Column results combine with AND (true) or OR (false).
    bool matchAllColumns = true;
    // A value matches the start of the row's text (case-sensitive).
    bool matchStartsWith = false;
    // With a period, rows dated before it or without date are summed into
    // one carry-forward row instead of being selected.
    bool carryForward = false;
    std::map<int, QStringList> criteria;
    // Only its chosen flag and its two dates are read.
    DatiSelezionaPeriodo period;
};
