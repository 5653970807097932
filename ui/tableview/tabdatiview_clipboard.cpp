// The cell clipboard commands of the table view, and the dashed frame round
// the cells last copied, which stays until the clipboard changes.
#include "ui/tableview/tabdatiview.h"

#include "base/commands/copiarighebuffer.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

// Carries out copy, cut, delete and paste on one contiguous block of cells, or on the current cell
// when nothing is selected. A copy records its block in copiedArea, then fills both the row buffer
// and the system clipboard from it, and the delegate is told which cells to frame. Later clipboard
// or row changes lead to ClipboardAreaReset, which removes the frame and forgets the block.
// Refusals are reported through postMessage.
void TabDatiView::postMessage(AppMsg::TextId id, KDTabDati* table)
{
    if (!ToolMgr::msgMgr)
        return;
    if (table)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id, -1), table, -1, 0);
    else
        ToolMgr::msgMgr->Aggiungi(AppMsg(id, -1), static_cast<KivCartella*>(nullptr));
}

void TabDatiView::setupClipboard()
{
    // A change made by another program counts as well, since the frame marks what the clipboard
    // holds.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
        &TabDatiView::ClipboardAreaReset);
    if (!model)
        return;
    // copiedArea keeps plain row numbers, which would point at other rows once rows are inserted,
    // moved or removed.
    connect(model, &QAbstractItemModel::rowsInserted, this, &TabDatiView::ClipboardAreaReset);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TabDatiView::ClipboardAreaReset);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TabDatiView::ClipboardAreaReset);
}

void TabDatiView::EditCopy()
{
    if (!model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // Must run before copiedArea is overwritten, because the repaint of the old frame needs the
    // old block.
    ClipboardAreaReset();
    const QModelIndex topLeft = selection.isEmpty() && !selection.topLeftIndex().isValid()
        ? tbvVista->currentIndex()
        : selection.topLeftIndex();
    // Falls back to a single cell: with no selection and the current cell at row 4, column 2, the
    // block is rows 4 to 4 and columns 2 to 2.
    const QModelIndex bottomRight
        = selection.bottomRightIndex().isValid() ? selection.bottomRightIndex() : topLeft;
    if (!topLeft.isValid())
        return;
    copiedArea = { model->getNrVistaAttuale(), topLeft.row(), bottomRight.row(), topLeft.column(),
        bottomRight.column() };
    RigheCopyWorker();
    EditCopyWorker();
}

void TabDatiView::RigheCopyWorker()
{
    KDTabDati* table = GetTabDati();
    CopiaRigheBuffer* buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !buffer)
        return;
    buffer->clear();
    // Only the row range is passed; the copied columns play no part in the row buffer.
    buffer->CopiaRighe(table, copiedArea.firstRow, copiedArea.lastRow);
    pasteRowsAction->setEnabled(!buffer->isEmpty());
}

void TabDatiView::EditCopyWorker()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cut off during the copy, or the view's own write to the clipboard would reset copiedArea
    // while it is still in use here.
    disconnect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    model->copyToClipboard(
        copiedArea.firstRow, copiedArea.lastRow, copiedArea.firstColumn, copiedArea.lastColumn);
    // Columns come first here, whereas copiedArea and copyToClipboard take the rows first.
    if (delegate)
        delegate->setCopiedCells(
            copiedArea.firstColumn, copiedArea.lastColumn, copiedArea.firstRow, copiedArea.lastRow);
    ClipboardAreaUpdate();
    // The clipboard's notice of this very copy may come through the event
    // loop; it must not remove the frame just drawn. The user's input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restores the connection made in setupClipboard, so the next foreign change removes the frame
    // again.
    connect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
}

void TabDatiView::EditCut()
{
    EditCopy();
    // Cut cells are about to be emptied, so they keep no frame; the clipboard itself is left as
    // copied.
    ClipboardAreaReset();
    eliminaContenutoSelezioneConUndo(AppText::UNDO_TAGLIA);
}

