#pragma once

#include "system/carrotonda.h"

#include <QList>
#include <QPair>
#include <QString>

#include <map>

// How a journal selection is grouped: the grouping columns from the
// outermost level inwards, each with the label of its total text, and the
// columns totalled besides the amounts. A plain value.
class JournalCalcGrouping
{
public:
    // Column numbers of 0 or less are ignored.
    void AddColumn(int column, const QString& label);

    // Only the total rows remain.
    bool onlyTotals = false;
    // Each total row follows the rows of its group.
    bool orderByLevels = true;
    QList<QPair<int, QString>> columns;
    // The rounding of an entry is not used: totals take the document's
    // base-currency rounding.
    std::map<int, CArrotonda> totalColumns;
};
