#pragma once

#include "base/prompt/imainwindow.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QSemaphore>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <memory>

class KDWindowMangager;
class KivCartella;
class KivDataWindow;
class KivLineEdit;
class KivTabWidget;
class MenuAddons;
class MenuComposizioniPreferite;
class ProgramUpdateCheck;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QShortcut;
class QSignalMapper;
class QSlider;
class QSplitter;
class QTextBrowser;
class QToolBar;
class WdgFindList;
class WdgMessageList;
class WdgOutput;
class WdgProgress;
class WinStartPage;

// The program's single top-level window: the document area with one
// sub-window per document window above the information panels, the menus,
// tool bars, edit bar and status bar, and every way a file reaches the
// program (dialog, lists, command line, drops). Built in two steps, the
// constructor (no widgets) and createUi. GUI thread only.
class kiv80 : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    explicit kiv80(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Keeps the splitter sizes with the settings and writes all settings.
    ~kiv80() override;

    // IMainWindow
    void createUi() override;
    void showMainWindow() override;
    void showStartPageWindow(bool showMaximized) override;

    void installApplicationFonts();
    void createMessageWnd();
    void createFindWnd();
    void createDebugOutputWnd();
    void retranslateUi();
    void setTextOnEditBarCellEditor(const QString& text);

    KDWindowMangager* windowManager() const { return m_winMgr; }
    KivDataWindow* currentKivWindow() const;

    // The slider position that stands for a zoom percentage, and back.
    static int zoomToSliderValue(int zoom);
    static int sliderValueToZoom(int value);
    // The zoom after one "Zoom +" or "Zoom -" step, not yet clamped.
    static int zoomStepUp(int zoom);
    static int zoomStepDown(int zoom);

    // Where the resource compiler is looked for: beside the program, then in
    // Qt's own tool folder. Empty when neither has one.
    static QString resourceCompilerPath();

    // Longest wait for the resource compiler, and the most URLs of one drop
    // that are looked at.
    static constexpr int CompilerTimeoutMs = 2000;
    static constexpr int MaxDroppedUrls = 64;

public slots:
    void open(const QString& fileName) override;
    KivDataWindow* showKivCartella(KivCartella* cartella) override;
    KivDataWindow* showKivCartella(KivCartella* cartella, int dataId, int nrRiga = -1, int ncd = 0);
    void openFileReadOnly(const QString& fileName);
    void showDebugOutputWindow();
    void showPrintPreviewWindow();
    void editBarRequestedEdit();
    // Shows nothing: the window has no test menu.
    void showTestMenu(bool show);
    // Smaller screens get a larger application font; nothing calls it.
    void verifyScreenSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

protected slots:
    void closeAll();
    void about();

    // Opening files.
    void open();
    void openFile(const QString& fileName, bool readOnly);
    void installApp(QUrl url);
    void compileResourceFile(QString fileName);
    void newFile();
    void convertFile();

    // Building and enabling.
    void updateZoomEditor();
    void updateMenus();
    void updateActions();
    void updateFileMenu();
    void updateToolsMenu();
    void updateWindowMenu();
    void updateScreenshotShortcut();
    void updateOpenDeveloperTabShortcut();

    // Status bar and marks.
    void setMarkDetail();
    void colorChange();
    void findNextMark();

    // Document windows, caption and panels.
    void kivWindowCreated(KivDataWindow* kdWin);
    void subWindowActivated(QMdiSubWindow* window);
    void setCurrentKivWindow(QWidget* window);
    void updateCaption();
    void updateInfoWindow();
    void updateMessageList();
    void updateFindList();
    void updateMessageListLabel();
    void updateDebugOutputTabLabel(int count);
    void openInfoWindow();
    void openMessageWindow();
    void openFindWindow();
    void openDebugOutputWindow();
    void tileSubWindows();
    void newWindows();

    // Zoom, progress and status messages.
    void zoomPercChanged();
    void progressBarShowDelayed();
    void progressBarShow();
    void progressBarUpdate(const QString& text, int progress);
    void progressBarHide(const QString& operation);
    void showMessageInStatusBar(qulonglong msgId);
    void updateEditBar();
    void updateUndoRedoActions();
    void updateSaveActions();
    void updateStyleActions();

    // Recent and favourite files.
    void updateRecentFilesMenu();
    void updateFavoriteFilesMenu();
    void clearRecentFileList();
    void addCurrentFileToFavorites();
    void addFileToFavorites();
    void manageFavoritesFiles();

    // Menu commands.
    void addFunctionalities();
    void addOneRow();
    void copy();
    void copyFromAbove();
    void createFileCopy();
    void cut();
    void eseguiMacro();
    void exportPdf();
    void fileInfo();
    void fileMerge();
    void fileProperties();
    void find();
    void findNext();
    void openContainingFolder();
    void pageSetup();
    void paste();
    void preview();
    void print();
    void printAsPdf();
    void recalculateAccounting();
    void recheckAccounting();
    void redo();
    void save();
    void saveAs();
    void selectAll();
    void sendEmail();
    void setStyleBold();
    void setupFields();
    void undo();
    void closeFile();
    void saveAll();
    void openSupportPage();
    void openUpdatePage();
    void openContactFormPage();
    void help();
    void openTopicHelp(QUrl topic);
    void openShortcutHelp();
    void changeProgramOptions();
    void openDevelopperTab();
    void emailToSupport();
    void createDocImage();
    void notImplemented();
    void testShowMenu();
    void testHideMenu();

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createColorMenus(QAction* action);
    void createColorMenuAction(
        QMenu* menu, const QString& type, const QString& text, const QString& colour);
    void addWindowListAction(QAction* action);
    void runProgramOptions(bool developerPage);
    void downloadAndOpen(const QUrl& url);
    void recordNormalGeometry();

    // Widgets of the form.
    QWidget* m_centralWidget = nullptr;
    QSplitter* m_splitter = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    KivTabWidget* m_tabWidget = nullptr;
    QWidget* m_tabInfo = nullptr;
    QTextBrowser* m_infoWidget = nullptr;
    // What the info pane was last given: the same text is not laid out again
    // at each of the many updates an operation sends.
    QString m_infoHtml;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_cellEditBar = nullptr;

    KDWindowMangager* m_winMgr = nullptr;
    WdgMessageList* m_messageList = nullptr;
    QPointer<WdgFindList> m_findList;
    QPointer<WdgOutput> m_debugOutput;
    QPointer<QMdiSubWindow> m_startPage;

    QTimer m_progressDelayTimer;
    QTimer m_infoTimer;
    QSemaphore m_progressSemaphore;

    QMenu* m_dockMenu = nullptr;
    QSignalMapper* m_fileMapper = nullptr;
    QShortcut* m_screenshotShortcut = nullptr;

    // Status bar.
    WdgProgress* m_progress = nullptr;
    QLabel* m_infoLabel = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QLineEdit* m_zoomEdit = nullptr;
    KivLineEdit* m_cellEditor = nullptr;

    // Menus.
    QMenu* m_fileMenu = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    QMenu* m_favoriteFilesMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_windowListMenu = nullptr;
    MenuComposizioniPreferite* m_favoritesMenu = nullptr;
    MenuAddons* m_appsMenu = nullptr;
    QActionGroup* m_windowActionGroup = nullptr;

    // Actions.
    QAction* m_newAct = nullptr;
    QAction* m_openAct = nullptr;
    QAction* m_closeAct = nullptr;
    QAction* m_closeAllAct = nullptr;
    QAction* m_filePropertiesAct = nullptr;
    QAction* m_saveAct = nullptr;
    QAction* m_saveAsAct = nullptr;
    QAction* m_saveAllAct = nullptr;
    QAction* m_pageSetupAct = nullptr;
    QAction* m_printAct = nullptr;
    QAction* m_printAsPdfAct = nullptr;
    QAction* m_previewAct = nullptr;
    QAction* m_sendEmailAct = nullptr;
    QAction* m_openContainingFolderAct = nullptr;
    QAction* m_exitAct = nullptr;
    QAction* m_clearRecentAct = nullptr;
    QAction* m_addFavoriteAct = nullptr;
    QAction* m_editFavoritesAct = nullptr;
    QAction* m_fileInfoAct = nullptr;
    QAction* m_addFunctionalitiesAct = nullptr;
    QAction* m_createFileCopyAct = nullptr;
    QAction* m_convertFileAct = nullptr;
    QAction* m_fileMergeAct = nullptr;
    QAction* m_programOptionsAct = nullptr;
    QAction* m_newWindowAct = nullptr;
    QAction* m_tileAct = nullptr;
    QAction* m_cascadeAct = nullptr;
    QAction* m_nextWindowAct = nullptr;
    QAction* m_previousWindowAct = nullptr;
    QAction* m_warningMessagesAct = nullptr;
    QAction* m_acousticSignalAct = nullptr;
    QAction* m_clearMessagesAct = nullptr;
    QAction* m_startPageAct = nullptr;
    QAction* m_previewWindowAct = nullptr;
    QAction* m_userGuideAct = nullptr;
    QAction* m_shortcutsAct = nullptr;
    QAction* m_checkUpdatesAct = nullptr;
    QAction* m_supportAct = nullptr;
    QAction* m_aboutAct = nullptr;
    QAction* m_exportPdfAct = nullptr;
    QAction* m_cutAct = nullptr;
    QAction* m_copyAct = nullptr;
    QAction* m_pasteAct = nullptr;
    QAction* m_undoAct = nullptr;
    QAction* m_redoAct = nullptr;
    QAction* m_copyFromAboveAct = nullptr;
    QAction* m_addRowAct = nullptr;
    QAction* m_setupFieldsAct = nullptr;
    QAction* m_recheckAct = nullptr;
    QAction* m_boldAct = nullptr;
    QAction* m_highlightAct = nullptr;
    QAction* m_fontColorAct = nullptr;
    QAction* m_findAct = nullptr;
    QAction* m_findNextAct = nullptr;
    QAction* m_nextWindowToolAct = nullptr;
    QAction* m_updatesAvailableAct = nullptr;
    ProgramUpdateCheck* m_updateCheck = nullptr;
    QAction* m_zoomInAct = nullptr;
    QAction* m_zoomOutAct = nullptr;

    // The numbers of the downloads started by drops that have not ended yet.
    QSet<quint64> m_dropDownloads;
    QPointer<QObject> m_listenedDownloader;
};
