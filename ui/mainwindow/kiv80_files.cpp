// The recent and favourite files of the File menu.

#include "ui/mainwindow/kiv80.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/panels/dlgfileslist.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSignalMapper>

namespace {

constexpr int RecentList = 0;
constexpr int FavoriteList = 2;

} // namespace

void kiv80::updateRecentFilesMenu()
{
    m_recentFilesMenu->clear();
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || !settings->RecentUsedFileList)
        return;
    const QStringList files = settings->ListaFileUltimiUsati_Get(RecentList);
    for (const QString& file : files) {
        QAction* entry = m_recentFilesMenu->addAction(file);
        connect(entry, &QAction::triggered, m_fileMapper, qOverload<>(&QSignalMapper::map));
        m_fileMapper->setMapping(entry, file);
    }
    m_recentFilesMenu->addSeparator();
    m_recentFilesMenu->addAction(m_clearRecentAct);
}

void kiv80::updateFavoriteFilesMenu()
{
    m_favoriteFilesMenu->clear();
    if (const ImpostazioniBase* settings = ToolMgr::impostazioniBase) {
        const QStringList files = settings->ListaFileUltimiUsati_Get(FavoriteList);
        for (const QString& file : files) {
            QAction* entry = m_favoriteFilesMenu->addAction(file);
            connect(entry, &QAction::triggered, m_fileMapper, qOverload<>(&QSignalMapper::map));
            m_fileMapper->setMapping(entry, file);
        }
    }
    m_favoriteFilesMenu->addSeparator();
    m_addFavoriteAct->setEnabled(currentKivWindow() != nullptr);
    m_favoriteFilesMenu->addAction(m_addFavoriteAct);
    m_favoriteFilesMenu->addAction(m_editFavoritesAct);
}

void kiv80::clearRecentFileList()
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(RecentList);
}

void kiv80::addCurrentFileToFavorites()
{
    KivDataWindow* window = currentKivWindow();
    if (!window || !ToolMgr::impostazioniBase || !window->GetKivCartella())
        return;
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(
        FavoriteList, window->GetKivCartella()->GetNomeFile());
}

void kiv80::addFileToFavorites()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    const QStringList files
        = QFileDialog::getOpenFileNames(this, QString(), settings->OpenFileLastDirectory,
            AppCommonFileTypes(AppCommonFileTypes::Document).FileFilterString());
    for (const QString& file : files) {
        settings->OpenFileLastDirectory = TipoFile::EstraiPath(file);
        settings->ListaFileUltimiUsati_Add(FavoriteList, file);
    }
}

void kiv80::manageFavoritesFiles()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    const QStringList before = settings->ListaFileUltimiUsati_Get(FavoriteList);
    DlgFilesList dialog(before, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QStringList after = dialog.GetFilesList();
    if (after != before)
        settings->ListaFileUltimiUsati_Set(FavoriteList, after);
    const QString selected = dialog.GetCurrentFile();
    if (accepted && !selected.isEmpty())
        open(selected);
}
