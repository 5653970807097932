// The table view's commands as actions: their texts, shortcuts and icons, the
// Edit, Data and Format menus the document window shows for the view, the
// context menus of the grid and its headers, clicks on cells, the floating
// tool bar, and when each command is enabled or checked.
#include "ui/tableview/tabdatiview.h"

#include "base/app/pr2app.h"
#include "base/commands/copiarighebuffer.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivtablefloatingtoolbar.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// No long operation is running.
bool isFree()
{
    // A missing wait tool counts as free. The null test comes first, so Running is asked only of a
    // tool that exists.
    return !ToolMgr::waitTool || !ToolMgr::waitTool->Running();
}

// True when there is a copied-rows buffer with something in it; a null buffer counts as empty.
// AggiornaEditActions uses this to decide on pasteRowsAction.
bool rowsCopied()
{
    const CopiaRigheBuffer* buffer = ToolMgr::GetCopyRigheBuffer();
    return buffer && !buffer->isEmpty();
}

// Sets one enabled state on a whole group of actions. The pointers are used without a null test,
// so every action in the list must already have been created by CreateActions.
void enable(std::initializer_list<QAction*> actions, bool enabled)
{
    for (QAction* action : actions)
        action->setEnabled(enabled);
}

// One maker for the whole process, shared by all table views. While it is null, favouritesAction
// falls back to a plain QAction.
TabDatiView::FavouritesActionMaker favouritesActionMaker = nullptr;

// Asks the registered maker for the action, or builds a bare one owned by parent, in which case
// the id and the default name and description go unused. The table is handed on as it is, null
// included, so a maker has to cope with a view that has no table.
QAction* favouritesAction(KivDataUnit* table, const QString& id, const QString& defaultName,
    const QString& defaultDescr, QWidget* parent)
{
    if (favouritesActionMaker)
        return favouritesActionMaker(table, id, defaultName, defaultDescr, parent);
    return new QAction(parent);
}

} // namespace

// The maker is read only while CreateActions runs, so it has to be set before a view builds its
// actions; views already built keep the actions they have. Passing null brings back the plain
// actions.
void TabDatiView::SetFavouritesActionMaker(FavouritesActionMaker maker)
{
    favouritesActionMaker = maker;
}

// The action is owned by the view and gets an object name but no text: the texts come later from
// retranslateUi or, for the card and editor actions, from the code that shows them. Without an
// icon name the icon stays null. Shortcut and connection are left to the caller.
QAction* TabDatiView::newAction(const char* name, const char* icon)
{
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    if (icon)
        action->setIcon(Pr2App::GetActionIcons(QLatin1String(icon)));
    return action;
}

