// The main window's commands: actions, menus, tool bars, the colour menus of
// the marks, the zoom controls and the translation of their texts, and which
// of them are shown and enabled for the current document window.

#include "ui/mainwindow/kiv80.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/documentwindow/menucomposizionipreferite.h"
#include "ui/kivapp/filtri/menuaddons.h"
#include "ui/mainwindow/programupdatecheck.h"
#include "ui/mainwindow/screencapture.h"
#include "ui/panels/wdgfindlist.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSlider>
#include <QToolBar>

namespace {

// Gives the new action to parent for deletion and leaves its text empty: retranslateUi sets the
// fixed texts, so a language change needs no new actions. A null icon name simply means no icon.
QAction* makeAction(QObject* parent, const char* icon = nullptr)
{
    auto* action = new QAction(parent);
    if (icon)
        action->setIcon(Pr2App::GetActionIcons(QLatin1String(icon)));
    return action;
}

} // namespace

// The slider has two scales that meet at zoom 120, position 100. Below it one position is one
// percent; above it one position is 3.75 percent, so the long upper range fits into the same width
// as the lower one. The result is not limited to the slider's range.
int kiv80::zoomToSliderValue(int zoom)
{
    // Zoom 100 gives 80. Zoom 200 gives 100 + 21 = 121, because 80 / 3.75 = 21.33 is cut off.
    // Zooms 121 to 123 therefore share position 100 with 120.
    return zoom <= 120 ? zoom - 20 : 100 + static_cast<int>((zoom - 120) / 3.75);
}

// Inverse of zoomToSliderValue, exact up to position 100 only. Above it both directions cut off
// decimals, so a round trip can lose a little: zoom 200 becomes position 121, which comes back as
// 198. Change both formulas together.
int kiv80::sliderValueToZoom(int value)
{
    // Position 180, the right end, gives 80 * 3.75 + 100 + 20 = 420; position 20, the left end,
    // gives 40.
    return value <= 100 ? value + 20 : static_cast<int>((value - 100) * 3.75 + 100) + 20;
}

