// Find and replace in the table view: the search is the model's; the view
// supplies the current cell and the selected area, moves the cursor and
// tells the user.
#include "ui/tabdatiview.h"

#include "base/app/appmsg.h"
#include "base/app/apptext.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/commands/strufindreplace.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "system/languagedll.h"
#include "ui/kivaraplugins/kivtableview.h"
#include "ui/panels/dlgfindandreplace.h"

#include <QItemSelectionModel>
#include <QRect>

#include <memory>

namespace {

// The bounding rectangle of a block selection (x view positions, y rows);
// invalid for a single cell or none.
QRect selectedArea(const TabViewSelection& selection)
{
    // An empty selection has no corners to read, so the null rectangle comes back before the
    // indexes are asked for.
    if (selection.isEmpty())
        return QRect();
    const QModelIndex topLeft = selection.topLeftIndex();
    const QModelIndex bottomRight = selection.bottomRightIndex();
    // QRect counts its bottom-right point as inside, so both corner cells belong to the area:
    // columns 2 to 4 over rows 5 to 9 give a width of 3 and a height of 5.
    return QRect(
        QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row()));
}

// Sets the cell from which the model searches. The methods that search or replace call it first,
// so positions left in a request by an earlier run give way to the cursor. Without a current cell
// both become -1, the row and column of an invalid index.
void startAtCurrentCell(StruFindReplace& request, const QModelIndex& current)
{
    request.startRow = current.row();
    request.startColumn = current.column();
}

// A request for the table with the options of the last search, the current
// cell's value in the form the user types, and the selected area offered
// when more than one cell is selected.
void showFindDialog(TabDatiView* view, const KivTableModel* model, const QTableView* grid,
    int tableId, bool replaceMode)
{
    StruFindReplace request(tableId, replaceMode);
    const StruFindReplace shared = ToolMgr::GetDatiFind();
    request.wholeWord = shared.wholeWord;
    request.caseMode = shared.caseMode;
    // Marks the text as being in editor form, to go with the value filled in below, which is
    // converted for input in the active language.
    request.textForm = StruFindReplace::EditorText;
    const QModelIndex current = grid->currentIndex();
    const TipoColonna column = model->retrieveColonna(current.column());
    // Without a valid column the find text stays as the constructor left it, and the dialog still
    // opens.
    if (column.IsValid()) {
        request.findText = column.GetDefCampo().ConvertiPerInputDati(
            model->data(current, KivTableModel::RawValueRole).toString(),
            LanguageDll::GetInstance()->GetActiveLanguageModule());
    }
    // One selected cell is merely the cursor, so the area is offered from two cells up.
    request.selectedAreaOnly = grid->selectionModel()->selectedIndexes().size() > 1;
    DlgFindAndReplace::ShowDialog(request, view);
}

} // namespace

void TabDatiView::TestoFind()
{
    if (model && GetTabDati())
        showFindDialog(this, model, tbvVista, GetTabDati()->GetId(), false);
}

void TabDatiView::TestoReplace()
{
    if (model && GetTabDati())
        showFindDialog(this, model, tbvVista, GetTabDati()->GetId(), true);
}

// Works on a copy of the shared request and stores it back even after a miss. The result can be
// dropped because the overload with three arguments reports a failed search itself.
void TabDatiView::TestoFindNext()
{
    StruFindReplace request = ToolMgr::GetDatiFind();
    TestoFindNext(request, false, true);
    ToolMgr::SetDatiFind(request);
}

void TabDatiView::TestoFindPrevious()
{
    StruFindReplace request = ToolMgr::GetDatiFind();
    TestoFindNext(request, true, true);
    ToolMgr::SetDatiFind(request);
}

bool TabDatiView::TestoFindNext(StruFindReplace& datiFiRe, bool toPrevious, bool selectFoundIndex)
{
    if (!model)
        return false;
    startAtCurrentCell(datiFiRe, tbvVista->currentIndex());
    // When no block is selected an invalid rectangle is passed on.
    if (!model->testoFindNext(datiFiRe, selectedArea(GetTabViewSelection()), toPrevious)) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_TESTONONTROV, -1), datiFiRe.findText, nullptr);
        }
        return false;
    }
    // Moving the cursor to the match makes a repeated search advance, because the start is read
    // from the cursor each time. With false the cursor stays, and the caller takes the position
    // from foundRow and foundColumn.
    if (selectFoundIndex) {
        tbvVista->selectionModel()->setCurrentIndex(
            model->index(datiFiRe.foundRow, datiFiRe.foundColumn),
            QItemSelectionModel::ClearAndSelect);
    }
    return true;
}

int TabDatiView::TestoFindAll(StruFindReplace& datiFiRe)
{
    if (!model)
        return 0;
    startAtCurrentCell(datiFiRe, tbvVista->currentIndex());
    // The last argument tells the model whether to replace: false here, true in TestoReplaceAll,
    // which is otherwise the same call.
    return model->testoFindAll(datiFiRe, selectedArea(GetTabViewSelection()), false);
}

int TabDatiView::TestoReplaceAll(StruFindReplace& datiFiRe)
{
    if (!model)
        return 0;
    startAtCurrentCell(datiFiRe, tbvVista->currentIndex());
    return model->testoFindAll(datiFiRe, selectedArea(GetTabViewSelection()), true);
}

// Handles the current cell alone and does not go on to the next match. True means that the model
// carried out the replacement.
bool TabDatiView::TestoReplace(StruFindReplace& datiFiRe)
{
    KDTabDati* table = GetTabDati();
    if (!model || !table)
        return false;
    const QModelIndex current = tbvVista->currentIndex();
    startAtCurrentCell(datiFiRe, current);
    const int row = current.row();
    const TipoColonna column = model->retrieveColonna(current.column());
    // A cell that no longer holds the text is passed over silently.
    if (!model->campoContieneTesto(row, column, datiFiRe))
        return false;
    // Tested after the text, so the protection message appears only for a cell that would really
    // have changed.
    if (cellaProtetta(row, current.column())) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_CELLAPROT, -1), table, row, column.GetNrCampoDati());
        }
        return false;
    }
    KivCartella* cartella = table->GetCartella();
    std::unique_ptr<ContenitoreUndo> container;
    // With undo inactive the pointer stays null, and the model replaces without a container to
    // record in.
    if (cartella && cartella->GetStoriaUndo().isActiveUndo()) {
        container
            = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_SOSTITUISCI, -1));
    }
    // On failure the unique_ptr destroys the container, so no empty step reaches the undo history.
    if (!model->testoReplace(row, column, datiFiRe, container.get()))
        return false;
    if (cartella) {
        // The history takes over the container through release(), and has the step before the
        // change is announced.
        if (container)
            cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
        cartella->ChangeNotifyAfterCommand(true);
    }
    return true;
}
