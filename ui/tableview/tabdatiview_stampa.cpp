// The table's page format, printing and preview, and the tables setup of
// the document.
#include "ui/tableview/tabdatiview.h"

#include "base/commands/copiarighebuffer.h"
#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/reportexportertool.h"
#include "system/csystem.h"
#include "ui/desktop/appprinter.h"
#include "ui/dialogs/dlglistacampi.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/report/reportqtout.h"
#include "ui/tableview/tabreportcreator.h"
#include "ui/widgets/kivtableview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSharedPointer>

#include <memory>

// The document is told of a change only when the parameters were really modified; every other way
// out returns false without notifying.
bool TabDatiView::FormatoPaginaModifica()
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return false;
    TabReportCreator creator(this);
    if (!creator.ModificaParametri(this))
        return false;
    if (KivCartella* cartella = table->GetCartella())
        cartella->ChangeNotifyAfterCommand(true);
    return true;
}

void TabDatiView::Stampa()
{
    KDTabDati* table = GetTabDati();
    if (!table || !table->GetCartella())
        return;
    QPrinter printer(QPrinter::HighResolution);
    AppPrinter::RestoreAppPrinter(&printer);
    // Qt falls back to PDF output when the system has no printer, so a non-native format after
    // restoring the settings is reported as a missing printer and the dialog is never shown.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        postMessage(AppMsg::STAMPANTE_NON_INSTALLATA, table);
        return;
    }
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The choice to print the selection is offered, and preselected, only when the printable
    // selection is less than the whole table.
    const bool partial = !GetPrintableSelection().tuttaTabella;
    dialog.setOption(QAbstractPrintDialog::PrintSelection, partial);
    if (partial)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    // The output name is checked after the dialog because the user may choose to print to a file
    // there. Both tests come before SaveAppPrinter, so a cancelled or refused job leaves the
    // remembered printer settings as they were.
    if (dialog.exec() != QDialog::Accepted
        || !ExportTarget::Accepts(printer.outputFileName(), table->GetCartella()))
        return;
    AppPrinter::SaveAppPrinter(&printer);
    printSelectionOn(&printer, printer.printRange() == QPrinter::Selection);
}

// Builds the report as a document and style sheet sized for this printer, then prints that. False
// means that either the building or the printing failed.
bool TabDatiView::printSelectionOn(QPrinter* printer, bool selectionOnly)
{
    Report::DocumentNode document;
    Report::CssStyleSheet styles;
    TabReportCreator creator(this);
    const QtMarginsF margins = Report::ReportQtOut::GetPrinterMargins(printer);
    const QSizeF page = Report::ReportQtOut::GetPrintSize(
        printer, creator.OrientamentoPagina() == 1 ? Qt::Horizontal : Qt::Vertical)
                            .SizeF();
    // Must be set before CreaDocumento, which produces the content: without it the creator would
    // not know whether to restrict itself to the selected cells.
    creator.SetIgnoraSelezione(!selectionOnly);
    document.SetTitle(creator.TitoloReport());
    if (!creator.CreaDocumento(&document, &styles, page, margins))
        return false;
    Report::ReportExporterTool tool(document, styles, page, nullptr);
    return tool.Print(printer);
}

void TabDatiView::Anteprima()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella)
        return;
    // The preview shares ownership of the creator, which is why it is allocated here and not
    // placed on the stack as in printSelectionOn. The creator is built on this view.
    DlgPrintPreview2::showPreview(QSharedPointer<IReportCreator>(new TabReportCreator(this)),
        QSharedPointer<IPreferiti>(), cartella->PathCartella());
}

void TabDatiView::ListaTabelleModifica()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model) {
        CSystem::MessageBeep(0);
        return;
    }
    // The view parameters are saved only when the setup reports success.
    if (cartella->SetupTabelle(table->GetId(), table->GetVisteList().GetDefaultNrVista(), this))
        SalvaParametriVisteNeiPreferiti();
}

// Edits a copy of the current view's columns. On acceptance it records an undo step from the old
// state, then installs the new view, tells the table and the document, and finally refreshes what
// depended on the old columns. Cancelling leaves everything unchanged.
void TabDatiView::ListaCampiModifica()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model) {
        CSystem::MessageBeep(0);
        return;
    }
    const QModelIndex current = tbvVista->currentIndex();
    DlgListaCampi dialog(
        currentColumnList(), current.isValid() ? current.column() : 0, table->GetHeader(), this);
    // A table that follows another one takes its columns from it.
    dialog.SetColonneBloccate(table->GetIdTabellaSeguita() != 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ColonnaList campi = dialog.Colonne();
    bool deletes = false;
    // Deleted columns are still in the list the dialog returns, only marked, so one pass finds out
    // whether row data is at stake before the kind of undo step is chosen.
    for (int i = 0; i < campi.length(); ++i)
        deletes = deletes || campi.GetColonnaAtPosition(i).IsCancellata();

    auto step
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_MODIFICAVISTA, -1));
    // Deleting a column empties its field in every row: the rows go back too.
    OperazioneUndo* op
        = step->AddUndo(deletes ? TipoOpUndo::ReplaceAllRigheNoNotify : TipoOpUndo::Other, table);
    if (deletes)
        op->SetRigheUndo(*table->GetRigheMap(RigaList::ListaBase));
    // A copy of all the views, taken before SetVista below; taken later it would hold the new
    // columns and undo would restore nothing.
    op->visteListSalvata = std::make_unique<ColonneVisteContainer>(table->GetVisteList());

    table->SetModified(true);
    ColonnaList vista = campi;
    // Runs from the end because each removal shortens the list: removing position 3 leaves
    // positions 0 to 2, still to be visited, where they were. The marked columns are dropped from
    // the copy only.
    for (int i = vista.length() - 1; i >= 0; --i) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(i);
        if (colonna.IsCancellata())
            vista.RemoveColonna(colonna.GetNrCampoDati());
    }
    table->GetVisteList().SetVista(vista);
    // Both notifications get the full list with the deleted columns still marked, since the
    // installed view no longer names them. The document also receives the undo step, so this has
    // to happen before the step is released to the history.
    table->VisteNotifyDatiCampoChange(campi);
    cartella->VisteNotifyDatiCampoChange(table->GetId(), campi, step.get());
    cartella->ChangeNotifyAfterCommand(true);
    cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(step.release());
    table->NotifyViewResetTable();
    SalvaParametriVisteNeiPreferiti();
    // Copied cells and rows no longer match the columns.
    ClipboardAreaReset();
    if (CopiaRigheBuffer* buffer = ToolMgr::GetCopyRigheBuffer())
        buffer->clear();
    AggiornaEditActions();
    tbvVista->updateHorizontalHeaderHeight();
}