// Has to run before CreateMenues, retranslateUi and the Aggiorna methods, which all use the action
// pointers without testing them. It needs tbvVista to exist already, because the floating bar is
// built on it, and the delegate too if the bar is to be linked to it. A missing table is allowed
// for.
void TabDatiView::CreateActions()
{
    undoAction = newAction("actionUndo", "undo");
    undoAction->setShortcut(QKeySequence::Undo);
    connect(undoAction, &QAction::triggered, this, &TabDatiView::Undo);
    redoAction = newAction("actionRedo", "redo");
    redoAction->setShortcut(QKeySequence::Redo);
    connect(redoAction, &QAction::triggered, this, &TabDatiView::Redo);
    cutAction = newAction("actionCut", "cut");
    cutAction->setShortcut(QKeySequence::Cut);
    connect(cutAction, &QAction::triggered, this, &TabDatiView::EditCut);
    copyAction = newAction("actionCopy", "copy");
    copyAction->setShortcut(QKeySequence::Copy);
    connect(copyAction, &QAction::triggered, this, &TabDatiView::EditCopy);
    pasteAction = newAction("actionPaste", "paste");
    pasteAction->setShortcut(QKeySequence::Paste);
    // The empty qOverload picks the variant without parameters; with several overloads the plain
    // member address would be ambiguous. The checked flag sent by triggered is dropped.
    connect(pasteAction, &QAction::triggered, this, qOverload<>(&TabDatiView::EditPaste));
    insertCellsAction = newAction("actionInsertCopiedCells");
    connect(insertCellsAction, &QAction::triggered, this, &TabDatiView::EditInsert);
    selectAllAction = newAction("actionSelectAll");
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction, &QAction::triggered, this, &TabDatiView::SelectAll);
    copyFromAboveAction = newAction("actionCopyFromAbove", "ricopia");
    copyFromAboveAction->setShortcut(kivKeySequence::get(kivKeySequence::CopyPreviousCell));
    // With the application-wide context the key works while any window of the program is active;
    // the default context would ask for the window that holds the action.
    copyFromAboveAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(copyFromAboveAction, &QAction::triggered, this, &TabDatiView::CampoRiprendiDaSopra);
    executeAction = newAction("actionExecuteCommand", "execute");
    executeAction->setShortcut(kivKeySequence::get(kivKeySequence::ColumnFunction));
    executeAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(executeAction, &QAction::triggered, this, qOverload<>(&TabDatiView::EseguiMacro));
    insertRowsAction = newAction("actionInsertRows");
    insertRowsAction->setShortcut(kivKeySequence::get(kivKeySequence::InsertRows));
    connect(insertRowsAction, &QAction::triggered, this, qOverload<>(&TabDatiView::RigheInsert));
    addRowAction = newAction("actionAddRow", "rigaadd");
    addRowAction->setShortcut(kivKeySequence::get(kivKeySequence::AddRowBelow));
    connect(addRowAction, &QAction::triggered, this, &TabDatiView::RigheAddOne);
    // In no menu: the view carries it, so that its shortcut works.
    addAction(addRowAction);
    addRowsAction = newAction("actionAddRows", "rigaadd");
    connect(addRowsAction, &QAction::triggered, this, &TabDatiView::RigheAdd);
    duplicateRowsAction = newAction("actionDuplicateRows");
    connect(duplicateRowsAction, &QAction::triggered, this, &TabDatiView::RigheDuplica);
    copyRowsAction = newAction("actionCopyRows");
    copyRowsAction->setShortcut(kivKeySequence::get(kivKeySequence::CopyRows));
    connect(copyRowsAction, &QAction::triggered, this, &TabDatiView::RigheCopyAction);
    deleteRowsAction = newAction("actionDeleteRows", "rigadel");
    deleteRowsAction->setShortcut(kivKeySequence::get(kivKeySequence::DeleteRows));
    connect(deleteRowsAction, &QAction::triggered, this, &TabDatiView::RigheDelete);
    pasteRowsAction = newAction("actionInsertCopiedRows");
    pasteRowsAction->setShortcut(kivKeySequence::get(kivKeySequence::PasteRows));
    // Starts disabled because nothing may have been copied yet; AggiornaEditActions enables it
    // once the copied-rows buffer has content.
    pasteRowsAction->setEnabled(false);
    // The lambda swallows the checked flag of triggered, so RighePaste is called without arguments
    // and the flag cannot end up in one of its parameters.
    connect(pasteRowsAction, &QAction::triggered, this, [this]() { RighePaste(); });
    protectRowsAction = newAction("actionProtectRows");
    connect(protectRowsAction, &QAction::triggered, this, &TabDatiView::RigheProtezioneMettere);
    unprotectRowsAction = newAction("actionUnprotectRows");
    connect(unprotectRowsAction, &QAction::triggered, this, &TabDatiView::RigheProtezioneTogliere);

    findAction = newAction("actionFind", "find");
    findAction->setShortcut(QKeySequence::Find);
    connect(findAction, &QAction::triggered, this, qOverload<>(&TabDatiView::TestoFind));
    findNextAction = newAction("actionFindNext", "findnext");
    findNextAction->setShortcut(QKeySequence::FindNext);
    connect(findNextAction, &QAction::triggered, this, qOverload<>(&TabDatiView::TestoFindNext));
    findPreviousAction = newAction("actionFindPrevious", "findprevious");
    findPreviousAction->setShortcut(QKeySequence::FindPrevious);
    connect(findPreviousAction, &QAction::triggered, this,
        qOverload<>(&TabDatiView::TestoFindPrevious));
    replaceAction = newAction("actionReplace");
    replaceAction->setShortcut(QKeySequence::Replace);
    connect(replaceAction, &QAction::triggered, this, qOverload<>(&TabDatiView::TestoReplace));
    renameAction = newAction("actionRename");
    connect(renameAction, &QAction::triggered, this, &TabDatiView::CampoRinomina);
    gotoAction = newAction("actionGoTo");
    gotoAction->setShortcut(kivKeySequence::get(kivKeySequence::GotoRow));
    connect(gotoAction, &QAction::triggered, this, &TabDatiView::VaiAllaRiga);
    gotoOriginAction = newAction("actionGoToOriginalRow");
    gotoOriginAction->setShortcut(kivKeySequence::get(kivKeySequence::GotoOriginalRow));
    connect(gotoOriginAction, &QAction::triggered, this,
        QOverload<>::of(&TabDatiView::VaiAllaRigaCollegata));

    KDTabDati* table = GetTabDati();
    // Without an engine the document has no favourites to run: a plain
    // action with no effect.
    QString defaultName;
    QString defaultDescr;
    // The engine is null both when there is no table and when the table has none; in either case
    // the default name and description stay empty.
    if (KivAction* engine = table ? table->GetKivAction() : nullptr) {
        const IPreferiti favourites = engine->EstraiRighe_Preferiti(QStringLiteral("EstraiRighe"));
        defaultName = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET);
        defaultDescr = favourites.GetDescrPreferitoDefault();
    }
    // The extract favourites are keyed by the table's XML name, the sort favourites by its numeric
    // id. A table with id 3 gives "OrdinaRighe_3"; without a table the keys are "EstraiRighe_" and
    // "OrdinaRighe_0".
    extractAction = favouritesAction(table,
        QStringLiteral("EstraiRighe_") + (table ? table->GetNameXML() : QString()), defaultName,
        defaultDescr, this);
    // These two actions do not come from newAction, so their object names are set here, whoever
    // made them.
    extractAction->setObjectName(QStringLiteral("actionExtractAndSortRows"));
    sortAction = favouritesAction(table,
        QStringLiteral("OrdinaRighe_") + QString::number(table ? table->GetId() : 0), QString(),
        QString(), this);
    sortAction->setObjectName(QStringLiteral("actionSortRows"));

    exportExcelAction = newAction("actionExportRowsExcel");
    exportHtmlAction = newAction("actionExportRowsHtml");
    exportJCsvAction = newAction("actionExportRowsJCsv");
    exportPdfAction = newAction("actionExportRowsPdf");
    exportXmlAction = newAction("actionExportRowsXml");
    exportOdsAction = newAction("actionExportRowsOds");
    exportTxtAction = newAction("actionExportRowsTxt");
    importRowsAction = newAction("actionImportRows");
    columnsSetupAction = newAction("actionColumnsSetup", "campi");
    tablesSetupAction = newAction("actionTablesSetup");
    connect(columnsSetupAction, &QAction::triggered, this, &TabDatiView::ListaCampiModifica);
    connect(exportExcelAction, &QAction::triggered, this, &TabDatiView::RigheEsportaExcel);
    connect(exportHtmlAction, &QAction::triggered, this, &TabDatiView::RigheEsportaHtml);
    connect(exportJCsvAction, &QAction::triggered, this, &TabDatiView::RigheEsportaJCsv);
    connect(exportPdfAction, &QAction::triggered, this, &TabDatiView::RigheEsportaPdf);
    connect(exportXmlAction, &QAction::triggered, this, &TabDatiView::RigheEsportaXml);
    connect(exportOdsAction, &QAction::triggered, this, &TabDatiView::RigheEsportaOds);
    connect(exportTxtAction, &QAction::triggered, this, &TabDatiView::RigheEsportaTxt);
    connect(importRowsAction, &QAction::triggered, this, &TabDatiView::RigheImporta);
    connect(tablesSetupAction, &QAction::triggered, this, &TabDatiView::ListaTabelleModifica);

    // Qt flips the check mark before it emits triggered, and slots run in the order they were
    // connected. So the command changes the row first and AggiornaFormatActions then reads the
    // result; with the two connections swapped the marks would show the style from before the
    // command. Clicking a size that is already ticked clears its mark, and the re-read puts it
    // back if the row still has that size.
    const auto checkable = [this](const char* name, void (TabDatiView::*slot)()) {
        QAction* action = newAction(name);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
        // The checked state shows the row, not the click.
        connect(action, &QAction::triggered, this, &TabDatiView::AggiornaFormatActions);
        return action;
    };
    // For commands that show no check mark, so there is no state to read back after a click.
    const auto plain = [this](const char* name, void (TabDatiView::*slot)()) {
        QAction* action = newAction(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // No action group ties the sizes together. That at most one of them is ticked comes from
    // AggiornaFormatActions, which compares a single size value with each.
    styleDefaultAction = checkable("actionStyleDefault", &TabDatiView::StileSetDefault);
    style8Action = checkable("actionStyle8Points", &TabDatiView::StileSet8Points);
    style10Action = checkable("actionStyle10Points", &TabDatiView::StileSet10Points);
    style12Action = checkable("actionStyle12Points", &TabDatiView::StileSet12Points);
    style14Action = checkable("actionStyle14Points", &TabDatiView::StileSet14Points);
    style12BoldAction = plain("actionStyle12PointsBold", &TabDatiView::StileSet12PointsBold);
    style14BoldAction = plain("actionStyle14PointsBold", &TabDatiView::StileSet14PointsBold);
    boldAction = checkable("actionBold", &TabDatiView::StileSetBold);
    boldAction->setShortcut(QKeySequence::Bold);
    italicAction = checkable("actionItalic", &TabDatiView::StileSetItalic);
    italicAction->setShortcut(QKeySequence::Italic);
    modifyDefaultStyleAction
        = plain("actionModifyDefaultStyle", &TabDatiView::StileModificaDefault);
    rowHeightAction = plain("actionCalculateRowHeight", &TabDatiView::RigaCalcolaAltezza);
    allRowHeightsAction = plain("actionCalculateAllRowHeights", &TabDatiView::RigheCalcolaAltezza);
    resetRowHeightsAction = plain("actionResetAllRowHeights", &TabDatiView::RigheAzzeraAltezza);
    pageBreakAction = checkable("actionPageBreak", &TabDatiView::TogglePageBreak);
    extractRowsAction = newAction("actionExtractRows");
    connect(
        extractRowsAction, &QAction::triggered, this, [this]() { RigheEstraiStessoContentuto(); });

    // The card and editor actions get no text here or in retranslateUi, because their wording
    // depends on the cell: tableContextMenu and tbrFloatingUpdate set it each time before the
    // actions are offered.
    openInvoiceAction = newAction("actionOpenInvoiceLink");
    cardAction = newAction("actionCard", "scheda_conto");
    externalEditorAction = newAction("actionExternalEditor", "edit_floating");
    // The floating bar shows icons only; without an icon file a button would
    // draw its whole text, transparent, over the neighbouring cells.
    if (cardAction->icon().isNull())
        uiStyleKivara::instance()->SetIconFromText(
            cardAction, QString(QChar(0x2026)), QFont::Bold, QFont::StyleNormal, false);
    // Same fallback as for the card action, with a pencil character instead of the ellipsis.
    if (externalEditorAction->icon().isNull())
        uiStyleKivara::instance()->SetIconFromText(
            externalEditorAction, QString(QChar(0x270E)), QFont::Normal, QFont::StyleNormal, false);
    connect(openInvoiceAction, &QAction::triggered, this, &TabDatiView::apriDocInvoiceTriggered);
    connect(cardAction, &QAction::triggered, this, &TabDatiView::schedaVisualizzaTriggered);
    connect(externalEditorAction, &QAction::triggered, this, &TabDatiView::editFloatingTriggered);

    // The bar is a child of the table, so it lies over the cells and is destroyed together with
    // the table.
    floatingToolbar = new KivTableFloatingToolbar(tbvVista);
    floatingToolbar->setObjectName(QStringLiteral("floatingToolbar"));
    floatingToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    floatingToolbar->setFocusPolicy(Qt::ClickFocus);
    floatingToolbar->setFloatable(true);
    floatingToolbar->setMovable(false);
    floatingToolbar->setStyleSheet(
        QStringLiteral("spacing: 0px; border: 0px;  background-color: transparent;"));
    floatingToolbar->setCursor(Qt::PointingHandCursor);
    floatingToolbar->addAction(cardAction);
    floatingToolbar->addAction(externalEditorAction);
    for (QAction* action : { cardAction, externalEditorAction }) {
        // The buttons exist only after addAction, so this loop has to follow it. Mouse events go
        // to the button and not to the bar, which is why the view's event filter is installed on
        // each button.
        if (QWidget* button = floatingToolbar->widgetForAction(action)) {
            button->setCursor(Qt::PointingHandCursor);
            button->installEventFilter(this);
        }
    }
    // The bar is given the default row height, not the height of the row it will stand in.
    floatingToolbar->resetHeight(tbvVista->verticalHeader()->defaultSectionSize());
    floatingToolbar->repaint();
    // Hidden until the painting of a current cell asks for it; tbrFloatingUpdate then answers
    // whether there is anything to show.
    floatingToolbar->hide();
    if (delegate) {
        delegate->floatingToolbar = floatingToolbar;
        // The slot answers through a bool reference. That works only with a direct call, which
        // Qt's automatic connection makes when both objects live in the same thread; a queued
        // connection could not carry the answer back.
        connect(delegate, &KivDelegate::paintedCurrentIndex, this, &TabDatiView::tbrFloatingUpdate);
    }

    // Comes last because the signals connected there lead to the Aggiorna methods, which need
    // every action to exist.
    connectActionSources();
}

// Ties the state of the commands to the events that can change it, and the table's mouse signals
// to their handlers. It is meant to run once per view: the connections are not unique, so a second
// call would make each handler run twice.
void TabDatiView::connectActionSources()
{
    // Only a wait tool that exists by now is followed. Both its start and its end lead to a full
    // refresh, since nearly all commands are blocked while it runs.
    if (WaitTool* wait = ToolMgr::waitTool) {
        connect(wait, &WaitTool::started, this, &TabDatiView::AggiornaActions);
        connect(wait, &WaitTool::finished, this, &TabDatiView::AggiornaActions);
    }
    // Moving to another cell affects only the format marks, the rename command and the jump to the
    // original row. The Edit commands do not depend on the current cell, so they are not refreshed
    // here.
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaFormatActions);
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaDataActions);
    KDTabDati* table = GetTabDati();
    // The undo history belongs to the cartella, not to the view, so a change to it that starts
    // elsewhere also updates undo and redo here.
    if (KivCartella* cartella = table ? table->GetCartella() : nullptr)
        connect(&cartella->GetStoriaUndo(), &StoriaUndo::undoChanged, this,
            &TabDatiView::AggiornaUndoRedoActions);
    // The clipboard change serves only as the moment to look again: AggiornaEditActions tests the
    // copied-rows buffer and never reads the clipboard itself.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
        &TabDatiView::AggiornaEditActions);
    // Without a model no mouse handler is connected. tableClicked relies on this, as it uses the
    // model without testing it.
    if (!model)
        return;
    // Qt emits customContextMenuRequested only under this policy. The headers are widgets of their
    // own and need it set separately from the table.
    for (QWidget* widget :
        { static_cast<QWidget*>(tbvVista), static_cast<QWidget*>(tbvVista->verticalHeader()),
            static_cast<QWidget*>(tbvVista->horizontalHeader()) })
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbvVista, &QWidget::customContextMenuRequested, this, &TabDatiView::tableContextMenu);
    connect(tbvVista->verticalHeader(), &QWidget::customContextMenuRequested, this,
        &TabDatiView::tableVertHeaderContextMenu);
    connect(tbvVista->horizontalHeader(), &QWidget::customContextMenuRequested, this,
        &TabDatiView::tableHorizHeaderContextMenu);
    connect(tbvVista, &KivTableView::beforeDoubleClick, this, &TabDatiView::tableBeforeDoubleClick);
    connect(tbvVista, &QAbstractItemView::clicked, this, &TabDatiView::tableClicked);
    // A double click on a row header goes to the original row, while one on a column header opens
    // the columns setup, whichever column was hit.
    connect(tbvVista->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
        &TabDatiView::tableHeaderDoubleClick);
    connect(tbvVista->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
        &TabDatiView::ListaCampiModifica);
}

