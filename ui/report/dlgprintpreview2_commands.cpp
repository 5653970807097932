// The commands of the print preview: actions, the parameter tool bar with
// the report's favourites, settings, refresh, page numbering, exports and
// printing. All work on the painted generation, the report on screen.
#include "ui/report/dlgprintpreview2.h"

#include "base/app/pr2app.h"
#include "base/document/ipreferiti.h"
#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/kivpairmodel.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/reportexportertool.h"
#include "ui/desktop/appprinter.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/iasyncreportcreator.h"
#include "ui/dialogs/ireportcreator.h"
#include "ui/dialogs/menupreferiti.h"
#include "ui/report/dlgnumerazionepagina.h"
#include "ui/report/reportqtout.h"

#include <QAction>
#include <QActionGroup>
#include <QLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace {

// A QAction whose parent is a QActionGroup joins that group by itself, so the callers pass the
// group as parent and need no addAction(). The group then owns the action. A null icon leaves the
// action with text alone.
QAction* makeAction(QObject* parent, const QString& text, const char* icon)
{
    auto* action = new QAction(text, parent);
    if (icon)
        action->setIcon(Pr2App::GetActionIcons(QLatin1String(icon)));
    return action;
}

// The comparison is relative, which absorbs the rounding of sizes converted between units. It
// suits page sizes because they are well above zero: a side of exactly 0 would equal nothing but
// another 0.
bool sameLength(qreal a, qreal b)
{
    return qFuzzyCompare(a, b);
}

} // namespace

