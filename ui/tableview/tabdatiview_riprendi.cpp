// Copy from above and renaming: cell commands on stored values. Copying
// fills the selection from the row just above it, as one undo step;
// renaming asks for a new code and lets the engine change it everywhere.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "system/languagedll.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <memory>

// Called first by both copy commands, so that half-typed text does not end up in a cell. In the
// bar the typing is undone before the edit is left, and the focus then returns to the table.
void TabDatiView::leaveEditingForCopy()
{
    if (editBar && editBar->hasFocus()) {
        editBar->undo();
        editBarCellEditorLeaveEdit();
        tbvVista->setFocus(Qt::OtherFocusReason);
    }
    // An open cell editor goes without storing its text.
    if (QWidget* editor = tbvVista->indexWidget(tbvVista->currentIndex()); editor && delegate)
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Fills all selected rows from the one row above the block: with rows 5 to 7 selected, each takes
// the values of row 4. Protected columns are passed over, while one protected row refuses the
// whole command.
void TabDatiView::CampoRiprendiDaSopra()
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    leaveEditingForCopy();
    const QModelIndex current = tbvVista->currentIndex();

    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    // Checked over the whole selection before the first write, so a refusal leaves no part of the
    // block changed.
    for (const QModelIndex& cell : selection.sortedIndexes()) {
        if (model->isRigaProtetta(cell.row())) {
            postMessage(AppMsg::ERR_RIGHEPROT, nullptr);
            return;
        }
    }
    // Without a selection the current cell is the area.
    const QModelIndex topLeft
        = selection.topLeftIndex().isValid() ? selection.topLeftIndex() : current;
    const QModelIndex bottomRight
        = selection.bottomRightIndex().isValid() ? selection.bottomRightIndex() : current;
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const int first = topLeft.row();
    const int last = bottomRight.row();
    const int left = topLeft.column();
    const int right = bottomRight.column();
    // The first row has nothing above it to copy.
    if (first <= 0)
        return;

    KivCartella* cartella = table->GetCartella();
    const int ncd
        = model->retrieveColonna(current.isValid() ? current.column() : left).GetNrCampoDati();
    auto container
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_MODIFICA, -1));
    bool appended = false;
    // A selection reaching the empty bottom line needs a real row there. Using the same container
    // makes one undo take back both the new row and the copied values.
    if (model->isEmptyBottomLine(last))
        appended = table->RigaAppendSePossibileConUndo(container.get(), ncd);
    OperazioneUndo* operation = container->AddUndo(TipoOpUndo::Modify, table, first, 0, ncd);
    // The table's modified state is recorded before the cells change.
    operation->modificato = table->IsModified();
    // The bound on the table's rows skips the bottom line if no row could be appended.
    for (int row = first; row <= last && row < table->GetNrRighe(); ++row) {
        TipoRiga saved;
        // The row is read before its cells are overwritten; this earlier content is what SalvaRiga
        // hands to the undo operation.
        table->RigaGet(row, saved);
        for (int column = left; column <= right; ++column) {
            QString value;
            model->getCampoDati(first - 1, column, value);
            if (!table->RigheProtette(row, row) && !colonnaProtetta(column))
                model->setCampoDati(row, column, value, false);
        }
        operation->SalvaRiga(saved, row);
    }
    if (cartella) {
        // Ownership passes to the history when undo is active; otherwise the container is deleted
        // when the method ends.
        if (cartella->GetStoriaUndo().isActiveUndo())
            cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
        cartella->ChangeNotifyAfterCommand(true);
    }
    // After an append the cursor and the block are set again, with indexes newly made from the row
    // and column numbers.
    if (appended) {
        tbvVista->clearSelection();
        tbvVista->setCurrentIndex(current);
        tbvVista->selectionModel()->select(
            QItemSelection(model->index(first, left), model->index(last, right)),
            QItemSelectionModel::Select);
    }
}

// Copies a single cell from the nearest visible row above, then moves right so the command can be
// repeated along the row. If rows 6 and 7 are hidden, row 8 is filled from row 5.
void TabDatiView::CampoRiprendiDaSopraPoiNext()
{
    if (!GetTabDati() || !model)
        return;
    leaveEditingForCopy();
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return;
    const int source = model->getPreviousVisibleRowIndexInVista(current.row());
    // Stops when no visible row lies above the current one.
    if (source < 0 || source >= current.row())
        return;
    if (!tableCheckBeforeEdit(current))
        return;
    model->copyValues(model->index(source, current.column()), current);
    tbvVista->clearSelection();
    tbvVista->setCurrentIndex(current);
    tbvVista->selectNextCell(KivTableView::NextRight);
}

// Asks for a new value and passes it to the engine, which decides beforehand whether the cell can
// be renamed. No change is made until the typed value has passed the checks below.
void TabDatiView::CampoRinomina()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    KivAction* engine = table ? table->GetKivAction() : nullptr;
    const QModelIndex current = tbvVista->currentIndex();
    if (!cartella || !engine || !model || !current.isValid() || current.row() < 0)
        return;
    const TipoColonna column = model->retrieveColonna(current.column());
    if (!column.IsValid())
        return;
    const int ncd = column.GetNrCampoDati();
    const TabDatiPosition position(
        table->GetId(), KDTabDati::ListaBase, current.row(), ncd, TabDatiPosition::SourceNone);
    if (!engine->Rinomina_IsAvailable(position))
        return;
    QString old;
    table->CampoDatiGet(current.row(), ncd, old);
    // An empty cell holds no code to rename.
    if (old.isEmpty())
        return;
    // The dialog opens with the old value, so accepting it unchanged normally ends at the "same as
    // precedent" message.
    QString typed = old;
    if (!InputDialog::InputText(
            tr("Rename %1 %2 to").arg(column.GetDescrizione(), old), typed, this))
        return;
    const TipoDefCampo definition = table->GetColonna(ncd).GetDefCampo();
    // Typed text is converted by the column's definition under the active language.
    QString value = definition.ConvertiFromInputDati(
        typed, LanguageDll::GetInstance()->GetActiveLanguageModule());
    // The engine's clean-up comes before the checks, so they judge the value that will really be
    // passed to Rinomina. Any result other than 0 from TestaValore counts as invalid.
    engine->ChangeNotifyTestValore_Pulisci(position, value);
    if (definition.TestaValore(value) != 0) {
        KivMessageBox::Information(tr("New value not valid."), nullptr);
        return;
    }
    if (value == old) {
        KivMessageBox::Information(tr("New value same as precedent."), nullptr);
        return;
    }
    if (value.isEmpty()) {
        KivMessageBox::Information(tr("New value can't be empty."), nullptr);
        return;
    }
    // The example rows are saved before the rename and updated after it, so this order has to be
    // kept.
    cartella->SalvaRigheEsempi();
    engine->Rinomina(position, value);
    cartella->UpdateRigheEsempi(0, 0);
}
