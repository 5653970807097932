/*
 * Runs an add-on's script on a context taken from the window and then handles the text the script
 * leaves in outData. Esegui picks the path by task: an import writes the text to a temporary UTF-8
 * file and lets the matching importer read it, an export encodes it and saves it under a name the
 * user confirms, and a command stops after the script. Each path holds an AddonRun from just
 * before the script until it returns, so failures and refusals found later still reach the same
 * progress report. The document belongs to the window; only an input document opened for the run
 * is released here.
 */
#include "ui/documentwindow/filtertools.h"

#include "base/app/pr2app.h"
#include "base/commands/ccmdexecute.h"
#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "base/import/cmdexecute_param.h"
#include "base/import/defstrutdatiexport.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/posizione.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importacodiva.h"
#include "kivapp/contbase/import/cd_importaconti.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/doppiaba/cd_importacambi.h"
#include "kivapp/filtri/ifilter.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/kivunitview.h"
#include "ui/tableview/tabdatiview.h"
#include "base/models/tabviewselection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <climits>
#include <memory>

namespace {

// Where a document remembers the input file last picked. The add-on's path goes between section
// and key, so add-ons do not share an entry.
const QString openFileSection = QStringLiteral("APPS_EXECUTE_OPEN_FILE_DIALOG");
const QString openFileKey = QStringLiteral("FILENAME");
// Larger input files are not read.
constexpr qint64 maxInputSize = 50 * 1024 * 1024;

// The active window comes first, so that a message appears over whatever the user has in front,
// even another dialog. The result is null when there is neither an active window nor a document
// window.
QWidget* dialogParent(KivDataWindow* window)
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : window;
}

// One run of an add-on, from its script's start to the end of what the
// program does with its result, questions and dialogs included: the status
// bar reports it once it has ended, done, failed or canceled. While the
// script runs, Escape and clicks go to the progress service, which turns
// Escape into a cancel.
class AddonRun
{
public:
    explicit AddonRun(const IFilter* filter)
        : waitTool(ToolMgr::waitTool)
    {
        if (waitTool)
            waitTool->FilterInput(true);
        operation = std::make_unique<WaitToolAccess>(nameOf(filter), 1);
    }
    ~AddonRun()
    {
        // Ends the operation while input is still filtered. Left to the member's own destruction,
        // it would end only after this body, with the filter already off.
        operation.reset();
        if (waitTool)
            waitTool->FilterInput(false);
    }
    AddonRun(const AddonRun&) = delete;
    AddonRun& operator=(const AddonRun&) = delete;

    void failed()
    {
        if (WaitTool* tool = operation->GetWaitTool())
            tool->SetFailed();
    }
    // The person declined what the run would have done.
    void canceled()
    {
        if (WaitTool* tool = operation->GetWaitTool())
            tool->Cancel();
    }

private:
    // An add-on without a description is named by its id or its file.
    static QString nameOf(const IFilter* filter)
    {
        if (!filter->GetDescrizione().trimmed().isEmpty())
            return filter->GetDescrizione();
        if (!filter->GetId().trimmed().isEmpty())
            return filter->GetId();
        return QFileInfo(filter->GetFilterPath()).fileName();
    }

    // Kept from construction, so the filter is switched off on the same object that switched it
    // on, even if the global pointer changes in between.
    WaitTool* waitTool;
    std::unique_ptr<WaitToolAccess> operation;
};

// On failure the run is already marked and the message shown, so callers only have to return
// false.
bool runScript(IFilter* filter, FilterContext& context, KivDataWindow* window, AddonRun& run)
{
    if (filter->Esegui(context))
        return true;
    run.failed();
    KivMessageBox::Critical(filter->GetErrorMsg(), dialogParent(window));
    return false;
}

// Tells a refused file from an empty one through ok: both give an empty text, but only the empty
// file sets ok to true.
QString readInput(IFilter* filter, const QString& fileName, bool& ok)
{
    ok = false;
    const QFileInfo info(fileName);
    QFile file(fileName);
    // The cap is inclusive: a file of exactly 52,428,800 bytes is read, one byte more is refused.
    // Whether the device is sequential is asked once the file is open.
    if (!info.isFile() || info.size() > maxInputSize || !file.open(QIODevice::ReadOnly)
        || file.isSequential())
        return QString();
    // Read by its size: a buffer of the cap would be allocated whole.
    QByteArray bytes = file.read(qMin(info.size(), maxInputSize));
    ok = true;
    return filter->Decodifica(&bytes);
}

