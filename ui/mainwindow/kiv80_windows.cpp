// The main window following its document windows: their list entries, the
// caption, the information view and panels, the start page, and the normal
// rectangle kept for the next run.

#include "ui/mainwindow/kiv80.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/infomessages.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/undo/storiaundo.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/panels/wdgfindlist.h"
#include "ui/panels/wdgmessagelist.h"
#include "ui/panels/wdgoutput.h"
#include "ui/panels/winstartpage.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>

// Puts one shared action in every list of windows, so its text and check mark agree in all of
// them. The dock menu is optional; the other menus and the group must already exist.
void kiv80::addWindowListAction(QAction* action)
{
    if (!action)
        return;
    m_windowActionGroup->addAction(action);
    m_windowMenu->addAction(action);
    m_windowListMenu->addAction(action);
    if (m_dockMenu)
        m_dockMenu->addAction(action);
}

// Call it once for each new window: a second call would repeat the connections and run every
// update twice. Qt drops the connections when either end is destroyed.
void kiv80::kivWindowCreated(KivDataWindow* kdWin)
{
    if (!kdWin)
        return;
    connect(kdWin, &KivDataWindow::currentChanged, this, &kiv80::updateInfoWindow);
    connect(kdWin, &KivDataWindow::currentChanged, this, &kiv80::updateStyleActions);
    connect(kdWin, &KivDataWindow::cartellaModified, this, &kiv80::updateInfoWindow);
    connect(kdWin, &KivDataWindow::cartellaModified, this, &kiv80::updateSaveActions);
    connect(kdWin, &KivDataWindow::captionChanged, this, &kiv80::updateCaption);
    connect(kdWin, &KivDataWindow::currentUnitChanged, this, &kiv80::updateMenus);
    connect(kdWin, &KivDataWindow::currentUnitChanged, this, &kiv80::updateUndoRedoActions);
    // The undo history belongs to the document, not to the window. A document shown in two windows
    // is therefore connected twice, and each change refreshes the commands twice.
    if (KivCartella* document = kdWin->GetKivCartella()) {
        connect(&document->GetStoriaUndo(), &StoriaUndo::undoChanged, this,
            &kiv80::updateUndoRedoActions);
    }
    addWindowListAction(kdWin->GetWindowListAction());
}

// Brings everything that depends on the current window up to date. The argument is ignored,
// because currentKivWindow gives the document window, or null when another kind, such as the start
// page, is active.
void kiv80::subWindowActivated(QMdiSubWindow* window)
{
    Q_UNUSED(window)
    // The edit bar goes back from every window; updateEditBar lends it to
    // the current one.
    if (m_winMgr) {
        for (KivDataWindow* kdWin : m_winMgr->listKivWindows(QMdiArea::CreationOrder))
            kdWin->resetEditBarElements();
    }
    updateCaption();
    updateActions();
    updateMenus();
    updateInfoWindow();
    KivDataWindow* current = currentKivWindow();
    KivCartella* document = current ? current->GetKivCartella() : nullptr;
    // The filter is set before the label is updated, as the label shows the list's count. A null
    // document is passed on when no document window is current.
    m_messageList->setFiltroCartella(document);
    if (m_findList)
        m_findList->setFiltroCartella(document);
    updateMessageListLabel();
    updateUndoRedoActions();
    // Comes after the loop above, which would otherwise take the edit bar back from the window
    // just given it.
    updateEditBar();
}

// A widget that is not a sub-window casts to null, and a null sub-window leaves the area with none
// active.
void kiv80::setCurrentKivWindow(QWidget* window)
{
    if (!window)
        return;
    m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}

// Adds the active sub-window's title in brackets, as in "Name - [Title]". The start page counts
// too, since this asks the area and not currentKivWindow.
void kiv80::updateCaption()
{
    QString caption = CProgrVersion::GetCaptionName();
    if (const QMdiSubWindow* active = m_mdiArea ? m_mdiArea->activeSubWindow() : nullptr)
        caption += QStringLiteral(" - [") + active->windowTitle() + QLatin1Char(']');
    setWindowTitle(caption);
}

