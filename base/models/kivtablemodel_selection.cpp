// The table model's copy of a view's selection.
#include "base/models/kivtablemodel.h"

#include "base/models/tabviewselection.h"

void KivTableModel::copyToClipboard(TabViewSelection selection)
{
    copyToClipboard(
        selection.topRow(), selection.bottomRow(), selection.leftColumn(), selection.rightColumn());
}
