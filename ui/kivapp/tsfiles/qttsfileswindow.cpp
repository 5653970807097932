/*
 * Builds the "Ts" menu and passes its commands to the engine of the open document. The engine is
 * looked up again at each command and nothing is kept, so a command on a document of another kind
 * simply does nothing. The recheck does more than pass the call on: it commits an open cell
 * editor, shows progress and announces the change.
 */
#include "ui/kivapp/tsfiles/qttsfileswindow.h"

#include "base/app/pr2app.h"
#include "base/services/appmsg.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/tsfiles/qttsfiles.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QMenu>

QtTsFilesWindow::QtTsFilesWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    // The menu takes the actions as they are and the texts go onto both, so the order is actions,
    // menu, texts. A virtual call made in a constructor stops at this class anyway; the qualified
    // names say so.
    QtTsFilesWindow::CreateActions();
    CreateMenues();
    QtTsFilesWindow::retranslateUi();
    // The window opens on the texts, whatever table was added last.
    if (GetQtTsFiles())
        ShowKivDataUnit(QtTsFiles::IdTexts, -1, 0);
}

QtTsFiles* QtTsFilesWindow::GetQtTsFiles() const
{
    // The cast gives null for a null engine as well as for one of another type, so callers need a
    // single test.
    return qobject_cast<QtTsFiles*>(GetKivAction());
}

void QtTsFilesWindow::CreateActions()
{
    // Makes an action owned by the window, which deletes it, and connects it to a slot of this
    // class.
    const auto make = [this](void (QtTsFilesWindow::*slot)()) {
        auto* action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actionCheck = make(&QtTsFilesWindow::Check);
    actionCheck->setShortcut(kivKeySequence::get(1));
    actionCheck->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // Reached from the keyboard in this window even while no menu shows it.
    actionCheck->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actionCheck);
    actionCreateNewLanguage = make(&QtTsFilesWindow::CreateNewLanguage);
    actionDeleteObsolete = make(&QtTsFilesWindow::DeleteObsolete);
    actionExportTs = make(&QtTsFilesWindow::ExportTs);
    actionImportAllFiles = make(&QtTsFilesWindow::ImportAllFiles);
    actionImportFile = make(&QtTsFilesWindow::ImportFile);
    actionExportGlossary = make(&QtTsFilesWindow::ExportGlossary);
}

void QtTsFilesWindow::CreateMenues()
{
    // Whatever menus the list held before are dropped, so a repeated call does not list an old one
    // twice.
    applicationMenus.clear();
    menuTs = new QMenu(this);
    menuTs->addAction(actionCheck);
    menuTs->addAction(actionCreateNewLanguage);
    menuTs->addAction(actionDeleteObsolete);
    menuTs->addAction(actionExportTs);
    menuTs->addAction(actionImportAllFiles);
    menuTs->addAction(actionImportFile);
    menuTs->addSeparator();
    menuTs->addAction(actionExportGlossary);
    applicationMenus.append(menuTs);
}

void QtTsFilesWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    // Plain English in every language.
    if (menuTs)
        menuTs->setTitle(QStringLiteral("Ts"));
    // The actions are made together in CreateActions, so the first one stands for them all: while
    // it is null there is nothing to name.
    if (!actionCheck)
        return;
    actionCheck->setText(QStringLiteral("&Recheck all"));
    actionCreateNewLanguage->setText(QStringLiteral("Create &new language..."));
    actionDeleteObsolete->setText(QStringLiteral("&Delete obsolete and vanished"));
    actionExportTs->setText(QStringLiteral("&ExportTs to TS file..."));
    actionImportAllFiles->setText(QStringLiteral("Re-Import &all files"));
    actionImportFile->setText(QStringLiteral("&Import from TS file ..."));
    actionExportGlossary->setText(QStringLiteral("Export to &Glossary CSV..."));
}

void QtTsFilesWindow::AggiornaActions()
{
    // Without a wait tool nothing can be running, and the recheck stays enabled.
    if (actionCheck)
        actionCheck->setEnabled(!ToolMgr::waitTool || !ToolMgr::waitTool->Running());
}

bool QtTsFilesWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("externalreport"));
}

void QtTsFilesWindow::Check()
{
    QtTsFiles* motore = GetQtTsFiles();
    if (!motore)
        return;
    // A value still in the cell editor has to reach the table first, or the recheck would work on
    // the old text.
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->CloseAndCommitEditor();
    // Lives until the slot ends, so it covers the recalculation and the receivers called directly
    // by currentChanged.
    WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 1);
    motore->RicalcolaTutto();
    emit currentChanged();
}

void QtTsFilesWindow::CreateNewLanguage()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->CreateNewLanguage();
}

void QtTsFilesWindow::DeleteObsolete()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->DeleteObsolete();
}

void QtTsFilesWindow::ExportTs()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->ExportTs();
}

void QtTsFilesWindow::ExportGlossary()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->ExportGlossary();
}

void QtTsFilesWindow::ImportAllFiles()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->ImportAllFiles();
}

void QtTsFilesWindow::ImportFile()
{
    if (QtTsFiles* motore = GetQtTsFiles())
        motore->ImportSingleFile();
}
