// Format commands of the table view: row styles, the document's default
// style, mark colours on rows, the next marked row and page breaks.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stilemodifica.h"
#include "base/tables/stileriga.h"
#include "system/textutils.h"
#include "ui/dialogs/dlgstileriga.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>

namespace {

// Gives a change that sets nothing but the size code, so callers can add further properties before
// applying it. StileSetDefault passes 0.
StileModifica sizeChange(int sizeCode)
{
    StileModifica change;
    change.SetTipo(sizeCode);
    return change;
}

} // namespace

// Common end of the style commands. The model gets both the current row and the selected ranges,
// so it has a row to work on even when nothing is selected.
void TabDatiView::setStile(const StileModifica& change)
{
    if (!model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    // The guard ends the progress display at once.
    model->setStileRiga(tbvVista->currentIndex().row(), selection.ranges(), change);
}

void TabDatiView::StileSetBold()
{
    // Text still being typed is committed before the style is read and changed.
    CloseAndCommitEditor();
    StileModifica change;
    // The current cell decides for the whole selection: if it is bold, the change sent for all
    // selected rows is not bold, whatever their own styles are.
    change.SetBold(!StileRiga::IsStileNrBold(GetCurrentStile()));
    setStile(change);
}

void TabDatiView::StileSetItalic()
{
    StileModifica change;
    change.SetItalic(!StileRiga::IsStileNrItalic(GetCurrentStile()));
    setStile(change);
}

void TabDatiView::StileSet8Points()
{
    setStile(sizeChange(80));
}

void TabDatiView::StileSet10Points()
{
    setStile(sizeChange(100));
}

void TabDatiView::StileSet12Points()
{
    setStile(sizeChange(120));
}

void TabDatiView::StileSet12PointsBold()
{
    // Size and weight travel in one change, so setStile is called once for both.
    StileModifica change = sizeChange(120);
    change.SetBold(true);
    setStile(change);
}

void TabDatiView::StileSet14Points()
{
    setStile(sizeChange(140));
}

void TabDatiView::StileSet14PointsBold()
{
    StileModifica change = sizeChange(140);
    change.SetBold(true);
    setStile(change);
}

void TabDatiView::StileSetDefault()
{
    setStile(sizeChange(0));
}

// Changes the style number kept in the document's base data. Choosing the style already in force
// returns early, so it creates no undo step and does not mark the document as modified.
void TabDatiView::StileModificaDefault()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!model || !cartella)
        return;
    const QString title = TextUtils::StrippedTextMenu(modifyDefaultStyleAction->text());
    DlgStileRiga dialog(cartella->GetDatiBase().stileDefault, this);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int chosen = dialog.GetStile();
    if (chosen == cartella->GetDatiBase().stileDefault)
        return;
    const WaitToolAccess progress(title, 1);
    // The undo entry has to be made before the new value is assigned, while the stored data still
    // describes the old style. After the assignment the keys are rewritten from the variables, and
    // the font notification comes last so that listeners find the new default.
    cartella->Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICADATIBASE, -1),
        QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QString());
    cartella->GetDatiBase().stileDefault = chosen;
    cartella->SysKey_SetSysKeyConValoriVariabili();
    cartella->SetModified(true);
    cartella->NotifyDefaultFontChange();
}

void TabDatiView::SetMarkColor(QColor toSet, MarksDetails::colorTypes detail)
{
    if (!model)
        return;
    const TabViewSelection selection = GetTabViewSelection();
    // Repainting is held back while the marks are set, so the table is redrawn once and not for
    // each row.
    tbvVista->setUpdatesEnabled(false);
    model->setMarks(selection.ranges(), tbvVista->currentIndex(), toSet, detail);
    tbvVista->setUpdatesEnabled(true);
}

// Moves the cursor to the next marked row that is not hidden and keeps its column; without a
// current cell the search starts at -1 and column 0.
void TabDatiView::FindNextMark()
{
    if (!model || model->rowCount() == 0)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    const int start = current.isValid() ? current.row() : -1;
    const int column = current.isValid() ? current.column() : 0;
    // Bounded: marked rows that are all hidden would otherwise be walked
    // round for ever when the start row has no mark.
    int row = start;
    for (int tries = model->rowCount(); tries > 0; --tries) {
        // Each result is the start of the next search. From row 2 with marks on rows 5 and 8 and
        // row 5 hidden, the first pass gives 5 and goes on, the second gives 8 and stops. Getting
        // back to the start row means there is no other mark to show.
        row = model->findNextMark(row);
        if (row == start || !tbvVista->isRowHidden(row))
            break;
    }
    // The tests are repeated because the loop can also end by using up its tries, with a hidden
    // row as the last result.
    if (row < 0 || row == start || tbvVista->isRowHidden(row))
        return;
    tbvVista->setCurrentIndex(model->index(row, column));
}

void TabDatiView::TogglePageBreak()
{
    if (!model)
        return;
    // Only the first of the whole rows selected, in the order they were
    // selected, however many there are.
    const QModelIndexList rows = tbvVista->GetSelectedRows();
    // Without whole rows selected the break is toggled on the cursor's row; with no cursor either,
    // the row is -1 and nothing happens.
    const int row = rows.isEmpty() ? tbvVista->currentIndex().row() : rows.first().row();
    if (row < 0)
        return;
    model->setNewPageStart(row, !model->isNewPageStart(row));
}
