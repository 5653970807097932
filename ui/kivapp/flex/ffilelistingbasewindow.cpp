/*
 * Lets the user read a directory into a file list, calculate hashes and recheck the table.
 * Construction sets up actions, menus and texts in turn. The three commands follow one pattern:
 * find the engine, let it work, then emit currentChanged.
 */
#include "ui/kivapp/flex/ffilelistingbasewindow.h"

#include "kivapp/flex/ffilelisting.h"

#include <QAction>
#include <QMenu>

FFileListingBaseWindow::FFileListingBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // CreateMenus inserts the actions, so they must exist by then; the texts are set once both are
    // in place.
    FFileListingBaseWindow::CreateActions();
    FFileListingBaseWindow::CreateMenus();
    FFileListingBaseWindow::retranslateUi();
}

FFileListing* FFileListingBaseWindow::GetFFileListing() const
{
    // Looked up at each call and not stored, so the commands act on the engine the window has at
    // that moment.
    return qobject_cast<FFileListing*>(GetKivAction());
}

void FFileListingBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    actionReadFileInfo = new QAction(this);
    connect(actionReadFileInfo, &QAction::triggered, this, &FFileListingBaseWindow::ReadFileInfo);
    actionCalculateHash = new QAction(this);
    connect(
        actionCalculateHash, &QAction::triggered, this, &FFileListingBaseWindow::CalculateHash);
}

void FFileListingBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuUtilities->addAction(actionReadFileInfo);
    menuUtilities->addAction(actionCalculateHash);
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FFileListingBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    if (actionCalculateHash)
        actionCalculateHash->setText(QStringLiteral("&Calculate hash"));
    if (actionReadFileInfo)
        actionReadFileInfo->setText(QStringLiteral("&Read directory..."));
}

void FFileListingBaseWindow::RicalcolaTutto()
{
    if (FFileListing* motore = GetFFileListing()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}

void FFileListingBaseWindow::CalculateHash()
{
    if (FFileListing* motore = GetFFileListing()) {
        motore->CalculateHash();
        // Emitted after the engine returns, whatever it achieved, since no result is read;
        // listeners thus see the finished state.
        emit currentChanged();
    }
}

void FFileListingBaseWindow::ReadFileInfo()
{
    // With no matching engine neither the reading nor the signal takes place, so views are not
    // refreshed for nothing.
    if (FFileListing* motore = GetFFileListing()) {
        motore->ReadFileInfo();
        emit currentChanged();
    }
}
