#include "ui/panels/wdgmessagelist.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

namespace {

constexpr int HelpIdRole = Qt::UserRole + 1;

} // namespace

WdgMessageList::WdgMessageList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgMessageList"));
    if (MsgMgr* messages = ToolMgr::msgMgr) {
        connect(messages, &MsgMgr::MessageAdded, this, &WdgMessageList::append);
        connect(messages, &MsgMgr::MessagesCleared, this, &WdgMessageList::reload);
        connect(messages, &MsgMgr::MessageDeleted, this, &WdgMessageList::reload);
    }
    reload();
}

void WdgMessageList::setFiltroCartella(KivCartella* cartella)
{
    m_filtro = cartella;
    reload();
}

bool WdgMessageList::openHelp()
{
    const QListWidgetItem* item = currentItem();
    const QString helpId = item ? item->data(HelpIdRole).toString() : QString();
    if (helpId.isEmpty() || !ToolMgr::msgMgr)
        return false;
    emit ToolMgr::msgMgr->HelpRequested(helpId);
    return true;
}

void WdgMessageList::append(qulonglong id)
{
    if (!ToolMgr::msgMgr)
        return;
    const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(id);
    if (MsgMgr::IsDebugMessage(message) || (m_filtro && message.cartella != m_filtro))
        return;
    addMessage(message);
    scrollToBottom();
    emit messageCountChanged();
}

void WdgMessageList::addMessage(const TipoMessaggio& message)
{
    auto* item = new QListWidgetItem(message.FormattaMessaggio(true, false), this);
    item->setData(HelpIdRole, message.helpId);
}

// Messages may come from other threads' additions; the list is rebuilt from
// copies, so it never points into the manager's storage.
void WdgMessageList::reload()
{
    const int before = count();
    clear();
    if (MsgMgr* messages = ToolMgr::msgMgr) {
        const QList<TipoMessaggio> list = messages->GetListaMessaggi(m_filtro);
        for (const TipoMessaggio& message : list) {
            if (MsgMgr::IsDebugMessage(message))
                continue;
            addMessage(message);
        }
    }
    if (count() > 0)
        scrollToBottom();
    if (before != count())
        emit messageCountChanged();
}
