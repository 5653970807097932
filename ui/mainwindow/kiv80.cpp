/*
 * Builds the program's main window, with the document area above and a tabbed pane of information,
 * messages and results below, and ties it to the shared managers. The constructor prepares only
 * what needs no widgets; createUi makes the rest, once, and the members it fills are null until
 * then, which is why other methods test them. Closing asks the find window, the preview and the
 * documents in turn. The settings are gathered partly on closing and partly in the destructor,
 * which writes them out.
 */
#include "ui/mainwindow/kiv80.h"

#include "base/app/pr2app.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "portal/kivaraportal.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/programupdatecheck.h"
#include "ui/panels/dlgabout.h"
#include "ui/panels/dlgfindandreplace.h"
#include "ui/panels/wdgfindlist.h"
#include "ui/panels/wdgmessagelist.h"
#include "ui/panels/wdgoutput.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QColorDialog>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalMapper>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

kiv80::kiv80(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_progressSemaphore(0)
{
    // Made with no permit and given one here, so a single holder can have it at a time.
    m_progressSemaphore.release(1);
    // Fires once, four seconds after the last start: starting it again within that time puts the
    // update off instead of adding a second one.
    m_infoTimer.setSingleShot(true);
    m_infoTimer.setInterval(4000);
    connect(&m_infoTimer, &QTimer::timeout, this, &kiv80::updateInfoWindow);
    QApplication::setWindowIcon(Pr2App::GetWindowIcon());
    // Outside a desktop session no icon theme is named; the actions then take
    // their icons from the standard one.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // On the application object the filter sees the events of every object in the GUI thread, not
    // just those of this window.
    qApp->installEventFilter(this);

    m_updateCheck = new ProgramUpdateCheck(this, KivaraPortal::Instance(), this);
    // The filters' update at start-up fetches through the signed lists.
    m_updateCheck->setUpdaterFactory([] { return FilterAddonsLibrary().GetFilterUpdater(); });
    // The tool bar and the action come only with createUi, which repeats this call once they
    // exist. Updates found before that still get their button.
    connect(m_updateCheck, &ProgramUpdateCheck::availableUpdatesChanged, this, [this]() {
        m_updateCheck->updateAvailableUpdatesButton(m_mainToolBar, m_updatesAvailableAct);
    });
    // Armed after the connection above, so that no change found by the checks goes unheard.
    m_updateCheck->armStartupChecks();
    if (MsgMgr* messages = ToolMgr::msgMgr)
        connect(messages, &MsgMgr::ShowDebugWindowChanged, this, &kiv80::showDebugOutputWindow);
    installApplicationFonts();
}

kiv80::~kiv80()
{
    // Taken off first, so that no event enters the filter while the window is being taken apart.
    qApp->removeEventFilter(this);
    // The document area and its windows go after this body, when this window
    // is no longer a kiv80: they must not reach its slots on the way.
    if (m_winMgr) {
        m_winMgr->disconnect(this);
        const QList<KivDataWindow*> windows = m_winMgr->listKivWindows(QMdiArea::CreationOrder);
        for (KivDataWindow* window : windows)
            window->disconnect(this);
    }
    if (m_mdiArea)
        m_mdiArea->disconnect(this);
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase) {
        // The splitter is a child widget and still alive in this body. It is null if createUi
        // never ran, and the stored sizes then stay as they were.
        if (m_splitter)
            settings->mainWindowSplitterSizes = m_splitter->sizes();
        // The colours picked in any colour dialog of the run are stored.
        for (int i = 0; i < settings->customColors.size() && i < QColorDialog::customCount(); ++i)
            settings->customColors[i] = QColorDialog::customColor(i);
        // Written after the sizes and colours have been copied, or they would miss the profile.
        settings->WriteImpostazioniToProfile();
    }
    uiStyleKivara::deleteInstance();
}

// Makes the fonts of the program's own folder available to the application. A missing folder is no
// error, and a font that fails to load is logged while the others still go on.
void kiv80::installApplicationFonts()
{
    const QDir folder(Pr2App::GetStandardDirectory(10));
    if (!folder.exists())
        return;
    const QStringList files = folder.entryList(
        { QStringLiteral("*.ttf"), QStringLiteral("*.ttc") }, QDir::Files, QDir::Unsorted);
    for (const QString& file : files) {
        const QString path = folder.absoluteFilePath(file);
        const int result = QFontDatabase::addApplicationFont(path);
        // Qt answers with an id from 0 upwards and with -1 on failure, so 0 is a loaded font.
        if (result < 0)
            qDebug() << "could not load font" << path << ", error: " << result;
    }
}

