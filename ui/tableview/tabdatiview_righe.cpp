// Row commands of the table view.
#include "ui/tableview/tabdatiview.h"

#include "base/commands/copiarighebuffer.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/values/strucampichiavisort.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivtableview.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <limits>
#include <memory>

// Inserts rows before or after the selection. A positive nrRighe is used as it stands; a smaller
// one means the number comes from the selected rows, or from a dialog when the selection is not
// made of whole rows.
void TabDatiView::RigheInsert(bool dopo, int nrRighe)
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg::ERR_TABPROT, nullptr);
        return;
    }
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // Nothing selected spans rows INT_MAX..0: after it is row 1, before it
    // the end of the table.
    const bool nothingSelected = selection.ranges().isEmpty();
    const int firstRow = selection.topRow();
    const int lastRow = selection.bottomRow();
    // Past the table's rows (the empty bottom line) the rows go at its end.
    const int position = qMin(dopo ? lastRow + 1 : firstRow, table->GetNrRighe());

    int count = nrRighe;
    if (count < 1) {
        // With nothing selected the dialog proposes 0, and accepting that inserts nothing.
        count = nothingSelected ? 0 : selection.rowCount();
        if (!selection.isRowSelection()) {
            const QString prompt = dopo ? tr("Rows to add") : tr("Rows to insert");
            if (!InputDialog::InputInt(prompt, count, 0, std::numeric_limits<int>::max(), this))
                return;
        }
        if (count < 1)
            return;
    }
    // Painting is held until the rows are in and the cursor is on the first new one. No return may
    // be put between the two calls, or the view would stay frozen.
    tbvVista->setUpdatesEnabled(false);
    model->insertRowsConUndo(position, count, tbvVista->currentIndex());
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(position);
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
}

// Puts the cursor on the cell where the delegate has its floating bar, dropping the old selection.
void TabDatiView::RigaAppendedOnEdit()
{
    if (!delegate)
        return;
    tbvVista->clearSelection();
    tbvVista->setCurrentIndex(delegate->floatingBarIndex);
}

// Adds as many rows below the selection as it spans: three selected rows give three new ones. A
// count below 1 makes RigheInsert work out the number itself.
void TabDatiView::RigheAddOne()
{
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    RigheInsert(true, selection.rowCount());
}

// Deletes like a cut: the rows are copied first, then removed as an undoable command. The checks
// come before the copy, so a refused or cancelled delete leaves the rows buffer and the clipboard
// as they were.
void TabDatiView::RigheDelete()
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    if (table->IsTabProtetta()) {
        postMessage(AppMsg::ERR_TABPROT, nullptr);
        return;
    }
    if (selection.ranges().isEmpty())
        return;
    const int first = selection.topLeftIndex().row();
    if (table->RigheProtette(first, selection.bottomRightIndex().row())) {
        postMessage(AppMsg::ERR_RIGHEPROT, table);
        return;
    }
    int count = selection.rowCount();
    // Whole selected rows are deleted without asking; for a selection of cells the number of rows
    // is confirmed, and may be changed.
    if (!selection.isRowSelection()
        && !InputDialog::InputInt(
            tr("Rows to delete"), count, 0, std::numeric_limits<int>::max(), this))
        return;
    if (count < 1)
        return;
    // Must come before the delete, while the rows are still in the table.
    RigheCopyAction();
    // A count typed beyond the selection: the buffer holds exactly the rows
    // deleted, so that pasting brings all of them back.
    if (count != selection.rowCount()) {
        if (CopiaRigheBuffer* buffer = ToolMgr::GetCopyRigheBuffer()) {
            buffer->clear();
            // The last row is inclusive: first 4 with count 3 copies rows 4 to 6.
            buffer->CopiaRighe(table, first, first + (count - 1));
        }
    }
    if (delegate && delegate->floatingBarIndex.isValid())
        tbvVista->setCurrentIndex(delegate->floatingBarIndex);
    KivCartella* cartella = table->GetCartella();
    if (!cartella || !cartella->TabDatiRigheDeleteConUndoEConNotify(table, first, count, true))
        return;
    cartella->ChangeNotifyAfterCommand(true);
}

// Copies whole rows to both the rows buffer and the clipboard, recording in copiedArea what was
// taken. RigheDelete and RigheDuplica rely on it.
void TabDatiView::RigheCopyAction()
{
    if (!model || !GetTabDati())
        return;
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    ClipboardAreaReset();
    const QModelIndex topLeft = selection.topLeftIndex();
    // Nothing selected is a copy of no rows: the buffer and the clipboard
    // are emptied all the same.
    const bool none = selection.ranges().isEmpty() || !topLeft.isValid();
    const int firstRow = none ? 0 : topLeft.row();
    // For an empty copy the last row is -1, below the first row 0, so the area holds no rows.
    const int lastRow = none                     ? -1
        : selection.bottomRightIndex().isValid() ? selection.bottomRightIndex().row()
                                                 : topLeft.row();
    // The -2 in the view number marks a copy of rows, which RigheDuplica tests for. The area is
    // filled in before the two workers, which are given no arguments. columnAt gives -1 where
    // there is no column, hence the lower bound of 0.
    copiedArea
        = { -2, firstRow, lastRow, qMax(tbvVista->columnAt(0), 0), model->getLastVisibleColumn() };
    RigheCopyWorker();
    EditCopyWorker();
}