void TabDatiView::eliminaContenutoSelezioneConUndo(AppText::TextId textId)
{
    if (!model || !GetTabDati())
        return;
    // Deleting while a frame is shown also empties the clipboard. A cut is exempt, as its texts
    // have just been put there for pasting.
    if (textId != AppText::UNDO_TAGLIA && delegate && delegate->hasCopiedCells())
        QGuiApplication::clipboard()->clear();
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // The current cell alone is emptied as an ordinary edit through setData, so textId is not used
    // on this path.
    if (selection.isEmpty()) {
        const QModelIndex current = tbvVista->currentIndex();
        // The check first: a blocked cell tells why, empty or not.
        if (current.isValid() && tableCheckBeforeEdit(current)
            && !model->data(current, Qt::DisplayRole).toString().isEmpty())
            model->setData(current, QString(), Qt::EditRole);
        return;
    }
    tbvVista->setUpdatesEnabled(false);
    model->resetCellsConUndo(selection.sortedVisiblesIndexes(tbvVista), textId);
    tbvVista->setUpdatesEnabled(true);
}

void TabDatiView::EditPaste()
{
    EditPaste(false);
}

void TabDatiView::EditInsert()
{
    EditPaste(true);
}

void TabDatiView::EditPaste(bool insertRows)
{
    if (!model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    tbvVista->setUpdatesEnabled(false);
    const QModelIndex current = tbvVista->currentIndex();
    const QModelIndex topLeft
        = selection.topLeftIndex().isValid() ? selection.topLeftIndex() : current;
    // Kept as numbers because a paste can insert rows, after which the old index may no longer be
    // valid.
    const int topRow = topLeft.row();
    const int leftColumn = topLeft.column();
    QModelIndex finalIndex;
    const int result
        = model->pasteFromClipboard(current, selection.ranges(), finalIndex, insertRows);
    // A valid finalIndex is the far corner of the pasted block. With the top left at row 2, column
    // 1 and finalIndex at row 4, column 3, nine cells become selected.
    if (finalIndex.isValid()) {
        QItemSelectionModel* selectionModel = tbvVista->selectionModel();
        selectionModel->clearSelection();
        selectionModel->select(QItemSelection(model->index(topRow, leftColumn), finalIndex),
            QItemSelectionModel::Select);
        selectionModel->setCurrentIndex(tbvVista->currentIndex(), QItemSelectionModel::NoUpdate);
        tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::EnsureVisible);
    }
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
    // Reported once painting is on again; any other result passes silently.
    switch (result) {
    case KivTableModel::beyondTableLimits:
        postMessage(AppMsg::ERR_ZONACOPIAGRANDE, GetTabDati());
        break;
    case KivTableModel::protectedTable:
        postMessage(AppMsg::ERR_TABPROT, GetTabDati());
        break;
    case KivTableModel::protectedRow:
        postMessage(AppMsg::ERR_RIGHEPROT, GetTabDati());
        break;
    default:
        break;
    }
}

void TabDatiView::SelectAll()
{
    tbvVista->selectAll();
}

void TabDatiView::ClipboardAreaReset()
{
    // The order matters: the delegate drops the frame first, then the cells are repainted without
    // it, and only then is the block they are found by cleared.
    if (delegate)
        delegate->resetCopiedCells();
    ClipboardAreaUpdate();
    copiedArea = CopiedArea();
}

void TabDatiView::ClipboardAreaUpdate()
{
    // A nrVista of -1 means that no block is recorded.
    if (copiedArea.nrVista == -1 || !model)
        return;
    // Only the border cells are repainted, as the frame touches no others. For rows 2 to 4 and
    // columns 1 to 3 this loop updates the left and right columns and the next one the top and
    // bottom rows; the cell at row 3, column 2 is left out.
    for (int r = copiedArea.firstRow; r <= copiedArea.lastRow; ++r) {
        tbvVista->update(model->index(r, copiedArea.firstColumn));
        tbvVista->update(model->index(r, copiedArea.lastColumn));
    }
    for (int c = copiedArea.firstColumn; c <= copiedArea.lastColumn; ++c) {
        tbvVista->update(model->index(copiedArea.firstRow, c));
        tbvVista->update(model->index(copiedArea.lastRow, c));
    }
}
