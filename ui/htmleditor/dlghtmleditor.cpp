#include "ui/htmleditor/dlghtmleditor.h"

#include "base/app/pr2app.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/stileriga.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// The page shows the text alone: whatever it would fetch from elsewhere,
// a web address, a file or a frame, stays out.
class LocalContentOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("data") && scheme != QLatin1String("about"))
            info.block(true);
    }
};

// One profile for every editor page, kept in memory only: no cookies, cache
// or history of an edited text reach the disk.
QWebEngineProfile* editorProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(qApp);
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setUrlRequestInterceptor(new LocalContentOnly(profile));
    }
    return profile;
}

// setHtml refuses content whose percent-encoded form passes this size.
constexpr int MaxPageUrlBytes = 2 * 1024 * 1024 - 64;

bool fitsOnPage(const QString& html)
{
    return QByteArrayLiteral("data:text/html;charset=UTF-8,").size()
        + html.toUtf8().toPercentEncoding().size()
        < MaxPageUrlBytes;
}

} // namespace

QVariant runJavaScriptAndWait(
    QWebEnginePage* page, const QString& script, int timeoutMs, bool* answered)
{
    if (answered)
        *answered = false;
    if (!page)
        return QVariant();
    return DlgHtmlEditor::waitForCallback<QVariant>(
        [page, &script](const auto& callback) {
            page->runJavaScript(script, QWebEngineScript::ApplicationWorld, callback);
        },
        timeoutMs, answered);
}

QString toHtmlAndWait(QWebEnginePage* page, int timeoutMs, bool* answered)
{
    if (answered)
        *answered = false;
    if (!page)
        return QString();
    return DlgHtmlEditor::waitForCallback<QString>(
        [page](const auto& callback) { page->toHtml(callback); }, timeoutMs, answered);
}

DlgHtmlEditor::DlgHtmlEditor(KivCartella* cartella, QWidget* parent)
    : DlgBase(parent)
    , cartella(cartella)
{
    setupUi();
    initDialog();
}

DlgHtmlEditor::~DlgHtmlEditor()
{
    // The page goes before the profile it was made with.
    delete webView;
}

void DlgHtmlEditor::setupUi()
{
    setWindowModality(Qt::ApplicationModal);
    resize(480, 443);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DlgHtmlEditor"));

    mainLayout = new QVBoxLayout(this);
    toolBarArea = new QWidget(this);
    toolBarLayout = new QHBoxLayout(toolBarArea);
    toolBarLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->addWidget(toolBarArea);

    tabWidget = new QTabWidget(this);
    tabWidget->setTabPosition(QTabWidget::South);
    tabWebView = new QWidget();
    tabWebView->setObjectName(QStringLiteral("tabWebView"));
    auto* webLayout = new QVBoxLayout(tabWebView);
    webLayout->setContentsMargins(0, 0, 0, 0);
    webView = new QWebEngineView(tabWebView);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page = new QWebEnginePage(editorProfile(), webView);
    QWebEngineSettings* settings = page->settings();
    // Scripts of the text never run while it is edited; the editor's own
    // commands run in their own world, which this does not stop.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    webView->setPage(page);
    webLayout->addWidget(webView);
    tabWidget->addTab(tabWebView, QString());

    tabPlainTextEdit = new QWidget();
    tabPlainTextEdit->setObjectName(QStringLiteral("tabPlainTextEdit"));
    auto* sourceLayout = new QVBoxLayout(tabPlainTextEdit);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    plainTextEdit = new QPlainTextEdit(tabPlainTextEdit);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    plainTextEdit->setFrameShape(QFrame::NoFrame);
    const QFont font = StileRiga::GetFont(0, 100);
    plainTextEdit->setFont(font);
    plainTextEdit->setTabStopDistance(4 * QFontMetrics(font).horizontalAdvance(QLatin1Char(' ')));
    sourceLayout->addWidget(plainTextEdit);
    tabWidget->addTab(tabPlainTextEdit, QString());
    mainLayout->addWidget(tabWidget);

    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    mainLayout->addWidget(buttonBox);
    statusBar = new QStatusBar(this);
    mainLayout->addWidget(statusBar);

    setupActions();
    showMenu();
    showToolbar();
    connect(plainTextEdit, &QPlainTextEdit::cursorPositionChanged, this,
        &DlgHtmlEditor::cursorPositionChanged);
    showTabs();
    retranslateUi();
    tabWidget->setCurrentIndex(0);
    loadPage(QString());
}

