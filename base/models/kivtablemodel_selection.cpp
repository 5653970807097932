// The table model's copy of a view's selection. The selection snapshot
// belongs to the user interface, so this member of the model lives here.
#include "base/models/kivtablemodel.h"

#include "ui/tableview/tabviewselection.h"

void KivTableModel::copyToClipboard(TabViewSelection selection)
{
    copyToClipboard(
        selection.topRow(), selection.bottomRow(), selection.leftColumn(), selection.rightColumn());
}