// Only arranges actions that already exist, so it must follow CreateActions, and the titles stay
// empty until retranslateUi. A menu does not own the actions added to it: the same QAction serves
// the menus, the context menu and the shortcuts, and enabling or checking it shows everywhere at
// once.
void TabDatiView::CreateMenues()
{
    menus.clear();
    editMenu = new QMenu(this);
    editMenu->setObjectName(QStringLiteral("menuEdit"));
    editMenu->addActions({ undoAction, redoAction });
    editMenu->addSeparator();
    editMenu->addActions({ cutAction, copyAction, pasteAction });
    editMenu->addSeparator();
    editMenu->addAction(insertCellsAction);
    editMenu->addSeparator();
    editMenu->addAction(selectAllAction);
    editMenu->addSeparator();
    editMenu->addActions({ copyFromAboveAction, executeAction });
    editMenu->addSeparator();
    editMenu->addActions({ insertRowsAction, addRowsAction, duplicateRowsAction, copyRowsAction,
        deleteRowsAction, pasteRowsAction });
    editMenu->addSeparator();
    editMenu->addActions({ protectRowsAction, unprotectRowsAction });

    dataMenu = new QMenu(this);
    dataMenu->setObjectName(QStringLiteral("menuData"));
    dataMenu->addActions({ findAction, findNextAction, findPreviousAction, replaceAction });
    dataMenu->addSeparator();
    dataMenu->addAction(renameAction);
    dataMenu->addSeparator();
    dataMenu->addActions({ gotoAction, gotoOriginAction });
    dataMenu->addSeparator();
    dataMenu->addActions({ extractAction, sortAction });
    dataMenu->addSeparator();
    // Owned by the Data menu and reached through it, so it is left out of the menus list below.
    exportRowsMenu = new QMenu(dataMenu);
    exportRowsMenu->setObjectName(QStringLiteral("menuExportRows"));
    exportRowsMenu->addActions({ exportHtmlAction, exportExcelAction, exportOdsAction,
        exportXmlAction, exportTxtAction, exportJCsvAction });
    dataMenu->addMenu(exportRowsMenu);
    dataMenu->addAction(importRowsAction);
    dataMenu->addSeparator();
    dataMenu->addActions({ columnsSetupAction, tablesSetupAction });

    formatMenu = new QMenu(this);
    formatMenu->setObjectName(QStringLiteral("menuFormat"));
    formatMenu->addActions(
        { styleDefaultAction, style8Action, style10Action, style12Action, style14Action });
    formatMenu->addSeparator();
    formatMenu->addActions({ style12BoldAction, style14BoldAction });
    formatMenu->addSeparator();
    formatMenu->addActions({ boldAction, italicAction });
    formatMenu->addSeparator();
    formatMenu->addAction(modifyDefaultStyleAction);
    formatMenu->addSeparator();
    formatMenu->addActions({ rowHeightAction, allRowHeightsAction, resetRowHeightsAction });
    formatMenu->addSeparator();
    formatMenu->addAction(pageBreakAction);

    menus = { editMenu, dataMenu, formatMenu };
}

