// Edits one text of a document: HTML on an editable web page with a source
// tab, or plain text, a style sheet or a script as source. A script can be
// run on its document as an add-on, any text shown in the print preview.
//
// The page is our own editing surface, not a browser: it runs no script of
// the text and loads nothing from outside it; the editor's commands run in
// a script world of their own. Every answer of the page is waited for in a
// local loop that takes no user input, under a time limit. GUI thread.
#pragma once

#include "base/tables/campomimetype.h"
#include "ui/dialogs/dlgbase.h"

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>

class KivCartella;
class QAction;
class QDialogButtonBox;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class QWebEnginePage;
class QWebEngineView;

class DlgHtmlEditor : public DlgBase
{
    Q_OBJECT

public:
    // How long one answer of the page is waited for.
    static constexpr int PageTimeoutMs = 10000;
    // Larger tables are not what a cell text is for.
    static constexpr int MaxTableColumns = 100;
    static constexpr int MaxTableRows = 1000;
    static constexpr double DefaultZoom = 1.2;

    // The waiting state of one call into the page. The state a callback
    // reaches is shared, so that an answer arriving after the wait ended
    // finds no loop and is dropped.
    template <typename T> class CallbackSpy
    {
    public:
        struct State
        {
            bool arrived = false;
            T result {};
            QEventLoop* loop = nullptr;
        };

        CallbackSpy()
            : state(std::make_shared<State>())
        {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            state->loop = &loop;
        }
        ~CallbackSpy() { state->loop = nullptr; }
        CallbackSpy(const CallbackSpy&) = delete;
        CallbackSpy& operator=(const CallbackSpy&) = delete;

        void operator()(const T& value) { deliver(*state, value); }
        static void deliver(State& s, const T& value)
        {
            if (!s.loop || s.arrived)
                return;
            s.result = value;
            s.arrived = true;
            s.loop->quit();
        }

        // Every event is processed meanwhile, user input included; another
        // action may nest a call of its own, which has its own spy.
        T wait(int timeoutMs)
        {
            if (!state->arrived) {
                timer.start(timeoutMs);
                loop.exec();
                timer.stop();
            }
            return state->result;
        }
        bool arrived() const { return state->arrived; }

        std::shared_ptr<State> state;

    private:
        QTimer timer;
        QEventLoop loop;
    };

    // The callback handed to the web engine; all its copies reach one spy.
    template <typename T, typename Spy> class RefWrapper
    {
    public:
        explicit RefWrapper(Spy& spy)
            : state(spy.state)
        {
        }
        void operator()(const T& value) const { Spy::deliver(*state, value); }

    private:
        std::shared_ptr<typename Spy::State> state;
    };

    // Starts a request with a callback and waits for its answer; the empty
    // value of T, and `answered` false, when the time ran out.
    template <typename T, typename Request>
    static T waitForCallback(Request request, int timeoutMs, bool* answered = nullptr)
    {
        CallbackSpy<T> spy;
        request(RefWrapper<T, CallbackSpy<T>>(spy));
        const T result = spy.wait(timeoutMs);
        if (answered)
            *answered = spy.arrived();
        return result;
    }

    DlgHtmlEditor(KivCartella* cartella, QWidget* parent);
    ~DlgHtmlEditor() override;

    void setText(const QString& text, CampoMimeType::ContentType contentType);
    // The edited text; after Ok, the text that Ok took.
    QString getText() const;
    // A script (content type 6) runs on its document as an add-on; any other
    // content is shown in the print preview. The dialog is not shown.
    void runCommandDirectly(const QString& text, CampoMimeType::ContentType contentType);

    // The error of the last script run; empty when it ended well.
    QString lastScriptError() const { return scriptError; }
    void setPageTimeout(int ms) { pageTimeout = ms; }
    CampoMimeType::ContentType contentType() const { return m_contentType; }
    QWebEnginePage* webPage() const { return page; }
    double zoomFactor() const { return m_zoomFactor; }

    // The text with its html element made editable.
    static QString getEditableContent(const QString& html);
    // The starts of the common block elements on lines of their own.
    static QString applySourceFormatting(const QString& html);
    // The attribute that makes a page editable, and the html tag carrying it.
    static const QString& editableAttribute();
    static QString editableTag();

public slots:
    void retranslateUi();
    void accept() override;

protected:
    bool event(QEvent* e) override;

protected slots:
    void cmdFilePrintPreview();
    void cmdFileExecuteJavascript();
    void cmdFileDebugJavascript();
    void cmdFileExit();
    void cmdEditUndo();
    void cmdEditRedo();
    void cmdEditCut();
    void cmdEditCopy();
    void cmdEditPaste();
    void cmdEditPasteAsPlainText();
    void cmdEditSelectAll();
    void cmdEditFind();
    void cmdEditFindNext();
    void cmdEditInsertPageBreak();
    void cmdEditInsertTable();
    void cmdEditInsertScript();
    void cmdStyleParagraph();
    void cmdStyleHeading(int level);
    void cmdStyleHeading1();
    void cmdStyleHeading2();
    void cmdStyleHeading3();
    void cmdStyleHeading4();
    void cmdAlignLeft();
    void cmdAlignCenter();
    void cmdAlignRight();
    void cmdFormatBold();
    void cmdFormatItalic();
    void cmdFormatUnderline();
    void cmdFormatClearAll();
    void cmdFormatIncreaseIndent();
    void cmdFormatDecreaseIndent();
    void cmdFormatNumberedList();
    void cmdFormatBulletedList();
    void cmdFormatFontName();
    void cmdFormatFontSize();
    void cmdFormatTextColor();
    void cmdFormatBackgroundColor();
    void cmdZoomIn();
    void cmdZoomOut();
    void cmdZoomReset();