// Builds every action once and ties it to its slot. This has to run before disableActions(),
// rebuildParameterToolBar() and the page view's methods, which use these pointers without checking
// them. Groups, menus and actions all hang on the dialog through their parents and go with it.
void DlgPrintPreview2::createActions()
{
    navGroup = new QActionGroup(this);
    // These actions are not checkable; the group serves to send them all to one slot and to switch
    // them on and off together.
    navGroup->setExclusive(false);
    nextPageAction = makeAction(navGroup, tr("Next page"), "Printing/go-next");
    prevPageAction = makeAction(navGroup, tr("Previous page"), "Printing/go-previous");
    firstPageAction = makeAction(navGroup, tr("First page"), "Printing/go-first");
    lastPageAction = makeAction(navGroup, tr("Last page"), "Printing/go-last");
    connect(navGroup, &QActionGroup::triggered, this, &DlgPrintPreview2::_q_navigate);

    // A QActionGroup is exclusive by default and this one stays so for now. setFitting() later
    // switches that property, and isFitting() reads it together with the two checks.
    fitGroup = new QActionGroup(this);
    fitWidthAction = makeAction(fitGroup, tr("Fit width"), "Printing/fit-width");
    fitWidthAction->setObjectName(QStringLiteral("fitWidthAction"));
    fitPageAction = makeAction(fitGroup, tr("Fit page"), "Printing/fit-page");
    fitPageAction->setObjectName(QStringLiteral("fitPageAction"));
    fitWidthAction->setCheckable(true);
    fitPageAction->setCheckable(true);
    // With the exclusive group this check makes isFitting() true from the start. setChecked() does
    // not emit triggered, so no fit is carried out here.
    fitPageAction->setChecked(true);
    connect(fitGroup, &QActionGroup::triggered, this, &DlgPrintPreview2::_q_fit);

    zoomGroup = new QActionGroup(this);
    zoomInAction = makeAction(zoomGroup, tr("Zoom +"), "zoomin");
    zoomOutAction = makeAction(zoomGroup, tr("Zoom -"), "zoomout");

    modeGroup = new QActionGroup(this);
    singleModeAction = makeAction(modeGroup, tr("Show single page"), "Printing/view-page-one");
    singleModeAction->setObjectName(QStringLiteral("singleModeAction"));
    facingModeAction = makeAction(modeGroup, tr("Show facing pages"), "Printing/view-page-sided");
    facingModeAction->setObjectName(QStringLiteral("facingModeAction"));
    overviewModeAction
        = makeAction(modeGroup, tr("Show overview of all pages"), "Printing/view-page-multi");
    overviewModeAction->setObjectName(QStringLiteral("overviewModeAction"));
    // The group stays exclusive, so checking one view mode unchecks the other two without any code
    // in _q_setMode().
    for (QAction* mode : { singleModeAction, facingModeAction, overviewModeAction })
        mode->setCheckable(true);
    singleModeAction->setChecked(true);
    connect(modeGroup, &QActionGroup::triggered, this, &DlgPrintPreview2::_q_setMode);

    outputGroup = new QActionGroup(this);
    outputGroup->setExclusive(false);
    exportAction = makeAction(outputGroup, tr("Export"), "pdfex");
    printAction = makeAction(outputGroup, tr("Print"), "print");
    pageNumberingAction = makeAction(outputGroup, tr("Page numbering..."), "page_numbering");
    closeAction = makeAction(outputGroup, tr("Close"), "exit");
    connect(exportAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportPdf);
    connect(printAction, &QAction::triggered, this, &DlgPrintPreview2::_q_print);
    connect(
        pageNumberingAction, &QAction::triggered, this, &DlgPrintPreview2::_q_editPageNumbering);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    parametersGroup = new QActionGroup(this);
    parametersGroup->setExclusive(false);
    settingsAction = makeAction(parametersGroup, tr("Settings..."), "properties");
    refreshAction = makeAction(parametersGroup, tr("Refresh..."), "rectutto");
    connect(settingsAction, &QAction::triggered, this, &DlgPrintPreview2::_q_editParameters);
    connect(refreshAction, &QAction::triggered, this, &DlgPrintPreview2::_q_editRefresh);

    // The text is left empty here and filled in by updateFavouriteLabel(). No slot is tied to this
    // action either: it only opens its menu.
    favouritesAction = new QAction(this);
    favouritesMenu = new MenuPreferiti(this);
    favouritesMenu->SetVisualizzaNascosti(true);
    favouritesMenu->SetVisualizzaEllipsis(false);
    favouritesAction->setMenu(favouritesMenu);
    connect(favouritesMenu, &MenuPreferiti::PreferitoClicked, this,
        &DlgPrintPreview2::_q_selezionaPreferito);

    exportMenu = new QMenu(tr("Export"), this);
    exportPdfAction = exportMenu->addAction(
        Pr2App::GetActionIcons(QLatin1String("pdfex")), tr("Create P&df..."));
    // One translated pattern serves both formats. arg() puts the format name in its place, and the
    // ampersand in the name still marks the menu's shortcut letter.
    const QString exportTo = AppText(AppText::ARCHIVIA_TO, -1);
    exportHtmlAction = exportMenu->addAction(exportTo.arg(tr("&Html")) + QStringLiteral("..."));
    exportExcelAction = exportMenu->addAction(exportTo.arg(tr("&Excel")) + QStringLiteral("..."));
    exportClipboardAction = exportMenu->addAction(tr("Copy to &Clipboard"));
    exportMenu->setDefaultAction(exportPdfAction);
    // The Export action both carries this menu and has its own connection to _q_exportPdf(), so
    // triggering it directly does the same as the menu's default entry.
    exportAction->setMenu(exportMenu);
    connect(exportPdfAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportPdf);
    connect(exportHtmlAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportHtml);
    connect(exportExcelAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportExcel);
    connect(
        exportClipboardAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportClipboard);
}

// Takes the commands away and gives them back as a whole. closeAction is left out of the list on
// purpose of use: the dialog can be closed while everything else is off.
void DlgPrintPreview2::disableActions(bool disable)
{
    const QList<QAction*> actions { nextPageAction, prevPageAction, firstPageAction, lastPageAction,
        fitWidthAction, fitPageAction, zoomInAction, zoomOutAction, singleModeAction,
        facingModeAction, overviewModeAction, exportAction, exportPdfAction, exportHtmlAction,
        exportExcelAction, exportClipboardAction, settingsAction, refreshAction,
        pageNumberingAction, printAction, favouritesAction };
    for (QAction* action : actions)
        action->setEnabled(!disable);
    favouritesMenu->setEnabled(!disable);
    // The page view decides again which way one can move.
    if (!disable && preview)
        updateNavActions();
}