// Needs both CreateActions and CreateMenues to have run, and can be repeated to take over another
// language. The ampersand marks the access key. No two entries of the Edit menu share one: "Cu&t"
// uses t because c belongs to "&Copy". Two entries with the same letter would make the key move
// between them instead of triggering one.
void TabDatiView::retranslateUi()
{
    editMenu->setTitle(tr("&Edit"));
    dataMenu->setTitle(tr("&Data"));
    exportRowsMenu->setTitle(tr("&Export rows"));
    formatMenu->setTitle(tr("F&ormat"));

    undoAction->setText(tr("&Undo"));
    redoAction->setText(tr("&Redo"));
    cutAction->setText(tr("Cu&t"));
    copyAction->setText(tr("&Copy"));
    pasteAction->setText(tr("&Paste"));
    insertCellsAction->setText(tr("I&nsert copied cells"));
    selectAllAction->setText(tr("Select a&ll"));
    copyFromAboveAction->setText(tr("Copy from abo&ve"));
    executeAction->setText(tr("E&xecute command"));
    insertRowsAction->setText(tr("&Insert rows..."));
    addRowAction->setText(tr("A&dd row"));
    addRowsAction->setText(tr("&Add rows..."));
    duplicateRowsAction->setText(tr("Duplicate ro&ws..."));
    copyRowsAction->setText(tr("Cop&y rows"));
    deleteRowsAction->setText(tr("&Delete rows..."));
    pasteRowsAction->setText(tr("In&sert copied rows"));
    protectRowsAction->setText(tr("Pr&otect rows..."));
    unprotectRowsAction->setText(tr("Unprot&ect rows..."));
    findAction->setText(tr("&Find..."));
    findNextAction->setText(tr("Find &next"));
    findPreviousAction->setText(tr("Find &previous"));
    replaceAction->setText(tr("Find and &replace..."));
    renameAction->setText(tr("Rena&me..."));
    gotoAction->setText(tr("&Go to..."));
    gotoOriginAction->setText(tr("Go to &original row"));
    // The extract and sort actions may come from the favourites maker; any text it gave them is
    // replaced here.
    extractAction->setText(tr("Ex&tract and sort rows..."));
    sortAction->setText(tr("Sort ro&ws..."));
    // The translated phrase carries a placeholder for the format name. If it reads "Export to %1",
    // the Excel entry becomes "Export to &Excel...", so the access key comes from the format name.
    const QString exportTo = AppText(AppText::ARCHIVIA_RIGHE_TO, -1);
    const QString ellipsis = QStringLiteral("...");
    exportExcelAction->setText(exportTo.arg(tr("&Excel")) + ellipsis);
    exportHtmlAction->setText(exportTo.arg(tr("&Html")) + ellipsis);
    exportJCsvAction->setText(exportTo.arg(tr("&JCsv")) + ellipsis);
    exportPdfAction->setText(exportTo.arg(tr("&Pdf")) + ellipsis);
    exportXmlAction->setText(exportTo.arg(tr("&Xml")) + ellipsis);
    exportOdsAction->setText(exportTo.arg(tr("&OpenDocument spreadsheet")) + ellipsis);
    exportTxtAction->setText(exportTo.arg(tr("&Txt")) + ellipsis);
    importRowsAction->setText(tr("&Import rows..."));
    columnsSetupAction->setText(tr("&Columns setup..."));
    tablesSetupAction->setText(tr("&Tables setup..."));
    styleDefaultAction->setText(tr("&Default style"));
    style8Action->setText(tr("&8 points"));
    style10Action->setText(tr("1&0 points"));
    style12Action->setText(tr("1&2 points"));
    style14Action->setText(tr("1&4 points"));
    style12BoldAction->setText(tr("12 &points bold"));
    style14BoldAction->setText(tr("14 p&oints bold"));
    boldAction->setText(tr("&Bold"));
    italicAction->setText(tr("&Italic"));
    modifyDefaultStyleAction->setText(tr("Modify default st&yle..."));
    rowHeightAction->setText(tr("Calculate row &height"));
    allRowHeightsAction->setText(tr("Calculate all &row heights"));
    resetRowHeightsAction->setText(tr("Re&set all row heights"));
    pageBreakAction->setText(tr("Pa&ge break"));
    extractRowsAction->setText(tr("Extract rows"));
    openInvoiceAction->setText(tr("Open invoice link"));
    // The plain undo and redo texts set above are only a start. With a model they are replaced by
    // the texts that UndoEnabled and RedoEnabled supply, so this call has to come after them.
    if (model)
        AggiornaUndoRedoActions();
}

