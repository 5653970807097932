// Position and selection of the table view as the rest of the program asks
// for them, and the information shown for the current cell.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivaction.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/infomessages.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cstringnumero.h"
#include "system/textdef.h"
#include "ui/widgets/kivtableview.h"

#include <QHeaderView>

#include <climits>

namespace {

// The running sum counts as switched on until settings exist, so a missing settings object does
// not disable it. Both tableSelectionChanged, which computes the sum, and RecuperaInfo, which
// shows it, ask here.
bool sumSelectionOn()
{
    return !ToolMgr::impostazioniBase || ToolMgr::impostazioniBase->SumSelection;
}

// One protection flag out of the three is enough. This is the part of the answer that needs no
// document action; colonnaProtetta asks the action only when all three are false.
bool isProtectedColumn(const TipoColonna& c)
{
    return c.IsUserProtetto() || c.IsVersionProtetto() || c.IsDiSistemaProtetto();
}

} // namespace

// The column in the result is the number of the data field, not the column index in the view, and
// 0 stands for no valid column. Do not pass the result to SetCurrentPosition(const Posizione&),
// which reads the column as a model index; the overload taking row and ncd is the counterpart.
Posizione TabDatiView::GetCurrentPosition()
{
    const TipoColonna colonna = currentColumn();
    return Posizione(colonna.IsValid() ? colonna.GetNrCampoDati() : 0, currentRow());
}

// Row -1 and field 0 act as wildcards. For example (-1, 7) asks whether the cursor is in field 7
// on whatever row, and (3, 0) whether it is on row 3 in whatever column.
bool TabDatiView::IsCurrentPosition(int row, int ncd)
{
    const Posizione current = GetCurrentPosition();
    return (row == -1 || row == current.riga) && (ncd == 0 || ncd == current.colonna);
}

// Works on rows alone; the second argument is ignored. A selection that stands for the whole table
// answers false, so callers get true only for rows the user really picked out.
bool TabDatiView::IsInCurrentSelection(int row, int)
{
    const TabDatiSelection selection = GetTabDatiSelection();
    if (selection.tuttaTabella)
        return false;
    return row >= selection.primaRiga && row <= selection.ultimaRiga;
}

TabViewSelection TabDatiView::GetTabViewSelection() const
{
    return TabViewSelection(tbvVista->selectionModel());
}

// Columns are given as positions among the visible columns, not as view indexes. If the view has
// columns 0 and 2 visible and 1 hidden, a selection starting at view column 2 gives a left edge of
// 1. An empty or non-contiguous selection falls back to the full range, with INT_MAX as the open
// end, and a selection of whole rows leaves just the columns open.
TabDatiSelection TabDatiView::GetTabDatiSelection()
{
    ColonnaList visibili = currentColumnList();
    visibili.TogliColonneNonVisibili();
    const TabViewSelection selection = GetTabViewSelection();
    if (!model || selection.isEmpty() || !selection.isContiguos())
        return TabDatiSelection(visibili, 0, INT_MAX, 0, INT_MAX);
    const int top = selection.topLeftIndex().row();
    const int bottom = selection.bottomRightIndex().row();
    if (selection.isRowSelection())
        return TabDatiSelection(visibili, top, bottom, 0, INT_MAX);
    // The field number is the link between the two numberings: the model turns a view column into
    // a field, and the stripped list turns the field into its position.
    const int left = visibili.GetPosizioneInLista(
        model->retrieveColonna(selection.topLeftIndex().column()).GetNrCampoDati());
    const int right = visibili.GetPosizioneInLista(
        model->retrieveColonna(selection.bottomRightIndex().column()).GetNrCampoDati());
    return TabDatiSelection(visibili, top, bottom, left, right);
}

