/*
 * Builds the start page: file lists above the highlights on the left, the news feed on the right.
 * The constructor creates the form first, hangs header bars and context actions on it, fills the
 * lists from the settings and the panes from the portal's feeds, and connects the change signals
 * after that first fill. From then on the settings' signal refills the lists and the portal's
 * signals refill the panes. A refresh of the feeds is bracketed by a mark in the running-process
 * log, set before the requests and removed when a feed arrives. The chosen list is remembered in a
 * space-separated settings string.
 */
#include "ui/panels/winstartpage.h"

#include "base/app/pr2app.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "portal/htmlutils.h"
#include "portal/internetportal.h"
#include "portal/kivaraportal.h"
#include "portal/rss2file.h"
#include "system/cdate.h"
#include "system/cstringconversione.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QSettings>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Items show the bare file name, so the full path travels in this role, and opening or removing a
// file reads it from there.
constexpr int PathRole = Qt::UserRole;
// These ids select a list in the settings. They are not the page numbers of the stacked widget,
// where favorites are 0 and recent files 1.
constexpr int RecentList = 0;
constexpr int FavoriteList = 2;
constexpr int NewsItems = 8;
constexpr int HighlightItems = 24;
constexpr int RefreshDelayMs = 4000;
// Present in the log from the start of a refresh until a feed arrives.
const char kRefreshKey[] = "downloadNews";

QFrame* line(QFrame::Shape shape, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// The context menu is made of the actions added to the list itself, so a new menu entry has to be
// added to the list with addAction.
QListWidget* fileList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setSpacing(1);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

// With link opening off, a click only emits anchorClicked and the pane keeps its content; the page
// decides where the link goes. The default style sheet affects only HTML set after it, so it has
// to be in place before the first setHtml.
QTextBrowser* feedBrowser(const QString& name, QWidget* parent)
{
    auto* browser = new QTextBrowser(parent);
    browser->setObjectName(name);
    browser->setAcceptDrops(false);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setTabChangesFocus(true);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->document()->setDefaultStyleSheet(QStringLiteral(
        "p { font-size: large; margin: 0px 0px 5px 0px;} p.descr {margin: 0px 0px 1em 0px;}"));
    return browser;
}

QLabel* linkLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

// The object name matters beyond styling: the constructor finds the layout row for a bar by this
// name plus "Row".
QToolBar* headerBar(const QString& name, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setProperty("winStart", true);
    return bar;
}

// The plain text of a feed field: the teaser text, whose entities are then
// decoded, so the caller escapes the result. Working on the tag-free text
// keeps the HTML reader from loading anything a feed names.
QString feedPlainText(const QString& html, const QString& href)
{
    return CStringConversione::HtmlToPlainString(HtmlUtils::HtmlToPlainString(html, href))
        .trimmed();
}

// The link fills both the tooltip and the target. Escaping also covers double quotes, so a quote
// inside a link cannot end the attribute early.
QString titleParagraph(const Rss2Item& item)
{
    const QString link = item.GetLink();
    // One arg() call: a "%2" inside the link is not a place holder.
    return QStringLiteral("<p class=\"title\"><a title=\"%1\" href=\"%1\" "
                          "style=\"text-decoration:none\">%2</a></p>")
        .arg(link.toHtmlEscaped(), feedPlainText(item.GetTitle(), link).toHtmlEscaped());
}

// A negative limit takes every item, otherwise the smaller of limit and item count: a limit of 8
// on a feed of 3 gives 3 paragraphs, and a limit of 0 gives an empty string.
QString feedHtml(const Rss2File& rss, int limit, bool withDescription)
{
    QString html;
    const QList<Rss2Item> items = rss.GetChannel().GetItemList();
    const int count = limit < 0 ? items.size() : qMin(limit, items.size());
    for (int i = 0; i < count; ++i) {
        const Rss2Item& item = items.at(i);
        html += titleParagraph(item);
        if (!withDescription)
            continue;
        html += QLatin1String("<p class=\"descr\">");
        // The date is put before the description only when it is valid and the time is not exactly
        // midnight; an item stamped 00:00 shows its description alone.
        const QDate date = item.GetPubDate();
        if (date.isValid() && item.GetPubTime() != QTime(0, 0))
            html += QLocale::system().toString(date, QLocale::ShortFormat).toHtmlEscaped()
                + QLatin1String(" - ");
        html += feedPlainText(item.GetDescription(), item.GetLink()).toHtmlEscaped();
        html += QLatin1String("</p>");
    }
    return html;
}

// Clearing comes before the checks, so the list ends up empty when there are no settings or the
// recent-file option is off. Clearing also deletes the items, so no item pointer may be kept
// across a refill.
void fillFileList(QListWidget* list, int id)
{
    list->clear();
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || !settings->RecentUsedFileList)
        return;
    const QColor link = QApplication::palette().link().color();
    for (const QString& file : settings->ListaFileUltimiUsati_Get(id)) {
        // Passing the list as parent appends the item, which keeps the order the settings give.
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), list);
        item->setToolTip(file);
        item->setData(PathRole, file);
        item->setForeground(link);
    }
}