// Creates the actions and the zoom controls and connects them. m_mdiArea, m_winMgr and
// m_updateCheck must already exist, because they are receivers of connections made here.
// createMenus, createToolBars, retranslateUi and updateActions use the results without creating
// them, so this has to run before them.
void kiv80::createActions()
{
    m_newAct = makeAction(this, "new");
    m_newAct->setShortcut(QKeySequence::New);
    connect(m_newAct, &QAction::triggered, this, &kiv80::newFile);
    m_openAct = makeAction(this, "open");
    m_openAct->setShortcut(QKeySequence::Open);
    // open is overloaded, and the empty qOverload picks the slot without arguments, which takes no
    // file name.
    connect(m_openAct, &QAction::triggered, this, qOverload<>(&kiv80::open));
    m_closeAct = makeAction(this);
    m_closeAct->setShortcut(QKeySequence::Close);
    // With the widget context the menu can show the key, but the action does not claim it for the
    // whole window.
    m_closeAct->setShortcutContext(Qt::WidgetShortcut);
    connect(m_closeAct, &QAction::triggered, this, &kiv80::closeFile);
    m_closeAllAct = makeAction(this);
    connect(m_closeAllAct, &QAction::triggered, this, &kiv80::closeAll);
    m_filePropertiesAct = makeAction(this, "file_properties");
    connect(m_filePropertiesAct, &QAction::triggered, this, &kiv80::fileProperties);
    m_saveAct = makeAction(this, "save");
    m_saveAct->setShortcut(QKeySequence::Save);
    connect(m_saveAct, &QAction::triggered, this, &kiv80::save);
    m_saveAsAct = makeAction(this);
    m_saveAsAct->setShortcut(QKeySequence::SaveAs);
    connect(m_saveAsAct, &QAction::triggered, this, &kiv80::saveAs);
    m_saveAllAct = makeAction(this);
    connect(m_saveAllAct, &QAction::triggered, this, &kiv80::saveAll);
    m_pageSetupAct = makeAction(this, "page_setup");
    connect(m_pageSetupAct, &QAction::triggered, this, &kiv80::pageSetup);
    m_printAct = makeAction(this, "print");
    m_printAct->setShortcut(QKeySequence::Print);
    connect(m_printAct, &QAction::triggered, this, &kiv80::print);
    m_printAsPdfAct = makeAction(this, "pdfex");
    connect(m_printAsPdfAct, &QAction::triggered, this, &kiv80::printAsPdf);
    m_previewAct = makeAction(this, "preview");
    connect(m_previewAct, &QAction::triggered, this, &kiv80::preview);
    m_sendEmailAct = makeAction(this, "sendbyemail");
    connect(m_sendEmailAct, &QAction::triggered, this, &kiv80::sendEmail);
    m_openContainingFolderAct = makeAction(this);
    connect(m_openContainingFolderAct, &QAction::triggered, this, &kiv80::openContainingFolder);
    m_exitAct = makeAction(this);
    m_exitAct->setShortcut(QKeySequence::Quit);
    m_exitAct->setMenuRole(QAction::QuitRole);
    // Goes through the close event of each window, so a window can still refuse and keep the
    // program running; a direct quit would not ask them this way.
    connect(m_exitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    m_clearRecentAct = makeAction(this);
    connect(m_clearRecentAct, &QAction::triggered, this, &kiv80::clearRecentFileList);
    m_addFavoriteAct = makeAction(this);
    connect(m_addFavoriteAct, &QAction::triggered, this, &kiv80::addCurrentFileToFavorites);
    m_editFavoritesAct = makeAction(this);
    connect(m_editFavoritesAct, &QAction::triggered, this, &kiv80::manageFavoritesFiles);

    m_fileInfoAct = makeAction(this);
    connect(m_fileInfoAct, &QAction::triggered, this, &kiv80::fileInfo);
    m_addFunctionalitiesAct = makeAction(this);
    connect(m_addFunctionalitiesAct, &QAction::triggered, this, &kiv80::addFunctionalities);
    m_createFileCopyAct = makeAction(this);
    connect(m_createFileCopyAct, &QAction::triggered, this, &kiv80::createFileCopy);
    m_convertFileAct = makeAction(this);
    connect(m_convertFileAct, &QAction::triggered, this, &kiv80::convertFile);
    m_fileMergeAct = makeAction(this);
    connect(m_fileMergeAct, &QAction::triggered, this, &kiv80::fileMerge);
    m_programOptionsAct = makeAction(this, "properties");
    // On macOS Qt may move an action to the application menu because of words in its text. NoRole
    // keeps this one in the Tools menu.
    m_programOptionsAct->setMenuRole(QAction::NoRole);
    connect(m_programOptionsAct, &QAction::triggered, this, &kiv80::changeProgramOptions);

    m_newWindowAct = makeAction(this);
    connect(m_newWindowAct, &QAction::triggered, this, &kiv80::newWindows);
    m_tileAct = makeAction(this);
    connect(m_tileAct, &QAction::triggered, this, &kiv80::tileSubWindows);
    m_cascadeAct = makeAction(this, "cascadewin");
    connect(m_cascadeAct, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    m_nextWindowAct = makeAction(this, "nextwin");
    m_nextWindowAct->setShortcut(QKeySequence::NextChild);
    // m_nextWindowToolAct has the same key with the default, window-wide context. If both were
    // window-wide, Qt would find the key ambiguous and trigger neither.
    m_nextWindowAct->setShortcutContext(Qt::WidgetShortcut);
    connect(
        m_nextWindowAct, &QAction::triggered, m_winMgr, &KDWindowMangager::activateNextKivWindow);
    m_previousWindowAct = makeAction(this, "prevwin");
    m_previousWindowAct->setShortcut(QKeySequence::PreviousChild);
    m_previousWindowAct->setShortcutContext(Qt::WidgetShortcut);
    connect(m_previousWindowAct, &QAction::triggered, m_winMgr,
        &KDWindowMangager::activatePreviousKivWindow);
    // Read once, here. If the message manager does not exist yet, the three actions are still
    // created, but they stay unconnected for the life of the window.
    MsgMgr* messages = ToolMgr::msgMgr;
    m_warningMessagesAct = makeAction(this);
    m_warningMessagesAct->setCheckable(true);
    m_acousticSignalAct = makeAction(this);
    m_acousticSignalAct->setCheckable(true);
    m_clearMessagesAct = makeAction(this);
    if (messages) {
        // The state is set before connecting, so the initial value is not sent back to the
        // manager. Afterwards the link runs both ways: a click changes the manager, and a change
        // made elsewhere moves the check mark. It cannot circle for ever on an unchanged value,
        // since setChecked emits toggled only when the state really changes.
        m_warningMessagesAct->setChecked(messages->IsMsgDisplay());
        connect(m_warningMessagesAct, &QAction::toggled, messages, &MsgMgr::SetMsgDisplay);
        connect(messages, &MsgMgr::MsgDisplayChanged, m_warningMessagesAct, &QAction::setChecked);
        m_acousticSignalAct->setChecked(messages->IsSuonoOn());
        connect(m_acousticSignalAct, &QAction::toggled, messages, &MsgMgr::SetSuonoOn);
        connect(messages, &MsgMgr::SuonoOnChanged, m_acousticSignalAct, &QAction::setChecked);
        // The lambda drops the checked flag that triggered carries, so it cannot end up as an
        // argument of ClearList. With messages as context object the connection ends when the
        // manager is destroyed.
        connect(m_clearMessagesAct, &QAction::triggered, messages,
            [messages]() { messages->ClearList(); });
    }
    m_startPageAct = makeAction(this);
    // Passes a fixed false for showMaximized; in a direct connection the checked flag of triggered
    // would land in that parameter.
    connect(m_startPageAct, &QAction::triggered, this, [this]() { showStartPageWindow(false); });
    m_previewWindowAct = makeAction(this);
    connect(m_previewWindowAct, &QAction::triggered, this, &kiv80::showPrintPreviewWindow);

    m_userGuideAct = makeAction(this, "help");
    m_userGuideAct->setShortcut(QKeySequence::HelpContents);
    connect(m_userGuideAct, &QAction::triggered, this, &kiv80::help);
    m_shortcutsAct = makeAction(this);
    connect(m_shortcutsAct, &QAction::triggered, this, &kiv80::openShortcutHelp);
    m_supportAct = makeAction(this);
    connect(m_supportAct, &QAction::triggered, this, &kiv80::openSupportPage);
    m_checkUpdatesAct = makeAction(this);
    connect(m_checkUpdatesAct, &QAction::triggered, m_updateCheck,
        &ProgramUpdateCheck::updateProgramVersion);
    m_updatesAvailableAct = makeAction(this);
    connect(m_updatesAvailableAct, &QAction::triggered, this, &kiv80::openUpdatePage);
    m_aboutAct = makeAction(this);
    m_aboutAct->setMenuRole(QAction::AboutRole);
    connect(m_aboutAct, &QAction::triggered, this, &kiv80::about);

    m_exportPdfAct = makeAction(this, "pdfex");
    connect(m_exportPdfAct, &QAction::triggered, this, &kiv80::exportPdf);
    m_cutAct = makeAction(this, "cut");
    connect(m_cutAct, &QAction::triggered, this, &kiv80::cut);
    m_copyAct = makeAction(this, "copy");
    connect(m_copyAct, &QAction::triggered, this, &kiv80::copy);
    m_pasteAct = makeAction(this, "paste");
    connect(m_pasteAct, &QAction::triggered, this, &kiv80::paste);
    m_undoAct = makeAction(this, "undo");
    connect(m_undoAct, &QAction::triggered, this, &kiv80::undo);
    m_redoAct = makeAction(this, "redo");
    connect(m_redoAct, &QAction::triggered, this, &kiv80::redo);
    m_copyFromAboveAct = makeAction(this, "ricopia");
    connect(m_copyFromAboveAct, &QAction::triggered, this, &kiv80::copyFromAbove);
    m_addRowAct = makeAction(this, "rigaadd");
    // Qt tells the two keys apart: Key_Enter is the one on the numeric keypad, Key_Return the one
    // on the main keyboard.
    m_addRowAct->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return) });
    connect(m_addRowAct, &QAction::triggered, this, &kiv80::addOneRow);
    m_setupFieldsAct = makeAction(this, "campi");
    connect(m_setupFieldsAct, &QAction::triggered, this, &kiv80::setupFields);
    m_recheckAct = makeAction(this, "rectutto");
    // Ctrl+Shift+9 belongs to the recheck of the windows that bind it
    // themselves; on this action too it would make the key ambiguous there.
    m_recheckAct->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    connect(m_recheckAct, &QAction::triggered, this, &kiv80::recheckAccounting);
    m_boldAct = makeAction(this);
    m_boldAct->setCheckable(true);
    // Uses triggered and not toggled: code may then set the check mark to show the current style
    // without running the command.
    connect(m_boldAct, &QAction::triggered, this, &kiv80::setStyleBold);
    m_highlightAct = makeAction(this);
    m_highlightAct->setIcon(uiStyleKivara::highlightIcon(QColor()));
    // The button itself and the colour entries of its menu share the slot setMarkDetail.
    // createColorMenus puts a "type" property on both, which tells font colour from highlight.
    connect(m_highlightAct, &QAction::triggered, this, &kiv80::setMarkDetail);
    m_fontColorAct = makeAction(this);
    m_fontColorAct->setIcon(uiStyleKivara::textColorIcon(QColor()));
    connect(m_fontColorAct, &QAction::triggered, this, &kiv80::setMarkDetail);
    m_findAct = makeAction(this, "find");
    connect(m_findAct, &QAction::triggered, this, &kiv80::find);
    m_findNextAct = makeAction(this, "findnext");
    connect(m_findNextAct, &QAction::triggered, this, &kiv80::findNext);
    m_nextWindowToolAct = makeAction(this, "nextwin");
    // This is the action that answers the key in the whole window; m_nextWindowAct only shows it
    // in the menu.
    m_nextWindowToolAct->setShortcut(QKeySequence::NextChild);
    connect(m_nextWindowToolAct, &QAction::triggered, m_winMgr,
        &KDWindowMangager::activateNextKivWindow);

    m_zoomInAct = makeAction(this, "zoomin");
    // Both zoom actions, the slider and the edit field run the same slot, which takes no argument.
    // The signal thus carries neither the direction nor the new value.
    connect(m_zoomInAct, &QAction::triggered, this, &kiv80::zoomPercChanged);
    m_zoomOutAct = makeAction(this, "zoomout");
    connect(m_zoomOutAct, &QAction::triggered, this, &kiv80::zoomPercChanged);

    m_appsMenu = new MenuAddons(this);
    m_windowActionGroup = new QActionGroup(this);
    m_windowListMenu = new QMenu(this);
    // Attaching the menu to the action gives its tool button a list of windows next to the plain
    // "next window" click.
    m_nextWindowToolAct->setMenu(m_windowListMenu);

    m_zoomSlider = new QSlider(Qt::Horizontal, this);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    m_zoomSlider->setTracking(true);
    m_zoomSlider->setFocusPolicy(Qt::TabFocus);
    m_zoomSlider->setMaximumWidth(100);
    // These limits stand for zoom 40 and zoom 420, see sliderValueToZoom. Setting the range lifts
    // the slider's initial 0 to 20 and emits valueChanged, so it is done before the signal is
    // connected; otherwise zoomPercChanged would run during construction.
    m_zoomSlider->setRange(20, 180);
    // Puts the ticks at 20, 100 and 180: the two ends and the point where the scale changes, zoom
    // 120.
    m_zoomSlider->setTickInterval(80);
    m_zoomSlider->setTickPosition(QSlider::TicksAbove);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &kiv80::zoomPercChanged);
    m_zoomEdit = new QLineEdit;
    m_zoomEdit->setObjectName(QStringLiteral("zoomEdit"));
    // A 0 in the mask allows a digit without requiring it, so "85" is accepted as well as "120",
    // and at most three digits fit. The percent sign is fixed text that the user cannot delete.
    m_zoomEdit->setInputMask(QStringLiteral("000 %"));
    m_zoomEdit->setAlignment(Qt::AlignCenter);
    m_zoomEdit->setMaximumWidth(
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("000 %")) + 20);
    connect(m_zoomEdit, &QLineEdit::editingFinished, this, &kiv80::zoomPercChanged);

    // Commands are locked while a long operation runs. updateActions asks the wait tool for its
    // state itself, so the same slot serves for start and end.
    if (WaitTool* wait = ToolMgr::waitTool) {
        connect(wait, &WaitTool::started, this, &kiv80::updateActions);
        connect(wait, &WaitTool::finished, this, &kiv80::updateActions);
    }
    if (ToolMgr::impostazioniBase) {
        connect(ToolMgr::impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, this,
            &kiv80::updateZoomEditor);
    }
    // Fills in the stored zoom now, because the connection above reports later changes only.
    updateZoomEditor();
}

