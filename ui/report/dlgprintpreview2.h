// The print preview: the one window in which every report is seen before it
// is printed or exported. It takes a finished document with its style sheet,
// or a report creator that it asks to build the document, lays the document
// out into pages and shows them; its commands print, export, renumber the
// pages and edit the report's settings and favourites.
//
// One shared window serves the program (showPreview, getPreview,
// closePreview); editors may run a private one modally. Three generations of
// a report exist: the current one (built and laid out), the painted one (on
// screen; every command works on it) and the previous one, kept until the
// next layout starts. During a layout the progress display processes
// events, so the laying-out and painting flags refuse re-entrant layouts,
// paints, source changes and closing. GUI thread only.
#pragma once

#include "base/services/appcommonfiletypes.h"

#include <QDialog>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class IAsyncReportCreator;
class IFileProvider;
class IPreferiti;
class IReportCreator;
class MenuPreferiti;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPrinter;
class QPrintPreviewWidget;
class QTimer;
class QToolBar;
class WdgProgress;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class ReportQtOut;
}

class DlgPrintPreview2 : public QDialog
{
    Q_OBJECT

public:
    // Each returns the shared window, made on first use.
    static DlgPrintPreview2* showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet, QString folder);
    static DlgPrintPreview2* showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet, QSharedPointer<IFileProvider> provider);
    static DlgPrintPreview2* showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet,
        QSharedPointer<IAsyncReportCreator> asyncCreator, QString folder);
    static DlgPrintPreview2* showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet,
        QSharedPointer<IAsyncReportCreator> asyncCreator, QSharedPointer<IFileProvider> provider);
    static DlgPrintPreview2* showPreview(QSharedPointer<IReportCreator> creator,
        QSharedPointer<IPreferiti> preferiti, QString folder);
    static DlgPrintPreview2* showPreview(QSharedPointer<IReportCreator> creator,
        QSharedPointer<IPreferiti> preferiti, QSharedPointer<IFileProvider> provider);
    // Null when there is none.
    static DlgPrintPreview2* getPreview();
    // True when there is none or it closed; false while it lays out or
    // paints (the running step is asked to cancel).
    static bool closePreview();

    explicit DlgPrintPreview2(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DlgPrintPreview2() override;

    // Each of the three is ignored while laying out.
    void setDocument(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet);
    void setReportCreator(
        QSharedPointer<IReportCreator> creator, QSharedPointer<IPreferiti> preferiti);
    void setAsynReportCreator(QSharedPointer<IAsyncReportCreator> creator);
    void setFileProvider(QSharedPointer<IFileProvider> provider);
    // An empty folder is ignored.
    void setBaseDirForExport(const QString& folder);

signals:
    // Queued to the preview widget's repaint.
    void updatePreviewRequested();

protected slots:
    bool layoutDocument();
    void paintDocument(QPrinter* printer);
    void progressBarShow();
    void progressBarShowDelayed();
    void progressBarUpdate(QString text, int progress);
    void progressBarHide(QString text);
    void updateActionsEnabled();
    void createDocImage();

    // Commands.
    void _q_exportPdf();
    void _q_exportHtml();
    void _q_exportExcel();
    void _q_exportLatext();
    void _q_exportClipboard();
    void _q_editParameters();
    void _q_editPageNumbering();
    void _q_editRefresh();
    void _q_print();
    void _q_editChangesApplied();
    void _q_selezionaPreferito(QString id, QString nome);

    // The page view.
    void _q_previewChanged();
    void _q_pageNumEdited();
    void _q_navigate(QAction* action);
    void _q_zoomIn();
    void _q_zoomOut();
    void _q_zoomFactorChanged();
    void _q_fit(QAction* action);
    void _q_setMode(QAction* action);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static DlgPrintPreview2* ensurePreview();
    void showAndActivate();
    // Wide enough for the tool bars, and inside the screen's available area.
    void fitIntoScreen();

    // Window settings and title.
    void restoreWindowSettings();
    void saveWindowSettings();
    void updateWindowTitle();
    // The creator's or the painted document's title, maybe empty.
    QString reportTitle() const;
    // The report's title, else the window's.
    QString getDocumentTitle() const;
    // 1 landscape, 2 portrait.
    int getDocumentOrientation() const;
    // Points.
    QSizeF getDocumentSize(const Report::CssStyleSheet* styleSheet) const;

    // Building and laying out.
    void buildDocument();
    void layoutView();
    void postLayoutMessages();

    // Commands.
    void createActions();
    void disableActions(bool disable);
    void rebuildParameterToolBar();
    void updateFavouriteLabel();
    void visualizzaPreferito(const QString& nome, bool edit);
    void exportToFile(AppCommonFileTypes::FileType type);

    // The page view.
    void createPageNumberWidgets();
    void createZoomCombo();
    void updateNavActions();
    void updatePageNumLabel();
    void updateZoomFactor();
    bool isFitting() const;
    void setFitting(bool on);

    static QPointer<DlgPrintPreview2> sharedPreview;

    QSharedPointer<QPrinter> printer;
    QPrintPreviewWidget* preview = nullptr;

    QSharedPointer<IReportCreator> reportCreator;
    QSharedPointer<IPreferiti> preferiti;
    QSharedPointer<IAsyncReportCreator> asyncCreator;
    QSharedPointer<IFileProvider> fileProvider;

    QSharedPointer<Report::DocumentNode> currentDocument;
    QSharedPointer<Report::CssStyleSheet> currentStyleSheet;
    QSharedPointer<Report::ReportQtOut> currentOutput;
    QSharedPointer<Report::DocumentNode> paintedDocument;
    QSharedPointer<Report::CssStyleSheet> paintedStyleSheet;
    QSharedPointer<Report::ReportQtOut> paintedOutput;
    QSharedPointer<Report::DocumentNode> previousDocument;
    QSharedPointer<Report::CssStyleSheet> previousStyleSheet;
    QSharedPointer<Report::ReportQtOut> previousOutput;

    QString exportFolder;
    QString numberingPrefix;
    bool documentValid = false;
    bool viewValid = false;
    bool newLayoutReady = false;
    bool layingOut = false;
    bool painting = false;
    bool updatingProgress = false;

    QMainWindow* mainWindow = nullptr;
    QToolBar* navigationToolBar = nullptr;
    QToolBar* outputToolBar = nullptr;
    QToolBar* parametersToolBar = nullptr;
    WdgProgress* progressWidget = nullptr;
    QTimer* progressTimer = nullptr;
    QLineEdit* pageNumEdit = nullptr;
    QLabel* pageNumLabel = nullptr;
    QComboBox* zoomFactor = nullptr;

    QActionGroup* navGroup = nullptr;
    QAction* nextPageAction = nullptr;
    QAction* prevPageAction = nullptr;
    QAction* firstPageAction = nullptr;
    QAction* lastPageAction = nullptr;
    QActionGroup* fitGroup = nullptr;
    QAction* fitWidthAction = nullptr;
    QAction* fitPageAction = nullptr;
    QActionGroup* zoomGroup = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QActionGroup* modeGroup = nullptr;
    QAction* singleModeAction = nullptr;
    QAction* facingModeAction = nullptr;
    QAction* overviewModeAction = nullptr;
    QActionGroup* outputGroup = nullptr;
    QAction* exportAction = nullptr;
    QAction* printAction = nullptr;
    QAction* pageNumberingAction = nullptr;
    QAction* closeAction = nullptr;
    QActionGroup* parametersGroup = nullptr;
    QAction* settingsAction = nullptr;
    QAction* refreshAction = nullptr;
    QAction* favouritesAction = nullptr;
    QMenu* exportMenu = nullptr;
    QAction* exportPdfAction = nullptr;
    QAction* exportHtmlAction = nullptr;
    QAction* exportExcelAction = nullptr;
    QAction* exportClipboardAction = nullptr;
    MenuPreferiti* favouritesMenu = nullptr;
};
