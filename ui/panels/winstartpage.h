#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTextBrowser;
class QToolBar;
class QUrl;
class Rss2File;

// The start page shown in the document area: the favourite or the recent
// files (the choice kept in "StartPageSettings"), links to open and create a
// document, and the portal's "Highlights" and "News" from its cached
// channels, refreshed at most once a day and after a language change. It
// only sends requests; the main window carries them out. Feed texts are
// outside data: the panes get escaped text in "p" and "a" elements only.
// GUI thread only.
class WinStartPage : public QWidget
{
    Q_OBJECT

public:
    explicit WinStartPage(QWidget* parent = nullptr);

    // The entry of the page in the window lists; checked while it is active.
    QAction* GetWindowListAction() const { return m_windowListAction; }

    // One blank-separated value of "StartPageSettings"; empty past the end.
    QString GetSetting(int index) const;
    // Stores one value; trailing empty and "0" values are dropped.
    void SetSetting(int index, const QString& value);

    // The HTML of the panes: title and description paragraphs of at most
    // `limit` items (all when negative), or the title paragraphs alone.
    static QString RssToHtml(const Rss2File& rss, int limit);
    static QString RssTeaserToHtml(const Rss2File& rss, int limit);

signals:
    void openFile();
    void openExistingFile(const QString& fileName);
    void createNew();
    void editFavoriti();
    void addFileFavoriti();
    void clearRecentFiles();

public slots:
    void AboutToActivate();
    void AggiornaFavoriti();
    void AggiornaRecentFiles();
    void AggiornaNews();
    void AggiornaHighlight();
    void ShowFavoriti();
    void ShowRecentFiles();
    void FileClicked(QListWidgetItem* item);
    void FilePressed(QListWidgetItem* item);
    void AddRecentToFavoriti();
    void RemoveFavoriteFile();
    void RemoveRecentFile();
    void OpenLink(const QUrl& link);
    void AvviaAggiornamenti();
    void AggiornaDataUltimoAggiornamento();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void retranslateUi();
    void setRefreshMark(bool running);

    QAction* m_windowListAction = nullptr;
    QAction* m_recentAct = nullptr;
    QAction* m_favoritesAct = nullptr;
    QAction* m_removeFavoriteAct = nullptr;
    QAction* m_editFavoritesAct = nullptr;
    QAction* m_addToFavoritesAct = nullptr;
    QAction* m_removeRecentAct = nullptr;
    QAction* m_clearRecentAct = nullptr;
    QToolBar* m_fileBar = nullptr;
    QToolBar* m_highlightsBar = nullptr;
    QToolBar* m_newsBar = nullptr;
    QLabel* m_highlightsLabel = nullptr;
    QLabel* m_newsLabel = nullptr;
    QStackedWidget* m_lists = nullptr;
    QListWidget* m_favoriteList = nullptr;
    QListWidget* m_recentList = nullptr;
    QLabel* m_openLink = nullptr;
    QLabel* m_createLink = nullptr;
    QTextBrowser* m_highlights = nullptr;
    QTextBrowser* m_news = nullptr;
};
