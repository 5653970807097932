/*
 * Shows the message manager's messages as rows, for one document or for all, with a help icon
 * behind those that have a help topic. Single messages are added and removed through signals, and
 * aggiorna rebuilds the whole list from the manager. Updates pause while the wait tool runs and
 * while test mode is on; both end with a rebuild, which picks up what was missed. Rows keep the
 * message id, so actions fetch the message afresh, and the current row is remembered per document
 * across filter changes.
 */
#include "ui/panels/wdgmessagelist.h"

#include "base/app/pr2app.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kivdataunit.h"
#include "portal/helpmgr.h"
#include "system/csystem.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int CountDelayMs = 250;

// A message or the filter may name a document closed since, so the pointer is only passed to the
// document manager here and not followed. Null, or no manager, counts as not open.
bool isOpenDocument(const KivCartella* cartella)
{
    return cartella && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(cartella);
}

} // namespace

MessageItemDelegate::MessageItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    // The icon is rebuilt from one 12 by 12 pixmap because QIcon does not enlarge a pixmap: in a
    // taller row it stays small instead of filling the square.
    const QIcon help = Pr2App::GetActionIcons(QLatin1String("help"));
    helpIcon = QIcon(help.pixmap(QSize(12, 12), QIcon::Normal, QIcon::Off));
}

QRect MessageItemDelegate::helpRect(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The icon's square starts where the row's content ends and is as wide as the row is high. For
    // a row at left 0, 16 high, with a size hint 180 wide, it covers x from 180 to 195. Painting
    // and click testing both use this method, so the clickable area stays on the icon.
    const int left = option.rect.left() + QStyledItemDelegate::sizeHint(option, index).width();
    return QRect(left, option.rect.top(), option.rect.height(), option.rect.height());
}

void MessageItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(WdgMessageList::HelpIdRole).toString().isEmpty())
        return;
    helpIcon.paint(painter, helpRect(option, index), Qt::AlignLeft | Qt::AlignVCenter);
}

bool MessageItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QString helpId = index.data(WdgMessageList::HelpIdRole).toString();
        // The topic opens only for a left press inside the square of a row that has a help id;
        // other rows show no icon there.
        if (mouse->button() == Qt::LeftButton && !helpId.isEmpty()
            && helpRect(option, index).contains(mouse->localPos().toPoint()))
            HelpMgr::ShowTopic(helpId);
    }
    // The press also selects the row.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

WdgMessageList::WdgMessageList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgMessageList"));
    setItemDelegate(new MessageItemDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    countTimer.setSingleShot(true);
    countTimer.setInterval(CountDelayMs);
    connect(&countTimer, &QTimer::timeout, this, &WdgMessageList::messageCountChanged);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    goToRowAct = new QAction(tr("Go to row"), this);
    helpAct = new QAction(AppText(AppText::APRI_GUIDA_UTENTE, -1), this);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    ricontrollaAct = new QAction(tr("Recheck"), this);
    copyAct = new QAction(tr("Copy"), this);
    clearAct = new QAction(tr("Clear all"), this);
    addActions({ goToRowAct, helpAct, separator, ricontrollaAct, copyAct, clearAct });
    connect(goToRowAct, &QAction::triggered, this, &WdgMessageList::goToRowClicked);
    connect(helpAct, &QAction::triggered, this, &WdgMessageList::openHelp);
    connect(ricontrollaAct, &QAction::triggered, this, &WdgMessageList::ricontrollaClicked);
    connect(copyAct, &QAction::triggered, this, &WdgMessageList::copyMessages);
    connect(clearAct, &QAction::triggered, this, &WdgMessageList::clearClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &WdgMessageList::itemDoubleClicked);
    connect(this, &QListWidget::itemSelectionChanged, this, &WdgMessageList::itemSelectionChanged);

    if (MsgMgr* messages = ToolMgr::msgMgr) {
        connectMessages();
        // Kept out of messageConnections, so that leaving test mode is still noticed after the
        // other connections are cut.
        connect(messages, &MsgMgr::TestModeChanged, this, &WdgMessageList::testModeChanged);
    }
    if (WaitTool* wait = ToolMgr::waitTool) {
        connect(wait, &WaitTool::started, this, &WdgMessageList::bloccaAggiornamenti);
        connect(wait, &WaitTool::finished, this, &WdgMessageList::riprendiAggiornamenti);
    }
    aggiorna();
    itemSelectionChanged();
}