// Builds the drop-down menu of one of the two mark buttons. The entries get their texts when they
// are created, so retranslateUi calls this again for a new language; the QMenu object is kept and
// refilled.
void kiv80::createColorMenus(QAction* action)
{
    QMenu* menu = action->menu();
    if (!menu) {
        menu = new QMenu(this);
        action->setMenu(menu);
    }
    // Without this a second call would list the entries twice. The colour entries belong to the
    // menu and are deleted here, so no pointer to them may be kept elsewhere.
    menu->clear();
    QString type;
    // Any action other than m_fontColorAct is treated as the highlight button.
    if (action == m_fontColorAct) {
        action->setText(tr("Set font color"));
        type = QStringLiteral("font");
        // "-1" and "-2" are not colours but marks for createColorMenuAction: the automatic font
        // colour and no highlight. Real colours are passed as names such as "#ffffff" for white.
        createColorMenuAction(menu, type, tr("Automatic"), QStringLiteral("-1"));
        menu->addSeparator();
        createColorMenuAction(menu, type, tr("White"), QColor(Qt::white).name());
    } else {
        action->setText(tr("Set highlight color"));
        type = QStringLiteral("highlight");
        createColorMenuAction(menu, type, tr("No color"), QStringLiteral("-2"));
        menu->addSeparator();
        createColorMenuAction(menu, type, tr("Yellow"), QColor(Qt::yellow).name());
    }
    // The button needs the type too, since a click on it reaches setMarkDetail without passing
    // through a menu entry.
    action->setProperty("type", type);
    createColorMenuAction(menu, type, tr("Green"), QColor(Qt::green).name());
    createColorMenuAction(menu, type, tr("Red"), QColor(Qt::red).name());
    menu->addSeparator();
    auto* more = new QAction(tr("More colors..."), action);
    more->setProperty("type", type);
    connect(more, &QAction::triggered, this, &kiv80::colorChange);
    menu->addAction(more);
    menu->addSeparator();
    auto* next = new QAction(tr("&Go to next"), action);
    connect(next, &QAction::triggered, this, &kiv80::findNextMark);
    menu->addAction(next);
}