// Inserts the buffer's rows as one undo step. A negative insertDaRiga means at the selection, or
// at the cursor if there is none.
bool TabDatiView::RighePaste(int insertDaRiga)
{
    KDTabDati* table = GetTabDati();
    CopiaRigheBuffer* buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !model || !buffer || buffer->isEmpty())
        return false;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg::ERR_TABPROT, nullptr);
        return false;
    }
    int position = insertDaRiga;
    if (position < 0) {
        const TabViewSelection selection = GetTabViewSelection();
        if (!selection.isContiguos()) {
            postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
            return false;
        }
        position
            = selection.isEmpty() ? tbvVista->currentIndex().row() : selection.topLeftIndex().row();
    }
    KivCartella* cartella = table->GetCartella();
    if (!cartella)
        return false;
    // Past the table's rows (the empty bottom line, or no cursor) the rows go
    // at its end.
    if (position < 0 || position > table->GetNrRighe())
        position = table->GetNrRighe();

    RigaList righe;
    for (int i = 0; i < buffer->count(); ++i) {
        TipoRiga riga;
        // Rows the buffer cannot supply for this table are skipped, so fewer may be pasted than
        // were copied.
        if (!buffer->RigaGet(i, riga, table))
            continue;
        // Pasted rows start unprotected whatever the copied ones were, and without the source
        // row's value in the system code field.
        riga.protezione = TipoRiga::NonProtetta;
        riga.CampoDatiVuota(BaseColumns::CD_BASE_SYSCOD);
        righe.AddRiga(riga, false);
    }
    auto container
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RIGHEINCOLLA, -1));
    QClipboard* clipboard = QGuiApplication::clipboard();
    // While the rows go in, a clipboard change must not reset the copied area. The connection is
    // restored before the result is tested, so a failed insert does not leave it cut.
    disconnect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    tbvVista->setUpdatesEnabled(false);
    const bool inserted = cartella->TabDatiInsertRigheConUndoEConNotify(
        table, position, righe, true, container.get());
    connect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    tbvVista->setUpdatesEnabled(true);
    if (!inserted)
        return false;
    // Pending events are handled before the copied area is updated. User input is held back, so no
    // click or key starts another command halfway through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ClipboardAreaUpdate();
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(position);
    // The history takes over the container when undo is active; otherwise the unique_ptr deletes
    // it on return.
    if (cartella->GetStoriaUndo().isActiveUndo())
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
    cartella->ChangeNotifyAfterCommand(true);
    tbvVista->viewport()->update();
    return true;
}

void TabDatiView::RigheDuplica()
{
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // Refused before the copy, so that the rows buffer keeps what it held.
    if (KDTabDati* table = GetTabDati(); table && table->IsTabProtetta()) {
        postMessage(AppMsg::ERR_TABPROT, nullptr);
        return;
    }
    RigheCopyAction();
    // Rows 3 to 5 are pasted at row 6, right below themselves. With nothing selected the position
    // would be 0, but RighePaste stops at the emptied buffer.
    if (copiedArea.nrVista == -2)
        RighePaste(copiedArea.lastRow + 1);
}

// Sets the protection of the selected rows, or of the number confirmed in the dialog when the
// selection is not made of whole rows.
void TabDatiView::RigheProtezioneImposta(TipoRiga::TipoProtezione toSet)
{
    if (!model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // Nothing selected: no rows to change.
    const QModelIndex start = selection.topLeftIndex();
    if (selection.ranges().isEmpty() || !start.isValid())
        return;
    const int first = start.row();
    int count = selection.rowCount();
    if (!selection.isRowSelection()) {
        const QString prompt
            = toSet == TipoRiga::NonProtetta ? tr("Rows to unprotect") : tr("Rows to protect");
        if (!InputDialog::InputInt(prompt, count, 0, model->rowCount() - first, this))
            return;
    }
    // end is exclusive: first 2 with count 3 gives 5, so rows 2 to 4 change. It is cut to the
    // model's rows.
    const int end = qMin(first + count, model->rowCount());
    if (end <= first)
        return;
    if (toSet == TipoRiga::NonProtetta) {
        KDTabDati* table = GetTabDati();
        // One locked row refuses the whole command before anything is changed. The loop also stops
        // at the table's own row count, because the model can show an empty bottom line beyond it.
        for (int r = first; table && r < end && r < table->GetNrRighe(); ++r) {
            TipoRiga riga;
            if (table->RigaGet(r, riga) && riga.protezione == TipoRiga::Bloccata) {
                postMessage(AppMsg::ERR_RIGHEBLOCCATE, nullptr);
                return;
            }
        }
    }
    model->setProtezioneRighe(first, end - 1, toSet);
}

void TabDatiView::RigheSort(StruCampiChiaviSort& scs)
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg::ERR_TABPROT, nullptr);
        return;
    }
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // The selection narrows the sort when the caller asked for a range and more than one row is
    // selected, though not for whole columns. The range is written into the caller's scs;
    // otherwise its values stay as passed.
    if (scs.usaIntervallo && !selection.isEmpty() && selection.rowCount() > 1
        && !selection.isColumnSelection()) {
        scs.primaRiga = selection.topLeftIndex().row();
        scs.ultimaRiga = selection.bottomRightIndex().row();
    }
    KivCartella* cartella = table->GetCartella();
    // The selection is read before this point, since a reset invalidates the view's indexes. Begin
    // and end must stay paired, with no return between them.
    table->NotifyViewBeginResetTable();
    if (cartella)
        cartella->TabDatiRigheSortConUndo(table, scs);
    else
        table->RigheSort(scs);
    table->NotifyViewEndResetTable(false);
    if (cartella)
        cartella->ChangeNotifyAfterCommand(true);
}