// Fills the tool bar anew from the current favourites and creators, so it has to run again
// whenever one of them is replaced. Without a tool bar it does nothing.
void DlgPrintPreview2::rebuildParameterToolBar()
{
    if (!parametersToolBar)
        return;
    // The menu receives a bare pointer, null when there are no favourites, and so takes no share
    // in owning the store.
    favouritesMenu->SetPreferiti(preferiti.data());
    updateFavouriteLabel();
    // clear() takes the actions off the bar but does not delete them, since they belong to their
    // groups or to the dialog. That is why the same ones can be added again below.
    parametersToolBar->clear();
    if (preferiti) {
        if (parametersToolBar->layout())
            parametersToolBar->layout()->setSpacing(5);
        KivPairModel model(nullptr);
        preferiti->GetListaPreferiti(model, true, false);
        // A single favourite leaves nothing to choose, so the button appears from two rows on.
        if (model.rowCount(QModelIndex()) > 1) {
            parametersToolBar->addAction(favouritesAction);
            // The bar creates the button when the action is added, so it can only be fetched
            // afterwards, and its popup mode has to be set at each rebuild. InstantPopup makes a
            // plain click open the menu, which is all this action can do.
            if (auto* button = qobject_cast<QToolButton*>(
                    parametersToolBar->widgetForAction(favouritesAction))) {
                button->setPopupMode(QToolButton::InstantPopup);
            }
        }
    }
    // A report creator brings settings, page numbering and refresh. With only an asynchronous
    // creator the settings are missing, and with neither just the page numbering is left.
    if (reportCreator) {
        parametersToolBar->addAction(settingsAction);
        parametersToolBar->addAction(pageNumberingAction);
        parametersToolBar->addAction(refreshAction);
    } else {
        parametersToolBar->addAction(pageNumberingAction);
        if (asyncCreator)
            parametersToolBar->addAction(refreshAction);
    }
    parametersToolBar->addSeparator();
    parametersToolBar->addAction(closeAction);
}

// Shows the name of the favourite in use. The default one is stored under a fixed identifier,
// which is swapped for its description; without a store the label is empty.
void DlgPrintPreview2::updateFavouriteLabel()
{
    QString label;
    if (preferiti) {
        label = preferiti->GetPreferitoInUso();
        if (label == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
            label = preferiti->GetDescrPreferitoDefault();
    }
    favouritesAction->setText(label);
}

// Applies a favourite to the creator, lets the user edit it if asked, then lays the report out
// again. An empty name stands for the default favourite. A refused edit returns before the
// favourite in use, the label or the layout is touched.
void DlgPrintPreview2::visualizzaPreferito(const QString& nomeChiesto, bool edit)
{
    // This copy and the one of the favourites below keep both objects alive to the end of the
    // call, even if the members are replaced while an edit is open.
    const QSharedPointer<IReportCreator> creator = reportCreator;
    if (!creator)
        return;
    if (const QSharedPointer<IPreferiti> store = preferiti) {
        QString nome
            = nomeChiesto.isEmpty() ? QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT) : nomeChiesto;
        // A default that the store does not hold yet takes an extra step: the creator is cleared
        // and handed the store and the name before SetParametri() uses them. Other names get no
        // such step.
        if (nome == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
            && !store->EsistePreferito(nome)) {
            creator->ClearParametri();
            creator->GetParametri(*store, nome);
        }
        creator->SetParametri(*store, nome);
        if (edit && !creator->ModificaPreferito(*store, nome, this))
            return;
        // Comes after the edit, so that cancelling leaves the former favourite marked as in use.
        store->SetPreferitoInUso(nome);
        updateFavouriteLabel();
    } else if (edit && !creator->ModificaParametri(this)) {
        return;
    }
    // A layout must not be started from within another one. The favourite stays selected, but no
    // layout is requested from here.
    if (layingOut)
        return;
    // New parameters can change the content, so the document is invalid as well as its view. A
    // change of numbering or paper clears viewValid alone.
    documentValid = false;
    viewValid = false;
    layoutDocument();
    emit updatePreviewRequested();
}