// Adds one colour entry that carries its whole meaning in two properties, "color" and "type", so
// that a single slot can serve the entries of both menus. The menu owns the action.
void kiv80::createColorMenuAction(
    QMenu* menu, const QString& type, const QString& text, const QString& colour)
{
    auto* action = new QAction(text, menu);
    QColor swatch;
    // The two special marks have no colour of their own, so their swatch is taken from the
    // window's palette at this moment: text colour for automatic, background for no colour.
    if (colour == QLatin1String("-1"))
        swatch = palette().color(QPalette::WindowText);
    else if (colour == QLatin1String("-2"))
        swatch = palette().color(QPalette::Window);
    else
        swatch = QColor(colour);
    action->setIcon(QIcon(Pr2App::GetPixmapSimpleShape(Pr2App::shapeRectangle, swatch, 10, 10)));
    const bool automatic = colour == QLatin1String("-1") || colour == QLatin1String("-2");
    // An empty "color" means automatic or none, depending on "type"; the marks "-1" and "-2" do
    // not leave this method. Green, for example, is stored as "#00ff00".
    action->setProperty("color", automatic ? QString() : colour);
    action->setProperty("type", type);
    connect(action, &QAction::triggered, this, &kiv80::setMarkDetail);
    menu->addAction(action);
}