// The full refresh, used when a long operation starts or ends. Undo and redo are covered through
// AggiornaEditActions.
void TabDatiView::AggiornaActions()
{
    if (!model)
        return;
    AggiornaDataActions();
    AggiornaEditActions();
    AggiornaFormatActions();
    preferitiAggiornaActions();
}

// These are buttons of the view and not actions, but they follow the same rule. They are not
// tested for null, so they must exist by the time a view with a model is refreshed.
void TabDatiView::preferitiAggiornaActions()
{
    const bool free = isFree();
    for (QPushButton* button : { selectFavoriteButton, editFavoriteButton, refreshReportButton })
        button->setEnabled(free);
}

void TabDatiView::AggiornaEditActions()
{
    // The state is read once per call and not watched, so the actions stay as they are until one
    // of the signals from connectActionSources brings the next refresh.
    const bool free = isFree();
    enable({ cutAction, copyAction, insertCellsAction, pasteAction, selectAllAction,
               copyFromAboveAction, executeAction, insertRowsAction, addRowAction, addRowsAction,
               duplicateRowsAction, copyRowsAction, deleteRowsAction, protectRowsAction,
               unprotectRowsAction },
        free);
    pasteRowsAction->setEnabled(rowsCopied());
    // AggiornaActions does not call this itself; without this line the start and end of a long
    // operation would leave undo and redo unchanged.
    AggiornaUndoRedoActions();
}

