#pragma once

#include "base/values/tabdatiposition.h"

#include <QString>

// A request to run the command of the current cell, built by the table view
// and answered by the document logic.
class StruEseguiMacro
{
public:
    // The cell command.
    static constexpr int KindCellCommand = 1;

    TabDatiPosition position;
    // The view the request comes from; 0 the table's default view.
    int nrVista = 0;
    int kind = KindCellCommand;
    // The text being edited in the cell (or in the edit bar).
    QString inputText;
    // The value of the completion entry the user chose; empty when none.
    QString listBoxDescriptionText;
    // Out: what the command of the cell does.
    QString macroText;
    // Where the view puts the cursor afterwards: -1 keeps the row, 0 the column.
    int rowAfter = -1;
    int columnAfter = 0;
};