// Same idea as GetTabDatiSelection, but positions count the printable columns, and contiguity is
// not asked for: the outer corners of the selection delimit the range.
TabDatiSelection TabDatiView::GetPrintableSelection()
{
    const ColonnaList vista = currentColumnList();
    ColonnaList stampabili = vista;
    stampabili.TogliColonneNonStampabili();
    const TabViewSelection selection = GetTabViewSelection();
    if (!model || selection.isEmpty())
        return TabDatiSelection(stampabili, 0, INT_MAX, 0, INT_MAX);
    const int top = selection.topLeftIndex().row();
    const int bottom = selection.bottomRightIndex().row();
    if (selection.isRowSelection())
        return TabDatiSelection(stampabili, top, bottom, 0, INT_MAX);
    const int firstSelected = selection.topLeftIndex().column();
    const int lastSelected = selection.bottomRightIndex().column();
    int first = INT_MAX;
    int last = INT_MAX;
    for (int p = 0; p < stampabili.length(); ++p) {
        // Maps a printable column back to its place in the full view, the numbering the selected
        // indexes use. With printable columns at view places 0, 2 and 4 and view columns 1 to 3
        // selected, place 2 is the first one not left of the selection and the last one not right
        // of it, so first and last both become 1.
        const int inView
            = vista.GetPosizioneInLista(stampabili.GetColonnaAtPosition(p).GetNrCampoDati());
        if (inView >= firstSelected && first == INT_MAX)
            first = p;
        if (inView <= lastSelected)
            last = p;
    }
    return TabDatiSelection(stampabili, top, bottom, first, last);
}

// Lists the selected cells one by one as row and field number, so it can also describe a scattered
// selection. Cells in hidden columns are left out, and the order is that of Qt's selectedIndexes,
// which is not sorted.
QList<QPair<int, int>> TabDatiView::GetTabDatiSelectionList() const
{
    QList<QPair<int, int>> cells;
    if (!model)
        return cells;
    for (const QModelIndex& index : tbvVista->selectionModel()->selectedIndexes()) {
        const TipoColonna colonna = model->retrieveColonna(index.column());
        if (colonna.IsValid() && colonna.IsVisible())
            cells.append({ index.row(), colonna.GetNrCampoDati() });
    }
    return cells;
}

// The style is read through a model role on the current cell; 0 is returned when there is no
// current cell. The bold and italic toggles take their starting state from here.
int TabDatiView::GetCurrentStile()
{
    const QModelIndex current = tbvVista->currentIndex();
    return current.isValid() ? current.data(KivTableModel::StileRigaRole).toInt() : 0;
}

QString TabDatiView::GetHeader() const
{
    KDTabDati* table = GetTabDati();
    return table ? table->GetHeader() : QString();
}

// A view without a table can be closed. A table for which IsSalvaConRighe holds keeps its tab
// open, except the one with id 50.
bool TabDatiView::IsTabClosable() const
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return true;
    if (table->IsSalvaConRighe())
        return table->GetId() == 50;
    return true;
}

// The top left corner of the viewport decides, so after scrolling this is the first cell on screen
// and not the first of the table.
void TabDatiView::SetFocusOnFirstVisibleCell() const
{
    tbvVista->setCurrentIndex(tbvVista->indexAt(QPoint(0, 0)));
}

// Chooses a visible column in three steps: the column of the requested field, else the one the
// cursor is in, else the one at the left edge of the viewport. A request for a hidden field
// therefore changes the row and normally keeps the column. The row is passed on unchecked, since
// the overload below handles a row that does not exist.
void TabDatiView::SetCurrentPosition(int row, int ncd)
{
    if (!model)
        return;
    tbvVista->setFocus(Qt::OtherFocusReason);
    int column = tbvVista->columnAt(0);
    const int pos = model->indexNcd(row, ncd).column();
    if (pos >= 0 && colonnaVisibile(pos))
        column = pos;
    else if (colonnaVisibile(tbvVista->currentIndex().column()))
        column = tbvVista->currentIndex().column();
    SetCurrentPosition(Posizione(column, row));
}

