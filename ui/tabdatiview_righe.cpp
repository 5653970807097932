// Row commands of the table view.
#include "ui/tabdatiview.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/models/kivtablemodel.h"
#include "base/tables/kdtabdati.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/kivaraplugins/kivdelegate.h"
#include "ui/kivaraplugins/kivtableview.h"

#include <limits>

// Inserts rows before the selection or, with `dopo`, after it. A count below 1 means that the
// number comes from the selection or from the user.
void TabDatiView::RigheInsert(bool dopo, int nrRighe)
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    if (table->IsTabProtetta()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_TABPROT, -1), table, -1, 0);
        return;
    }
    const TabViewSelection selection = GetTabViewSelection();
    // A selection with gaps offers no single place for the new rows.
    if (!selection.isContiguos()) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA, -1), static_cast<KivCartella*>(nullptr));
        }
        return;
    }
    // Nothing selected: the rows go at the cursor, or at the end without one,
    // never at an arbitrary row.
    const bool nothingSelected = selection.ranges().isEmpty();
    const int cursorRow
        = tbvVista->currentIndex().isValid() ? tbvVista->currentIndex().row() : model->rowCount();
    const int firstRow = nothingSelected ? cursorRow : selection.topLeftIndex().row();
    const int lastRow = nothingSelected ? cursorRow : selection.bottomRightIndex().row();
    // Past the table's rows (the empty bottom line) the rows go at its end.
    const int position = qMin(dopo ? lastRow + 1 : firstRow, table->GetNrRighe());

    int count = nrRighe;
    if (count < 1) {
        count = nothingSelected ? 0 : selection.rowCount();
        // Whole selected rows give the count without a question: three rows insert three. For a
        // block of cells the number of rows is only the value proposed in the prompt.
        if (!selection.isRowSelection()) {
            const QString prompt = dopo ? tr("Rows to add") : tr("Rows to insert");
            if (!InputDialog::InputInt(prompt, count, 0, std::numeric_limits<int>::max(), this))
                return;
        }
        if (count < 1)
            return;
    }
    // Painting stops until the rows, the selection and the cursor agree again. No return may come
    // before it is switched back on, or the grid would stay frozen.
    tbvVista->setUpdatesEnabled(false);
    model->insertRowsConUndo(position, count, tbvVista->currentIndex());
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(position);
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
}

void TabDatiView::RigaAppendedOnEdit()
{
    if (!delegate)
        return;
    // The old selection goes first, then the cursor is set on the cell the delegate holds for its
    // floating bar.
    tbvVista->clearSelection();
    tbvVista->setCurrentIndex(delegate->floatingBarIndex);
}