// Creates the widgets, connects them and restores the saved layout. The document area serves as
// the mark that this was done: a second call finds it and returns, and changeEvent reads the same
// mark before it translates.
void kiv80::createUi()
{
    if (m_mdiArea)
        return;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("kiv80"));
    resize(769, 693);
    m_centralWidget = new QWidget(this);
    m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
    auto* layout = new QVBoxLayout(m_centralWidget);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);
    // The order of the children counts: the documents come first and the tabs second, and the
    // saved sizes are stored and applied in that order.
    m_splitter = new QSplitter(Qt::Vertical, m_centralWidget);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_mdiArea = new QMdiArea(m_splitter);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_tabWidget = new KivTabWidget(m_splitter);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setTabPosition(QTabWidget::South);
    // Made without a parent because addTab below hands it to the tab widget, which then owns it.
    m_tabInfo = new QWidget;
    m_tabInfo->setObjectName(QStringLiteral("tabInfo"));
    auto* infoLayout = new QVBoxLayout(m_tabInfo);
    infoLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    infoLayout->setSpacing(0);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_infoWidget = new QTextBrowser(m_tabInfo);
    m_infoWidget->setObjectName(QStringLiteral("infoWidget"));
    m_infoWidget->setFrameShape(QFrame::NoFrame);
    m_infoWidget->setLineWrapMode(QTextEdit::NoWrap);
    m_infoWidget->setTabStopDistance(40);
    m_infoWidget->setOpenLinks(false);
    infoLayout->addWidget(m_infoWidget);
    m_tabWidget->addTab(m_tabInfo, QString());
    m_tabWidget->setCurrentIndex(0);
    layout->addWidget(m_splitter);
    setCentralWidget(m_centralWidget);

    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAcceptDrops(false);
    m_mainToolBar = new QToolBar(this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setLayoutDirection(Qt::LeftToRight);
    m_mainToolBar->setMovable(false);
    m_mainToolBar->setFloatable(false);
    m_mainToolBar->setAllowedAreas(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    // The break puts the cell edit bar on a row of its own below the main tool bar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_cellEditBar = new QToolBar(this);
    m_cellEditBar->setObjectName(QStringLiteral("cellEditBar"));
    m_cellEditBar->setMovable(false);
    m_cellEditBar->setFloatable(false);
    m_cellEditBar->setAllowedAreas(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_cellEditBar);

    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Files dropped on the central area are meant for the main window: a child that refuses drops
    // lets them pass up to its parent.
    setAcceptDrops(true);
    m_centralWidget->setAcceptDrops(false);

    // Published through ToolMgr before the actions and menus are made, so code reached from there
    // already finds the window manager.
    m_winMgr = new KDWindowMangager(m_mdiArea, this);
    ToolMgr::SetWinMgr(m_winMgr);
    connect(m_winMgr, &KDWindowMangager::kivWindowCreated, this, &kiv80::kivWindowCreated);
    connect(m_winMgr, &KDWindowMangager::subWindowActivated, this, &kiv80::subWindowActivated);

    // Menus, tool bars and the dock menu show the actions, so these come first. Texts and enabled
    // states follow when the widgets they apply to exist.
    createActions();
    createMenus();
    createToolBars();
    m_updateCheck->updateAvailableUpdatesButton(m_mainToolBar, m_updatesAvailableAct);
    createStatusBar();
    createMessageWnd();
    retranslateUi();
    updateMenus();
    updateActions();

    // Only the macOS dock shows this menu; elsewhere it is kept for the
    // window entries, so the lists stay the same everywhere.
    m_dockMenu = new QMenu(this);
    m_dockMenu->addAction(m_newAct);
    m_dockMenu->addAction(m_openAct);
    m_dockMenu->addSeparator();

    // Turns a signal of a mapped object into a call of open with the string mapped to it. The
    // overload has to be named because open has more than one form.
    m_fileMapper = new QSignalMapper(this);
    connect(
        m_fileMapper, &QSignalMapper::mappedString, this, qOverload<const QString&>(&kiv80::open));

    // The panels may shrink to this height but no further; as the splitter does not collapse its
    // children, the lower pane cannot be dragged out of sight.
    const int h = style()->pixelMetric(QStyle::PM_SliderThickness);
    m_infoWidget->setMinimumHeight(h);
    m_infoWidget->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_infoWidget->setOpenLinks(false);
    // With open links off the browser does not follow a link itself but still reports the click,
    // which goes to the help.
    connect(m_infoWidget, &QTextBrowser::anchorClicked, this, &kiv80::openTopicHelp);
    m_messageList->setMinimumHeight(h);

    if (ToolMgr::findMgr)
        connect(ToolMgr::findMgr, &FindMgr::MessageAdded, this, &kiv80::openFindWindow);
    if (ToolMgr::msgMgr) {
        connect(ToolMgr::msgMgr, &MsgMgr::MessageAdded, this, &kiv80::showMessageInStatusBar);
        // Messages filed without alerts are shown where they are listed.
        connect(ToolMgr::msgMgr, &MsgMgr::MessagesForPanel, this, &kiv80::openMessageWindow);
    }

    QFont tabFont = m_tabWidget->font();
    tabFont.setWeight(QFont::Bold);
    m_tabWidget->setFont(tabFont);
    uiStyleKivara::instance()->setKivStyle(m_tabWidget, QStringLiteral("tabWidget.qss"));

    if (const ImpostazioniBase* settings = ToolMgr::impostazioniBase) {
        const QRect saved = settings->mainWindowRect;
        // A rectangle saved on a screen that is gone is ignored: one starting at x = 2000 does not
        // touch a desktop 1920 wide, and the window keeps its default 769 by 693. The maximised
        // state is restored only along with a usable rectangle.
        if (saved.isValid() && saved.intersects(QApplication::desktop()->geometry())) {
            // Set before maximising, so that leaving the maximised state has this rectangle to go
            // back to.
            setGeometry(saved);
            if (settings->mainWindowMaximized)
                setWindowState(windowState() | Qt::WindowMaximized);
        }
        const QList<int>& sizes = settings->mainWindowSplitterSizes;
        // Needs exactly two positive sizes: {500, 0} would hide the lower pane and is passed over.
        if (sizes.size() == 2 && sizes.at(0) > 0 && sizes.at(1) > 0)
            m_splitter->setSizes(sizes);
        // The stored custom colours are those every colour dialog offers.
        for (int i = 0; i < settings->customColors.size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, settings->customColors.at(i));
    }
    uiStyleKivara::instance()->setKivStyle(this, QStringLiteral("mainWindow.qss"));
}

void kiv80::showMainWindow()
{
    show();
}

KivDataWindow* kiv80::currentKivWindow() const
{
    // Null before createUi as well as when the manager has no current window.
    return m_winMgr ? m_winMgr->currentKivWindow() : nullptr;
}

void kiv80::createMessageWnd()
{
    m_messageList = new WdgMessageList(this);
    m_messageList->setFrameShape(QFrame::NoFrame);
    m_tabWidget->addTab(m_messageList, tr("Messages"));
    connect(
        m_messageList, &WdgMessageList::messageCountChanged, this, &kiv80::updateMessageListLabel);
}

// Made on first need; a later call keeps the existing list and its results. Its tab can be closed,
// which is not set for the message tab.
void kiv80::createFindWnd()
{
    if (m_findList)
        return;
    m_findList = new WdgFindList(this);
    m_findList->setFrameShape(QFrame::NoFrame);
    m_findList->setMinimumHeight(style()->pixelMetric(QStyle::PM_SliderThickness));
    const int index = m_tabWidget->addTab(m_findList, tr("Find results"));
    m_tabWidget->SetTabClosable(index, true);
}

// Like the find list, made once and on demand, so a run without debug output has no tab for it.
void kiv80::createDebugOutputWnd()
{
    if (m_debugOutput)
        return;
    m_debugOutput = new WdgOutput(this);
    m_debugOutput->setFrameShape(QFrame::NoFrame);
    m_debugOutput->setMinimumHeight(style()->pixelMetric(QStyle::PM_SliderThickness));
    const int index = m_tabWidget->addTab(m_debugOutput, tr("Debug output"));
    m_tabWidget->SetTabClosable(index, true);
    connect(
        m_debugOutput, &WdgOutput::messageCountChanged, this, &kiv80::updateDebugOutputTabLabel);
}

void kiv80::closeEvent(QCloseEvent* event)
{
    // A find or replace still running is asked to stop, and a preview busy
    // laying out refuses; either keeps the program open. The preview is asked
    // only once the find window agreed.
    if (!DlgFindAndReplace::CloseDialog() || !DlgPrintPreview2::closePreview()) {
        event->ignore();
        return;
    }
    if (m_winMgr)
        m_winMgr->closeAllKivWindows();
    // A document window still listed did not close, so the program stays open with it; those
    // already closed are not brought back.
    if (m_winMgr && !m_winMgr->listKivWindows(QMdiArea::CreationOrder).isEmpty()) {
        event->ignore();
        return;
    }
    // Noted only when closing goes ahead, while the window still has its state; the destructor
    // writes it to the profile.
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->mainWindowMaximized = isMaximized();
    event->accept();
}

// Gives no answer: whoever needs to know whether a window stayed open has to look at the manager's
// list, as closeEvent does.
void kiv80::closeAll()
{
    if (m_winMgr)
        m_winMgr->closeAllKivWindows();
}

void kiv80::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LocaleChange:
        // The regional data are refreshed before the windows are redrawn, or these would show the
        // old formats again.
        if (CStart::setupInt)
            CStart::setupInt->AggiornaDati();
        if (m_winMgr)
            m_winMgr->RifareVisualizzazione();
        return;
    case QEvent::LanguageChange:
        // Before createUi there are no widgets to translate, and createUi sets the texts itself.
        if (m_mdiArea)
            retranslateUi();
        return;
    default:
        QMainWindow::changeEvent(event);
    }
}

void kiv80::about()
{
    // Modal and on the stack: exec returns when the dialog is closed, and the dialog goes with the
    // function.
    DlgAbout dialog(this);
    dialog.exec();
}