void DlgHtmlEditor::initDialog()
{
    // A click in the middle gives the page the focus and the caret.
    QWidget* target = webView->focusProxy() ? webView->focusProxy() : webView;
    const QPoint centre(webView->width() / 2, webView->height() / 2);
    QCoreApplication::postEvent(target,
        new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    QCoreApplication::postEvent(target,
        new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier));
    page->runJavaScript(QStringLiteral("document.documentElement.contentEditable=true"),
        QWebEngineScript::ApplicationWorld);

    connect(webView, &QWebEngineView::loadFinished, this, &DlgHtmlEditor::loadFinished);
    connect(webView, &QWebEngineView::loadStarted, this, &DlgHtmlEditor::loadStarted);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgHtmlEditor::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgHtmlEditor::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgHtmlEditor::helpRequested);
    connect(tabWidget, &QTabWidget::currentChanged, this, &DlgHtmlEditor::tabWidgetCurrentChanged);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
        &DlgHtmlEditor::clipboardDataChanged);
    restoreWindowSettings();
}

void DlgHtmlEditor::setupActions()
{
    auto make = [this](const QString& text, const char* icon, const QKeySequence& shortcut,
                    bool low, void (DlgHtmlEditor::*slot)()) {
        auto* action = new QAction(text, this);
        if (icon)
            action->setIcon(Pr2App::GetActionIcons(QLatin1String(icon)));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        if (low)
            action->setPriority(QAction::LowPriority);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const QKeySequence none;
    actionFilePrintPreview = make(tr("&Print Preview..."), "preview", QKeySequence::Print, false,
        qOverload<>(&DlgHtmlEditor::cmdFilePrintPreview));
    actionFileExecuteJavascript = make(tr("&Execute Javascript"), "execute",
        QKeySequence(Qt::CTRL + Qt::Key_E), true, &DlgHtmlEditor::cmdFileExecuteJavascript);
    actionFileDebugJavascript = make(tr("&Debug Javascript..."), nullptr,
        QKeySequence(Qt::CTRL + Qt::Key_D), true, &DlgHtmlEditor::cmdFileDebugJavascript);
    actionFileExit = make(tr("&Save and Quit"), nullptr, none, false, &DlgHtmlEditor::cmdFileExit);
    actionEditUndo = make(tr("&Undo"), "undo", none, false, &DlgHtmlEditor::cmdEditUndo);
    actionEditRedo = make(tr("&Redo"), "redo", none, false, &DlgHtmlEditor::cmdEditRedo);
    actionEditCut
        = make(tr("Cu&t"), "cut", QKeySequence(Qt::CTRL + Qt::Key_X), true, &DlgHtmlEditor::cmdEditCut);
    actionEditCopy = make(
        tr("&Copy"), "copy", QKeySequence(Qt::CTRL + Qt::Key_C), true, &DlgHtmlEditor::cmdEditCopy);
    actionEditPaste = make(tr("&Paste"), "paste", QKeySequence(Qt::CTRL + Qt::Key_V), true,
        &DlgHtmlEditor::cmdEditPaste);
    actionEditPasteAsPlainText = make(tr("&Paste as plain text"), nullptr, none, false,
        &DlgHtmlEditor::cmdEditPasteAsPlainText);
    actionEditSelectAll
        = make(tr("Select A&ll"), nullptr, none, false, &DlgHtmlEditor::cmdEditSelectAll);
    actionEditFind = make(tr("&Find"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_F), false,
        &DlgHtmlEditor::cmdEditFind);
    actionEditFindNext = make(
        tr("Find &next"), nullptr, QKeySequence(Qt::Key_F3), false, &DlgHtmlEditor::cmdEditFindNext);
    actionEditInsertPageBreak = make(tr("Insert page brea&k"), nullptr, none, false,
        &DlgHtmlEditor::cmdEditInsertPageBreak);
    actionEditInsertTable
        = make(tr("Insert &table..."), nullptr, none, false, &DlgHtmlEditor::cmdEditInsertTable);
    actionEditInsertScript
        = make(tr("Insert &script..."), nullptr, none, false, &DlgHtmlEditor::cmdEditInsertScript);
    actionStyleParagraph
        = make(tr("&Paragraph"), nullptr, none, false, &DlgHtmlEditor::cmdStyleParagraph);
    actionStyleHeading1
        = make(tr("Heading &1"), nullptr, none, false, &DlgHtmlEditor::cmdStyleHeading1);
    actionStyleHeading2
        = make(tr("Heading &2"), nullptr, none, false, &DlgHtmlEditor::cmdStyleHeading2);
    actionStyleHeading3
        = make(tr("Heading &3"), nullptr, none, false, &DlgHtmlEditor::cmdStyleHeading3);
    actionStyleHeading4
        = make(tr("Heading &4"), nullptr, none, false, &DlgHtmlEditor::cmdStyleHeading4);
    actionAlignLeft
        = make(tr("Align &Left"), "alignLeft", none, false, &DlgHtmlEditor::cmdAlignLeft);
    actionAlignCenter
        = make(tr("Align &Center"), "alignCenter", none, false, &DlgHtmlEditor::cmdAlignCenter);
    actionAlignRight
        = make(tr("Align &Right"), "alignRight", none, false, &DlgHtmlEditor::cmdAlignRight);
    actionFormatBold = make(tr("&Bold"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_B), true,
        &DlgHtmlEditor::cmdFormatBold);
    actionFormatItalic = make(tr("&Italic"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_I), true,
        &DlgHtmlEditor::cmdFormatItalic);
    actionFormatUnderline = make(tr("&Underline"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_U),
        true, &DlgHtmlEditor::cmdFormatUnderline);
    for (QAction* action : { actionFormatBold, actionFormatItalic, actionFormatUnderline })
        action->setCheckable(true);
    uiStyleKivara* style = uiStyleKivara::instance();
    style->SetIconFromText(actionFormatBold, AppText(AppText::ICON_BOLD_TEXT, -1), QFont::Bold,
        QFont::StyleNormal, false);
    style->SetIconFromText(actionFormatItalic, AppText(AppText::ICON_ITALIC_TEXT, -1),
        QFont::Bold, QFont::StyleItalic, false);
    style->SetIconFromText(actionFormatUnderline, AppText(AppText::ICON_UNDERLINE_TEXT, -1),
        QFont::Bold, QFont::StyleNormal, true);
    actionFormatClearAll = make(tr("&Clear formats"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_M),
        false, &DlgHtmlEditor::cmdFormatClearAll);
    actionFormatIncreaseIndent = make(tr("Inc&rease Indent"), "indentRight", none, false,
        &DlgHtmlEditor::cmdFormatIncreaseIndent);
    actionFormatDecreaseIndent = make(tr("&Decrease Indent"), "indentLeft", none, false,
        &DlgHtmlEditor::cmdFormatDecreaseIndent);
    actionFormatNumberedList = make(tr("&Numbered List"), "numberList", none, false,
        &DlgHtmlEditor::cmdFormatNumberedList);
    actionFormatBulletedList = make(tr("Bulle&ted List"), "bulletList", none, false,
        &DlgHtmlEditor::cmdFormatBulletedList);
    actionFormatFontName
        = make(tr("&Font name"), nullptr, none, false, &DlgHtmlEditor::cmdFormatFontName);
    actionFormatFontSize
        = make(tr("Font si&ze"), nullptr, none, false, &DlgHtmlEditor::cmdFormatFontSize);
    actionFormatTextColor
        = make(tr("Text &color"), nullptr, none, false, &DlgHtmlEditor::cmdFormatTextColor);
    actionFormatBackgroundColor = make(
        tr("Bac&kground color"), nullptr, none, false, &DlgHtmlEditor::cmdFormatBackgroundColor);
    actionZoomIn = make(tr("Zoom &In"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_Plus), true,
        &DlgHtmlEditor::cmdZoomIn);
    actionZoomOut = make(tr("Zoom &Out"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_Minus), true,
        &DlgHtmlEditor::cmdZoomOut);
    actionZoomReset = make(tr("Zoom &Reset"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_0), true,
        &DlgHtmlEditor::cmdZoomReset);
    clipboardDataChanged();
}

void DlgHtmlEditor::showMenu()
{
    if (menuBar) {
        mainLayout->removeWidget(menuBar);
        delete menuBar;
        formatMenu = nullptr;
    }
    const bool html = isHtmlMode();
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    QMenu* file = menuBar->addMenu(tr("&File"));
    file->addAction(actionFilePrintPreview);
    if (m_contentType == CampoMimeType::ContentTypeJavascript) {
        file->addSeparator();
        file->addAction(actionFileExecuteJavascript);
        file->addAction(actionFileDebugJavascript);
    }
    file->addSeparator();
    file->addAction(actionFileExit);

    QMenu* edit = menuBar->addMenu(tr("&Edit"));
    edit->addAction(actionEditUndo);
    edit->addAction(actionEditRedo);
    edit->addSeparator();
    edit->addAction(actionEditCut);
    edit->addAction(actionEditCopy);
    edit->addAction(actionEditPaste);
    if (html)
        edit->addAction(actionEditPasteAsPlainText);
    edit->addSeparator();
    edit->addAction(actionEditFind);
    edit->addAction(actionEditFindNext);
    edit->addSeparator();
    edit->addAction(actionEditSelectAll);
    edit->addSeparator();
    if (html) {
        edit->addAction(actionEditInsertTable);
        edit->addAction(actionEditInsertScript);
    }
    edit->addAction(actionEditInsertPageBreak);

    if (html) {
        formatMenu = menuBar->addMenu(tr("F&ormat"));
        QMenu* style = formatMenu->addMenu(tr("St&yle"));
        style->addActions({ actionStyleParagraph, actionStyleHeading1, actionStyleHeading2,
            actionStyleHeading3, actionStyleHeading4 });
        QMenu* align = formatMenu->addMenu(tr("&Align"));
        align->addActions({ actionAlignLeft, actionAlignCenter, actionAlignRight });
        formatMenu->addSeparator();
        formatMenu->addActions({ actionFormatBold, actionFormatItalic, actionFormatUnderline });
        formatMenu->addSeparator();
        formatMenu->addAction(actionFormatClearAll);
        formatMenu->addSeparator();
        formatMenu->addActions({ actionFormatIncreaseIndent, actionFormatDecreaseIndent });
        formatMenu->addSeparator();
        formatMenu->addActions({ actionFormatNumberedList, actionFormatBulletedList });
        formatMenu->addSeparator();
        formatMenu->addActions({ actionFormatFontName, actionFormatFontSize });
        formatMenu->addSeparator();
        formatMenu->addActions({ actionFormatTextColor, actionFormatBackgroundColor });
    }
    QMenu* view = menuBar->addMenu(tr("&View"));
    QMenu* zoom = view->addMenu(tr("&Zoom"));
    zoom->addActions({ actionZoomIn, actionZoomOut, actionZoomReset });
    mainLayout->setMenuBar(menuBar);
}

void DlgHtmlEditor::showToolbar()
{
    if (toolBar) {
        toolBarLayout->removeWidget(toolBar);
        delete toolBar;
    }
    toolBar = new QToolBar(toolBarArea);
    if (m_contentType == CampoMimeType::ContentTypeJavascript)
        toolBar->addAction(actionFileExecuteJavascript);
    toolBar->addAction(actionFilePrintPreview);
    toolBar->addSeparator();
    toolBar->addActions({ actionEditUndo, actionEditRedo });
    toolBar->addSeparator();
    toolBar->addActions({ actionEditCut, actionEditCopy, actionEditPaste });
    if (isHtmlMode()) {
        toolBar->addSeparator();
        toolBar->addActions({ actionFormatBold, actionFormatItalic, actionFormatUnderline });
        toolBar->addSeparator();
        toolBar->addActions({ actionAlignLeft, actionAlignCenter, actionAlignRight });
        toolBar->addSeparator();
        toolBar->addActions({ actionFormatBulletedList, actionFormatNumberedList,
            actionFormatIncreaseIndent, actionFormatDecreaseIndent });
    }
    toolBarLayout->addWidget(toolBar);
}

void DlgHtmlEditor::showTabs()
{
    const QSignalBlocker blocker(tabWidget);
    const int pageIndex = tabWidget->indexOf(tabWebView);
    if (isHtmlMode() && pageIndex < 0)
        tabWidget->insertTab(0, tabWebView, QString());
    else if (!isHtmlMode() && pageIndex >= 0)
        tabWidget->removeTab(pageIndex);
    tabWidget->setTabEnabled(tabWidget->indexOf(tabWebView), true);
}

void DlgHtmlEditor::retranslateUi()
{
    if (isHtmlMode()) {
        setWindowTitle(tr("HTML Editor"));
        tabWidget->setTabText(tabWidget->indexOf(tabWebView), tr("Page 1"));
        tabWidget->setTabText(tabWidget->indexOf(tabPlainTextEdit), tr("HTML Source"));
    } else {
        setWindowTitle(tr("Text Editor"));
        tabWidget->setTabText(tabWidget->indexOf(tabPlainTextEdit), tr("Page 1"));
    }
}

void DlgHtmlEditor::setText(const QString& text, CampoMimeType::ContentType type)
{
    m_contentType = type;
    textAccepted = false;
    showMenu();
    showToolbar();
    showTabs();
    retranslateUi();
    const QSignalBlocker blocker(tabWidget);
    if (isHtmlMode()) {
        const QString html = getEditableContent(text);
        plainTextEdit->clear();
        plainTextEdit->setPlainText(html);
        tabWidget->setCurrentIndex(0);
        loadPage(html);
    } else {
        loadPage(QString());
        plainTextEdit->clear();
        plainTextEdit->setPlainText(text);
    }
    if (formatMenu)
        formatMenu->setEnabled(pageIsCurrent());
    actionEditInsertTable->setVisible(pageIsCurrent());
    actionEditInsertScript->setVisible(pageIsCurrent());
}

bool DlgHtmlEditor::pageIsCurrent() const
{
    return isHtmlMode() && tabWidget->currentWidget() == tabWebView;
}

bool DlgHtmlEditor::loadPage(const QString& html)
{
    if (!fitsOnPage(html)) {
        // The text stays whole in the source, where it can still be edited.
        page->setHtml(QString());
        if (isHtmlMode()) {
            const QSignalBlocker blocker(tabWidget);
            tabWidget->setCurrentWidget(tabPlainTextEdit);
            tabWidget->setTabEnabled(tabWidget->indexOf(tabWebView), false);
            if (formatMenu)
                formatMenu->setEnabled(false);
        }
        statusBar->showMessage(tr("The text is too large to be shown as a page: it is edited "
                                  "as source."));
        return false;
    }
    bool answered = false;
    waitForCallback<bool>(
        [this, &html](auto callback) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(page, &QWebEnginePage::loadFinished, this,
                [callback, connection](bool ok) {
                    QObject::disconnect(*connection);
                    callback(ok);
                });
            if (html.isNull())
                page->setUrl(QUrl(QStringLiteral("about:blank")));
            else
                page->setHtml(html, QUrl());
        },
        pageTimeout, &answered);
    applyPageZoom();
    return answered;
}

