#pragma once

#include <QWidget>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The start page shown in the document area: new and open commands and the
// recent and favourite files, each opened by a click. It only sends
// requests; the main window carries them out. GUI thread only.
class WinStartPage : public QWidget
{
    Q_OBJECT

public:
    explicit WinStartPage(QWidget* parent = nullptr);

    // The entry of the page in the window lists; checked while it is active.
    QAction* GetWindowListAction() const { return m_windowListAction; }

signals:
    void openFile();
    void openExistingFile(const QString& fileName);
    void createNew();
    void editFavoriti();
    void addFileFavoriti();
    void clearRecentFiles();

public slots:
    // Refreshes the lists from the settings.
    void AboutToActivate();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void itemActivated(QListWidgetItem* item);

private:
    void retranslateUi();

    QAction* m_windowListAction;
    QPushButton* m_newButton;
    QPushButton* m_openButton;
    QPushButton* m_clearRecentButton;
    QPushButton* m_addFavoriteButton;
    QPushButton* m_editFavoritesButton;
    QListWidget* m_recentList;
    QListWidget* m_favoriteList;
    class QLabel* m_recentLabel;
    class QLabel* m_favoriteLabel;
};