// Empty when the list has no current item; the callers take that as nothing to do.
QString currentPath(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(PathRole).toString() : QString();
}

// An invalid feed leaves the pane as it was, so a failed fetch does not wipe news already shown.
// The cursor goes to the start so that the pane begins at its first item.
void showFeed(QTextBrowser* browser, const Rss2File& rss, const QString& html)
{
    if (!rss.IsValid())
        return;
    browser->setHtml(html);
    browser->moveCursor(QTextCursor::Start);
}

} // namespace

WinStartPage::WinStartPage(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: the lists, panes and header rows used below exist only after it.
    buildForm();

    m_windowListAction = new QAction(this);
    m_windowListAction->setCheckable(true);
    connect(m_windowListAction, &QAction::triggered, this, [this]() {
        show();
        setFocus();
    });

    m_fileBar = headerBar(QStringLiteral("fileBar"), this);
    m_fileBar->setProperty("winStartActive", true);
    m_recentAct = m_fileBar->addAction(QString());
    m_recentAct->setCheckable(true);
    m_fileBar->addSeparator();
    m_favoritesAct = m_fileBar->addAction(QString());
    m_favoritesAct->setCheckable(true);
    for (QAction* action : { m_recentAct, m_favoritesAct })
        m_fileBar->widgetForAction(action)->setCursor(Qt::PointingHandCursor);
    m_highlightsBar = headerBar(QStringLiteral("highlightsBar"), this);
    m_highlightsLabel = new QLabel(m_highlightsBar);
    m_highlightsBar->addWidget(m_highlightsLabel);
    m_newsBar = headerBar(QStringLiteral("newsBar"), this);
    m_newsLabel = new QLabel(m_newsBar);
    m_newsBar->addWidget(m_newsLabel);
    // Each bar goes into the row named after it, fileBar into fileBarRow, at index 0 and so to the
    // left of the row's stretch. The row is used without a null check, so a bar and its row must
    // be renamed together.
    for (QToolBar* bar : { m_fileBar, m_highlightsBar, m_newsBar }) {
        auto* header = findChild<QHBoxLayout*>(bar->objectName() + QStringLiteral("Row"));
        header->insertWidget(0, bar);
    }

    // The order of the addAction calls is the order of the entries in the context menu.
    m_removeFavoriteAct = new QAction(m_favoriteList);
    m_editFavoritesAct = new QAction(m_favoriteList);
    m_favoriteList->addAction(m_removeFavoriteAct);
    auto* favoriteSeparator = new QAction(m_favoriteList);
    favoriteSeparator->setSeparator(true);
    m_favoriteList->addAction(favoriteSeparator);
    m_favoriteList->addAction(m_editFavoritesAct);
    m_addToFavoritesAct = new QAction(m_recentList);
    m_removeRecentAct = new QAction(m_recentList);
    m_clearRecentAct = new QAction(m_recentList);
    m_recentList->addAction(m_addToFavoritesAct);
    m_recentList->addAction(m_removeRecentAct);
    auto* recentSeparator = new QAction(m_recentList);
    recentSeparator->setSeparator(true);
    m_recentList->addAction(recentSeparator);
    m_recentList->addAction(m_clearRecentAct);
    connect(m_removeFavoriteAct, &QAction::triggered, this, &WinStartPage::RemoveFavoriteFile);
    connect(m_editFavoritesAct, &QAction::triggered, this, &WinStartPage::editFavoriti);
    connect(m_addToFavoritesAct, &QAction::triggered, this, &WinStartPage::AddRecentToFavoriti);
    connect(m_removeRecentAct, &QAction::triggered, this, &WinStartPage::RemoveRecentFile);
    connect(m_clearRecentAct, &QAction::triggered, this, &WinStartPage::clearRecentFiles);
    // Activation covers opening from the keyboard, while a press opens the file on a single click.
    for (QListWidget* list : { m_favoriteList, m_recentList }) {
        connect(list, &QListWidget::itemActivated, this, &WinStartPage::FileClicked);
        connect(list, &QListWidget::itemPressed, this, &WinStartPage::FilePressed);
    }

    connect(m_highlights, &QTextBrowser::anchorClicked, this, &WinStartPage::OpenLink);
    connect(m_news, &QTextBrowser::anchorClicked, this, &WinStartPage::OpenLink);

    AggiornaFavoriti();
    AggiornaRecentFiles();
    AggiornaNews();
    AggiornaHighlight();

    // Only a stored "1" selects the favorites; an empty or absent value falls to the recent files.
    if (GetSetting(0) == QLatin1String("1"))
        ShowFavoriti();
    else
        ShowRecentFiles();
    // The triggered signal comes from a user's click and not from setChecked, so the two slots can
    // set the check marks without calling each other.
    connect(m_favoritesAct, &QAction::triggered, this, &WinStartPage::ShowFavoriti);
    connect(m_recentAct, &QAction::triggered, this, &WinStartPage::ShowRecentFiles);
    connect(m_openLink, &QLabel::linkActivated, this, &WinStartPage::openFile);
    connect(m_createLink, &QLabel::linkActivated, this, &WinStartPage::createNew);

    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (settings) {
        // One signal covers both lists, so any change refills both. The connections are queued
        // because a refill deletes items: a change made while a list is still handling a click on
        // an item takes effect only once control is back in the event loop.
        connect(settings, &ImpostazioniBase::ListaUltimiFilesChanged, this,
            &WinStartPage::AggiornaFavoriti, Qt::QueuedConnection);
        connect(settings, &ImpostazioniBase::ListaUltimiFilesChanged, this,
            &WinStartPage::AggiornaRecentFiles, Qt::QueuedConnection);
    }
    // For each feed the pane is refilled first, then the mark is cleared and the date stored,
    // since slots run in the order they were connected.
    if (KivaraPortal* portal = KivaraPortal::Instance()) {
        connect(portal, &KivaraPortal::newsUpdated, this, &WinStartPage::AggiornaNews);
        connect(portal, &KivaraPortal::newsUpdated, this,
            &WinStartPage::AggiornaDataUltimoAggiornamento);
        connect(portal, &KivaraPortal::highlightsUpdated, this, &WinStartPage::AggiornaHighlight);
        connect(portal, &KivaraPortal::highlightsUpdated, this,
            &WinStartPage::AggiornaDataUltimoAggiornamento);
    }
    // Feeds already updated today are not requested again when a page is created; without settings
    // the date is unknown and the request is made. The timer belongs to the page, so destroying
    // the page within the four seconds cancels it.
    if (!settings || settings->DateLastChannelsUpdate != CDate::DataOggi()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("channelsRefreshTimer"));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &WinStartPage::AvviaAggiornamenti);
        timer->start(RefreshDelayMs);
    }
    // Comes last because it sets texts on the actions, labels and tool buttons created above.
    retranslateUi();
}

