/*
 * Keeps find results in a bounded queue whose ids rise by one per result and are not reused when
 * old ones drop out.
 */
#include "base/commands/findmgr.h"

#include <algorithm>

FindMgr::FindMgr()
    : QObject(nullptr)
{
}

void FindMgr::Aggiungi(const TipoMessaggio& messaggio)
{
    if (m_results.size() >= static_cast<size_t>(NRMAX_MESSAGGI))
        m_results.pop_front();
    m_results.push_back({ ++m_lastId, messaggio });
    emit MessageAdded(m_lastId);
}

TipoMessaggio FindMgr::GetMessaggio(qulonglong id) const
{
    // Ids grow with every result, so the store is sorted by id.
    const auto it = std::lower_bound(m_results.cbegin(), m_results.cend(), id,
        [](const StoredResult& stored, qulonglong value) { return stored.id < value; });
    // The search stops at the first id not below the wanted one, so equality must be checked:
    // asking for a dropped id 3 lands on 4.
    return it != m_results.cend() && it->id == id ? it->messaggio : TipoMessaggio();
}

QList<TipoMessaggio> FindMgr::GetListaMessaggi(KivCartella* cartella) const
{
    QList<TipoMessaggio> list;
    for (const StoredResult& stored : m_results) {
        if (!cartella || stored.messaggio.cartella == cartella)
            list.append(stored.messaggio);
    }
    return list;
}