// Creates the menus without putting them into the menu bar, which updateMenus does for the current
// document window. The actions must exist already. File, Tools and the two file lists are
// refreshed each time they are about to open, so their content need not be kept up to date in
// between.
void kiv80::createMenus()
{
    m_fileMenu = new QMenu(menuBar());
    m_recentFilesMenu = new QMenu(menuBar());
    m_favoriteFilesMenu = new QMenu(menuBar());
    connect(m_fileMenu, &QMenu::aboutToShow, this, &kiv80::updateFileMenu);
    connect(m_recentFilesMenu, &QMenu::aboutToShow, this, &kiv80::updateRecentFilesMenu);
    connect(m_favoriteFilesMenu, &QMenu::aboutToShow, this, &kiv80::updateFavoriteFilesMenu);
    // Comes after the two file lists are created, because it adds them as submenus. The first
    // filling also matters for the keys: an action's shortcut works only once the action belongs
    // to a widget, and Save as and Exit are placed in this menu but not on the tool bar.
    updateFileMenu();

    m_toolsMenu = new QMenu(menuBar());
    connect(m_toolsMenu, &QMenu::aboutToShow, this, &kiv80::updateToolsMenu);
    updateToolsMenu();

    m_windowMenu = new QMenu(menuBar());
    m_windowMenu->addAction(m_newWindowAct);
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(m_tileAct);
    m_windowMenu->addAction(m_cascadeAct);
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(m_nextWindowAct);
    m_windowMenu->addAction(m_previousWindowAct);
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(m_warningMessagesAct);
    m_windowMenu->addAction(m_acousticSignalAct);
    m_windowMenu->addAction(m_clearMessagesAct);
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(m_startPageAct);
    m_windowMenu->addAction(m_previewWindowAct);
    m_windowMenu->addSeparator();
    // This menu is filled once; before it opens, only the state of two of its entries is
    // refreshed.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &kiv80::updateWindowMenu);

    m_favoritesMenu = new MenuComposizioniPreferite(menuBar());

    m_helpMenu = new QMenu(menuBar());
    m_helpMenu->addAction(m_userGuideAct);
    m_helpMenu->addAction(m_shortcutsAct);
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(m_checkUpdatesAct);
    m_helpMenu->addAction(m_supportAct);
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(m_aboutAct);

    updateScreenshotShortcut();
}

