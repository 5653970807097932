#pragma once

#include "base/services/tipomessaggio.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVector>

#include <atomic>
#include <deque>
#include <memory>

class IMessagePrompt;

// The program-wide list of messages of documents, tables, engines and
// commands. Thread-safe for adding, reading and clearing: the web server's
// threads read the list while the GUI thread adds to it; signals are emitted
// in the calling thread, after the list is unlocked. Only the GUI thread
// beeps and shows the message dialog.
class MsgMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int NRMAX_MESSAGGI = 30000;

    explicit MsgMgr(QObject* parent = nullptr);
    ~MsgMgr() override;

    // The dialog that shows each new message; none shows nothing.
    void SetMessagePrompt(std::unique_ptr<IMessagePrompt> prompt);

    void Aggiungi(TipoMessaggio& m);
    void Aggiungi(const QString& testo, KivCartella* cartella);
    void Aggiungi(const QString& testo, KivDataUnit* dataUnit, int riga, int colonna);
    void Aggiungi(const QString& testo, const QString& valore, KivCartella* cartella);
    void Aggiungi(
        const QString& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna);
    void Aggiungi(
        const QString& helpId, const QString& testo, const QString& valore, KivCartella* cartella);
    void Aggiungi(const QString& helpId, const QString& testo, const QString& valore,
        KivDataUnit* dataUnit, int riga, int colonna);
    void Aggiungi(const TextDef& testo, KivCartella* cartella);
    void Aggiungi(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna);
    void Aggiungi(const TextDef& testo, const QString& valore, KivCartella* cartella);
    void Aggiungi(
        const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna);
    void AggiungiAvviso(const TextDef& testo, KivCartella* cartella);
    void AggiungiAvviso(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna);
    void AggiungiAvviso(const TextDef& testo, const QString& valore, KivCartella* cartella);
    void AggiungiAvviso(
        const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna);
    void AggiungiErrore(const TextDef& testo, KivCartella* cartella);
    void AggiungiErrore(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna);
    void AggiungiErrore(const TextDef& testo, const QString& valore, KivCartella* cartella);
    void AggiungiErrore(
        const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna);
    void DebugAggiungi(const char* testo, int riga, int colonna);
    void DebugAggiungi(const QString& testo, int riga, int colonna);

    // Copies of the stored messages, oldest first; copies because other
    // threads may change the list as soon as it is unlocked.
    QList<TipoMessaggio> GetListaMessaggi() const;
    // Those of one document; all of them for a null document.
    QList<TipoMessaggio> GetListaMessaggi(KivCartella* cartella) const;
    // The same with the id each is stored under, for lists that keep only
    // ids and fetch a message when they act on it.
    QVector<QPair<qulonglong, TipoMessaggio>> GetListaMessaggiConId(KivCartella* cartella) const;
    // The message with that id, or a default message when none has it.
    TipoMessaggio GetMessaggio(qulonglong id) const;
    int GetMaxLevelMessaggi(KivCartella* cartella) const;
    // Every message as one line ending in CR LF, oldest first.
    QString GetLogMessaggi() const;
    // The id of the newest message ever added, listed or not; 0 for none.
    qulonglong LastMessageId() const;
    // Emits MessagesForPanel when a message newer than the id is still
    // listed and the alerts are on: the end of a command whose messages
    // showed no alert of their own (MsgToPanel).
    void AnnounceMessagesAfter(qulonglong id);

    // True for a message added by DebugAggiungi.
    static bool IsDebugMessage(const TipoMessaggio& m);

    // Whether each new message shows its dialog, and whether it beeps.
    bool IsMsgDisplay() const { return m_msgDisplay; }
    bool IsSuonoOn() const { return m_soundOn; }

    void SetCmdMode(bool on);
    // While batch commands run: no dialog, every message into the log.
    bool IsCmdMode() const { return m_cmdMode; }
    void SetTestMode(bool on);
    bool IsTestMode() const;
    void Suona();

public slots:
    void ClearList(bool forceLogContinuo = false);
    void ClearList(KivCartella* bc, bool forceLogContinuo = false);
    void ClearList(KivCartella* bc, KivDataUnit* bdu, bool forceLogContinuo = false);
    void ClearListDebugMsg(KivCartella* bc, KivDataUnit* bdu, bool forceLogContinuo = false);
    void ClearList(KivCartella* bc, KivDataUnit* bdu, int nrRiga, bool forceLogContinuo = false);
    void GetHelpOnMessage(int index);
    void SetMsgDisplay(bool b = true);
    void SetSuonoOn(bool b = true);
    void ShowDebugWindow(bool show);

signals:
    void MessageAdded(qulonglong msgId);
    void MessagesCleared();
    void MessageDeleted(qulonglong msgId);
    void MsgDisplayChanged(bool displayOn);
    // The user asked for the help page of a message; the program connects it
    // to its help.
    void HelpRequested(const QString& helpId);
    void ShowDebugWindowChanged(bool);
    void SuonoOnChanged(bool suonoOn);
    void TestModeChanged(bool testModeOn);
    // A command filed messages for the panel without alerting each one.
    void MessagesForPanel();

private:
    struct StoredMessage
    {
        qulonglong id;
        TipoMessaggio messaggio;
        // Removed, waiting for the list to be compacted.
        bool removed = false;
    };
    // The messages of one row of one table of one document.
    struct RowKey
    {
        KivCartella* cartella;
        KivDataUnit* dataUnit;
        int nrRiga;
        bool operator==(const RowKey& other) const
        {
            return cartella == other.cartella && dataUnit == other.dataUnit
                && nrRiga == other.nrRiga;
        }
    };
    friend uint qHash(const RowKey& key, uint seed)
    {
        uint h = qHash(key.cartella, seed);
        h = h * 31 + qHash(key.dataUnit, seed);
        return h * 31 + qHash(key.nrRiga, seed);
    }
    static RowKey rowKeyOf(const TipoMessaggio& m) { return { m.cartella, m.dataUnit, m.nrRiga }; }
    // Only messages of a table row are indexed: the many of a document
    // alone would make one long list whose front the limit drops.
    static bool isRowKey(const KivDataUnit* dataUnit, int nrRiga)
    {
        return dataUnit && nrRiga >= 0;
    }
    template <typename Match> int removeMatching(Match match, QList<qulonglong>* removedIds);
    void markRemoved(StoredMessage& stored);
    void compactIfSparse();
    bool keepsLog(bool forceLogContinuo) const;
    void addCell(TipoMessaggio::Level level, const TextDef& testo, const QString& valore,
        KivDataUnit* dataUnit, int riga, int colonna);
    void DlgShow(TipoMessaggio& m);
    QString sharedText(const QString& text);

    mutable QMutex m_mutex;
    // Ids grow with every message, so the list is ordered by id. A removed
    // message stays marked until the removed ones outnumber the others: the
    // engines clear one row's messages for every row they check, and moving
    // a list of 30,000 messages each time would cost more than the checks.
    std::deque<StoredMessage> m_messages;
    size_t m_live = 0;
    // The ids of the live messages of each row, for clearing one row.
    QHash<RowKey, QVector<qulonglong>> m_rowIds;
    qulonglong m_lastId = 0;
    // The thousands of messages of one recalculation say a few texts: each
    // text is held once, by every message that says it.
    QSet<QString> m_texts;

    bool m_soundOn = true;
    QElapsedTimer m_beepTimer;
    bool m_msgDisplay = true;
    std::atomic<bool> m_continuousLog { false };
    bool m_noDialog = false;
    bool m_cmdMode = false;
    std::unique_ptr<IMessagePrompt> m_prompt;
};
