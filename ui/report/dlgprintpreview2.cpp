/*
 * Takes a report from its source to pages on the screen. A source setter stores what it is given,
 * clears documentValid and viewValid and calls layoutDocument, which lets a creator build the
 * document and then lays it out into currentOutput. Painting follows through the event loop:
 * updatePreviewRequested is queued to the preview widget, whose paintRequested signal reaches
 * paintDocument, and that takes the finished layout over for the screen. The file provider has to
 * be set before the document, because the layout reads it, and the asynchronous creator after it,
 * because setDocument clears it.
 */
#include "ui/report/dlgprintpreview2.h"

#include "base/app/pr2app.h"
#include "base/document/ipreferiti.h"
#include "base/files/ifileprovider.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/waittoolreportout.h"
#include "ui/desktop/appprinter.h"
#include "ui/dialogs/docimagecapture.h"
#include "ui/dialogs/iasyncreportcreator.h"
#include "ui/dialogs/ireportcreator.h"
#include "ui/report/reportqtout.h"
#include "ui/widgets/wdgprogress.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The inner window of the tool bars: no menu to hide them.
class PrintPreviewMainWindow : public QMainWindow
{
public:
    using QMainWindow::QMainWindow;
    QMenu* createPopupMenu() override { return nullptr; }
};

// Milliseconds after which, or estimated to last at least which, a step
// shows its progress.
constexpr int PROGRESS_SHOW_AFTER = 4000;
constexpr int PROGRESS_RECHECK = 200;

} // namespace

// A QPointer, so it turns null by itself when the window is deleted. closeEvent clears it earlier
// still, as deletion on close is deferred.
QPointer<DlgPrintPreview2> DlgPrintPreview2::sharedPreview;

