#include "ui/panels/wdgoutput.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QStyle>

WdgOutput::WdgOutput(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgOutput"));
    if (MsgMgr* messages = ToolMgr::msgMgr) {
        connect(messages, &MsgMgr::MessageAdded, this, &WdgOutput::append);
        connect(messages, &MsgMgr::MessagesCleared, this, &WdgOutput::clearAll);
    }
}

void WdgOutput::append(qulonglong id)
{
    const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(id);
    if (!MsgMgr::IsDebugMessage(message) && message.level != TipoMessaggio::Warning)
        return;
    auto* item = new QListWidgetItem(message.FormattaMessaggio(true, false), this);
    if (message.level == TipoMessaggio::Warning) {
        item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        ++m_warnings;
    }
    scrollToBottom();
    emit messageCountChanged(count());
}

void WdgOutput::clearAll()
{
    clear();
    m_warnings = 0;
    emit messageCountChanged(0);
}
