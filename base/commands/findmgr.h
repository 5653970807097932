#pragma once

#include "base/app/tipomessaggio.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVector>

#include <deque>

class KivCartella;

// Holder of the find results of all open documents; one for the run, GUI
// thread only. Results are kept oldest first, at most NRMAX_MESSAGGI.
class FindMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int NRMAX_MESSAGGI = 30000;

    FindMgr();

    // Appends a result, dropping the oldest one at the limit.
    void Aggiungi(const TipoMessaggio& messaggio);
    // The result with that id, or a default one when none has it.
    TipoMessaggio GetMessaggio(qulonglong id) const;
    // The results of one document, all of them for null; oldest first.
    QList<TipoMessaggio> GetListaMessaggi(KivCartella* cartella) const;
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
    struct StoredResult
    {
        qulonglong id;
        TipoMessaggio messaggio;
    };
    std::deque<StoredResult> m_results;
    qulonglong m_lastId = 0;
};