// Returns false only when the import command itself fails. A missing table or a "no" from the user
// counts as handled, so the caller does not mark the run as failed.
bool importRows(IFilter*, const FilterContext& context, const QString& fileName,
    KivDataWindow* window, AddonRun& run)
{
    // Not checked for null: EseguiImporta returns before this point when the window has no
    // document.
    KivCartella* document = context.cartella;
    KivDataUnit* table = document->GetKivDataUnitFromNameXml(context.cursorTable, true);
    if (!table) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1).addArg(context.cursorTable), document);
        return true;
    }
    const QString question = QCoreApplication::translate("FilterTools", "Import rows in table %1?")
                                 .arg(table->GetHeader());
    if (KivMessageBox::Question(question, dialogParent(window)) != QMessageBox::Yes) {
        run.canceled();
        return true;
    }
    if (table->IsTabProtetta())
        return true;
    DefStrutDatiExport text;
    text.fileName = fileName;
    text.columnHeader = true;
    CmdExecute_param parameters(document, table);
    return CCmdExecute().Execute_CmdImport(parameters, text);
}

// Chooses the importer for the task. True also covers the cases with nothing to do, such as a
// document whose engine is not a ContBase or that lacks the target table; false comes from an
// importer that failed.
bool importByTask(IFilter* filter, const FilterContext& context, const QString& fileName,
    KivDataWindow* window, AddonRun& run)
{
    const IFilter::Task task = filter->GetTask();
    // Rows can go into any kind of document, so this task is served before the accounting engine
    // is required.
    if (task == IFilter::TASK_IMPORT_ROWS)
        return importRows(filter, context, fileName, window, run);
    auto* engine = qobject_cast<ContBase*>(context.cartella->GetKivAction());
    if (!engine)
        return true;
    switch (task) {
    case IFilter::TASK_IMPORT_ACCOUNTS:
    case IFilter::TASK_IMPORT_CATEGORIES: {
        // Accounts and categories share one importer; the flag selects both the table looked up
        // and the importer's target.
        const bool categories = task == IFilter::TASK_IMPORT_CATEGORIES;
        KDTabDati* table = context.cartella->GetTabDati(
            categories ? CD_ImportaConti::IdCategories : CD_ImportaConti::IdAccounts);
        if (!table)
            return true;
        CD_ImportaConti importer(engine, fileName, false);
        // Must match the temporary file, which EseguiImporta writes as UTF-8 without a byte order
        // mark. The same holds for the other importers below.
        importer.utf8 = true;
        importer.toCategories = categories;
        return importer.ImportaTxtColHeader(table);
    }
    case IFilter::TASK_IMPORT_TRANSACTIONS: {
        if (!context.cartella->GetTabDati(CD_ImportaMovimenti::IdTransactions))
            return true;
        CD_ImportaMovimenti importer(engine, fileName, false);
        importer.utf8 = true;
        // The simple format has a reader of its own; other output formats are read by their column
        // headers.
        if (filter->GetOutputFormat() == IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE)
            return importer.TxtEntrateUscite_Importa();
        return importer.ImportaTxtColHeader(true);
    }
    case IFilter::TASK_IMPORT_EXCHANGERATES: {
        if (!context.cartella->GetTabDati(CD_ImportaCambi::IdRates))
            return true;
        CD_ImportaCambi importer(engine, fileName, false);
        importer.utf8 = true;
        return importer.ImportaTxtColHeader();
    }
    case IFilter::TASK_IMPORT_VATCODES: {
        if (!context.cartella->GetTabDati(CD_ImportaCodIva::IdVatCodes))
            return true;
        CD_ImportaCodIva importer(engine, fileName, false);
        importer.utf8 = true;
        return importer.ImportaTxtColHeader();
    }
    default:
        return true;
    }
}

// Releases a document opened for the run when the run ends.
struct InputDocument
{
    // Covers the early returns, for instance after a failed script. A null document means nothing
    // was opened or it has already been released.
    ~InputDocument()
    {
        if (document && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    }
    KivCartella* document = nullptr;
};

} // namespace

// Tasks not listed here run as commands, including those IsRunnable refuses, since it is not
// consulted here. A caller that wants them kept out has to ask it first.
bool FilterTools::Esegui(IFilter* filter, KivDataWindow* window)
{
    if (!filter)
        return false;
    switch (filter->GetTask()) {
    case IFilter::TASK_IMPORT_ROWS:
    case IFilter::TASK_IMPORT_ACCOUNTS:
    case IFilter::TASK_IMPORT_CATEGORIES:
    case IFilter::TASK_IMPORT_TRANSACTIONS:
    case IFilter::TASK_IMPORT_EXCHANGERATES:
    case IFilter::TASK_IMPORT_VATCODES:
        return EseguiImporta(filter, window);
    case IFilter::TASK_EXPORT_FILE:
        return EseguiEsporta(filter, window);
    default:
        return EseguiCommand(filter, window);
    }
}