void WinStartPage::buildForm()
{
    setObjectName(QStringLiteral("WinStartPage"));
    // All three color groups are set, otherwise the page would lose its white when its window is
    // inactive or the page disabled.
    QPalette white = palette();
    for (QPalette::ColorGroup group :
        { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        white.setColor(group, QPalette::Base, QColor(255, 255, 255));
        white.setColor(group, QPalette::Window, QColor(255, 255, 255));
    }
    setPalette(white);
    setAutoFillBackground(true);

    // Leaves a row with just a stretch; the constructor later looks it up by name and puts the bar
    // in front.
    auto headerRow = [this](const QString& name) {
        auto* row = new QHBoxLayout;
        row->setObjectName(name);
        row->addStretch();
        return row;
    };

    auto* fileBox = new QVBoxLayout;
    fileBox->addLayout(headerRow(QStringLiteral("fileBarRow")));
    fileBox->addWidget(line(QFrame::HLine, this));
    m_lists = new QStackedWidget(this);
    m_lists->setObjectName(QStringLiteral("fileLists"));
    m_favoriteList = fileList(QStringLiteral("favoriteFiles"), m_lists);
    m_recentList = fileList(QStringLiteral("recentFiles"), m_lists);
    // The order of these two calls fixes the page numbers that ShowFavoriti and ShowRecentFiles
    // use: favorites 0, recent files 1.
    m_lists->addWidget(m_favoriteList);
    m_lists->addWidget(m_recentList);
    fileBox->addWidget(m_lists);
    m_openLink = linkLabel(QStringLiteral("openLink"), this);
    m_createLink = linkLabel(QStringLiteral("createLink"), this);
    fileBox->addWidget(m_openLink);
    fileBox->addWidget(m_createLink);

    auto* highlightsBox = new QVBoxLayout;
    highlightsBox->addLayout(headerRow(QStringLiteral("highlightsBarRow")));
    highlightsBox->addWidget(line(QFrame::HLine, this));
    m_highlights = feedBrowser(QStringLiteral("highlights"), this);
    highlightsBox->addWidget(m_highlights);

    auto* left = new QVBoxLayout;
    // With stretch 0 against 40, spare height goes to the highlights rather than the file box.
    left->addLayout(fileBox, 0);
    left->addLayout(highlightsBox, 40);

    auto* newsBox = new QVBoxLayout;
    newsBox->addLayout(headerRow(QStringLiteral("newsBarRow")));
    newsBox->addWidget(line(QFrame::HLine, this));
    m_news = feedBrowser(QStringLiteral("news"), this);
    newsBox->addWidget(m_news);

    auto* layout = new QHBoxLayout(this);
    // Stretches of 30 and 60 give the left column about a third of the spare width and the news
    // two thirds.
    layout->addLayout(left, 30);
    layout->addWidget(line(QFrame::VLine, this));
    layout->addLayout(newsBox, 60);

    // Each call links one widget to the next, so the chain must be built from front to back: open,
    // create, highlights, news.
    setTabOrder(m_openLink, m_createLink);
    setTabOrder(m_createLink, m_highlights);
    setTabOrder(m_highlights, m_news);
}

// Checking the action from code does not emit triggered, so the page is not shown and focused a
// second time from here.
void WinStartPage::AboutToActivate()
{
    m_windowListAction->setChecked(true);
}

void WinStartPage::AggiornaFavoriti()
{
    fillFileList(m_favoriteList, FavoriteList);
}

void WinStartPage::AggiornaRecentFiles()
{
    fillFileList(m_recentList, RecentList);
}

// Also runs without a refresh, at construction and when there is no portal, and then shows
// whatever feed GetNews returns.
void WinStartPage::AggiornaNews()
{
    const Rss2File rss = KivaraPortal::GetNews();
    showFeed(m_news, rss, RssToHtml(rss, NewsItems));
}

void WinStartPage::AggiornaHighlight()
{
    const Rss2File rss = KivaraPortal::GetHighlight();
    showFeed(m_highlights, rss, RssTeaserToHtml(rss, HighlightItems));
}

QString WinStartPage::RssToHtml(const Rss2File& rss, int limit)
{
    return feedHtml(rss, limit, true);
}

QString WinStartPage::RssTeaserToHtml(const Rss2File& rss, int limit)
{
    return feedHtml(rss, limit, false);
}

// The two actions are in no exclusive group, so all are unchecked and one is checked again. This
// also keeps the mark when the user clicks the list already shown, because that click has just
// toggled its action off.
void WinStartPage::ShowFavoriti()
{
    m_lists->setCurrentIndex(0);
    for (QAction* action : m_fileBar->actions())
        action->setChecked(false);
    m_favoritesAct->setChecked(true);
    SetSetting(0, QStringLiteral("1"));
}

void WinStartPage::ShowRecentFiles()
{
    m_lists->setCurrentIndex(1);
    for (QAction* action : m_fileBar->actions())
        action->setChecked(false);
    m_recentAct->setChecked(true);
    SetSetting(0, QStringLiteral("0"));
}

// The path is copied out and the item is not touched after the signal, so a receiver may change
// the file lists freely.
void WinStartPage::FileClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(PathRole).toString();
    if (!path.isEmpty())
        emit openExistingFile(path);
}