void WdgMessageList::connectMessages()
{
    MsgMgr* messages = ToolMgr::msgMgr;
    // A filled list means the signals are already connected. Connecting twice would call
    // addMessage twice for a message and give it two rows.
    if (!messages || !messageConnections.isEmpty())
        return;
    messageConnections << connect(
        messages, &MsgMgr::MessageAdded, this, &WdgMessageList::addMessage);
    messageConnections << connect(
        messages, &MsgMgr::MessageDeleted, this, &WdgMessageList::deleteMessage);
    messageConnections << connect(
        messages, &MsgMgr::MessagesCleared, this, &WdgMessageList::aggiorna);
}

void WdgMessageList::testModeChanged(bool testModeOn)
{
    if (testModeOn) {
        for (const QMetaObject::Connection& c : qAsConst(messageConnections))
            disconnect(c);
        // Must be emptied along with the disconnect, or connectMessages would take the signals for
        // connected and the list would stay still after test mode.
        messageConnections.clear();
        return;
    }
    connectMessages();
    // Messages that came or went during test mode sent nothing here, so the list is read again.
    aggiorna();
}

void WdgMessageList::countChanged()
{
    countTimer.start();
}

void WdgMessageList::appendRow(qulonglong id, const TipoMessaggio& message)
{
    // The first argument is true only without a filter, so the text depends on the filter at this
    // moment; aggiorna makes the texts anew when the filter changes.
    auto* item = new QListWidgetItem(message.FormattaMessaggio(filtro == nullptr, false));
    item->setData(IdRole, id);
    // The help id is stored with the row because the delegate reads it at each paint and mouse
    // press, without asking the manager.
    item->setData(HelpIdRole, message.helpId);
    addItem(item);
    countChanged();
}

void WdgMessageList::addMessage(qulonglong msgId)
{
    if (bloccato || !ToolMgr::msgMgr)
        return;
    const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(msgId);
    // Without a filter, messages of every document are let in, including those that name none.
    if (filtro && message.cartella != filtro)
        return;
    appendRow(msgId, message);
}

void WdgMessageList::aggiorna()
{
    if (bloccato)
        return;
    // Painting is held back until the rows are complete, so the emptied list is not drawn in
    // between.
    setUpdatesEnabled(false);
    clear();
    countChanged();
    if (MsgMgr* messages = ToolMgr::msgMgr) {
        const auto list = messages->GetListaMessaggiConId(filtro);
        for (const auto& entry : list)
            appendRow(entry.first, entry.second);
    }
    setUpdatesEnabled(true);
}

void WdgMessageList::bloccaAggiornamenti()
{
    // While this is set, addMessage, deleteMessage and aggiorna return at once, which spares a
    // long command the work on rows. The rows shown may be out of date until
    // riprendiAggiornamenti.
    bloccato = true;
}

void WdgMessageList::riprendiAggiornamenti()
{
    if (!bloccato)
        return;
    // The flag must fall before the rebuild, since aggiorna does nothing while it is set.
    bloccato = false;
    aggiorna();
}