// Keep this list in step with the switch in Esegui: a task added there but not here is reported as
// not runnable.
bool FilterTools::IsRunnable(const IFilter* filter)
{
    if (!filter)
        return false;
    switch (filter->GetTask()) {
    case IFilter::TASK_IMPORT_ROWS:
    case IFilter::TASK_IMPORT_ACCOUNTS:
    case IFilter::TASK_IMPORT_CATEGORIES:
    case IFilter::TASK_IMPORT_TRANSACTIONS:
    case IFilter::TASK_IMPORT_EXCHANGERATES:
    case IFilter::TASK_IMPORT_VATCODES:
    case IFilter::TASK_EXPORT_FILE:
    case IFilter::TASK_EXPORT_ROWS:
    case IFilter::TASK_EXPORT_TRANSACTIONS:
    case IFilter::TASK_REPORT_GENERAL:
    case IFilter::TASK_APP_COMMAND:
        return true;
    default:
        return false;
    }
}

// Resets the position fields first, then fills in as much as the window offers. Without a view
// just the document is set; a view that is not a table view adds the table name but no cell or
// selection.
void FilterTools::CompletaFilterContext(FilterContext& context, KivDataWindow* window)
{
    context.cartella = window ? window->GetKivCartella() : nullptr;
    context.cursorTable.clear();
    context.cursorColumn.clear();
    context.cursorRow = -1;
    // Start values for the minimum and maximum below. With no selection they stay as they are, so
    // a top greater than the bottom means that no rows are selected.
    context.selectionTop = INT_MAX;
    context.selectionBottom = 0;
    KivUnitView* view = window ? window->CurrentKivUnitView() : nullptr;
    if (!view)
        return;
    KDTabDati* unit = view->GetKivDataUnit();
    if (unit)
        context.cursorTable = unit->GetNameXML();
    auto* tableView = qobject_cast<TabDatiView*>(view);
    if (!tableView)
        return;
    const Posizione position = tableView->GetCurrentPosition();
    context.cursorRow = position.riga;
    // A column number of 0 or less names no field, so the column name stays empty.
    if (unit && position.colonna > 0)
        context.cursorColumn = unit->GetColonna(position.colonna).GetNomeCampoXML();
    const TabViewSelection selection = tableView->GetTabViewSelection();
    // Several ranges collapse into one span: rows 3 to 5 and 8 to 9 give top 3 and bottom 9, with
    // the unselected rows 6 and 7 inside it.
    for (const QItemSelectionRange& range : selection.ranges()) {
        context.selectionTop = qMin(context.selectionTop, range.top());
        context.selectionBottom = qMax(context.selectionBottom, range.bottom());
    }
}

