// Row heights: a row may keep a height fitted to its texts; the flag lives
// in the row, so it is saved with the document and undone like a style.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "ui/widgets/kivtableview.h"

#include <memory>

// Turns the fitted-height flag of table rows on or off and resizes those rows on screen. The three
// commands differ only in the row range and the reset argument they hand to rowHeightsWorker. The
// worker writes the flag through the model, gathers the old rows into a single undo step and then
// marks the document as modified.
void TabDatiView::RigaCalcolaAltezza()
{
    // With nothing selected the range holds no row: the worker still
    // closes its step and notifies.
    const TabViewSelection selection = GetTabViewSelection();
    rowHeightsWorker(selection.topRow(), selection.bottomRow(), false);
}

void TabDatiView::RigheCalcolaAltezza()
{
    if (model)
        rowHeightsWorker(0, model->rowCount() - 1, false);
}

void TabDatiView::RigheAzzeraAltezza()
{
    if (model)
        rowHeightsWorker(0, model->rowCount() - 1, true);
}

void TabDatiView::rowHeightsWorker(int first, int last, bool reset)
{
    KDTabDati* table = GetTabDati();
    if (!model || !table)
        return;
    const WaitToolAccess progress(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), last - first);
    KivCartella* cartella = table->GetCartella();
    std::unique_ptr<ContenitoreUndo> container;
    OperazioneUndo* operation = nullptr;
    // Without an active undo history both pointers stay null, and the loop changes rows without
    // saving them.
    if (cartella && cartella->GetStoriaUndo().isActiveUndo()) {
        container = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_RIGHESTILE, -1));
        operation = container->AddUndo(TipoOpUndo::ModifyStyle, table, first, 0);
        // Read before the loop, while the table still has its state from before the command.
        operation->modificato = table->IsModified();
    }
    const bool wanted = !reset;
    const int rows = table->GetNrRighe();
    tbvVista->setUpdatesEnabled(false);
    // Both ends are clamped: a range of -1 to -1 starts at row 0 and ends at once, and a last row
    // past the table stops at its row count.
    for (int row = qMax(first, 0); row <= last && row < rows; ++row) {
        TipoRiga riga;
        table->RigaGet(row, riga);
        if (riga.altezzaDaContenuto != wanted) {
            // Must come before setHeaderData, while riga still holds the old flag. Rows already at
            // the wanted value add nothing to the undo step.
            if (operation)
                operation->SalvaRiga(riga, row);
            model->setHeaderData(row, Qt::Vertical, wanted, KivTableModel::FitHeightRole);
        }
        // Runs for unchanged rows too, so a row fitted earlier is measured again after its texts
        // have changed.
        tbvVista->resizeRowToContents(row);
        progress.Step();
    }
    if (cartella) {
        // release() hands ownership to the history; the unique_ptr must not delete the container
        // afterwards.
        if (container)
            cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
        cartella->SetModified(true);
        cartella->ChangeNotifyAfterCommand(true);
    }
    progress.Step();
    tbvVista->setUpdatesEnabled(true);
    tbvVista->scrollTo(tbvVista->currentIndex());
}