void WdgMessageList::deleteMessage(qulonglong msgId)
{
    if (bloccato)
        return;
    const int current = currentRow();
    // All rows are checked, and the index stays put after a removal because the next row has moved
    // into its place.
    for (int r = 0; r < count();) {
        if (item(r)->data(IdRole).toULongLong() == msgId) {
            delete takeItem(r);
            countChanged();
        } else {
            ++r;
        }
    }
    // Keeps the row number, not the message: if row 3 was current and is deleted, the message that
    // followed it becomes current.
    if (current >= 0 && current < count())
        setCurrentRow(current);
}

void WdgMessageList::clearClicked()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(filtro, false);
}

void WdgMessageList::copyMessages()
{
    QString text;
    // The line break follows the last row too: rows A and B give "A", a break, "B" and a break.
    for (const QListWidgetItem* selected : selectedItems())
        text += selected->text() + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

void WdgMessageList::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyMessages();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void WdgMessageList::itemSelectionChanged()
{
    const bool current = currentItem() != nullptr;
    // Both actions work on the current row, not on the selection, so they depend on that row
    // alone.
    goToRowAct->setEnabled(current);
    helpAct->setEnabled(current);
}

void WdgMessageList::goToRowClicked()
{
    itemDoubleClicked(currentItem());
}

void WdgMessageList::itemDoubleClicked(QListWidgetItem* item)
{
    if (!item || !ToolMgr::msgMgr)
        return;
    goToRow(ToolMgr::msgMgr->GetMessaggio(item->data(IdRole).toULongLong()));
}

void WdgMessageList::goToRow(const TipoMessaggio& message)
{
    if (!isOpenDocument(message.cartella))
        return;
    IWindowManager* windows = ToolMgr::GetWinMgr();
    if (!windows)
        return;
    // The table may be gone while its document is open; then only the document's window is shown.
    if (message.dataUnit && ToolMgr::cartMgr->isDataUnitValid(message.dataUnit)) {
        windows->showKivWindow(
            message.cartella, message.dataUnit->GetId(), message.nrRiga, message.nrColonna);
        return;
    }
    windows->showKivWindow(message.cartella);
}

void WdgMessageList::ricontrollaClicked()
{
    // The filter may name a document closed since; it is followed only while open.
    if (!isOpenDocument(filtro))
        return;
    if (KivAction* action = filtro->GetKivAction())
        action->RicalcolaTutto();
}

bool WdgMessageList::openHelp()
{
    const QListWidgetItem* current = currentItem();
    if (!current || !ToolMgr::msgMgr)
        return false;
    const TipoMessaggio message
        = ToolMgr::msgMgr->GetMessaggio(current->data(IdRole).toULongLong());
    // The help action is enabled for any current row, so a message without a topic is caught here,
    // with a beep and false as the result.
    if (message.helpId.isEmpty()) {
        CSystem::MessageBeep(0);
        return false;
    }
    HelpMgr::ShowTopic(message.helpId);
    return true;
}

void WdgMessageList::setFiltroCartella(KivCartella* bc)
{
    KivCartella* const old = filtro;
    // The row is noted before aggiorna clears the list and with it the current row. Having no
    // current row removes the entry, so an older position does not come back later. Null is a key
    // like the others: the unfiltered list has its own remembered row.
    if (currentRow() < 0)
        righe.remove(old);
    else
        righe.insert(old, currentRow());
    filtro = bc;
    // Set ahead of the early return, so the action matches the filter even when the same document
    // is set again.
    ricontrollaAct->setEnabled(bc != nullptr);
    if (bc == old)
        return;
    aggiorna();
    const auto remembered = righe.constFind(bc);
    if (remembered == righe.constEnd())
        return;
    const int d = remembered.value();
    // Only a row number was remembered, and the document may have fewer messages by now.
    if (d < 0 || d >= count())
        return;
    // Scrolls up to two rows further so that some following rows show as well, limited to the last
    // row: with 10 rows, row 4 scrolls to 6, row 8 to 9 and row 9 to itself.
    scrollToItem(item(d + qMin(2, count() - d - 1)), QAbstractItemView::EnsureVisible);
    setCurrentRow(d);
}