void DlgPrintPreview2::_q_editParameters()
{
    visualizzaPreferito(preferiti ? preferiti->GetPreferitoInUso() : QString(), true);
}

// The first argument is not used; the favourite is chosen by the second and applied without an
// edit.
void DlgPrintPreview2::_q_selezionaPreferito(QString, QString nome)
{
    if (preferiti && reportCreator)
        visualizzaPreferito(nome, false);
}

// For changes that have already been applied: the creator is not called, and only the label and
// the layout are brought up to date.
void DlgPrintPreview2::_q_editChangesApplied()
{
    if (layingOut)
        return;
    documentValid = false;
    viewValid = false;
    if (preferiti)
        updateFavouriteLabel();
    layoutDocument();
    emit updatePreviewRequested();
}

// An asynchronous creator has precedence. The call then ends at once, without invalidating or
// laying out anything here. Otherwise the favourite in use is applied again without an edit.
void DlgPrintPreview2::_q_editRefresh()
{
    if (const QSharedPointer<IAsyncReportCreator> creator = asyncCreator) {
        creator->CreateDocumentAsync();
        return;
    }
    visualizzaPreferito(preferiti ? preferiti->GetPreferitoInUso() : QString(), false);
}

void DlgPrintPreview2::_q_editPageNumbering()
{
    if (!paintedDocument || layingOut)
        return;
    // Holds the document across the dialog, whose event loop could let another report take its
    // place in the member.
    const QSharedPointer<Report::DocumentNode> document = paintedDocument;
    DlgNumerazionePagina dialog(this);
    dialog.SetStartPageNumbering(document->GetFirstPageNr());
    dialog.SetPageNumberingPrefix(numberingPrefix);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Confirming the dialog with the old values costs no layout.
    if (dialog.GetStartPageNumbering() == document->GetFirstPageNr()
        && dialog.GetPageNumberingPrefix() == numberingPrefix) {
        return;
    }
    // A layout may have started while the dialog was open.
    if (layingOut)
        return;
    // The two values live in different places: the first page number in the document itself, the
    // prefix in this dialog. The content is unchanged, so only the view is invalidated.
    document->SetFirstPageNumber(dialog.GetStartPageNumbering());
    numberingPrefix = dialog.GetPageNumberingPrefix();
    viewValid = false;
    layoutDocument();
    emit updatePreviewRequested();
}