// Most of these commands depend only on whether an operation is running. Rename and the jump to
// the original row also depend on the current cell, which is why currentChanged is connected to
// this method.
void TabDatiView::AggiornaDataActions()
{
    const bool free = isFree();
    enable({ findAction, findNextAction, findPreviousAction, replaceAction, gotoAction, sortAction,
               exportExcelAction, exportHtmlAction, exportJCsvAction, exportPdfAction,
               exportXmlAction, exportOdsAction, exportTxtAction, importRowsAction,
               columnsSetupAction, tablesSetupAction, extractRowsAction, openInvoiceAction },
        free);
    extractAction->setEnabled(free);
    KDTabDati* table = GetTabDati();
    KivAction* engine = table ? table->GetKivAction() : nullptr;

    const QModelIndex current = tbvVista->currentIndex();
    bool renamable = false;
    // A non-null engine implies a non-null table, so the table can be used inside without a test
    // of its own.
    if (free && engine && model && current.isValid()) {
        // The engine is asked about a data field, not a grid column, so the column index is first
        // turned into the field number by retrieveColonna.
        const TabDatiPosition position(table->GetId(), KDTabDati::ListaBase, current.row(),
            model->retrieveColonna(current.column()).GetNrCampoDati(), TabDatiPosition::SourceNone);
        renamable = engine->Rinomina_IsAvailable(position);
    }
    renameAction->setEnabled(renamable);
    // An origin row of 0 is a valid link, and a negative number means there is none. The row is
    // fetched only after the index has proved valid.
    gotoOriginAction->setEnabled(free && model && current.isValid()
        && model->retrieveRiga(current.row()).posizioneOrigine().nrRiga >= 0);
}

