/*
 * Offers recalculation, import and export for CSV documents and passes each on to the engine.
 * Construction prepares actions, menus and texts; the slots look the engine up when triggered and
 * do nothing if it is null.
 */
#include "ui/kivapp/flex/fcsveditorbasewindow.h"

#include "kivapp/flex/fcsveditor.h"

#include <QAction>
#include <QMenu>

FCsvEditorBaseWindow::FCsvEditorBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // The menus take the action pointers as they are at that moment, so CreateActions must run
    // first.
    FCsvEditorBaseWindow::CreateActions();
    FCsvEditorBaseWindow::CreateMenus();
    FCsvEditorBaseWindow::retranslateUi();
}

FCsvEditor* FCsvEditorBaseWindow::GetFCsvEditor() const
{
    // The cast gives null for an engine of another class as well as for none, so callers need a
    // single test.
    return qobject_cast<FCsvEditor*>(GetKivAction());
}

void FCsvEditorBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    actionImport = new QAction(this);
    connect(actionImport, &QAction::triggered, this, &FCsvEditorBaseWindow::Import);
    actionExport = new QAction(this);
    connect(actionExport, &QAction::triggered, this, &FCsvEditorBaseWindow::Export);
}

void FCsvEditorBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuUtilities->addAction(actionImport);
    menuUtilities->addAction(actionExport);
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FCsvEditorBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    if (actionExport)
        actionExport->setText(tr("&Export..."));
    if (actionImport)
        actionImport->setText(tr("&Import..."));
}

void FCsvEditorBaseWindow::RicalcolaTutto()
{
    if (FCsvEditor* motore = GetFCsvEditor()) {
        motore->RicalcolaTutto();
        // Tells listeners to refresh once the values are recalculated; without an engine no signal
        // is sent.
        emit currentChanged();
    }
}

void FCsvEditorBaseWindow::Export()
{
    if (FCsvEditor* motore = GetFCsvEditor())
        motore->Export();
}

void FCsvEditorBaseWindow::Import()
{
    // Only the call is made here: its outcome is not read, and currentChanged is not emitted from
    // this slot.
    if (FCsvEditor* motore = GetFCsvEditor())
        motore->Import();
}