// Fills the two tool bars, which must exist already. Actions go to the main bar in display order;
// the edit bar gets a read-only field and the cell editor.
void kiv80::createToolBars()
{
    m_mainToolBar->setIconSize(Pr2App::GetToolbarIdealSize());
    m_mainToolBar->addAction(m_newAct);
    m_mainToolBar->addAction(m_openAct);
    m_mainToolBar->addAction(m_saveAct);
    m_mainToolBar->addAction(m_exportPdfAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_printAct);
    m_mainToolBar->addAction(m_previewAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_cutAct);
    m_mainToolBar->addAction(m_copyAct);
    m_mainToolBar->addAction(m_pasteAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_undoAct);
    m_mainToolBar->addAction(m_redoAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_copyFromAboveAct);
    m_mainToolBar->addAction(m_addRowAct);
    m_mainToolBar->addAction(m_setupFieldsAct);
    m_mainToolBar->addAction(m_recheckAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_boldAct);
    m_mainToolBar->addAction(m_highlightAct);
    m_mainToolBar->addAction(m_fontColorAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_findAct);
    m_mainToolBar->addAction(m_findNextAct);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_nextWindowToolAct);

    // A set m_cellEditor means that the edit bar already has its widgets, so they are not created
    // a second time.
    if (m_cellEditor)
        return;
    // Both fields get the same height, derived from the application font, so they line up: a font
    // 16 pixels high gives 26.
    const int height = QFontMetrics(QApplication::font()).height() + 10;
    auto* position = new QLineEdit;
    position->setReadOnly(true);
    position->setMaximumWidth(150);
    position->setFixedHeight(height);
    m_cellEditBar->addWidget(position);
    m_cellEditor = new KivLineEdit;
    m_cellEditor->setObjectName(QStringLiteral("cellEditor"));
    m_cellEditor->setFixedHeight(height);
    m_cellEditor->addButton(KivLineEdit::ButtonCancel);
    m_cellEditor->addButton(KivLineEdit::ButtonOk);
    m_cellEditor->setButtonsPosition(false);
    m_cellEditBar->addWidget(m_cellEditor);
}

// Sets the texts of the whole window and can be repeated for each language change. Most pointers
// are used unchecked, so the tool bars, tabs, actions and menus must exist before the first call.
void kiv80::retranslateUi()
{
    setWindowTitle(tr("Kivara"));
    m_tabWidget->setTabText(m_tabWidget->indexOf(m_tabInfo), tr("Info"));
    m_mainToolBar->setWindowTitle(tr("Standard"));
    m_cellEditBar->setWindowTitle(tr("Edit bar"));

    m_fileMenu->setTitle(tr("&File"));
    m_recentFilesMenu->setTitle(tr("Recent files"));
    m_favoriteFilesMenu->setTitle(tr("&Favorite files"));
    m_toolsMenu->setTitle(tr("&Tools"));
    m_windowMenu->setTitle(tr("&Window"));
    m_favoritesMenu->setTitle(tr("Fav&orites"));
    m_helpMenu->setTitle(tr("&Help"));

    m_newAct->setText(tr("&New..."));
    m_openAct->setText(tr("&Open..."));
    m_closeAct->setText(tr("&Close"));
    m_closeAllAct->setText(tr("Close &all"));
    m_filePropertiesAct->setText(tr("&File and accounting properties..."));
    m_saveAct->setText(tr("&Save"));
    m_saveAsAct->setText(tr("Save &as..."));
    m_saveAllAct->setText(tr("Sa&ve all"));
    m_pageSetupAct->setText(tr("Page set&up..."));
    m_printAct->setText(tr("&Print..."));
    m_printAsPdfAct->setText(tr("Create P&df..."));
    m_previewAct->setText(tr("Print p&review..."));
    m_sendEmailAct->setText(tr("Send file via &Email..."));
    m_openContainingFolderAct->setText(tr("&Open file location"));
    m_exitAct->setText(tr("E&xit"));
    m_clearRecentAct->setText(tr("&Clear list recent files"));
    m_addFavoriteAct->setText(tr("&Add to favorites"));
    m_editFavoritesAct->setText(tr("&Edit list favorites..."));
    m_fileInfoAct->setText(tr("File &info"));
    m_addFunctionalitiesAct->setText(tr("Add ne&w functionalities..."));
    m_createFileCopyAct->setText(tr("&Create file copy..."));
    m_convertFileAct->setText(tr("C&onvert to new file..."));
    m_fileMergeAct->setText(tr("Merge &file..."));
    m_programOptionsAct->setText(tr("&Program options..."));
    m_newWindowAct->setText(tr("&New window"));
    m_tileAct->setText(tr("&Tile"));
    m_cascadeAct->setText(tr("&Cascade"));
    m_nextWindowAct->setText(tr("Ne&xt window"));
    m_previousWindowAct->setText(tr("&Previous window"));
    m_warningMessagesAct->setText(tr("Warnin&g messages"));
    m_acousticSignalAct->setText(tr("&Acoustic signal"));
    m_clearMessagesAct->setText(tr("C&lear messages"));
    m_startPageAct->setText(tr("&Start page"));
    m_previewWindowAct->setText(tr("&Preview window"));
    m_userGuideAct->setText(tr("&User's guide"));
    m_shortcutsAct->setText(tr("&Keyboard shortcuts"));
    m_supportAct->setText(tr("&Support center"));
    m_checkUpdatesAct->setText(tr("&Check for updates..."));
    m_exportPdfAct->setText(AppText(AppText::SALVA_FILE_PDF, -1));
    m_cutAct->setText(tr("Cut"));
    m_copyAct->setText(tr("Copy"));
    m_pasteAct->setText(tr("Paste"));
    m_undoAct->setText(tr("Undo"));
    m_redoAct->setText(tr("Redo"));
    m_copyFromAboveAct->setText(tr("Copy from above"));
    m_addRowAct->setText(tr("Add row"));
    m_setupFieldsAct->setText(tr("Columns setup..."));
    m_recheckAct->setText(tr("&Recheck accounting"));
    m_boldAct->setText(tr("Bold"));
    // The icon is drawn from a translated text, so it has to be made again together with the
    // texts.
    uiStyleKivara::instance()->SetIconFromText(
        m_boldAct, AppText(AppText::ICON_BOLD_TEXT, -1), QFont::Bold, QFont::StyleNormal, false);
    m_findAct->setText(tr("Find..."));
    m_findNextAct->setText(tr("Find next"));
    m_nextWindowToolAct->setText(tr("Ne&xt window"));

    m_aboutAct->setText(tr("&About %1").arg(CProgrVersion::GetAppLocalisedName()));
    m_updatesAvailableAct->setToolTip(
        tr("Show available updates for %1").arg(CProgrVersion::GetAppLocalisedName()));
    if (m_zoomInAct)
        m_zoomInAct->setText(tr("Zoom +"));
    if (m_zoomOutAct)
        m_zoomOutAct->setText(tr("Zoom -"));
    // Their entries hold translated texts without a member pointing to them, so both menus are
    // refilled instead of renamed.
    createColorMenus(m_fontColorAct);
    createColorMenus(m_highlightAct);
    // The results panel may not exist, and the QPointer turns null when it is deleted.
    if (m_findList)
        m_tabWidget->setTabText(m_tabWidget->indexOf(m_findList), tr("Find results"));
    updateMessageListLabel();
    if (m_appsMenu)
        m_appsMenu->setTitle(tr("&Apps"));
    // Runs after setWindowTitle above, so the caption for the current state has the last word over
    // the plain title.
    updateCaption();
}

