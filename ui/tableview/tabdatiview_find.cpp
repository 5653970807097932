// Find and replace in the table view: the search is the model's; the view
// supplies the current cell and the selected area, moves the cursor and
// tells the user. Going to a row by number or to a linked row.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "system/languagedll.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/widgets/kivtableview.h"

#include <QItemSelectionModel>
#include <QRect>

#include <memory>

namespace {

TabDatiView::FindDialog findDialog = nullptr;

// The bounding rectangle of a block selection (x view positions, y rows);
// invalid for a single cell or none.
QRect selectedArea(const TabViewSelection& selection)
{
    if (selection.isEmpty())
        return QRect();
    const QModelIndex topLeft = selection.topLeftIndex();
    const QModelIndex bottomRight = selection.bottomRightIndex();
    return QRect(
        QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row()));
}

void startAtCurrentCell(StruFindReplace& request, const QModelIndex& current)
{
    request.startRow = current.row();
    request.startColumn = current.column();
}

// A request for the table with the options of the last search, the current
// cell's value in the form the user types, and the selected area offered
// when more than one cell is selected.
void showFindDialog(
    const KivTableModel* model, const QTableView* grid, int tableId, bool replaceMode)
{
    StruFindReplace request(tableId, replaceMode);
    const StruFindReplace shared = ToolMgr::GetDatiFind();
    request.wholeWord = shared.wholeWord;
    request.caseMode = shared.caseMode;
    request.findHistory = shared.findHistory;
    request.replaceHistory = shared.replaceHistory;
    request.textForm = StruFindReplace::EditorText;
    const QModelIndex current = grid->currentIndex();
    const TipoColonna column = model->retrieveColonna(current.column());
    if (column.IsValid()) {
        request.findText = column.GetDefCampo().ConvertiPerInputDati(
            model->data(current, KivTableModel::RawValueRole).toString(),
            LanguageDll::GetInstance()->GetActiveLanguageModule());
    }
    request.selectedAreaOnly = grid->selectionModel()->selectedIndexes().size() > 1;
    if (findDialog)
        findDialog(request);
}

} // namespace

void TabDatiView::SetFindDialog(FindDialog dialog)
{
    findDialog = dialog;
}

void TabDatiView::TestoFind()
{
    if (model && GetTabDati())
        showFindDialog(model, tbvVista, GetTabDati()->GetId(), false);
}

void TabDatiView::TestoReplace()
{
    if (model && GetTabDati())
        showFindDialog(model, tbvVista, GetTabDati()->GetId(), true);
}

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
    if (!model->testoFindNext(datiFiRe, selectedArea(GetTabViewSelection()), toPrevious)) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_TESTONONTROV, -1), datiFiRe.findText, nullptr);
        }
        return false;
    }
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
    return model->testoFindAll(datiFiRe, selectedArea(GetTabViewSelection()), false);
}

int TabDatiView::TestoReplaceAll(StruFindReplace& datiFiRe)
{
    if (!model)
        return 0;
    startAtCurrentCell(datiFiRe, tbvVista->currentIndex());
    return model->testoFindAll(datiFiRe, selectedArea(GetTabViewSelection()), true);
}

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
    if (cellaProtetta(row, current.column())) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_CELLAPROT, -1), table, row, column.GetNrCampoDati());
        }
        return false;
    }
    KivCartella* cartella = table->GetCartella();
    std::unique_ptr<ContenitoreUndo> container;
    if (cartella && cartella->GetStoriaUndo().isActiveUndo()) {
        container
            = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_SOSTITUISCI, -1));
    }
    if (!model->testoReplace(row, column, datiFiRe, container.get()))
        return false;
    if (cartella) {
        if (container)
            cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
        cartella->ChangeNotifyAfterCommand(true);
    }
    return true;
}

void TabDatiView::VaiAllaRiga()
{
    if (!model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    int number = current.isValid() ? current.row() + 1 : 1;
    if (!InputDialog::InputInt(tr("Go to row"), number, 1, model->rowCount(), this))
        return;
    tbvVista->setCurrentIndex(model->index(number - 1, current.isValid() ? current.column() : 0));
}

void TabDatiView::VaiAllaRigaCollegata()
{
    VaiAllaRigaCollegata(-1);
}

void TabDatiView::VaiAllaRigaCollegata(int currentRiga)
{
    KDTabDati* table = GetTabDati();
    if (!model || !table)
        return;
    int targetTable = table->GetIdTabellaOrigine();
    int row = currentRiga;
    int ncd = -1;
    if (currentRiga < 0) {
        const QModelIndex current = tbvVista->currentIndex();
        if (!current.isValid())
            return;
        ncd = currentColumn().GetNrCampoDati();
        const TipoRiga riga = model->retrieveRiga(current.row());
        row = riga.posizioneOrigine().nrRiga;
        if (riga.posizioneOrigine().nrTabella != 0)
            targetTable = riga.posizioneOrigine().nrTabella;
    }
    if (row >= 0 && targetTable != 0)
        emit ShowKivDataUnitRequested(targetTable, row, ncd);
}

void TabDatiView::setIndexAllaRigaCollegata(int row, int ncd)
{
    if (!model)
        return;
    int target = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->retrieveRiga(r).posizioneOrigine().nrRiga == row) {
            target = r;
            break;
        }
    }
    int column = tbvVista->columnAt(0);
    const int pos = model->indexNcd(target, ncd).column();
    if (pos >= 0 && colonnaVisibile(pos))
        column = pos;
    tbvVista->setCurrentIndex(model->index(target, column));
}
