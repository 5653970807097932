/*
 * Takes pictures of windows and tables and writes them as PNG files. createDocImageApp asks for a
 * task first: resizing and hiding parts are finished inside getTask, while a capture task reads a
 * rectangle of the screen and passes the picture through saveDocImage to the file dialog.
 * createDocImageDialog enters the same chain with one given widget. The folder last chosen is
 * loaded by the constructor, changed by a save and stored by the destructor.
 */
#include "ui/mainwindow/screencapture.h"

#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

constexpr int LarghezzaMassima = 800;

// Each call opens its own object with the group already entered, so callers use bare keys; what
// was written is stored at the latest when the object is destroyed.
std::unique_ptr<QSettings> apriImpostazioni()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    settings->beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::NoGroup));
    return settings;
}

ScreenCapture::HtmlPreview& htmlPreview()
{
    // One hook for the whole program, null until SetHtmlPreview fills it; the reference lets the
    // setter write and createDocImageApp read the same variable.
    static ScreenCapture::HtmlPreview preview = nullptr;
    return preview;
}

// The global rectangle as the primary screen shows it, frame and title bars
// included; a null picture where the platform lets no program read it.
QPixmap grabScreen(const QRect& global)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                  : QPixmap();
}

void resizeFrameTo(QWidget* window, const QSize& outer)
{
    // resize() counts without the frame, so the frame's share is taken off first: with a frame 16
    // wider and 39 higher, 800 by 490 becomes 784 by 451 inside.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(outer - frame);
}

// The largest position from the view's extent down to 1 that still falls
// on a column (row) of the viewport, plus the header across when the
// sections do not fill the view: the picture ends with the data in use.
int extentInUse(int viewExtent, const std::function<int(int)>& sectionAt, int acrossHeader)
{
    // The scan runs inwards, so the first position that falls on a section is the outer edge in
    // use. With a view of 500, a last column ending at 299 and a header of 40, the result is 339;
    // a hit at 500 returns 500 with no header added, and a table without sections leaves just the
    // header.
    int extent = 0;
    for (int p = viewExtent; p >= 1; --p) {
        if (sectionAt(p) >= 0) {
            extent = p;
            break;
        }
    }
    return extent < viewExtent ? extent + acrossHeader : extent;
}

// The parts of the main window the tasks size, hide and capture, by name.
QToolBar* toolBar(kiv80* window, const char* name)
{
    return window->findChild<QToolBar*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

QWidget* infoTabArea(kiv80* window)
{
    return window->findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
}

QWidget* mainWindow()
{
    // The first top-level window derived from QMainWindow becomes the save dialog's parent;
    // without one the active window serves, which may be null.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QMainWindow"))
            return widget;
    }
    return QApplication::activeWindow();
}

} // namespace

void ScreenCaptureParam::ReadSettingsFrom(const QSettings& settings)
{
    // A missing key gives an empty folder, which saveLocally takes as no folder at all.
    directoryWriteImage = settings.value(QStringLiteral("directoryWriteImage")).toString();
}

void ScreenCaptureParam::SaveSettingsTo(QSettings& settings) const
{
    settings.setValue(QStringLiteral("directoryWriteImage"), directoryWriteImage);
}

ScreenCapture::ScreenCapture()
{
    param.ReadSettingsFrom(*apriImpostazioni());
}

ScreenCapture::~ScreenCapture()
{
    param.SaveSettingsTo(*apriImpostazioni());
}

void ScreenCapture::SetHtmlPreview(HtmlPreview preview)
{
    htmlPreview() = preview;
}

QShortcut* ScreenCapture::getShortcutCreateDocImage(QWidget* widget)
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    // Both options have to be on at the moment of the call; otherwise callers get null instead of
    // a shortcut.
    if (!widget || !impostazioni || !impostazioni->EnableDeveloperOptions
        || !impostazioni->EnableScreenshot)
        return nullptr;
    return kivKeySequence::getShortcut(kivKeySequence::Screenshot, widget);
}