bool FilterTools::EseguiImporta(IFilter* filter, KivDataWindow* window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    KivCartella* document = context.cartella;
    InputDocument input;

    if (filter->GetInputDataSource() == IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG) {
        QString start;
        // Falls back to the document's folder when no file is remembered for this add-on or the
        // stored value is empty.
        if (document
            && (!document->SysKey_GetValue(
                    start, openFileSection, filter->GetFilterPath(), openFileKey)
                || start.isEmpty()))
            start = document->PathCartella();
        const QString fileName = QFileDialog::getOpenFileName(dialogParent(window),
            AppText(AppText::CAPTION_APRI_FILE, -1), start, filter->GetInputFileFilter());
        if (fileName.isEmpty())
            return true;
        // Stored before the file is read, so the choice is remembered even if reading or the
        // script then fails.
        if (document)
            document->SysKey_SetValue(
                fileName, openFileSection, filter->GetFilterPath(), openFileKey);
        if (filter->GetInputFormat() == IFilter::INPUT_FORMAT_DOCUMENT) {
            // Handed to input at once, so that every return from here on releases it.
            input.document = ToolMgr::cartMgr
                ? ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false)
                : nullptr;
            context.SetData(input.document);
        } else {
            bool ok = false;
            const QString text = readInput(filter, fileName, ok);
            if (!ok)
                return false;
            context.SetData(text);
        }
    }

    // Created only after the file has been chosen and read: the input filter is then off while the
    // user works in the file dialog, and cancelling there reports no run.
    AddonRun run(filter);
    if (!runScript(filter, context, window, run))
        return false;
    if (input.document) {
        // Released as soon as the script is done, since the import needs only outData. Clearing
        // the pointer keeps the destructor from releasing it a second time. The manager exists
        // here because the document could only be opened through it.
        ToolMgr::cartMgr->RilasciaKivCartella(input.document, false);
        input.document = nullptr;
    }
    if (context.outData.isEmpty())
        return false;

    // Owner-only, with a name no one can guess, and removed when done.
    QTemporaryFile temporary(
        QDir(Pr2App::GetStandardDirectory(21)).filePath(QStringLiteral("XXXXXX.txt")));
    if (!temporary.open())
        return false;
    {
        QTextStream stream(&temporary);
        stream.setCodec("UTF-8");
        stream.setGenerateByteOrderMark(false);
        stream << context.outData;
        // Text is buffered in the stream, so a write error such as a full disk shows in the status
        // only after the flush. The inner scope ends the stream before the file is closed.
        stream.flush();
        if (stream.status() != QTextStream::Ok)
            return false;
    }
    // Closing does not delete the file: it keeps its name for the importer to open, and goes when
    // the object is destroyed. It must therefore outlive the import.
    temporary.close();
    if (!document)
        return true;
    const bool imported = importByTask(filter, context, temporary.fileName(), window, run);
    if (!imported)
        run.failed();
    // Also reached after a failed import, so that rows changed before the failure are announced
    // too.
    document->ChangeNotifyAfterCommand(true);
    return imported;
}

bool FilterTools::EseguiEsporta(IFilter* filter, KivDataWindow* window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    return EseguiEsporta(filter, context, window);
}

bool FilterTools::EseguiEsporta(IFilter* filter, FilterContext& context, KivDataWindow* window)
{
    if (!filter)
        return false;
    AddonRun run(filter);
    if (!runScript(filter, context, window, run))
        return false;
    // A script can call off the export by starting its output with this marker; whatever follows
    // it is ignored and no dialog opens.
    if (context.outData.isEmpty() || context.outData.startsWith(QLatin1String("@Cancel")))
        return false;

    QString name = filter->GetExportFileName();
    if (name.isEmpty())
        name = filter->GetDescrizione();
    // The type is appended before cleaning, so the whole name is cleaned: "Sales list" with type
    // "csv" goes in as "Sales list.csv".
    name = TipoFile::PulisciPerFileName(name + QLatin1Char('.') + filter->GetExportFileType());
    const QString typeFilter = AppCommonFileTypes(filter->GetExportFileType()).FileFilterString();
    KivCartella* document = context.cartella;
    DlgSaveAndDisplay dialog(
        name, typeFilter, document ? document->PathCartella() : QString(), dialogParent(window));
    // Declining the dialog marks the run as canceled but returns true, as the user's choice is not
    // an error.
    if (dialog.exec() != QDialog::Accepted) {
        run.canceled();
        return true;
    }
    const QString fileName = dialog.FullFileName();
    // Checked before encoding and writing, so a refused target is never touched.
    if (!ExportTarget::Accepts(fileName, document)) {
        run.failed();
        return false;
    }
    const QByteArray bytes = filter->Codifica(context.outData);
    // A failed write leaves any previous file as it was, and ends the
    // export without a message.
    QSaveFile file(fileName);
    // The order matters: the bytes go to a temporary file, and only commit() puts it in place of
    // the target. A short write returns before the commit, and the temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        run.failed();
        return false;
    }
    if (dialog.DisplayAfterSave()) {
        // Only files the settings call safe open in their application; the
        // add-on chose the extension.
        const QString extension = QFileInfo(fileName).suffix();
        // Only the last part of the name counts: "data.tar.gz" is judged as "gz". Without the
        // settings service the folder is shown.
        if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->IsSecureFileExt(extension))
            DesktopTool::OpenFile(fileName);
        else
            DesktopTool::ShowFileInFolder(fileName);
    }
    return true;
}

bool FilterTools::EseguiCommand(IFilter* filter, KivDataWindow* window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    return EseguiCommand(filter, context, window);
}

// Any text the script returns stays in the caller's context and is not used here.
bool FilterTools::EseguiCommand(IFilter* filter, FilterContext& context, KivDataWindow* window)
{
    if (!filter)
        return false;
    AddonRun run(filter);
    return runScript(filter, context, window, run);
}
