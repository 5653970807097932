/*
 * Steps the document's history back or forward and supplies the texts for the two commands. Undo
 * and Redo share stepHistory, while UndoEnabled and RedoEnabled share historyText. Both helpers
 * put the same question about this view's table to the history, so a command reported as
 * unavailable also does nothing when called.
 */
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/posizione.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/storiaundo.h"
#include "ui/widgets/kivtableview.h"

namespace {

KivCartella* documentOf(const KDTabDati* table)
{
    return table ? table->GetCartella() : nullptr;
}

// Fills the text in every case: a notice when there is nothing to step, a general wording when the
// step has no name, and otherwise the name inserted into a template.
bool historyText(const KDTabDati* table, bool redo, QString& text)
{
    KivCartella* cartella = documentOf(table);
    const bool possible = cartella
        && (redo ? cartella->GetStoriaUndo().IsRedoValid(table)
                 : cartella->GetStoriaUndo().IsUndoValid(table));
    if (!possible) {
        text = AppText(redo ? AppText::REDO_NIENTE : AppText::UNDO_NIENTE, -1);
        return false;
    }
    const QString step = redo ? cartella->GetStoriaUndo().GetStringRedo()
                              : cartella->GetStoriaUndo().GetStringUndo();
    if (step.isEmpty())
        text = AppText(redo ? AppText::REDO_DEFAULT : AppText::UNDO_DEFAULT, -1);
    else
        text = QString(AppText(redo ? AppText::REDO_COMPOSE : AppText::UNDO_COMPOSE, -1)).arg(step);
    return true;
}

} // namespace

void TabDatiView::Undo()
{
    stepHistory(false);
}

void TabDatiView::Redo()
{
    stepHistory(true);
}

bool TabDatiView::UndoEnabled(QString& text)
{
    return historyText(GetTabDati(), false, text);
}

bool TabDatiView::RedoEnabled(QString& text)
{
    return historyText(GetTabDati(), true, text);
}

void TabDatiView::stepHistory(bool redo)
{
    tbvVista->clearSelection();
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = documentOf(table);
    if (!cartella)
        return;
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (!(redo ? storia.IsRedoValid(table) : storia.IsUndoValid(table)))
        return;
    tbvVista->setUpdatesEnabled(false);
    if (redo)
        storia.RedoOperazione();
    else
        storia.UndoOperazione();
    cartella->ChangeNotifyAfterCommand(true);
    // Applies the view again, since the step may have changed its columns. This moves the cursor
    // too, so the recorded position is restored afterwards.
    if (model)
        setVista(model->getNrVistaAttuale());
    // The step may have removed this table's view; the cursor goes back to
    // the recorded cell only when the history names this table.
    if (storia.GetPosizioneDataUnit() == table) {
        const Posizione pos = storia.GetPosizioneCursore();
        // A negative row or a field number of 0 or less means that part was not recorded, and the
        // cursor's present row or field is used. A recorded (-1, field 7) thus stays on the row
        // and moves to field 7.
        const int row = pos.riga < 0 ? tbvVista->currentIndex().row() : pos.riga;
        const int ncd = pos.colonna <= 0 ? currentColumn().GetNrCampoDati() : pos.colonna;
        SetCurrentPosition(row, ncd);
    }
    tbvVista->updateHorizontalHeaderHeight();
    tbvVista->setUpdatesEnabled(true);
}