void TabDatiView::AggiornaFormatActions()
{
    const bool free = isFree();
    enable({ styleDefaultAction, style8Action, style10Action, style12Action, style14Action,
               style12BoldAction, style14BoldAction, boldAction, italicAction,
               modifyDefaultStyleAction, rowHeightAction, allRowHeightsAction,
               resetRowHeightsAction, pageBreakAction },
        free);
    const int row = currentRow();
    // Without a model or a current row, style number 0 stands in, so the marks below are still set
    // to a definite state.
    const int style = model && row >= 0 ? model->retrieveRiga(row).stileNr : 0;
    const int size = StileRiga::StileNrGetTipoStile(style);
    // Sizes are in tenths of a point: 120 ticks the 12 points entry and clears the others, 0 ticks
    // the default, and a size such as 90 ticks none. setChecked emits toggled but not triggered,
    // so updating the marks does not run the style commands again.
    styleDefaultAction->setChecked(size == 0);
    style8Action->setChecked(size == 80);
    style10Action->setChecked(size == 100);
    style12Action->setChecked(size == 120);
    style14Action->setChecked(size == 140);
    boldAction->setChecked(StileRiga::IsStileNrBold(style));
    italicAction->setChecked(StileRiga::IsStileNrItalic(style));
    pageBreakAction->setChecked(model && row >= 0 && model->isNewPageStart(row));
}

void TabDatiView::AggiornaUndoRedoActions()
{
    const bool free = isFree();
    QString text;
    // UndoEnabled also fills in the text, so it has to stand before the test for free. The other
    // way round, a running operation would skip the call and leave the text empty, and for redo
    // below the undo text would remain.
    undoAction->setEnabled(UndoEnabled(text) && free);
    undoAction->setText(text);
    redoAction->setEnabled(RedoEnabled(text) && free);
    redoAction->setText(text);
}

// Builds the menu afresh on each call, since its entries depend on the selection and on the kind
// of content in the current cell. The actions belong to the view and outlive this local menu.
void TabDatiView::tableContextMenu(const QPoint& point)
{
    KDTabDati* table = GetTabDati();
    if (!model || !table)
        return;
    const int wholeRows = tbvVista->GetSelectedRows().size();
    QMenu menu(table->GetName(), tbvVista);
    menu.setObjectName(QStringLiteral("cellsContextMenu"));
    const QModelIndex current = tbvVista->currentIndex();
    QString invoice;
    // The jump to the original row and the invoice concern one single row. With two or more whole
    // rows selected both are left out and the invoice stays empty, so a cell of kind 11 then adds
    // neither of its two entries.
    if (wholeRows <= 1 && current.isValid()) {
        const TipoRiga riga = model->retrieveRiga(current.row());
        if (riga.posizioneOrigine().nrRiga >= 0)
            menu.addAction(gotoOriginAction);
        invoice = riga.CampoDatiGetString(1031);
    }
    KivAction* engine = table->GetKivAction();
    // Without an engine the kind is 0, which offers the extraction of rows.
    const int kind = engine
        ? engine->GetTipoContenutoCampoDati(table->GetId(), currentColumn().GetNrCampoDati())
        : 0;
    if (kind == 0) {
        menu.addAction(extractRowsAction);
    } else if (kind == 11) {
        if (!invoice.isEmpty()) {
            cardAction->setText(tr("Extract invoice rows"));
            menu.addActions({ cardAction, openInvoiceAction });
        }
    } else if (kind == 10) {
        cardAction->setText(tr("&Open link"));
        menu.addAction(cardAction);
    } else {
        // Every remaining kind is treated as an account. The card action is the same object in all
        // branches and always leads to schedaVisualizzaTriggered; only its text changes.
        cardAction->setText(tr("Account &cards..."));
        menu.addAction(cardAction);
    }
    // If nothing was added above, this separator comes first in the menu, and QMenu does not draw
    // it, as separators collapse by default.
    menu.addSeparator();
    // The cell commands are offered only while no whole row is selected; with whole rows the menu
    // keeps to the row commands and Select all.
    if (wholeRows == 0) {
        menu.addActions({ cutAction, copyAction, pasteAction });
        menu.addSeparator();
        menu.addAction(insertCellsAction);
        menu.addSeparator();
        menu.addActions({ copyFromAboveAction, executeAction });
        menu.addSeparator();
    }
    menu.addAction(selectAllAction);
    menu.addSeparator();
    menu.addActions({ deleteRowsAction, insertRowsAction, duplicateRowsAction });
    menu.addSeparator();
    menu.addActions({ copyRowsAction, pasteRowsAction });
    menu.addSeparator();
    menu.addActions({ protectRowsAction, unprotectRowsAction });
    // The table reports the point relative to its viewport, while mapToGlobal below starts from
    // the table with its headers. The header sizes are therefore added, less 10 pixels each way.
    // With a row header 40 wide and a column header 25 high, the point (100, 50) becomes (130,
    // 65).
    const QPoint at = point
        + QPoint(
            tbvVista->verticalHeader()->width() - 10, tbvVista->horizontalHeader()->height() - 10);
    // exec returns only when the menu has closed, so the local menu lives as long as it is on
    // screen.
    menu.exec(tbvVista->mapToGlobal(at));
}

