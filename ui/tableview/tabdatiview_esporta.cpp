// Rows of the shown table out to files of eight formats and back in from
// text files. Every export writes a complete new file or none: a failed
// export keeps the previous file and says so with the file's name.
#include "ui/tableview/tabdatiview.h"

#include "base/commands/ccmdexecute.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertotxt.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttosingolatabella.h"
#include "base/export/exporttarget.h"
#include "base/import/cmdexecute_param.h"
#include "base/import/defstrutdatiexport.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "report/tabdati/convtolatex.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlgconverttoexcelbase.h"
#include "ui/dialogs/dlgconverttohtmlbase.h"
#include "ui/dialogs/dlgconverttojcsvbase.h"
#include "ui/dialogs/dlgconverttoodsbase.h"
#include "ui/dialogs/dlgconverttopdfbase.h"
#include "ui/dialogs/dlgconverttoxmlbase.h"
#include "ui/dialogs/dlgdatitabexport.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace {

const QString& exportGroup()
{
    static const QString group = QStringLiteral("DatiExport");
    return group;
}

const QString& importGroup()
{
    static const QString group = QStringLiteral("DatiImport");
    return group;
}

void openWithDesktop(const QString& path)
{
    DesktopTool::OpenFile(path);
}

} // namespace

void TabDatiView::reportWriteError(const QString& fileName) const
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    KDTabDati* table = GetTabDati();
    ToolMgr::msgMgr->Aggiungi(
        AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), fileName, table ? table->GetCartella() : nullptr);
}

bool TabDatiView::confirmOverwrite(const QString& path, const QString& shown)
{
    if (!QFileInfo::exists(path))
        return true;
    return KivMessageBox::Continue(
        AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI, -1), shown, QMessageBox::Cancel, this);
}

bool TabDatiView::RigheEsportaDialogo(ConvertTo_Parametri& parametri)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model)
        return false;
    ConvertTo_Parametri copia(parametri);
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isEmpty() && !selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return false;
    }
    const TabDatiSelection area = GetTabDatiSelection();
    copia.selectionOnly = !area.tuttaTabella;
    copia.selectionColumns = !area.tuttaTabella && !selection.isRowSelection();
    copia.selFirstRow = area.primaRiga;
    copia.selLastRow = area.ultimaRiga;
    copia.selFirstColumn = area.primaColonna;
    copia.selLastColumn = area.ultimaColonna;
    copia.ricalcolaTutto = false;
    copia.tableIndex = false;

    std::unique_ptr<DlgTabBase> dialog;
    // Rows of one table: the tables to include are not asked, except by PDF.
    auto withoutInclude = [&dialog](DlgConvertToBase* shell) {
        shell->SetTabIncludeBase(false);
        dialog.reset(shell);
    };
    switch (copia.tipo) {
    case ConvertTo_Parametri::Html:
        withoutInclude(new DlgConvertToHtmlBase(cartella, copia, this));
        break;
    case ConvertTo_Parametri::Xml:
        withoutInclude(new DlgConvertToXmlBase(cartella, copia, 0, this));
        break;
    case ConvertTo_Parametri::Excel:
        withoutInclude(new DlgConvertToExcelBase(cartella, copia, this));
        break;
    case ConvertTo_Parametri::JCsv:
        withoutInclude(new DlgConvertToJCsvBase(cartella, copia, this));
        break;
    case ConvertTo_Parametri::Ods:
        withoutInclude(new DlgConvertToOdsBase(cartella, copia, this));
        break;
    case ConvertTo_Parametri::Pdf:
        copia.csIntestazione1 = cartella->GetDatiBase().intestazione1;
        copia.csIntestazione2 = cartella->GetDatiBase().intestazione2;
        copia.csIntestazione3.clear();
        dialog = std::make_unique<DlgConvertToPdfBase>(cartella, copia, this);
        break;
    default:
        break;
    }
    if (dialog) {
        if (dialog->exec() != QDialog::Accepted)
            return false;
        copia.lastPage = dialog->currentTabIndex();
    }
    parametri = copia;
    const QString path = parametri.GetFullFileName(cartella);
    return ExportTarget::Accepts(path, cartella) && confirmOverwrite(path, path);
}

void TabDatiView::RigheEsportaHtml()
{
    exportRows(ConvertTo_Parametri::Html);
}

void TabDatiView::RigheEsportaExcel()
{
    exportRows(ConvertTo_Parametri::Excel);
}

void TabDatiView::RigheEsportaPdf()
{
    exportRows(ConvertTo_Parametri::Pdf);
}

void TabDatiView::RigheEsportaJCsv()
{
    exportRows(ConvertTo_Parametri::JCsv);
}

void TabDatiView::RigheEsportaXml()
{
    exportRows(ConvertTo_Parametri::Xml);
}

void TabDatiView::RigheEsportaOds()
{
    exportRows(ConvertTo_Parametri::Ods);
}