bool DlgHtmlEditor::pageHtml(QString& html) const
{
    bool answered = false;
    html = toHtmlAndWait(page, pageTimeout, &answered);
    return answered;
}

bool DlgHtmlEditor::readText(QString& text) const
{
    bool read = true;
    if (pageIsCurrent())
        read = pageHtml(text);
    else
        text = plainTextEdit->toPlainText();
    text.replace(editableTag(), QLatin1String("<html>"));
    return read;
}

QString DlgHtmlEditor::getText() const
{
    if (textAccepted)
        return acceptedText;
    QString text;
    readText(text);
    return text;
}

void DlgHtmlEditor::accept()
{
    QString text;
    if (!readText(text)) {
        // An empty answer would replace the stored text.
        KivMessageBox::Critical(tr("The page did not give back its text in time, so it was not "
                                   "taken over. Try again, or edit the text on the source tab."),
            this);
        return;
    }
    acceptedText = text;
    textAccepted = true;
    DlgBase::accept();
}

void DlgHtmlEditor::tabWidgetCurrentChanged(int index)
{
    if (!isHtmlMode())
        return;
    if (index == 1) {
        QString html;
        if (!pageHtml(html)) {
            // Showing an empty source would empty the page on the way back.
            const QSignalBlocker blocker(tabWidget);
            tabWidget->setCurrentWidget(tabWebView);
            statusBar->showMessage(tr("The page did not answer in time: the source was not "
                                      "updated."));
            return;
        }
        plainTextEdit->clear();
        const QString selected = page->selectedText();
        const QString source = applySourceFormatting(html);
        plainTextEdit->setPlainText(source);
        QTextCursor cursor = plainTextEdit->textCursor();
        if (selected.isEmpty()) {
            cursor.setPosition(0);
            plainTextEdit->setTextCursor(cursor);
        } else {
            const int at = source.indexOf(selected);
            if (at >= 0) {
                cursor.setPosition(at);
                cursor.setPosition(at + selected.size(), QTextCursor::KeepAnchor);
                plainTextEdit->setTextCursor(cursor);
            }
        }
        if (formatMenu)
            formatMenu->setEnabled(false);
        actionEditInsertTable->setVisible(false);
        actionEditInsertScript->setVisible(false);
    } else if (index == 0) {
        loadPage(getEditableContent(plainTextEdit->toPlainText()));
        // A source too large for a page keeps the source in front.
        const bool onPage = pageIsCurrent();
        if (formatMenu)
            formatMenu->setEnabled(onPage);
        actionEditInsertTable->setVisible(onPage);
        actionEditInsertScript->setVisible(onPage);
    }
}

