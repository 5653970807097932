#pragma once

#include "base/services/tipomessaggio.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVector>

#include <deque>
#include <memory>

class KivCartella;

// Holder of the find results of all open documents; one for the run, GUI
// thread only. Results are kept oldest first, at most NRMAX_MESSAGGI.
class FindMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int NRMAX_MESSAGGI = 30000;

    FindMgr();
    // Empties the store and signals MessagesCleared, so that a list still
    // showing results lets go of them.
    ~FindMgr() override;

    // Appends a result, dropping the oldest one at the limit.
    void Aggiungi(const TipoMessaggio& messaggio);
    // The result with that id, or a default one when none has it.
    TipoMessaggio GetMessaggio(qulonglong id) const;
    // The stored results of one document (all of them for null), oldest
    // first; the store keeps them, and a pointer holds until its result is
    // removed.
    QList<TipoMessaggio*> GetListaMessaggi(KivCartella* cartella = nullptr) const;
    // The same with the id each result is stored under.
    QVector<QPair<qulonglong, TipoMessaggio>> GetListaMessaggiConId(KivCartella* cartella) const;

public slots:
    // Deletes every result and always signals MessagesCleared.
    void ClearList();
    // Deletes the results of one document, all of them for null; signals
    // MessagesCleared when any went.
    void ClearList(KivCartella* cartella);

signals:
    void MessageAdded(qulonglong msgId);
    void MessagesCleared();
    void MessageDeleted(qulonglong msgId);

private:
    // Each result on its own, so that its address outlives changes to the
    // others.
    struct StoredResult
    {
        qulonglong id;
        std::unique_ptr<TipoMessaggio> messaggio;
    };
    std::deque<StoredResult> m_results;
    qulonglong m_lastId = 0;
};