int ScreenCapture::getTask(kiv80* mainWindow)
{
    ListaContCampo compiti;
    const auto aggiungi = [&compiti](int chiave, const QString& testo) {
        ContCampo riga;
        // Field 1 holds the task number as text, which ChiaveScelta has to give back for the
        // switch below; field 3 holds the wording.
        riga.CampoDatiSet(1, QString::number(chiave));
        riga.CampoDatiSet(3, testo);
        compiti.AddContCampo(riga);
    };
    aggiungi(TaskCaptureAll, tr("Capture all"));
    aggiungi(TaskCaptureTableAndInfo, tr("Capture table and info window"));
    aggiungi(TaskCaptureTable, tr("Capture table"));
    aggiungi(TaskCaptureColumns, tr("Capture columns"));
    aggiungi(TaskResize800, tr("Resize window to %1 px").arg(800));
    aggiungi(TaskResize670, tr("Resize window to %1 px").arg(670));
    aggiungi(TaskHideShowComponents, tr("Hide / Show window's components"));
    aggiungi(TaskHtmlPreview, tr("Create Html file for preview"));
    DlgInputBoxLista dialogo(tr("Choose task"), mainWindow);
    dialogo.SetHelpId(QStringLiteral("TabSviluppatori"));
    dialogo.SetConTestoInput(false);
    dialogo.SetListaValori(compiti);
    dialogo.SetListaIndice(0);
    if (dialogo.exec() != QDialog::Accepted)
        return TaskNone;
    const int compito = dialogo.ChiaveScelta().toInt();
    DlgPrintPreview2* anteprima = DlgPrintPreview2::getPreview();
    switch (compito) {
    case TaskResize800:
        // The outer frame measures 800 by 490.
        resizeFrameTo(mainWindow, QSize(800, 490));
        if (anteprima)
            anteprima->resize(800, 490);
        break;
    case TaskResize670:
        mainWindow->resize(670, 410);
        if (anteprima)
            anteprima->resize(670, 410);
        break;
    case TaskHideShowComponents: {
        QToolBar* cellEdit = toolBar(mainWindow, "cellEditBar");
        // The cell edit bar decides for all four parts: visible, it hides them all; hidden or
        // absent, it shows them all. Parts in different states therefore end up alike.
        const bool mostra = !(cellEdit && cellEdit->isVisible());
        const QList<QWidget*> parti { cellEdit, toolBar(mainWindow, "mainToolBar"),
            infoTabArea(mainWindow), mainWindow->statusBar() };
        for (QWidget* parte : parti) {
            if (parte)
                parte->setVisible(mostra);
        }
        break;
    }
    default:
        break;
    }
    return compito;
}

void ScreenCapture::createDocImageApp(
    kiv80* mainWindow, KivDataWindow* documentWindow, QString name)
{
    if (!mainWindow)
        return;
    const int compito = getTask(mainWindow);
    // A resize or hide task needs no picture; one numbered above TaskCaptureAll passes this test
    // but leaves through the default of the switch below, before anything is saved.
    if (compito < TaskCaptureAll)
        return;
    if ((compito == TaskCaptureTable || compito == TaskCaptureColumns) && !documentWindow)
        return;
    mainWindow->repaint();
    if (compito == TaskHtmlPreview) {
        if (htmlPreview() && documentWindow && documentWindow->GetKivCartella())
            htmlPreview()(documentWindow->GetKivCartella()->GetNomeFile(), true);
        return;
    }
    QPixmap picture = mainWindow->grab();
    TabDatiView* vista = documentWindow ? documentWindow->CurrentTabDatiView() : nullptr;
    // A document's picture is named after its file and table, joined by an underscore; without a
    // table view the window's class name serves.
    if (name.isEmpty()) {
        if (!vista)
            name = QString::fromLatin1(mainWindow->metaObject()->className());
        else if (const KDTabDati* tabella = vista->GetTabDati())
            name = TipoFile::EstraiFileName(documentWindow->GetKivCartella()->GetNomeFile(), true)
                + QLatin1Char('_') + tabella->GetNameXML();
        name = name.toLower();
    }
    switch (compito) {
    case TaskCaptureAll: {
        const QRect frame = mainWindow->frameGeometry();
        picture = captureWindowOnScreen(
            mainWindow, frame.x(), frame.y(), frame.width(), frame.height());
        break;
    }
    case TaskCaptureTableAndInfo: {
        QWidget* centrale = mainWindow->centralWidget();
        if (!documentWindow || !infoTabArea(mainWindow) || !centrale)
            return;
        // Read from the screen as it stands, with no backdrop, so whatever covers the area is in
        // the picture.
        picture = grabScreen(QRect(centrale->mapToGlobal(QPoint(0, 0)), centrale->size()));
        break;
    }
    case TaskCaptureTable:
        picture
            = grabScreen(QRect(documentWindow->mapToGlobal(QPoint(0, 0)), documentWindow->size()));
        break;
    case TaskCaptureColumns: {
        QTableView* tabella = vista ? vista->GetTableView() : nullptr;
        if (!tabella || !documentWindow->CurrentKivUnitView())
            return;
        QHeaderView* righe = tabella->verticalHeader();
        QHeaderView* colonne = tabella->horizontalHeader();
        // The vertical header lies beside the columns, so its width belongs to the horizontal
        // extent; the horizontal header's height likewise belongs to the vertical one.
        const int larghezza = extentInUse(
            tabella->width(), [&](int x) { return tabella->columnAt(x); }, righe->width());
        const int altezza = extentInUse(
            tabella->height(), [&](int y) { return tabella->rowAt(y); }, colonne->height());
        const QPoint inizio
            = documentWindow->mapToGlobal(tabella->mapTo(documentWindow, QPoint(0, 0)));
        picture = grabScreen(QRect(inizio, QSize(larghezza, altezza)));
        break;
    }
    default:
        return;
    }
    saveDocImage(picture, name);
}

