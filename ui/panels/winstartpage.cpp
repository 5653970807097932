#include "ui/panels/winstartpage.h"

#include "base/app/impostazionibase.h"
#include "base/app/toolmgr.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PathRole = Qt::UserRole + 1;

void fillList(QListWidget* list, const QStringList& files)
{
    list->clear();
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), list);
        item->setToolTip(file);
        item->setData(PathRole, file);
    }
}

} // namespace

WinStartPage::WinStartPage(QWidget* parent)
    : QWidget(parent)
    , m_windowListAction(new QAction(this))
    , m_newButton(new QPushButton(this))
    , m_openButton(new QPushButton(this))
    , m_clearRecentButton(new QPushButton(this))
    , m_addFavoriteButton(new QPushButton(this))
    , m_editFavoritesButton(new QPushButton(this))
    , m_recentList(new QListWidget(this))
    , m_favoriteList(new QListWidget(this))
    , m_recentLabel(new QLabel(this))
    , m_favoriteLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("WinStartPage"));
    m_windowListAction->setCheckable(true);
    m_recentList->setObjectName(QStringLiteral("recentFiles"));
    m_favoriteList->setObjectName(QStringLiteral("favoriteFiles"));

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_newButton);
    commands->addWidget(m_openButton);
    commands->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(m_recentLabel, 0, 0);
    lists->addWidget(m_favoriteLabel, 0, 1);
    lists->addWidget(m_recentList, 1, 0);
    lists->addWidget(m_favoriteList, 1, 1);
    auto* recentButtons = new QHBoxLayout;
    recentButtons->addWidget(m_clearRecentButton);
    recentButtons->addStretch();
    auto* favoriteButtons = new QHBoxLayout;
    favoriteButtons->addWidget(m_addFavoriteButton);
    favoriteButtons->addWidget(m_editFavoritesButton);
    favoriteButtons->addStretch();
    lists->addLayout(recentButtons, 2, 0);
    lists->addLayout(favoriteButtons, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(lists, 1);

    connect(m_newButton, &QPushButton::clicked, this, &WinStartPage::createNew);
    connect(m_openButton, &QPushButton::clicked, this, &WinStartPage::openFile);
    connect(m_clearRecentButton, &QPushButton::clicked, this, &WinStartPage::clearRecentFiles);
    connect(m_addFavoriteButton, &QPushButton::clicked, this, &WinStartPage::addFileFavoriti);
    connect(m_editFavoritesButton, &QPushButton::clicked, this, &WinStartPage::editFavoriti);
    connect(m_recentList, &QListWidget::itemActivated, this, &WinStartPage::itemActivated);
    connect(m_favoriteList, &QListWidget::itemActivated, this, &WinStartPage::itemActivated);
    if (ToolMgr::impostazioniBase) {
        connect(ToolMgr::impostazioniBase, &ImpostazioniBase::ListaUltimiFilesChanged, this,
            &WinStartPage::AboutToActivate);
    }
    retranslateUi();
    AboutToActivate();
}

void WinStartPage::AboutToActivate()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    fillList(m_recentList,
        settings->RecentUsedFileList ? settings->ListaFileUltimiUsati_Get(0) : QStringList());
    fillList(m_favoriteList, settings->ListaFileUltimiUsati_Get(2));
}

void WinStartPage::itemActivated(QListWidgetItem* item)
{
    if (item)
        emit openExistingFile(item->data(PathRole).toString());
}

void WinStartPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void WinStartPage::retranslateUi()
{
    setWindowTitle(tr("Start page"));
    m_windowListAction->setText(tr("Start page"));
    m_newButton->setText(tr("&New..."));
    m_openButton->setText(tr("&Open..."));
    m_recentLabel->setText(tr("Recent files"));
    m_favoriteLabel->setText(tr("Favorite files"));
    m_clearRecentButton->setText(tr("Clear list"));
    m_addFavoriteButton->setText(tr("Add..."));
    m_editFavoritesButton->setText(tr("Edit list..."));
}