// Here the column is a model index, not a field number.
void TabDatiView::SetCurrentPosition(const Posizione& pos)
{
    if (!model)
        return;
    // A position that no longer exists leaves no current cell.
    const QModelIndex index = model->index(pos.riga, pos.colonna);
    // Making a cell current lets Qt scroll just far enough to show it. Comparing the top row
    // before and after tells whether that happened: if so the cell is centred, otherwise the view
    // stays still.
    const int firstVisible = tbvVista->rowAt(0);
    tbvVista->setCurrentIndex(index);
    if (tbvVista->rowAt(0) != firstVisible)
        tbvVista->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Unlike SetCurrentPosition, a position outside the model is ignored and leaves the current cell
// alone. The cursor moves and the view scrolls only when the flags include Current, so cells can
// be added to a selection without disturbing either.
void TabDatiView::SetSelection(const Posizione& pos, QItemSelectionModel::SelectionFlags flags)
{
    if (!model)
        return;
    const QModelIndex index = model->index(pos.riga, pos.colonna);
    if (!index.isValid())
        return;
    tbvVista->selectionModel()->select(index, flags);
    if (flags & QItemSelectionModel::Current) {
        tbvVista->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Current);
        tbvVista->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
}

// The column's own flags are tested first, then the document action can add its own protection.
// The row handed to the action is fixed at 0, so the answer holds for the column as a whole; row
// protection is added by cellaProtetta.
bool TabDatiView::colonnaProtetta(int column) const
{
    if (!model)
        return false;
    const TipoColonna colonna = model->retrieveColonna(column);
    if (isProtectedColumn(colonna))
        return true;
    KDTabDati* table = GetTabDati();
    if (KivAction* action = table ? table->GetKivAction() : nullptr) {
        TextDef unused;
        return action->ColonnaProtetta(TabDatiPosition(table->GetId(), KDTabDati::ListaBase, 0,
                                           colonna.GetNrCampoDati(), TabDatiPosition::SourceNone),
            unused);
    }
    return false;
}

bool TabDatiView::cellaProtetta(int row, int column) const
{
    KDTabDati* table = GetTabDati();
    return (table && table->RigheProtette(row, row)) || colonnaProtetta(column);
}

// The range is half open and cut off at the last model column: first 2 and end 4 test columns 2
// and 3. One protected column is enough for true.
bool TabDatiView::colonneProtette(int first, int end) const
{
    if (!model)
        return false;
    for (int c = first; c < end && c < model->columnCount(); ++c) {
        if (colonnaProtetta(c))
            return true;
    }
    return false;
}

bool TabDatiView::colonnaVisibile(int column) const
{
    if (!model)
        return false;
    const TipoColonna colonna = model->retrieveColonna(column);
    return colonna.IsValid() && colonna.IsVisible();
}

// Row 0 serves only to get an index from which the column can be read.
bool TabDatiView::campoVisibile(int ncd) const
{
    if (!model)
        return false;
    const QModelIndex index = model->indexNcd(0, ncd);
    return index.isValid() && colonnaVisibile(index.column());
}

// The old result is cleared before the early return, so that turning the sum off, losing the model
// or going down to one cell cannot leave a stale total behind. The count comes from the model, not
// from the number of selected cells. RecuperaInfo displays both values later.
void TabDatiView::tableSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    sommaSelezione.clear();
    contaSelezione = 0;
    if (!model || !sumSelectionOn())
        return;
    const QModelIndexList cells = tbvVista->GetSelectedCells();
    if (cells.size() > 1) {
        const QPair<QString, int> sum = model->sumSelection(cells);
        sommaSelezione = sum.first;
        contaSelezione = sum.second;
    }
}

// The macro text comes first, then whatever the document action adds. The status bar and label
// texts are set last and so replace anything the action put there.
void TabDatiView::RecuperaInfo(InfoMessages& info)
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    QString macroText;
    if (EseguiMacroEnabled(macroText))
        info.AddInfo(macroText, QString());
    const TipoColonna colonna = currentColumn();
    if (KivAction* action = table->GetKivAction()) {
        action->RecuperaInfo(info,
            TabDatiPosition(table->GetId(), KDTabDati::ListaBase, currentRow(),
                colonna.IsValid() ? colonna.GetNrCampoDati() : 0, TabDatiPosition::SourceNone));
    }
    // Rows are counted from 1 for the user: row index 4 in a table of 20 rows reads 5/20.
    info.statusBarText = QStringLiteral("%1/%2").arg(currentRow() + 1).arg(model->rowCount());
    info.labelText.clear();
    // The setting is tested again here because it can change after the sum was computed, without a
    // new selection.
    if (sumSelectionOn() && contaSelezione > 1) {
        info.labelText = tr("Count: %1").arg(contaSelezione) + QStringLiteral("     ")
            + tr("Sum: %1").arg(CStringNumero::ConvSNumToIntImporto(sommaSelezione));
    }
}

void TabDatiView::modelDataHasChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // What the user is typing in the bar stays until the edit ends: a change
    // from a script or a recalculation would otherwise overwrite it.
    if (!editBar.isNull() && !editBarEditing) {
        const QString text = model->data(tbvVista->currentIndex(), Qt::EditRole).toString();
        editBar->setText(text);
        editBar->setResetValue(text);
    }
    // The bar above is refreshed even when the view has no focus, but the signal is sent only for
    // the focused view and only if the changed rows include the current one. Changed columns are
    // not compared.
    if (!hasFocus() && !tbvVista->hasFocus())
        return;
    const int row = currentRow();
    if (row >= topLeft.row() && row <= bottomRight.row())
        emit currentChanged();
}
