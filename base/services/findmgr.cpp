/*
 * Keeps find results in a deque under ids that only grow, and tells listeners by signal what came
 * and went. Each signal goes out after the store has changed, so a slot that asks back sees the
 * new state. Lookup by id relies on the deque staying sorted, which appending at the back and
 * removing in place both preserve.
 */
#include "base/services/findmgr.h"

#include <algorithm>

FindMgr::FindMgr()
    : QObject(nullptr)
{
}

FindMgr::~FindMgr()
{
    ClearList();
}

void FindMgr::Aggiungi(const TipoMessaggio& messaggio)
{
    // 0 can stand for "nothing dropped" because the first id given out is 1.
    qulonglong dropped = 0;
    if (m_results.size() >= static_cast<size_t>(NRMAX_MESSAGGI)) {
        // The id has to be read before pop_front() destroys the entry.
        dropped = m_results.front().id;
        m_results.pop_front();
    }
    m_results.push_back({ ++m_lastId, std::make_unique<TipoMessaggio>(messaggio) });
    // A list showing the dropped result lets go of its row.
    if (dropped != 0)
        emit MessageDeleted(dropped);
    emit MessageAdded(m_lastId);
}

TipoMessaggio FindMgr::GetMessaggio(qulonglong id) const
{
    // Ids grow with every result, so the store is sorted by id.
    const auto it = std::lower_bound(m_results.cbegin(), m_results.cend(), id,
        [](const StoredResult& stored, qulonglong value) { return stored.id < value; });
    // Removing one document's results leaves gaps, so the entry found may have a higher id: with 3
    // and 7 stored, asking for 5 lands on 7 and gives the default result.
    return it != m_results.cend() && it->id == id ? *it->messaggio : TipoMessaggio();
}

QList<TipoMessaggio*> FindMgr::GetListaMessaggi(KivCartella* cartella) const
{
    QList<TipoMessaggio*> list;
    for (const StoredResult& stored : m_results) {
        if (!cartella || stored.messaggio->cartella == cartella)
            list.append(stored.messaggio.get());
    }
    return list;
}

QVector<QPair<qulonglong, TipoMessaggio>> FindMgr::GetListaMessaggiConId(
    KivCartella* cartella) const
{
    // Holds copies, so unlike the pointers from GetListaMessaggi they outlast the removal of the
    // results.
    QVector<QPair<qulonglong, TipoMessaggio>> list;
    if (!cartella)
        list.reserve(static_cast<int>(m_results.size()));
    for (const StoredResult& stored : m_results) {
        if (!cartella || stored.messaggio->cartella == cartella)
            list.append(qMakePair(stored.id, *stored.messaggio));
    }
    return list;
}

void FindMgr::ClearList()
{
    // m_lastId keeps counting, so an id from before the clearing never comes to mean a newer
    // result.
    m_results.clear();
    emit MessagesCleared();
}

void FindMgr::ClearList(KivCartella* cartella)
{
    const size_t before = m_results.size();
    if (!cartella) {
        m_results.clear();
    } else {
        // remove_if keeps the order of what stays, which the search in GetMessaggio needs. Only
        // the owning pointers move, so addresses of the remaining results still hold.
        m_results.erase(std::remove_if(m_results.begin(), m_results.end(),
                            [cartella](const StoredResult& stored) {
                                return stored.messaggio->cartella == cartella;
                            }),
            m_results.end());
    }
    if (m_results.size() != before)
        emit MessagesCleared();
}
