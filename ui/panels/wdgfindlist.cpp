/*
 * Lists search results as rows that follow the find manager's signals, and takes the user from a
 * row to its cell. A row stores its text and the result's id; acting on a row asks the manager for
 * the result again by that id. Setting another document as filter rebuilds the list, while single
 * additions and deletions change it in place. Added and removed rows restart one timer, which
 * groups the count signals.
 */
#include "ui/panels/wdgfindlist.h"

#include "base/services/appmsg.h"
#include "base/services/findmgr.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kivdataunit.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace {

// Restarting the timer turns a burst into one signal: rows added at 0, 100 and 200 ms are reported
// once, at 450 ms.
constexpr int CountDelayMs = 250;

} // namespace

WdgFindList::WdgFindList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgFindList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    countTimer.setSingleShot(true);
    countTimer.setInterval(CountDelayMs);
    connect(&countTimer, &QTimer::timeout, this, &WdgFindList::messageCountChanged);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    goToRowAct = new QAction(tr("Go to row"), this);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    searchAgainAct = new QAction(tr("Find again"), this);
    copyAct = new QAction(tr("Copy"), this);
    clearAct = new QAction(tr("Clear all"), this);
    addActions({ goToRowAct, separator, searchAgainAct, copyAct, clearAct });
    connect(goToRowAct, &QAction::triggered, this, &WdgFindList::goToRowClicked);
    connect(searchAgainAct, &QAction::triggered, this, &WdgFindList::searchAgainClicked);
    connect(copyAct, &QAction::triggered, this, &WdgFindList::copyMessages);
    connect(clearAct, &QAction::triggered, this, &WdgFindList::clearClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &WdgFindList::itemDoubleClicked);
    connect(this, &QListWidget::itemSelectionChanged, this, &WdgFindList::itemSelectionChanged);

    // The signals are connected only here, so the find manager must exist before the panel is
    // built for the list to follow it.
    if (FindMgr* finds = ToolMgr::findMgr) {
        connect(finds, &FindMgr::MessageAdded, this, &WdgFindList::addMessage);
        connect(finds, &FindMgr::MessageDeleted, this, &WdgFindList::deleteMessage);
        connect(finds, &FindMgr::MessagesCleared, this, &WdgFindList::aggiorna);
    }
    aggiorna();
    itemSelectionChanged();
}

void WdgFindList::appendRow(qulonglong id, const TipoMessaggio& result)
{
    auto* item = new QListWidgetItem(result.FormattaMessaggio(filtro == nullptr, false));
    item->setData(IdRole, id);
    addItem(item);
    countTimer.start();
}

// Every result added gets a row, whatever the filter; the next rebuild
// keeps only the filtered document's.
void WdgFindList::addMessage(qulonglong msgId)
{
    if (!ToolMgr::findMgr)
        return;
    appendRow(msgId, ToolMgr::findMgr->GetMessaggio(msgId));
}

// Without a filter (no active document) the panel stays empty until
// results are added.
void WdgFindList::aggiorna()
{
    clear();
    if (!filtro)
        return;
    setUpdatesEnabled(false);
    countTimer.start();
    if (FindMgr* finds = ToolMgr::findMgr) {
        const auto list = finds->GetListaMessaggiConId(filtro);
        for (const auto& entry : list)
            appendRow(entry.first, entry.second);
    }
    setUpdatesEnabled(true);
}

void WdgFindList::setFiltroCartella(KivCartella* bc)
{
    // Setting the same document again keeps the rows, selection and scroll position, which a
    // rebuild would lose.
    if (bc == filtro)
        return;
    filtro = bc;
    aggiorna();
}

void WdgFindList::deleteMessage(qulonglong msgId)
{
    const int current = currentRow();
    // The index moves on only when a row stays, since a removal shifts the next row into its
    // place: with ids 5, 7, 7, 9, deleting 7 takes row 1 twice. takeItem gives up ownership, hence
    // the delete.
    for (int r = 0; r < count();) {
        if (item(r)->data(IdRole).toULongLong() == msgId) {
            delete takeItem(r);
            countTimer.start();
        } else {
            ++r;
        }
    }
    // A row number past the new end leaves no row current, and removing the
    // selected row reports no selection change of its own.
    setCurrentRow(current);
    itemSelectionChanged();
}

void WdgFindList::clearClicked()
{
    // Only the manager's list is cleared here; the rows follow through MessagesCleared and
    // aggiorna.
    if (ToolMgr::findMgr)
        ToolMgr::findMgr->ClearList(filtro);
}

void WdgFindList::copyMessages()
{
    QString text;
    for (const QListWidgetItem* selected : selectedItems())
        text += selected->text() + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

void WdgFindList::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, whose own copy takes just the current item and not the whole
    // selection.
    if (event->matches(QKeySequence::Copy)) {
        copyMessages();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void WdgFindList::itemSelectionChanged()
{
    goToRowAct->setEnabled(currentItem() != nullptr);
}

void WdgFindList::goToRowClicked()
{
    itemDoubleClicked(currentItem());
}

void WdgFindList::itemDoubleClicked(QListWidgetItem* item)
{
    // Go to row passes the current item, which is null when no row is current.
    if (!item || !ToolMgr::findMgr)
        return;
    goToRow(ToolMgr::findMgr->GetMessaggio(item->data(IdRole).toULongLong()));
}

void WdgFindList::goToRow(const TipoMessaggio& result)
{
    KivCartMgr* documents = ToolMgr::cartMgr;
    // A result can outlive its document, so the pointer is checked with the document manager
    // before use.
    if (!result.cartella || !documents || !documents->isCartellaValid(result.cartella))
        return;
    IWindowManager* windows = ToolMgr::GetWinMgr();
    if (!windows)
        return;
    // The table is checked in the same way before its id is read; if it is gone, the document's
    // window is shown without a cell.
    if (result.dataUnit && documents->isDataUnitValid(result.dataUnit)) {
        windows->showKivWindow(
            result.cartella, result.dataUnit->GetId(), result.nrRiga, result.nrColonna);
        return;
    }
    windows->showKivWindow(result.cartella);
}

void WdgFindList::searchAgainClicked()
{
    auto* windows = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
    KivDataWindow* window = windows ? windows->currentKivWindow() : nullptr;
    if (!window)
        return;
    // This is a copy, so turning replace mode off does not change the shared request. The search
    // runs in the window current now, which need not be the filter document's.
    StruFindReplace request = ToolMgr::GetDatiFind();
    request.replaceMode = false;
    // Finding nothing is reported through the message manager, so the notice does not become a row
    // of this list.
    if (window->TestoFindAll(request) == 0 && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_TESTONONTROV, -1), request.findText, nullptr);
    }
}