DlgPrintPreview2* DlgPrintPreview2::ensurePreview()
{
    if (!sharedPreview) {
        // The window has no parent to delete it; WA_DeleteOnClose, set in the constructor, ends
        // its life.
        sharedPreview = new DlgPrintPreview2(nullptr,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    }
    return sharedPreview;
}

void DlgPrintPreview2::showAndActivate()
{
    // The first fit settles the size before the window appears, when the frame is still unknown
    // and counts as zero.
    fitIntoScreen();
    show();
    // Shown, the window knows its frame.
    fitIntoScreen();
    // The shared window may already be open behind others, where show alone changes nothing.
    raise();
    activateWindow();
}

// Arranges the tool bars, widens the window to hold them, limits it to the screen and then moves
// it inside. A maximized or full-screen window is left alone, since its geometry belongs to the
// window system.
void DlgPrintPreview2::fitIntoScreen()
{
    if (isMaximized() || isFullScreen() || !mainWindow)
        return;
    // A window not yet shown goes by the screen of the active window, where the user is working,
    // and by the primary screen when no window is active.
    QScreen* schermo = isVisible() ? screen() : nullptr;
    if (!schermo && QApplication::activeWindow())
        schermo = QApplication::activeWindow()->screen();
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect area = schermo->availableGeometry();
    const QSize cornice = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    // The frame is taken off because resize sets the inner size. The lower bound keeps the space
    // usable when the frame is large compared with the screen area.
    const QSize spazio = (area.size() - cornice).expandedTo(QSize(100, 100));

    // The tool bars side by side as far as the screen is wide, the others on
    // rows of their own below: none is folded away behind its arrow while
    // the window has room for it.
    int riga = 0;
    int larghezza = 0;
    for (QToolBar* barra : { navigationToolBar, outputToolBar, parametersToolBar }) {
        if (!barra)
            continue;
        const int serve = barra->actions().isEmpty() ? 0 : barra->sizeHint().width() + 4;
        // riga is the width used on the current row, larghezza the widest row so far. With 1000
        // pixels free and bars needing 600, 300 and 250, the first two share a row of 900; the
        // third would reach 1150, so it starts a new row at 250 and larghezza stays 900.
        const bool aCapo = riga > 0 && riga + serve > spazio.width();
        // The break is touched only when it differs from what is wanted, so a second call with the
        // same sizes changes no layout. The navigation bar comes first and needs no break before
        // it.
        if (barra != navigationToolBar && mainWindow->toolBarBreak(barra) != aCapo) {
            if (aCapo)
                mainWindow->insertToolBarBreak(barra);
            else
                mainWindow->removeToolBarBreak(barra);
        }
        riga = aCapo ? serve : riga + serve;
        larghezza = qMax(larghezza, riga);
    }
    QSize dimensione = size();
    // The window is only ever widened for the bars, so a larger size chosen by the user is kept.
    // The limit to the screen comes last and wins over both.
    dimensione.setWidth(qMax(dimensione.width(), larghezza));
    dimensione = dimensione.boundedTo(spazio);
    if (dimensione != size())
        resize(dimensione);

    // A window placed by the program, or shown, stays inside the screen's
    // available area; one never placed is left to the window system.
    if (!isVisible() && !testAttribute(Qt::WA_Moved))
        return;
    const QRect esterno(pos(), dimensione + cornice);
    QPoint posto = esterno.topLeft();
    // Works on inclusive edges, as QRect does. On an area from 0 to 1919, a window 800 wide at x
    // 1500 has its right edge at 2299, which is 380 too far, so it moves to x 1120.
    if (esterno.right() > area.right())
        posto.rx() -= esterno.right() - area.right();
    if (esterno.bottom() > area.bottom())
        posto.ry() -= esterno.bottom() - area.bottom();
    // The left and top edges are checked after the right and bottom ones: if the window cannot
    // fit, its title bar and upper left corner stay reachable.
    posto.rx() = qMax(posto.x(), area.left());
    posto.ry() = qMax(posto.y(), area.top());
    if (posto != pos())
        move(posto);
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(QSharedPointer<Report::DocumentNode> document,
    QSharedPointer<Report::CssStyleSheet> styleSheet, QString folder)
{
    DlgPrintPreview2* window = ensurePreview();
    window->setDocument(document, styleSheet);
    window->setBaseDirForExport(folder);
    window->showAndActivate();
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(QSharedPointer<Report::DocumentNode> document,
    QSharedPointer<Report::CssStyleSheet> styleSheet, QSharedPointer<IFileProvider> provider)
{
    DlgPrintPreview2* window = ensurePreview();
    // The provider comes first because setDocument lays the report out at once, and WriteDoc is
    // given the provider then.
    window->setFileProvider(provider);
    window->setDocument(document, styleSheet);
    window->showAndActivate();
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(QSharedPointer<Report::DocumentNode> document,
    QSharedPointer<Report::CssStyleSheet> styleSheet,
    QSharedPointer<IAsyncReportCreator> asyncCreator, QString folder)
{
    DlgPrintPreview2* window = showPreview(document, styleSheet, folder);
    // This must follow the call above: setDocument resets asyncCreator, so one set earlier would
    // be lost. Setting it here keeps the document and starts no second layout.
    window->setAsynReportCreator(asyncCreator);
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(QSharedPointer<Report::DocumentNode> document,
    QSharedPointer<Report::CssStyleSheet> styleSheet,
    QSharedPointer<IAsyncReportCreator> asyncCreator, QSharedPointer<IFileProvider> provider)
{
    DlgPrintPreview2* window = showPreview(document, styleSheet, provider);
    window->setAsynReportCreator(asyncCreator);
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(
    QSharedPointer<IReportCreator> creator, QSharedPointer<IPreferiti> preferiti, QString folder)
{
    DlgPrintPreview2* window = ensurePreview();
    window->setReportCreator(creator, preferiti);
    window->setBaseDirForExport(folder);
    window->showAndActivate();
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::showPreview(QSharedPointer<IReportCreator> creator,
    QSharedPointer<IPreferiti> preferiti, QSharedPointer<IFileProvider> provider)
{
    DlgPrintPreview2* window = ensurePreview();
    window->setFileProvider(provider);
    window->setReportCreator(creator, preferiti);
    window->showAndActivate();
    return window;
}

DlgPrintPreview2* DlgPrintPreview2::getPreview()
{
    return sharedPreview;
}

bool DlgPrintPreview2::closePreview()
{
    if (!sharedPreview)
        return true;
    // QWidget::close returns false when closeEvent ignores the event, which is how a running
    // layout or paint keeps the window open.
    return sharedPreview->close();
}

DlgPrintPreview2::DlgPrintPreview2(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Pr2App::GetWindowIcon());
    resize(800, 600);

    printer = QSharedPointer<QPrinter>::create(QPrinter::HighResolution);
    preview = new QPrintPreviewWidget(printer.data(), this);
    AppPrinter::RestoreAppPrinter(printer.data());
    // Without a usable printer the layout would have no valid resolution to measure with. PDF
    // output needs no device, so the preview also works on a machine with no printer installed.
    if (!printer->isValid() || printer->logicalDpiX() == 0 || printer->logicalDpiY() == 0)
        printer->setOutputFormat(QPrinter::PdfFormat);

    // Queued, so that a setter or a show event finishes before the pages are asked for. The chain
    // is then updatePreview, paintRequested, paintDocument.
    connect(this, &DlgPrintPreview2::updatePreviewRequested, preview,
        &QPrintPreviewWidget::updatePreview, Qt::QueuedConnection);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &DlgPrintPreview2::paintDocument);
    connect(
        preview, &QPrintPreviewWidget::previewChanged, this, &DlgPrintPreview2::_q_previewChanged);

    // These three come before the tool bars, which take in the actions, the page number widgets
    // and the zoom box as already made.
    createActions();
    createPageNumberWidgets();
    createZoomCombo();

    mainWindow = new PrintPreviewMainWindow(this);
    navigationToolBar = new QToolBar(mainWindow);
    navigationToolBar->addAction(firstPageAction);
    navigationToolBar->addAction(prevPageAction);
    navigationToolBar->addAction(nextPageAction);
    navigationToolBar->addAction(lastPageAction);
    auto* pageNumWidget = new QWidget(navigationToolBar);
    auto* pageNumLayout = new QHBoxLayout(pageNumWidget);
    pageNumLayout->setContentsMargins(0, 0, 0, 0);
    pageNumEdit->setParent(pageNumWidget);
    pageNumLabel->setParent(pageNumWidget);
    pageNumEdit->resize(pageNumEdit->minimumSizeHint());
    pageNumLabel->resize(pageNumLabel->minimumSizeHint());
    pageNumLayout->addWidget(pageNumEdit, 0, Qt::AlignVCenter);
    pageNumLayout->addWidget(pageNumLabel, 0, Qt::AlignVCenter);
    navigationToolBar->addWidget(pageNumWidget);
    navigationToolBar->addSeparator();
    navigationToolBar->addAction(zoomOutAction);
    navigationToolBar->addAction(zoomInAction);
    for (QAction* zoom : { zoomInAction, zoomOutAction }) {
        auto* button = qobject_cast<QToolButton*>(navigationToolBar->widgetForAction(zoom));
        if (!button)
            continue;
        // An auto-repeating button emits clicked again and again while held down: the first repeat
        // after 200 ms, then five zoom steps a second. The slots are therefore connected to the
        // button's clicked signal.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(200);
        button->setAutoRepeatInterval(200);
        connect(button, &QToolButton::clicked, this,
            zoom == zoomInAction ? &DlgPrintPreview2::_q_zoomIn : &DlgPrintPreview2::_q_zoomOut);
    }
    navigationToolBar->addWidget(zoomFactor);
    navigationToolBar->addAction(fitWidthAction);
    navigationToolBar->addAction(fitPageAction);
    outputToolBar = new QToolBar(mainWindow);
    outputToolBar->addAction(printAction);
    outputToolBar->addAction(exportAction);
    parametersToolBar = new QToolBar(mainWindow);
    for (QToolBar* bar : { navigationToolBar, outputToolBar, parametersToolBar }) {
        bar->setIconSize(Pr2App::GetToolbarIdealSize());
        mainWindow->addToolBar(bar);
    }

    mainWindow->setCentralWidget(preview);
    // A main window is a window of its own unless told to live in this one.
    mainWindow->setWindowFlags(Qt::SubWindow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainWindow);
    preview->setFocus();

    progressWidget = new WdgProgress(mainWindow);
    progressWidget->hide();
    mainWindow->statusBar()->addWidget(progressWidget, 1);
    progressTimer = new QTimer(this);
    progressTimer->setSingleShot(true);
    connect(progressTimer, &QTimer::timeout, this, &DlgPrintPreview2::progressBarShowDelayed);
    // Without a wait tool none of these connections is made, and updateActionsEnabled treats the
    // window as idle. Both started and finished refresh the actions, so the commands are blocked
    // exactly as the tool reports itself running.
    if (WaitTool* waitTool = ToolMgr::waitTool) {
        connect(waitTool, &WaitTool::started, this, &DlgPrintPreview2::progressBarShowDelayed);
        connect(waitTool, &WaitTool::started, this, &DlgPrintPreview2::updateActionsEnabled);
        connect(waitTool, &WaitTool::stateChanged, this, &DlgPrintPreview2::progressBarUpdate);
        connect(waitTool, &WaitTool::finished, this, &DlgPrintPreview2::progressBarHide);
        connect(waitTool, &WaitTool::finished, this, &DlgPrintPreview2::updateActionsEnabled);
        connect(progressWidget, &WdgProgress::canceledRequested, waitTool, &WaitTool::Cancel);
    }

    // The widget starts as the checked fit action says.
    preview->fitInView();
    // This is the export folder until setBaseDirForExport receives one that is not empty.
    exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Restoring comes after the actions and the default fit, because it changes the checked fit
    // action and the zoom set above.
    restoreWindowSettings();
    updateWindowTitle();

    if (QShortcut* shortcut = DocImageCapture::getShortcut(this))
        connect(shortcut, &QShortcut::activated, this, &DlgPrintPreview2::createDocImage);
}

// C++ destroys this class's members before QWidget deletes its children. Left to that order, the
// printer could be released while the preview widget still held its plain pointer.
DlgPrintPreview2::~DlgPrintPreview2()
{
    // The preview widget paints through this window's printer and outputs.
    delete preview;
    preview = nullptr;
}

void DlgPrintPreview2::setDocument(
    QSharedPointer<Report::DocumentNode> document, QSharedPointer<Report::CssStyleSheet> styleSheet)
{
    if (layingOut)
        return;
    // The old creator may live on elsewhere; without the disconnect its signals would still act on
    // a window that now shows another report.
    if (reportCreator)
        disconnect(reportCreator.data(), nullptr, this, nullptr);
    reportCreator.reset();
    preferiti.reset();
    asyncCreator.reset();
    currentDocument = document;
    currentStyleSheet = styleSheet;
    documentValid = false;
    viewValid = false;
    layoutDocument();
    if (preview->isVisible())
        emit updatePreviewRequested();
}

void DlgPrintPreview2::setReportCreator(
    QSharedPointer<IReportCreator> creator, QSharedPointer<IPreferiti> store)
{
    if (layingOut)
        return;
    // This also covers the same creator being set twice: a second connection would otherwise run
    // _q_editChangesApplied twice for each applied change.
    if (reportCreator)
        disconnect(reportCreator.data(), nullptr, this, nullptr);
    preferiti = store;
    reportCreator = creator;
    asyncCreator.reset();
    currentDocument.reset();
    currentStyleSheet.reset();
    if (reportCreator) {
        connect(reportCreator.data(), &IParametriEditor::ModificheApplicate, this,
            &DlgPrintPreview2::_q_editChangesApplied);
        connect(reportCreator.data(), &IReportCreator::sourceDataDeleted, this, &QWidget::close);
    }
    // Both flags fall, so layoutDocument asks the new creator for a document before it lays out
    // the pages.
    documentValid = false;
    viewValid = false;
    layoutDocument();
    // A hidden window skips the request, since showEvent makes it when the window appears.
    if (preview->isVisible())
        emit updatePreviewRequested();
}

void DlgPrintPreview2::setAsynReportCreator(QSharedPointer<IAsyncReportCreator> creator)
{
    if (layingOut)
        return;
    if (reportCreator)
        disconnect(reportCreator.data(), nullptr, this, nullptr);
    reportCreator.reset();
    preferiti.reset();
    asyncCreator = creator;
    // The document on show stays as it is and no layout starts; only the commands offered for it
    // can differ.
    rebuildParameterToolBar();
}

void DlgPrintPreview2::setFileProvider(QSharedPointer<IFileProvider> provider)
{
    fileProvider = provider;
    // If the provider yields an empty path, setBaseDirForExport ignores it and the earlier folder
    // stays.
    if (fileProvider)
        setBaseDirForExport(fileProvider->ToLocalFile(QStringLiteral("file:document"), QString()));
}

void DlgPrintPreview2::setBaseDirForExport(const QString& folder)
{
    if (!folder.isEmpty())
        exportFolder = folder;
}

void DlgPrintPreview2::restoreWindowSettings()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || settings->PreviewWindow.isEmpty())
        return;
    QString text = settings->PreviewWindow;
    QTextStream stream(&text, QIODevice::ReadOnly);
    int maximized = 0, x = 0, y = 0, width = 0, height = 0, zoomMode = 0;
    double factor = 0;
    // The fields are read in the order saveWindowSettings writes them. The text "0 100 80 800 600
    // 0 1.5 " means not maximized, frame at 100,80, inner size 800 by 600, custom zoom at 1.5. A
    // short or garbled text fails the status check below before anything has been applied.
    stream >> maximized >> x >> y >> width >> height >> zoomMode >> factor;
    if (stream.status() != QTextStream::Ok)
        return;
    if (maximized == 1) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const QRect rectangle(x, y, width, height);
        const QScreen* screen = QGuiApplication::primaryScreen();
        // virtualGeometry spans all screens of the desktop, so a place on a second monitor is
        // accepted while that monitor is attached. With a desktop 1920 wide, a saved x of 2500 no
        // longer intersects it, and the window keeps its default size and place.
        if (screen && rectangle.intersects(screen->virtualGeometry())) {
            // Moving also sets WA_Moved, by which fitIntoScreen knows, before the window is shown,
            // that its position was chosen and has to be checked.
            move(rectangle.topLeft());
            resize(rectangle.size());
        }
    }
    // The fit actions follow the restored mode.
    switch (zoomMode) {
    case QPrintPreviewWidget::CustomZoom:
        if (factor >= 1) {
            setFitting(false);
            preview->setZoomFactor(factor);
        }
        break;
    case QPrintPreviewWidget::FitInView:
        preview->fitInView();
        break;
    default:
        fitPageAction->setChecked(false);
        fitWidthAction->setChecked(true);
        preview->fitToWidth();
    }
}

void DlgPrintPreview2::saveWindowSettings()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    // The place of the frame, where restoring moves the frame, and the size
    // of the window inside it: the window comes back where it was.
    const QPoint place = pos();
    const QSize inner = size();
    QString text;
    QTextStream stream(&text);
    // The order and the spaces are the format: restoreWindowSettings reads these seven values back
    // by position, so a change here needs the same change there.
    stream << (isMaximized() ? 1 : 0) << ' ' << place.x() << ' ' << place.y() << ' '
           << inner.width() << ' ' << inner.height() << ' ' << int(preview->zoomMode()) << ' '
           << preview->zoomFactor() << ' ';
    stream.flush();
    settings->PreviewWindow = text;
}

// Closing saves the geometry, withdraws the window from sharedPreview and then accepts. Deletion
// is deferred, so without the withdrawal a showPreview call made meanwhile would reuse a window
// about to vanish. A private window leaves the shared pointer untouched.
void DlgPrintPreview2::closeEvent(QCloseEvent* event)
{
    if (layingOut || painting) {
        // The layout on the stack still uses this window: it is cut short
        // and the window stays open on the pages it made.
        if (ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
        event->ignore();
        return;
    }
    saveWindowSettings();
    // A window on its way out is not offered to the next report.
    if (sharedPreview == this)
        sharedPreview = nullptr;
    // Hiding ends a modal run; QDialog's own handler would reject, which
    // comes back here.
    event->accept();
}

void DlgPrintPreview2::reject()
{
    // Escape takes the way of the close button, with its guards.
    close();
}

void DlgPrintPreview2::showEvent(QShowEvent* event)
{
    // The preview widget shown with its window does not ask for its pages.
    emit updatePreviewRequested();
    QDialog::showEvent(event);
}

QString DlgPrintPreview2::reportTitle() const
{
    if (reportCreator)
        return reportCreator->TitoloReport();
    // Without a creator the title is that of the document on screen, so it is empty until the
    // first paint, even if a newer document is already laid out.
    return paintedDocument ? paintedDocument->GetTitle() : QString();
}

QString DlgPrintPreview2::getDocumentTitle() const
{
    const QString title = reportTitle();
    return title.isEmpty() ? windowTitle() : title;
}

void DlgPrintPreview2::updateWindowTitle()
{
    QStringList parts;
    // The report's own title: the window's would repeat itself at each paint.
    const QString title = reportTitle();
    if (!title.isEmpty())
        parts << title;
    if (preferiti) {
        // The default favourite is stored under a fixed id that is not meant for display, so its
        // description is shown instead. A report titled Sales with the favourite Yearly in use
        // gives "Sales - Yearly"; with no title and no favourite the generic name remains.
        const QString inUso = preferiti->GetPreferitoInUso();
        if (inUso == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
            parts << preferiti->Descrizione();
        else if (!inUso.isEmpty())
            parts << inUso;
    }
    setWindowTitle(parts.isEmpty() ? tr("Print Preview") : parts.join(QStringLiteral(" - ")));
}

int DlgPrintPreview2::getDocumentOrientation() const
{
    if (reportCreator)
        return reportCreator->OrientamentoPagina();
    const Report::CssPageSize size = currentStyleSheet
        ? Report::ReportQtOut::GetPrintSize(*currentStyleSheet)
        : Report::CssPageSize();
    // A size that answers yes to both orientations, or to neither, counts as portrait.
    if (size.Landscape() && !size.Portrait())
        return 1;
    return 2;
}

QSizeF DlgPrintPreview2::getDocumentSize(const Report::CssStyleSheet* styleSheet) const
{
    Report::CssPageSize size
        = styleSheet ? Report::ReportQtOut::GetPrintSize(*styleSheet) : Report::CssPageSize();
    // A style sheet without a fixed size, or no style sheet at all, takes the printer's paper,
    // turned to the document's orientation.
    if (size.Auto()) {
        size = Report::ReportQtOut::GetPrintSize(
            printer.data(), getDocumentOrientation() == 1 ? Qt::Horizontal : Qt::Vertical);
    }
    return size.SizeF();
}

// Runs the two steps, build and layout, as far as their flags ask for them. With only viewValid
// cleared, the pages are made again from the document already built. It returns false when refused
// because a layout is already running.
bool DlgPrintPreview2::layoutDocument()
{
    if (layingOut)
        return false;
    layingOut = true;
    // The generation before the painted one is released first, so that its pages do not take up
    // memory beside those about to be made. The painted one stays, as the screen may need it
    // during the layout.
    previousOutput.reset();
    previousDocument.reset();
    previousStyleSheet.reset();
    WaitToolAccess wait(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 1);
    disableActions(true);
    if (!documentValid) {
        buildDocument();
        // The bar follows the source, so it is rebuilt with the document and not when only the
        // pages are laid out again.
        rebuildParameterToolBar();
        documentValid = true;
    }
    if (!viewValid) {
        layoutView();
        viewValid = true;
    }
    layingOut = false;
    disableActions(false);
    wait.Stop();
    return true;
}

void DlgPrintPreview2::buildDocument()
{
    // Held here: the creator may be replaced while it runs.
    const QSharedPointer<IReportCreator> creator = reportCreator;
    // A document passed in ready-made has no creator and is left as it is.
    if (!creator)
        return;
    currentDocument = QSharedPointer<Report::DocumentNode>::create();
    currentStyleSheet = QSharedPointer<Report::CssStyleSheet>::create();
    // The style sheet is still new here, as the creator has yet to fill it. The size and margins
    // tell the creator how much room it has.
    const QSizeF pageSize = getDocumentSize(currentStyleSheet.data());
    const QtMarginsF margins = Report::ReportQtOut::GetPrinterMargins(printer.data());
    creator->CreaDocumento(currentDocument.data(), currentStyleSheet.data(), pageSize, margins);
}

void DlgPrintPreview2::layoutView()
{
    const QSharedPointer<Report::DocumentNode> document = currentDocument;
    const QSharedPointer<Report::CssStyleSheet> styleSheet = currentStyleSheet;
    const Report::CssPageSize rule
        = styleSheet ? Report::ReportQtOut::GetPrintSize(*styleSheet) : Report::CssPageSize();
    // A fixed size from the style sheet is given to the printer in points, the unit of
    // getDocumentSize. With an automatic size the printer keeps its own paper.
    if (!rule.Auto())
        printer->setPageSize(QPageSize(rule.PaperSizeF(), QPageSize::Point));
    printer->setPageOrientation(
        getDocumentOrientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QSizeF size = getDocumentSize(styleSheet.data());
    // An unpainted earlier layout is superseded, not shown half-made.
    newLayoutReady = false;
    // A new output is made for each layout, so paintedOutput can go on serving the screen while
    // this one fills.
    currentOutput = QSharedPointer<Report::ReportQtOut>::create(
        document ? document->GetTitle() : QString(), size);
    // With no document the blank output still counts as a ready layout, so the next paint replaces
    // the former report instead of leaving it on screen.
    if (!document) {
        newLayoutReady = true;
        return;
    }
    currentOutput->SetStartNumbering(document->GetFirstPageNr());
    currentOutput->SetPrefixNumbering(numberingPrefix);
    {
        // The progress object is bound to this block, so it reports on WriteDoc alone and is gone
        // before the messages are handled.
        const Report::WaitToolReportOut progress(*currentOutput);
        currentOutput->WriteDoc(*document, styleSheet.data(), printer.data(), fileProvider.data());
    }
    postLayoutMessages();
    newLayoutReady = true;
}

void DlgPrintPreview2::postLayoutMessages()
{
    if (!reportCreator || !currentOutput)
        return;
    const QList<Report::LayoutMsg> messages = currentOutput->GetLayoutMessages();
    if (messages.isEmpty() || !ToolMgr::msgMgr)
        return;
    const QList<TipoMessaggio> references = reportCreator->GetRiferimentiDoc();
    for (const Report::LayoutMsg& message : messages) {
        // The reference is an index into the creator's list. With three references 0 to 2 are
        // valid; a message carrying -1 or 3 has no source row to point to and is skipped.
        const int index = message.GetDataRef();
        if (index < 0 || index >= references.size())
            continue;
        const TipoMessaggio& where = references.at(index);
        ToolMgr::msgMgr->AggiungiAvviso(
            AppMsg(AppMsg::LAYOUT_TEXT_EXCEEDS_SIZE, -1), where.dataUnit, where.nrRiga, 0);
    }
}

void DlgPrintPreview2::paintDocument(QPrinter* target)
{
    // Painting can process events through the progress display, so a second request may arrive
    // while the first is on the stack; it is dropped.
    if (painting)
        return;
    painting = true;
    // A repaint that arrives during a layout shows what is painted already.
    if (newLayoutReady && currentOutput && !layingOut) {
        // The three generations move on together: painted becomes previous, current becomes
        // painted. Output, document and style sheet must change in one go, or the title would
        // belong to other pages than those shown. Clearing newLayoutReady stops the next repaint
        // from pushing the same layout into previous.
        previousOutput = paintedOutput;
        previousDocument = paintedDocument;
        previousStyleSheet = paintedStyleSheet;
        paintedOutput = currentOutput;
        paintedDocument = currentDocument;
        paintedStyleSheet = currentStyleSheet;
        newLayoutReady = false;
    }
    if (paintedOutput) {
        paintedOutput->PaintDocument(target);
        // The title is refreshed here because the takeover above may have changed the painted
        // document it is read from.
        updateWindowTitle();
    }
    painting = false;
}

void DlgPrintPreview2::progressBarShow()
{
    progressTimer->stop();
    progressWidget->show();
}

void DlgPrintPreview2::progressBarShowDelayed()
{
    WaitTool* waitTool = ToolMgr::waitTool;
    // This check also ends the chain of rechecks: once the tool has stopped, the timer is not
    // started again.
    if (!waitTool || !waitTool->Running())
        return;
    // Either a long estimate or a long wait so far is enough. An estimate of 10000 ms shows the
    // bar at once; one of 1000 ms, with 1000 ms elapsed, starts the timer, which calls this slot
    // again after 200 ms, until 4000 ms have passed or the step ends.
    if (waitTool->TimeToCompletion() >= PROGRESS_SHOW_AFTER
        || waitTool->TimeElapsed() >= PROGRESS_SHOW_AFTER) {
        progressBarShow();
    } else {
        progressTimer->start(PROGRESS_RECHECK);
    }
}

void DlgPrintPreview2::progressBarUpdate(QString text, int progress)
{
    // A busy step may not return to the event loop, where the timer would fire, so each update
    // makes the same check itself while the bar is hidden.
    if (progressWidget->isHidden()) {
        updateActionsEnabled();
        progressBarShowDelayed();
    }
    progressWidget->SetProgress(text, progress);
    // Keeps the window responsive during a long layout; the progress
    // service lets only its cancel through. Not again from inside.
    if (updatingProgress)
        return;
    // Events handled here can bring in another progress update, which would nest a further
    // processEvents. The inner one still sets its text and then returns above. The same events are
    // why layingOut and painting have to be tested throughout this class.
    updatingProgress = true;
    QCoreApplication::processEvents();
    updatingProgress = false;
}

void DlgPrintPreview2::progressBarHide(QString text)
{
    // The timer is stopped so that a recheck left over from a short step does not fire after its
    // end.
    progressTimer->stop();
    progressWidget->hide();
    const bool canceled = ToolMgr::waitTool && ToolMgr::waitTool->CancelPending();
    // The name of the step fills the placeholder: "Export" gives "'Export' done." or "'Export'
    // canceled.", shown for two seconds.
    const QString message = canceled ? tr("'%1' canceled.", "'Operation' canceled.")
                                     : tr("'%1' done.", "'Operation' done.");
    mainWindow->statusBar()->showMessage(message.arg(text), 2000);
}

void DlgPrintPreview2::updateActionsEnabled()
{
    // Output and parameter commands are blocked while a step runs, as they work on the report
    // being made. The navigation and zoom groups are not touched here.
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    outputGroup->setEnabled(!running);
    parametersGroup->setEnabled(!running);
}

void DlgPrintPreview2::createDocImage()
{
    DocImageCapture::capture(this, QStringLiteral("DlgPrintPreview2"), true);
}