// Common path of the file exports: propose a name, ask for the target, write in the given format
// and open the result if wished. Each early return leaves without writing.
void DlgPrintPreview2::exportToFile(AppCommonFileTypes::FileType type)
{
    // Held for the whole export: its layout lets events through, and a new
    // report could otherwise release the one being written.
    const QSharedPointer<Report::DocumentNode> document = paintedDocument;
    const QSharedPointer<Report::CssStyleSheet> styleSheet = paintedStyleSheet;
    const QSharedPointer<IFileProvider> provider = fileProvider;
    if (!document || !styleSheet)
        return;
    const QString proposal
        = AppCommonFileTypes::SetSuffix(TipoFile::PulisciPerFileName(getDocumentTitle()), type);
    DlgSaveAndDisplay dialog(
        proposal, AppCommonFileTypes(type).FileFilterString(), exportFolder, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString file = dialog.FullFileName();
    if (!ExportTarget::Accepts(file, nullptr))
        return;
    const bool pdf = type == AppCommonFileTypes::Pdf;
    // The exporter works on references, so the shared pointers above must outlive it. Only the PDF
    // export is given the file provider.
    Report::ReportExporterTool exporter(*document, *styleSheet, getDocumentSize(styleSheet.data()),
        pdf ? provider.data() : nullptr);
    bool done = false;
    switch (type) {
    case AppCommonFileTypes::Pdf:
        // Start number and prefix are passed on for PDF alone; the other formats are written
        // without them.
        exporter.SetStartNumbering(document->GetFirstPageNr());
        exporter.SetPrefixNumbering(numberingPrefix);
        done = exporter.ExportPdf(file);
        break;
    case AppCommonFileTypes::Html:
        done = exporter.ExportHtml(file);
        break;
    case AppCommonFileTypes::Excel:
        done = exporter.ExportExcel(file);
        break;
    case AppCommonFileTypes::Latex:
        done = exporter.ExportLatex(file);
        break;
    default:
        return;
    }
    // A failed export is never opened, even if the user ticked the display.
    if (done && dialog.DisplayAfterSave())
        DesktopTool::OpenFile(file);
}

void DlgPrintPreview2::_q_exportPdf()
{
    exportToFile(AppCommonFileTypes::Pdf);
}

void DlgPrintPreview2::_q_exportHtml()
{
    exportToFile(AppCommonFileTypes::Html);
}

void DlgPrintPreview2::_q_exportExcel()
{
    exportToFile(AppCommonFileTypes::Excel);
}

void DlgPrintPreview2::_q_exportLatext()
{
    exportToFile(AppCommonFileTypes::Latex);
}

// Needs neither a file nor a dialog, and passes on no page numbering. The local pointers hold
// document and style sheet while the exporter refers to them.
void DlgPrintPreview2::_q_exportClipboard()
{
    const QSharedPointer<Report::DocumentNode> document = paintedDocument;
    const QSharedPointer<Report::CssStyleSheet> styleSheet = paintedStyleSheet;
    if (!document || !styleSheet)
        return;
    Report::ReportExporterTool exporter(
        *document, *styleSheet, getDocumentSize(styleSheet.data()), nullptr);
    exporter.ExportClipboard();
}

// Prints the painted report through a printer of its own and carries a changed paper or
// orientation back to the preview's printer.
void DlgPrintPreview2::_q_print()
{
    if (layingOut)
        return;
    QPrinter target(QPrinter::HighResolution);
    AppPrinter::RestoreAppPrinter(&target);
    // QPrinter falls back to PDF output when the system has no printer. Any format but the native
    // one is therefore reported as a missing printer.
    if (target.outputFormat() != QPrinter::NativeFormat) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA, -1), static_cast<KivCartella*>(nullptr));
        }
        return;
    }
    // Taken before the dialog opens, so that the page range offered there and the pages printed
    // belong to the same report, even if paintedOutput is replaced meanwhile.
    const QSharedPointer<Report::ReportQtOut> output = paintedOutput;
    const int pages = output ? output->GetPageCount() : 0;
    QPrintDialog dialog(&target, this);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (pages > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pages);
        target.setFromTo(1, pages);
    }
    // The answer is kept instead of returning on a cancel, because the page format is compared in
    // both cases.
    const bool accepted = dialog.exec() == QDialog::Accepted;

    bool formatChanged = false;
    const QPageLayout chosen = target.pageLayout();
    const QPageLayout own = printer->pageLayout();
    if (chosen.orientation() != own.orientation()) {
        printer->setPageOrientation(chosen.orientation());
        formatChanged = true;
    }
    // QPageSize does not depend on the orientation, which was compared above. Turning A4 leaves
    // 210 x 297 mm here, while a change to A5 gives 148 x 210 mm and counts as another size.
    const QSizeF chosenSize = chosen.pageSize().size(QPageSize::Millimeter);
    const QSizeF ownSize = own.pageSize().size(QPageSize::Millimeter);
    if (!sameLength(chosenSize.width(), ownSize.width())
        || !sameLength(chosenSize.height(), ownSize.height())) {
        printer->setPageSize(chosen.pageSize());
        formatChanged = true;
    }
    // The dialog let events through, so a layout may be running by now and has to be checked for
    // again.
    if (formatChanged && !layingOut) {
        viewValid = false;
        layoutDocument();
    }
    if (accepted && output && ExportTarget::Accepts(target.outputFileName(), nullptr)) {
        // PaintDocument() looks only at the from and to pages. "Current page" is therefore turned
        // into a range of one: on page 4 it becomes 4 to 4.
        if (target.printRange() == QPrinter::CurrentPage)
            target.setFromTo(preview->currentPage(), preview->currentPage());
        output->PaintDocument(&target);
        // The choice is remembered only after a print, so a cancelled dialog leaves the stored
        // printer settings as they were.
        AppPrinter::SaveAppPrinter(&target);
    }
    if (formatChanged)
        emit updatePreviewRequested();
}
