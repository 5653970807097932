#include "ui/panels/wdgfindlist.h"

#include "base/app/toolmgr.h"
#include "base/commands/findmgr.h"

WdgFindList::WdgFindList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgFindList"));
    if (ToolMgr::findMgr)
        connect(ToolMgr::findMgr, &FindMgr::MessageAdded, this, &WdgFindList::append);
    reload();
}

void WdgFindList::setFiltroCartella(KivCartella* cartella)
{
    m_filtro = cartella;
    reload();
}

void WdgFindList::append(qulonglong id)
{
    const TipoMessaggio result = ToolMgr::findMgr->GetMessaggio(id);
    if (m_filtro && result.cartella != m_filtro)
        return;
    addItem(result.FormattaMessaggio(true, false));
    scrollToBottom();
}

void WdgFindList::reload()
{
    clear();
    if (!ToolMgr::findMgr)
        return;
    const QList<TipoMessaggio> results = ToolMgr::findMgr->GetListaMessaggi(m_filtro);
    for (const TipoMessaggio& result : results)
        addItem(result.FormattaMessaggio(true, false));
}