// The menu opens only on a row that is already selected. A right click on another row just selects
// it, and a second click then opens the menu, so the row commands are offered for a selection the
// user can see. Below the last row the index is -1 and nothing happens.
void TabDatiView::tableVertHeaderContextMenu(const QPoint& point)
{
    const int row = tbvVista->verticalHeader()->logicalIndexAt(point);
    if (row < 0)
        return;
    if (tbvVista->selectionModel()->isRowSelected(row, QModelIndex()))
        tableContextMenu(point);
    else
        tbvVista->selectRow(row);
}

// No menu opens on the column header. With a sort and filter proxy the right click switches the
// quick sort; without one it selects the column, and an already selected column is left alone so
// that a wider selection survives.
void TabDatiView::tableHorizHeaderContextMenu(const QPoint& point)
{
    const int column = tbvVista->horizontalHeader()->logicalIndexAt(point);
    if (model && model->getSortFilterProxy()) {
        filterToggleQuickSort(column);
        return;
    }
    if (column >= 0 && !tbvVista->selectionModel()->isColumnSelected(column, QModelIndex()))
        tbvVista->selectColumn(column);
}

// Reacts only to a click with Alt held down; plain clicks are left to the table. The signal
// carries the data field number, not the grid column, together with the text shown in the cell.
void TabDatiView::tableClicked(const QModelIndex& index)
{
    KDTabDati* table = GetTabDati();
    if (!table || !index.isValid()
        || !QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier))
        return;
    emit SchedaContoRequested(table->GetId(), index.row(),
        model->retrieveColonna(index.column()).GetNrCampoDati(), index.data().toString());
}

// Called while the delegate paints the current cell, to decide which buttons suit its content. The
// answer is set to false first, so each early return means no bar.
void TabDatiView::tbrFloatingUpdate(bool& showFloatingBar)
{
    showFloatingBar = false;
    if (!model || !delegate)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    // Stored before the checks below, so the delegate's index follows the current cell even when
    // the bar is not shown.
    delegate->floatingBarIndex = current;
    KDTabDati* table = GetTabDati();
    if (editorOpen || !current.isValid() || tbvVista->isColumnHidden(current.column()) || !table
        || !table->GetKivAction())
        return;
    const TipoColonna colonna = currentColumn();
    const int kind = table->GetKivAction()->GetTipoContenutoCampoDati(
        table->GetId(), colonna.GetNrCampoDati());
    const QString text = model->data(current, Qt::DisplayRole).toString();
    bool card = false;
    bool editor = false;
    // Text with kind 10 gives both buttons, and an empty cell of kind 10 only the editor, so that
    // a link can be entered. Text with kind 11 gives only the card button. Kinds 0 and 9 give none
    // here, though the document check below may still add some.
    if (!text.isEmpty() && kind > 0 && kind != 9) {
        card = true;
        if (kind == 10) {
            cardAction->setText(tr("&Open link"));
            externalEditorAction->setText(tr("Edit link"));
            editor = true;
        } else {
            cardAction->setText(kind == 11 ? tr("Extract invoice rows") : tr("Account &cards..."));
        }
    } else if (kind == 10) {
        externalEditorAction->setText(tr("Edit link"));
        editor = true;
    }
    // Runs after the kind has been dealt with and can override its texts. A document column always
    // gets the editor button. The show button is added for HTML, plain text and JavaScript when
    // the cell displays something; other types leave the card choice as it was.
    if (colonna.GetDefCampo().tipo == TVC_MIME) {
        externalEditorAction->setText(tr("Edit document"));
        editor = true;
        const CampoMimeType::ContentType tipo
            = model->getCampoMime(current).GetAttachmentType(QString());
        if (!text.isEmpty()
            && (tipo == CampoMimeType::ContentTypeHtml || tipo == CampoMimeType::ContentTypeText
                || tipo == CampoMimeType::ContentTypeJavascript)) {
            cardAction->setText(tr("Sh&ow..."));
            card = true;
        }
    }
    // Visibility belongs to the action and not to the bar, so hiding the card action here also
    // hides it in the menu built by tableContextMenu.
    cardAction->setVisible(card);
    externalEditorAction->setVisible(editor);
    showFloatingBar = card || editor;
}

// Editing starts only if tableCheckBeforeEdit agrees. The event is marked as handled on both
// paths, so a refused edit is reported as dealt with too.
void TabDatiView::tableBeforeDoubleClick(const QModelIndex& index, beforeQEvent& event)
{
    if (tableCheckBeforeEdit(index))
        tbvVista->edit(index);
    event.handled = true;
}

// The row serves only to test for an origin; the jump itself is given -1 and not this row. Rows
// without an origin ignore the double click.
void TabDatiView::tableHeaderDoubleClick(int row)
{
    if (model && model->retrieveRiga(row).posizioneOrigine().nrRiga >= 0)
        VaiAllaRigaCollegata(-1);
}