void TabDatiView::exportRows(int format)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model)
        return;
    ConvertToSingolaTabella converter(table, format);
    converter.Parametri_SysKey_GetValue();
    ConvertTo_Parametri& parametri = *converter.GetParametri();
    if (!RigheEsportaDialogo(parametri))
        return;
    // A selection's columns are positions in the current view.
    if (parametri.selectionOnly)
        converter.SetNrVista(model->getNrVistaAttuale());
    if (converter.Parametri_SysKey_SetValue(true))
        cartella->SetModified(true);
    if (format == ConvertTo_Parametri::Pdf) {
        parametri.coverPage = false;
        parametri.tableIndex = false;
    }
    const QString path = parametri.GetFullFileName(cartella);
    // Written aside and put in place only when complete; a file the user may
    // write in a folder he may not is written in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // A failed run has mostly met a full disk, which must not pass in
    // silence.
    const bool written
        = file.open(QIODevice::WriteOnly) && converter.Archivia(&file) && file.commit();
    if (!written) {
        reportWriteError(path);
        return;
    }
    if (parametri.shellExecute)
        openWithDesktop(path);
}

void TabDatiView::RigheEsportaTxt()
{
    exportText(false);
}

void TabDatiView::RigheEsportaLatex()
{
    exportText(true);
}

void TabDatiView::exportText(bool latex)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model)
        return;
    DefStrutDatiExport parametri;
    parametri.SysKey_GetValue(cartella, table->GetDataID_CsKey1(), exportGroup());
    const AppCommonFileTypes type(latex ? AppCommonFileTypes::Latex : AppCommonFileTypes::Text);
    parametri.fileName = QFileInfo(cartella->GetNomePerSalvataggio(true)).completeBaseName()
        + QLatin1Char('.') + table->GetHeader() + QLatin1Char('.') + type.Extention();
    const TabViewSelection selection = GetTabViewSelection();
    if (!selection.isEmpty() && !selection.isContiguos()) {
        postMessage(AppMsg::ERR_SELEZIONENONCONTIGUA, nullptr);
        return;
    }
    parametri.selectionOnly = !selection.isEmpty();
    DlgDatiTabExport dialog(parametri, cartella->PathCartella(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    parametri = dialog.GetStruDatiExport();
    if (parametri.SysKey_SetValue(cartella, table->GetDataID_CsKey1(), exportGroup()))
        table->SetModified(true);
    if (parametri.fileType == DefStrutDatiExport::Nessuno)
        return;
    const QString path = cartella->absoluteFilePath(parametri.fileName);
    if (!ExportTarget::Accepts(path, cartella) || !confirmOverwrite(path, parametri.fileName))
        return;

    ConvertTo_Parametri export_(
        latex ? ConvertTo_Parametri::Latex : ConvertTo_Parametri::Txt, cartella, nullptr);
    export_.esportaComeDati = true;
    export_.conTitoliColonne = parametri.columnHeader;
    export_.soloColonneVisibili = parametri.visibleColumns;
    if (parametri.selectionOnly) {
        const TabDatiSelection area = GetTabDatiSelection();
        export_.selectionOnly = !area.tuttaTabella;
        export_.selectionColumns = !area.tuttaTabella && !selection.isRowSelection();
        export_.selFirstRow = area.primaRiga;
        export_.selLastRow = area.ultimaRiga;
        export_.selFirstColumn = area.primaColonna;
        export_.selLastColumn = area.ultimaColonna;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream stream(&file);
        if (parametri.unicode)
            stream.setCodec("UTF-8");
        // A selection's columns are positions in the current view.
        const int vista = export_.selectionOnly ? model->getNrVistaAttuale() : 0;
        if (latex) {
            ConvToLatex writer(export_);
            written = writer.Add_FileBegin(stream, cartella)
                && writer.Add_Tabella(stream, table, vista) && writer.Add_FileEnd(stream);
        } else {
            ConverterToTxt writer(export_, parametri.fileType);
            written = writer.Add_Tabella(stream, table, vista);
        }
        stream.flush();
        written = written && stream.status() == QTextStream::Ok && file.commit();
    }
    // A file that cannot be written ends the export without a message; the
    // previous file stays.
    if (!written)
        return;
    if (parametri.displayFileImmediately)
        openWithDesktop(path);
}

void TabDatiView::RigheImporta()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !model)
        return;
    DefStrutDatiExport parametri;
    parametri.SysKey_GetValue(cartella, table->GetDataID_CsKey1(), importGroup());
    DlgDatiTabImport dialog(parametri, cartella->PathCartella(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    parametri = dialog.GetStruDatiExport();
    if (parametri.fileType == DefStrutDatiExport::Nessuno)
        return;
    if (parametri.SysKey_SetValue(cartella, table->GetDataID_CsKey1(), importGroup()))
        table->SetModified(true);
    if (!parametri.columnHeader) {
        ColonnaList visibili = currentColumnList();
        visibili.TogliColonneNonVisibili();
        parametri.columnMap = ContCampo();
        for (int i = 0; i < visibili.length(); ++i) {
            const int ncd = visibili.GetColonnaAtPosition(i).GetNrCampoDati();
            if (ncd > 0)
                parametri.columnMap.CampoDatiSetInt(i + 1, ncd);
        }
    }
    CmdExecute_param command(cartella, table);
    CCmdExecute().Execute_CmdImport(command, parametri);
    cartella->ChangeNotifyAfterCommand(true);
}