    void clipboardDataChanged();
    void cursorPositionChanged();
    void tabWidgetCurrentChanged(int index);
    void initDialog();
    void restoreWindowSettings();
    void saveWindowSettings();
    void loadStarted();
    void loadFinished(bool ok);

private:
    void setupUi();
    void setupActions();
    void showMenu();
    void showToolbar();
    void showTabs();
    void execCommand(const QString& command);
    void execCommand(const QString& command, const QString& value);
    void execJavascript(bool debug);
    void cmdFilePrintPreview(const QString& text);

    bool isHtmlMode() const { return m_contentType == CampoMimeType::ContentTypeHtml; }
    bool pageIsCurrent() const;
    // False when the page did not answer in time.
    bool readText(QString& text) const;
    bool pageHtml(QString& html) const;
    // Waits until the page shows the text; false when it is too large for a
    // page or the page did not load in time.
    bool loadPage(const QString& html);
    void applyPageZoom();
    void formatToggle(QAction* action, const QString& command);

    KivCartella* cartella = nullptr;
    CampoMimeType::ContentType m_contentType = CampoMimeType::ContentTypeHtml;
    double m_zoomFactor = 1.0;
    QString searchText;
    QString scriptError;
    QString acceptedText;
    bool textAccepted = false;
    int pageTimeout = PageTimeoutMs;

    QVBoxLayout* mainLayout = nullptr;
    QWidget* toolBarArea = nullptr;
    QHBoxLayout* toolBarLayout = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* formatMenu = nullptr;
    QToolBar* toolBar = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabWebView = nullptr;
    QWebEngineView* webView = nullptr;
    QWebEnginePage* page = nullptr;
    QWidget* tabPlainTextEdit = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStatusBar* statusBar = nullptr;

    QAction* actionFilePrintPreview = nullptr;
    QAction* actionFileExecuteJavascript = nullptr;
    QAction* actionFileDebugJavascript = nullptr;
    QAction* actionFileExit = nullptr;
    QAction* actionEditUndo = nullptr;
    QAction* actionEditRedo = nullptr;
    QAction* actionEditCut = nullptr;
    QAction* actionEditCopy = nullptr;
    QAction* actionEditPaste = nullptr;
    QAction* actionEditPasteAsPlainText = nullptr;
    QAction* actionEditSelectAll = nullptr;
    QAction* actionEditFind = nullptr;
    QAction* actionEditFindNext = nullptr;
    QAction* actionEditInsertPageBreak = nullptr;
    QAction* actionEditInsertTable = nullptr;
    QAction* actionEditInsertScript = nullptr;
    QAction* actionStyleParagraph = nullptr;
    QAction* actionStyleHeading1 = nullptr;
    QAction* actionStyleHeading2 = nullptr;
    QAction* actionStyleHeading3 = nullptr;
    QAction* actionStyleHeading4 = nullptr;
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QAction* actionFormatBold = nullptr;
    QAction* actionFormatItalic = nullptr;
    QAction* actionFormatUnderline = nullptr;
    QAction* actionFormatClearAll = nullptr;
    QAction* actionFormatIncreaseIndent = nullptr;
    QAction* actionFormatDecreaseIndent = nullptr;
    QAction* actionFormatNumberedList = nullptr;
    QAction* actionFormatBulletedList = nullptr;
    QAction* actionFormatFontName = nullptr;
    QAction* actionFormatFontSize = nullptr;
    QAction* actionFormatTextColor = nullptr;
    QAction* actionFormatBackgroundColor = nullptr;
    QAction* actionZoomIn = nullptr;
    QAction* actionZoomOut = nullptr;
    QAction* actionZoomReset = nullptr;
};

// Runs a script on the page in the editor's own script world and waits for
// its result; an invalid value when the time ran out.
QVariant runJavaScriptAndWait(QWebEnginePage* page, const QString& script,
    int timeoutMs = DlgHtmlEditor::PageTimeoutMs, bool* answered = nullptr);
// The page's HTML as the web engine serialises it; empty when the time ran out.
QString toHtmlAndWait(
    QWebEnginePage* page, int timeoutMs = DlgHtmlEditor::PageTimeoutMs, bool* answered = nullptr);