// One query of the window feeds three places: the information panel, the status message and the
// label beside it. Without a window all three are emptied.
void kiv80::updateInfoWindow()
{
    KivDataWindow* window = currentKivWindow();
    InfoMessages info;
    if (window)
        window->RecuperaInfo(info);
    const QString html = window ? info.ToHtml() : QString();
    // Setting the same text again would lose the reader's scroll position and selection, so the
    // panel is rewritten only when the text differs from the last one.
    if (html != m_infoHtml) {
        m_infoHtml = html;
        // Emptying the panel drops its images too: the help icon is given
        // again before every text that may show it.
        m_infoWidget->document()->addResource(QTextDocument::ImageResource,
            QUrl(QStringLiteral("mydata://help.png")),
            Pr2App::GetActionIcons(QLatin1String("help")).pixmap(12, 12));
        m_infoWidget->setHtml(html);
    }
    if (!window) {
        statusBar()->clearMessage();
        m_infoLabel->clear();
        return;
    }
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    // A running operation and a message within its display time both own the message area, so only
    // the label is updated then.
    if (!running && !m_infoTimer.isActive()) {
        if (info.statusBarText.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(info.statusBarText, 0);
    }
    m_infoLabel->setText(info.labelText);
}

void kiv80::updateMessageList()
{
    KivDataWindow* window = currentKivWindow();
    m_messageList->setFiltroCartella(window ? window->GetKivCartella() : nullptr);
}

void kiv80::updateFindList()
{
    if (!m_findList)
        return;
    KivDataWindow* window = currentKivWindow();
    m_findList->setFiltroCartella(window ? window->GetKivCartella() : nullptr);
}

// Shows the count only when there is one: 3 gives "Messages (3)", and 0 gives plain "Messages".
void kiv80::updateMessageListLabel()
{
    if (!m_messageList)
        return;
    const int count = m_messageList->count();
    m_tabWidget->setTabText(m_tabWidget->indexOf(m_messageList),
        count != 0 ? tr("Messages (%1)").arg(count) : tr("Messages"));
}

// An output panel that is missing or not in the tabs has index -1, and nothing is done. A count of
// zero or less also removes the icon; otherwise the warning icon appears only if there are
// warnings among the lines.
void kiv80::updateDebugOutputTabLabel(int count)
{
    const int index = m_tabWidget->indexOf(m_debugOutput);
    if (index < 0)
        return;
    if (count <= 0) {
        m_tabWidget->setTabText(index, tr("Debug output"));
        m_tabWidget->setTabIcon(index, QIcon());
        return;
    }
    m_tabWidget->setTabText(index, tr("Debug output (%1)").arg(count));
    m_tabWidget->setTabIcon(index,
        m_debugOutput->warningsCount() > 0 ? style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                           : QIcon());
}

void kiv80::openInfoWindow()
{
    m_tabWidget->setCurrentWidget(m_tabInfo);
}

void kiv80::openMessageWindow()
{
    m_tabWidget->setCurrentWidget(m_messageList);
}

// The list is made on first use. Until then updateFindList and subWindowActivated pass it over, so
// a new one has to be given the current document's filter here.
void kiv80::openFindWindow()
{
    if (!m_findList) {
        createFindWnd();
        updateFindList();
    }
    if (m_tabWidget->currentWidget() != m_findList)
        m_tabWidget->setCurrentWidget(m_findList);
}

void kiv80::openDebugOutputWindow()
{
    createDebugOutputWnd();
}

void kiv80::showDebugOutputWindow()
{
    createDebugOutputWnd();
}

// Reuses the start page if there is one and otherwise builds it, connects its requests to the
// window's commands and lists it among the windows. Either way it ends up shown and active.
void kiv80::showStartPageWindow(bool showMaximized)
{
    QMdiSubWindow* sub = m_startPage;
    if (!sub) {
        auto* page = new WinStartPage(this);
        sub = m_mdiArea->addSubWindow(page);
        // Closing the page destroys it instead of hiding it, so a later call builds a new one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(page, &WinStartPage::openFile, this, qOverload<>(&kiv80::open));
        connect(
            page, &WinStartPage::openExistingFile, this, qOverload<const QString&>(&kiv80::open));
        connect(page, &WinStartPage::createNew, this, &kiv80::newFile);
        connect(page, &WinStartPage::editFavoriti, this, &kiv80::manageFavoritesFiles);
        connect(page, &WinStartPage::addFileFavoriti, this, &kiv80::addFileToFavorites);
        connect(page, &WinStartPage::clearRecentFiles, this, &kiv80::clearRecentFileList);
        connect(sub, &QMdiSubWindow::aboutToActivate, page, &WinStartPage::AboutToActivate);
        connect(page->GetWindowListAction(), &QAction::triggered, this,
            [this, sub]() { setCurrentKivWindow(sub); });
        sub->setBackgroundRole(QPalette::Window);
        QPalette white = sub->palette();
        // Each colour group gets the white brush, so the background stays white when the
        // sub-window is inactive or disabled.
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            white.setBrush(QPalette::ColorGroup(group), QPalette::Window, Qt::white);
        sub->setPalette(white);
        addWindowListAction(page->GetWindowListAction());
        m_startPage = sub;
    }
    if (showMaximized)
        sub->showMaximized();
    else
        sub->show();
    m_mdiArea->setActiveSubWindow(sub);
}

// Tiling arranges visible sub-windows, so hiding the start page leaves the whole area to the
// documents. showStartPageWindow brings the hidden page back.
void kiv80::tileSubWindows()
{
    if (m_startPage)
        m_startPage->hide();
    m_mdiArea->tileSubWindows();
}

// Opens a second window on the same document, not a copy of it.
void kiv80::newWindows()
{
    if (KivDataWindow* window = currentKivWindow())
        m_winMgr->createNewKivWindow(window->GetKivCartella());
}

void kiv80::recordNormalGeometry()
{
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->mainWindowRect = geometry();
}

// Records a size only if it looks like that of a normal window. With 1920 x 1040 available, a
// width of 1920 or a height of 1040 suggests a maximized or docked window and is not recorded.
void kiv80::resizeEvent(QResizeEvent* event)
{
    const QRect g = geometry();
    const QRect available = QApplication::desktop()->availableGeometry(this);
    bool record = g.width() != available.width() && g.height() != available.height();
    // right() is the last column inside the rectangle, hence the 1: a window at x 100 and 1900
    // wide ends at 2000, beyond 1920, and is not recorded.
    if (g.right() + 1 > available.width() || g.bottom() + 1 > available.height())
        record = false;
    const QSize before = event->oldSize();
    // Shrinking in either direction overrides the tests above, unless the window is minimized:
    // going from 1920 x 1040 to 1200 x 800 is recorded wherever it ends. The first resize has no
    // valid old size and is left to those tests.
    if (before.isValid() && (g.width() < before.width() || g.height() < before.height())
        && !isMinimized())
        record = true;
    if (record)
        recordNormalGeometry();
}

// Applies the size tests more strictly than resizeEvent, as both sides must be smaller than the
// available area. A move has no earlier size to compare, so shrinking plays no part.
void kiv80::moveEvent(QMoveEvent* event)
{
    Q_UNUSED(event)
    const QRect g = geometry();
    const QRect available = QApplication::desktop()->availableGeometry(this);
    const bool fits = g.width() < available.width() && g.height() < available.height();
    bool record = fits;
    if (g.right() + 1 > available.width() || g.bottom() + 1 > available.height())
        record = fits && isMinimized();
    if (record)
        recordNormalGeometry();
}