// Shows the stored zoom in both controls without changing it. Runs at the end of createActions and
// whenever the settings change.
void kiv80::updateZoomEditor()
{
    // Checking the edit field covers the slider as well, because createActions creates the slider
    // first.
    if (!m_zoomEdit || !ToolMgr::impostazioniBase)
        return;
    const int zoom = ToolMgr::impostazioniBase->Zoom;
    m_zoomEdit->setText(QString::number(zoom));
    // Without the blocker the slider would report a user change and run zoomPercChanged. As
    // positions are rounded, a stored 200 would read back as 198. Setting the edit field needs no
    // blocker, since setText does not emit editingFinished.
    const QSignalBlocker quiet(m_zoomSlider);
    m_zoomSlider->setValue(zoomToSliderValue(zoom));
}

// Rebuilds the menu bar for the current document window. With one, the order is File, the window's
// data menus, Tools, its application menus, Favorites if there are any, Apps, Window, Help;
// without one, only File, Tools, Apps, Window and Help remain.
void kiv80::updateMenus()
{
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->addMenu(m_fileMenu);
    KivDataWindow* window = currentKivWindow();
    if (window) {
        for (QMenu* menu : window->GetDataUnitMenus())
            bar->addMenu(menu);
        bar->addMenu(m_toolsMenu);
        for (QMenu* menu : window->GetApplicationMenus())
            bar->addMenu(menu);
        // The window is set first, so that the question whether there are favourites is asked for
        // this window and not for the previous one.
        m_favoritesMenu->SetKivDataWindow(window);
        if (m_favoritesMenu->HaPreferiti())
            bar->addMenu(m_favoritesMenu);
    } else {
        bar->addMenu(m_toolsMenu);
    }
    // Also called with null when no document window is current, so the menu does not keep the
    // window that was set before.
    m_appsMenu->SetKivDataWindow(window);
    bar->addMenu(m_appsMenu);
    bar->addMenu(m_windowMenu);
    bar->addMenu(m_helpMenu);
}