// Presses arrive for any mouse button; the test lets a right press open the context menu without
// opening the file.
void WinStartPage::FilePressed(QListWidgetItem* item)
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        FileClicked(item);
}

// Changes only the settings. The widget is not updated here but by the refill that follows
// ListaUltimiFilesChanged; the two remove slots work the same way.
void WinStartPage::AddRecentToFavoriti()
{
    const QString path = currentPath(m_recentList);
    if (!path.isEmpty() && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(FavoriteList, path);
}

void WinStartPage::RemoveFavoriteFile()
{
    const QString path = currentPath(m_favoriteList);
    if (!path.isEmpty() && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(FavoriteList, path);
}

void WinStartPage::RemoveRecentFile()
{
    const QString path = currentPath(m_recentList);
    if (!path.isEmpty() && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(RecentList, path);
}

void WinStartPage::OpenLink(const QUrl& link)
{
    InternetPortal::OpenInBrowser(link);
}

// Does nothing when there is no application or no log. Removing an absent key is harmless, so the
// second feed to arrive may clear the mark again.
void WinStartPage::setRefreshMark(bool running)
{
    Pr2App* application = ToolMgr::GetTApplication();
    QSettings* log = application ? application->GetRunningProcessLog() : nullptr;
    if (!log)
        return;
    if (running)
        log->setValue(QLatin1String(kRefreshKey), true);
    else
        log->remove(QLatin1String(kRefreshKey));
    // On disk before the request: a run that dies in it leaves the key behind.
    log->sync();
}

// Runs from the start timer and after a language change, the latter whatever the date of the last
// update.
void WinStartPage::AvviaAggiornamenti()
{
    KivaraPortal* portal = KivaraPortal::Instance();
    // Without a portal nothing is asked for and nothing would end the mark:
    // the panes show the cache.
    if (!portal) {
        AggiornaNews();
        AggiornaHighlight();
        return;
    }
    // Set before the requests: if a feed were answered at once, a mark set afterwards would have
    // nothing left to clear it.
    setRefreshMark(true);
    portal->UpdateNews();
    portal->UpdateHighlight();
}

// Serves both feeds, so the first one to arrive already clears the mark and stores today's date,
// which the constructor compares before it starts the timer.
void WinStartPage::AggiornaDataUltimoAggiornamento()
{
    setRefreshMark(false);
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->DateLastChannelsUpdate = CDate::DataOggi();
}

// A position beyond the stored values gives an empty string, so a caller has to treat empty as the
// default.
QString WinStartPage::GetSetting(int index) const
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || index < 0)
        return QString();
    return settings->StartPageSettings.split(QLatin1Char(' ')).value(index);
}

// Pads the list up to the index, then drops trailing empty and "0" values. Storing "0" at index 0
// of "1" leaves an empty string, which reads back as empty and not as "0"; storing "5" at index 2
// of an empty string gives two spaces and then 5. A value must not contain a space, as that would
// shift the positions after it.
void WinStartPage::SetSetting(int index, const QString& value)
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || index < 0)
        return;
    QStringList parts = settings->StartPageSettings.split(QLatin1Char(' '));
    while (parts.size() <= index)
        parts.append(QString());
    parts[index] = value;
    while (!parts.isEmpty() && (parts.last().isEmpty() || parts.last() == QLatin1String("0")))
        parts.removeLast();
    settings->StartPageSettings = parts.join(QLatin1Char(' '));
}

void WinStartPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Requests the feeds anew along with the new texts; the panes keep their old content until
        // an answer arrives.
        AvviaAggiornamenti();
        return;
    }
    QWidget::changeEvent(event);
}

// A plain QWidget subclass does not draw a style sheet's background and border by itself; drawing
// PE_Widget through the style makes them appear.
void WinStartPage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void WinStartPage::retranslateUi()
{
    setWindowTitle(tr("Start page"));
    m_windowListAction->setText(windowTitle());
    m_removeFavoriteAct->setText(tr("Remove"));
    m_editFavoritesAct->setText(tr("Edit list..."));
    m_addToFavoritesAct->setText(tr("Add to favorites"));
    m_removeRecentAct->setText(tr("Remove"));
    m_clearRecentAct->setText(tr("Remove all"));
    m_highlightsLabel->setText(tr("Highlights"));
    m_newsLabel->setText(tr("News"));
    m_favoritesAct->setText(tr("Favorites"));
    m_recentAct->setText(tr("Recent files"));
    // Both buttons get the width their text needs in a heavier weight plus 5 pixels, so a label
    // drawn bold still fits. It is measured here because the width depends on the translated text.
    QFont bold = m_fileBar->widgetForAction(m_recentAct)->font();
    bold.setWeight(75);
    const QFontMetrics metrics(bold);
    for (QAction* action : { m_favoritesAct, m_recentAct })
        m_fileBar->widgetForAction(action)->setMinimumWidth(
            metrics.horizontalAdvance(action->text()) + 5);
    // The label is rich text, so the translation is escaped before it goes into the link.
    m_openLink->setText(QStringLiteral(
        "<a href=\"openfile\" style=\"font-size: large; text-decoration:none\">%1</a>")
                            .arg(tr("Open file...").toHtmlEscaped()));
    m_createLink->setText(QStringLiteral(
        "<a href=\"createnew\" style=\"font-size: large; text-decoration:none\">%1</a>")
                              .arg(tr("Create new...").toHtmlEscaped()));
}