void ScreenCapture::createDocImageDialog(QWidget* widget, QString name, bool fromScreen)
{
    if (!widget)
        return;
    // grab() renders the widget itself, without its frame and even if covered; the screen variant
    // below adds title bar and frame.
    QPixmap picture = widget->grab();
    if (fromScreen) {
        const QRect frame = widget->frameGeometry();
        picture
            = captureWindowOnScreen(widget, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    // Changing window flags hides the widget, so this has to follow the capture. Without the flag,
    // the save dialog is not held behind the widget.
    if (widget->windowFlags() & Qt::WindowStaysOnTopHint)
        widget->setWindowFlags(widget->windowFlags() & ~Qt::WindowStaysOnTopHint);
    saveDocImage(picture, name);
}

QPixmap ScreenCapture::captureWindowOnScreen(QWidget* widget, int x, int y, int width, int height)
{
    // The white full-screen dialog hides the desktop and other windows, so they do not show
    // through at the frame's edges or rounded corners. It is raised first and the widget after it;
    // the other order would put the white sheet in the picture.
    QDialog sfondo(widget->parentWidget());
    sfondo.setStyleSheet(QStringLiteral("background:white;"));
    // Covering the screen also where no window manager makes it full screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        sfondo.setGeometry(screen->geometry());
    sfondo.showFullScreen();
    sfondo.raise();
    widget->activateWindow();
    widget->raise();
    widget->repaint();
    // Paint and layout events go through; keys and clicks wait, so that
    // nothing the user does meanwhile edits a document or closes a window.
    for (int i = 0; i < 50; ++i) {
        // Fifty rounds of 10 ms leave at least half a second for the windows to be arranged and
        // painted.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    const QPixmap picture = grabScreen(QRect(x, y, width, height));
    sfondo.close();
    return picture;
}

QString ScreenCapture::docImageFileName(const QString& name)
{
    const LangModule* lingua = LanguageDll::GetInstance()
        ? LanguageDll::GetInstance()->GetActiveLanguageModule()
        : nullptr;
    // Two letters of the active language, or of the system locale without one: "Main Window" under
    // it_IT becomes "main_window_it.png".
    const QString codice = (lingua ? lingua->LocaleName() : QLocale::system().name()).left(2);
    return name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('_') + codice
        + QStringLiteral(".png");
}

void ScreenCapture::saveDocImage(const QPixmap& picture, const QString& name)
{
    // A warning only: the picture is still offered for saving at full size. The width counts
    // device pixels, so a 500-wide window on a screen with scale 2 gives 1000 and is reported,
    // while exactly 800 is not.
    if (picture.width() > LarghezzaMassima && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("%1 px").arg(picture.width()),
            tr("Image larger than %1 px").arg(LarghezzaMassima), nullptr);
    }
    saveLocally(picture, docImageFileName(name), QStringLiteral("png"));
}

void ScreenCapture::saveLocally(
    const QPixmap& picture, const QString& fileName, const QString& format)
{
    const QString proposto = param.directoryWriteImage.isEmpty()
        ? fileName
        : TipoFile::AggiungiPath(fileName, param.directoryWriteImage);
    const QString scelto
        = QFileDialog::getSaveFileName(mainWindow(), AppText(AppText::CAPTION_SALVA_FILE, -1),
            proposto, AppCommonFileTypes(AppCommonFileTypes::Png).FileFilterString());
    // A cancelled dialog gives an empty name and leaves the remembered folder unchanged.
    if (scelto.isEmpty())
        return;
    // The folder chosen is remembered even when nothing could be written.
    param.directoryWriteImage = QFileInfo(scelto).absolutePath();
    if (!ExportTarget::Accepts(scelto, nullptr))
        return;
    // The format is given on its own, so PNG data is written whatever extension the user typed.
    if (!picture.save(scelto, format.toLatin1().constData()) && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(proposto, tr("Error saving image"), nullptr);
    }
}