// Fills the File menu from scratch. Clearing it does not delete the actions, because they belong
// to the main window and not to the menu.
void kiv80::updateFileMenu()
{
    KivDataWindow* window = currentKivWindow();
    // Lets the window refresh its own actions before its export entries are added below.
    if (window)
        window->AggiornaActions();
    m_fileMenu->clear();
    m_fileMenu->addAction(m_newAct);
    m_fileMenu->addAction(m_openAct);
    m_fileMenu->addAction(m_closeAct);
    m_fileMenu->addAction(m_closeAllAct);
    m_fileMenu->addSeparator();
    if (window) {
        m_fileMenu->addAction(m_filePropertiesAct);
        m_fileMenu->addSeparator();
    }
    m_fileMenu->addAction(m_saveAct);
    m_fileMenu->addAction(m_saveAsAct);
    m_fileMenu->addAction(m_saveAllAct);
    m_fileMenu->addSeparator();
    if (window) {
        const QList<QAction*> exports = window->GetExportMenu();
        for (QAction* action : exports)
            m_fileMenu->addAction(action);
        m_fileMenu->addSeparator();
        m_fileMenu->addAction(m_pageSetupAct);
        m_fileMenu->addAction(m_printAct);
        m_fileMenu->addAction(m_printAsPdfAct);
        m_fileMenu->addAction(m_previewAct);
        m_fileMenu->addSeparator();
        m_fileMenu->addAction(m_sendEmailAct);
        m_fileMenu->addAction(m_openContainingFolderAct);
    }
    // Without a document window this follows directly on the separator above. By default QMenu
    // shows neighbouring separators as one, so no check is needed.
    m_fileMenu->addSeparator();
    // Read at each opening, so switching the recent files list on or off in the settings takes
    // effect the next time the menu is shown.
    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->RecentUsedFileList)
        m_fileMenu->addMenu(m_recentFilesMenu);
    m_fileMenu->addMenu(m_favoriteFilesMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAct);
}

// Same scheme as the File menu: entries that work on a document appear only with a document
// window, while the program options are offered in both cases.
void kiv80::updateToolsMenu()
{
    m_toolsMenu->clear();
    if (currentKivWindow()) {
        m_toolsMenu->addAction(m_fileInfoAct);
        m_toolsMenu->addSeparator();
        m_toolsMenu->addAction(m_addFunctionalitiesAct);
        m_toolsMenu->addAction(m_createFileCopyAct);
        m_toolsMenu->addAction(m_convertFileAct);
        m_toolsMenu->addSeparator();
        m_toolsMenu->addAction(m_fileMergeAct);
        m_toolsMenu->addSeparator();
    }
    m_toolsMenu->addAction(m_programOptionsAct);
}

// The start page entry is hidden while that page exists; m_startPage is a QPointer, so the entry
// comes back by itself once the page has been deleted.
void kiv80::updateWindowMenu()
{
    m_previewWindowAct->setEnabled(DlgPrintPreview2::getPreview() != nullptr);
    m_startPageAct->setVisible(!m_startPage);
}

// Sets which commands are enabled, from two facts: is there a document window, and is a long
// operation running. It uses the zoom controls and the Apps menu unchecked, so it may run only
// after createActions has created them.
void kiv80::updateActions()
{
    const bool running = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    KivDataWindow* window = currentKivWindow();
    const bool a = window && !running;
    KivCartella* document = window ? window->GetKivCartella() : nullptr;

    // Any active sub-window is enough for the two close commands, even one that is not a document
    // window. This test does not look at the running operation.
    const bool anyActive = m_mdiArea && m_mdiArea->activeSubWindow();
    m_closeAct->setEnabled(a || anyActive);
    m_closeAllAct->setEnabled(a || anyActive);
    // A document without a file name has no folder to open. The entry depends on the name alone
    // and stays available during a long operation.
    m_openContainingFolderAct->setEnabled(document && !document->GetNomeFile().isEmpty());
    // Commands that need a document window and no running operation. A new command of this kind
    // must be added here, or it stays enabled with no document open. New, Open and Exit are left
    // out because they work without one.
    const QList<QAction*> commands { m_exportPdfAct, m_printAct, m_printAsPdfAct, m_previewAct,
        m_cutAct, m_copyAct, m_pasteAct, m_copyFromAboveAct, m_addRowAct, m_setupFieldsAct,
        m_recheckAct, m_findAct, m_findNextAct, m_highlightAct, m_fontColorAct, m_filePropertiesAct,
        m_pageSetupAct, m_sendEmailAct, m_fileInfoAct, m_addFunctionalitiesAct, m_createFileCopyAct,
        m_convertFileAct, m_fileMergeAct, m_newWindowAct, m_zoomInAct, m_zoomOutAct };
    for (QAction* action : commands)
        action->setEnabled(a);
    m_zoomSlider->setEnabled(a);
    m_zoomEdit->setEnabled(a);
    // The Apps menu does not need a document, so only a running operation locks it.
    m_appsMenu->setEnabled(!running);

    updateSaveActions();
    updateUndoRedoActions();
    updateStyleActions();
}

// Replaces the shortcut for the document image, so it can be called again when the key changes.
void kiv80::updateScreenshotShortcut()
{
    // The old shortcut goes first: two live shortcuts with the same key in one window would be
    // ambiguous, and neither would be activated. On the first call the pointer is null and delete
    // does nothing. The new pointer may be null too, and then there is no such key.
    delete m_screenshotShortcut;
    m_screenshotShortcut = ScreenCapture::getShortcutCreateDocImage(this);
    if (m_screenshotShortcut)
        connect(m_screenshotShortcut, &QShortcut::activated, this, &kiv80::createDocImage);
}

void kiv80::updateOpenDeveloperTabShortcut() { }