void DlgHtmlEditor::clipboardDataChanged()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    const bool text = data->hasText();
    actionEditPaste->setEnabled(text);
    actionEditPasteAsPlainText->setEnabled(text);
}

void DlgHtmlEditor::cursorPositionChanged()
{
    const QTextCursor cursor = plainTextEdit->textCursor();
    statusBar->showMessage(QStringLiteral("%1 / %2")
                               .arg(cursor.blockNumber() + 1)
                               .arg(cursor.positionInBlock() + 1));
}

void DlgHtmlEditor::loadStarted()
{
}

void DlgHtmlEditor::loadFinished(bool)
{
}

bool DlgHtmlEditor::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        saveWindowSettings();
    return DlgBase::event(e);
}

void DlgHtmlEditor::applyPageZoom()
{
    if (pageIsCurrent() && m_zoomFactor > 0)
        webView->setZoomFactor(m_zoomFactor);
}

void DlgHtmlEditor::restoreWindowSettings()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || settings->HtmlEditorWindow.isEmpty()) {
        m_zoomFactor = DefaultZoom;
        applyPageZoom();
        return;
    }
    QString text = settings->HtmlEditorWindow;
    QTextStream stream(&text, QIODevice::ReadOnly);
    int x = 0, y = 0, width = 0, height = 0;
    double factor = 0;
    stream >> x >> y >> width >> height >> factor;
    m_zoomFactor = factor;
    const QRect rectangle(x, y, width, height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !rectangle.intersects(screen->virtualGeometry()))
        return;
    resize(width, height);
    move(x, y);
    if (m_zoomFactor <= 0)
        m_zoomFactor = DefaultZoom;
    applyPageZoom();
}

void DlgHtmlEditor::saveWindowSettings()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    QString text;
    QTextStream stream(&text);
    stream << x() << ' ' << y() << ' ' << width() << ' ' << height() << ' ' << m_zoomFactor;
    stream.flush();
    settings->HtmlEditorWindow = text;
}
