/*
 * Keeps the program's messages in one list guarded by a mutex and tells the rest of the program
 * about changes through signals. The adding overloads end in Aggiungi(TipoMessaggio&), which drops
 * old messages at the limit, assigns an id, stores the message and may alert the user. Ids grow
 * along the list, which lets them be found by binary search. Removing a message only marks it;
 * marked entries leave later, at the front or in compactIfSparse. m_live and the row index
 * m_rowIds must change together with the marks, and signals are emitted after the mutex is
 * released.
 */
#include "base/services/msgmgr.h"

#include "base/services/imessageprompt.h"
#include "base/services/msgoperation.h"
#include "base/services/msgtopanel.h"
#include "base/values/upwardlink.h"
#include "system/csystem.h"
#include "system/textdef.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace {

// The document a table belongs to, taken as the document of a cell message;
// the tables sit above the messages and set the link.
KivCartella* documentOf(KivDataUnit* dataUnit)
{
    return UpwardLink<KivDataUnit, KivCartella>::Of(dataUnit);
}

const QString& debugText()
{
    // Built once and used both to write and to recognize debug messages, so the two cannot drift
    // apart.
    static const QString text = QStringLiteral("KIV_DEBUG :");
    return text;
}

// Texts that hold a row or an amount are many: the shared ones start over
// beyond this many.
const int kSharedTextsMax = 64;

} // namespace

MsgMgr::MsgMgr(QObject* parent)
    : QObject(parent)
{
    // DlgShow reads the time since the last restart, so the timer has to run before the first
    // message.
    m_beepTimer.start();
}

MsgMgr::~MsgMgr()
{
    // Forced, so the list is emptied even while the continuous log is on. MessagesCleared still
    // reaches receivers, because the QObject base is destroyed later.
    ClearList(true);
}

void MsgMgr::SetMessagePrompt(std::unique_ptr<IMessagePrompt> prompt)
{
    // The previous prompt is destroyed here. With a null prompt messages are still stored and
    // signalled, but no alert is shown.
    m_prompt = std::move(prompt);
}

void MsgMgr::Aggiungi(TipoMessaggio& m)
{
    QList<qulonglong> droppedIds;
    qulonglong id = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Makes room and also sheds entries already marked at the front. With the limit reached
        // and two marked entries in front, both go first, then the oldest live message; only that
        // one is reported, as the others were removed earlier.
        while (!m_messages.empty()
            && (m_messages.front().removed || m_live >= size_t(NRMAX_MESSAGGI))) {
            if (!m_messages.front().removed) {
                droppedIds.append(m_messages.front().id);
                // Must come before pop_front, so that the live count and the row index forget the
                // message too.
                markRemoved(m_messages.front());
            }
            m_messages.pop_front();
        }
        // Taken under the same lock as the append: two threads adding at once could otherwise
        // store their ids out of order and break the binary searches.
        id = ++m_lastId;
        m.testo = sharedText(m.testo);
        m.helpId = sharedText(m.helpId);
        m_messages.push_back(StoredMessage { id, m });
        ++m_live;
        if (isRowKey(m.dataUnit, m.nrRiga))
            m_rowIds[rowKeyOf(m)].append(id);
    }
    // Emitted without the lock, so a directly connected slot can call back into this class.
    // Dropped messages are announced before the new one.
    for (qulonglong droppedId : qAsConst(droppedIds))
        emit MessageDeleted(droppedId);
    emit MessageAdded(id);
    DlgShow(m);
}

QString MsgMgr::sharedText(const QString& text)
{
    // Equal texts share one string buffer, since a copied QString refers to the same data. The
    // caller holds the mutex.
    if (text.isEmpty())
        return text;
    const auto found = m_texts.constFind(text);
    if (found != m_texts.cend())
        return *found;
    // Emptying the set harms no stored message, as each QString keeps its own reference. The 65th
    // different text finds 64 entries, clears them and becomes the only one.
    if (m_texts.size() >= kSharedTextsMax)
        m_texts.clear();
    m_texts.insert(text);
    return text;
}

void MsgMgr::Aggiungi(const QString& testo, KivCartella* cartella)
{
    Aggiungi(testo, QString(), cartella);
}

void MsgMgr::Aggiungi(const QString& testo, KivDataUnit* dataUnit, int riga, int colonna)
{
    Aggiungi(testo, QString(), dataUnit, riga, colonna);
}

void MsgMgr::Aggiungi(const QString& testo, const QString& valore, KivCartella* cartella)
{
    // A message about a whole document has no table, and its row is -1.
    TipoMessaggio m(testo, valore, cartella, nullptr, -1, 0);
    Aggiungi(m);
}

void MsgMgr::Aggiungi(
    const QString& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna)
{
    TipoMessaggio m(testo, valore, documentOf(dataUnit), dataUnit, riga, colonna);
    Aggiungi(m);
}

void MsgMgr::Aggiungi(
    const QString& helpId, const QString& testo, const QString& valore, KivCartella* cartella)
{
    // With three texts the first is the help topic; with two, the first is the message and the
    // second its value.
    TipoMessaggio m(helpId, testo, valore, cartella, nullptr, -1, 0);
    Aggiungi(m);
}

void MsgMgr::Aggiungi(const QString& helpId, const QString& testo, const QString& valore,
    KivDataUnit* dataUnit, int riga, int colonna)
{
    TipoMessaggio m(helpId, testo, valore, documentOf(dataUnit), dataUnit, riga, colonna);
    Aggiungi(m);
}

void MsgMgr::Aggiungi(const TextDef& testo, KivCartella* cartella)
{
    Aggiungi(testo, QString(), cartella);
}

void MsgMgr::Aggiungi(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Info, testo, QString(), dataUnit, riga, colonna);
}

void MsgMgr::Aggiungi(const TextDef& testo, const QString& valore, KivCartella* cartella)
{
    TipoMessaggio m(TipoMessaggio::Info, testo, valore, cartella, nullptr, -1, 0);
    Aggiungi(m);
}

void MsgMgr::Aggiungi(
    const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Info, testo, valore, dataUnit, riga, colonna);
}

void MsgMgr::AggiungiAvviso(const TextDef& testo, KivCartella* cartella)
{
    AggiungiAvviso(testo, QString(), cartella);
}

void MsgMgr::AggiungiAvviso(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Warning, testo, QString(), dataUnit, riga, colonna);
}

void MsgMgr::AggiungiAvviso(const TextDef& testo, const QString& valore, KivCartella* cartella)
{
    TipoMessaggio m(TipoMessaggio::Warning, testo, valore, cartella, nullptr, -1, 0);
    Aggiungi(m);
}

void MsgMgr::AggiungiAvviso(
    const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Warning, testo, valore, dataUnit, riga, colonna);
}

void MsgMgr::AggiungiErrore(const TextDef& testo, KivCartella* cartella)
{
    AggiungiErrore(testo, QString(), cartella);
}

void MsgMgr::AggiungiErrore(const TextDef& testo, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Error, testo, QString(), dataUnit, riga, colonna);
}

void MsgMgr::AggiungiErrore(const TextDef& testo, const QString& valore, KivCartella* cartella)
{
    TipoMessaggio m(TipoMessaggio::Error, testo, valore, cartella, nullptr, -1, 0);
    Aggiungi(m);
}

void MsgMgr::AggiungiErrore(
    const TextDef& testo, const QString& valore, KivDataUnit* dataUnit, int riga, int colonna)
{
    addCell(TipoMessaggio::Error, testo, valore, dataUnit, riga, colonna);
}

void MsgMgr::DebugAggiungi(const char* testo, int riga, int colonna)
{
    // A null pointer becomes an empty text.
    DebugAggiungi(testo ? QString::fromUtf8(testo) : QString(), riga, colonna);
}

bool MsgMgr::IsDebugMessage(const TipoMessaggio& m)
{
    return m.level == TipoMessaggio::Debug || m.testo == debugText();
}

void MsgMgr::DebugAggiungi(const QString& testo, int riga, int colonna)
{
    // The fixed marker takes the place of the message text and the caller's text goes in as the
    // value. No document or table is attached, so filters by document pass it over.
    TipoMessaggio m(debugText(), testo, nullptr, nullptr, riga, colonna);
    Aggiungi(m);
}

void MsgMgr::addCell(TipoMessaggio::Level level, const TextDef& testo, const QString& valore,
    KivDataUnit* dataUnit, int riga, int colonna)
{
    TipoMessaggio m(level, testo, valore, documentOf(dataUnit), dataUnit, riga, colonna);
    Aggiungi(m);
}

QList<TipoMessaggio> MsgMgr::GetListaMessaggi() const
{
    return GetListaMessaggi(nullptr);
}

QList<TipoMessaggio> MsgMgr::GetListaMessaggi(KivCartella* cartella) const
{
    QMutexLocker lock(&m_mutex);
    QList<TipoMessaggio> list;
    for (const StoredMessage& stored : m_messages) {
        // A null document means no filter here, while in GetMaxLevelMessaggi and the ClearList
        // overloads it matches only messages that have no document.
        if (!stored.removed && (!cartella || stored.messaggio.cartella == cartella))
            list.append(stored.messaggio);
    }
    return list;
}

QVector<QPair<qulonglong, TipoMessaggio>> MsgMgr::GetListaMessaggiConId(KivCartella* cartella) const
{
    QMutexLocker lock(&m_mutex);
    QVector<QPair<qulonglong, TipoMessaggio>> list;
    list.reserve(static_cast<int>(m_live));
    for (const StoredMessage& stored : m_messages) {
        if (!stored.removed && (!cartella || stored.messaggio.cartella == cartella))
            list.append(qMakePair(stored.id, stored.messaggio));
    }
    return list;
}

TipoMessaggio MsgMgr::GetMessaggio(qulonglong id) const
{
    QMutexLocker lock(&m_mutex);
    // Finds the first id not below the wanted one. With ids 3, 5 and 8, asking for 6 lands on 8,
    // so the id is compared again; a missing or marked message gives a default one.
    const auto found = std::lower_bound(m_messages.begin(), m_messages.end(), id,
        [](const StoredMessage& stored, qulonglong wanted) { return stored.id < wanted; });
    if (found == m_messages.end() || found->id != id || found->removed)
        return TipoMessaggio();
    return found->messaggio;
}

int MsgMgr::GetMaxLevelMessaggi(KivCartella* cartella) const
{
    QMutexLocker lock(&m_mutex);
    // Info is the lowest result, also for a document without messages. An error ends the search,
    // since nothing ranks higher.
    int level = TipoMessaggio::Info;
    for (const StoredMessage& stored : m_messages) {
        if (stored.removed || stored.messaggio.cartella != cartella)
            continue;
        if (stored.messaggio.level == TipoMessaggio::Error)
            return TipoMessaggio::Error;
        if (stored.messaggio.level == TipoMessaggio::Warning)
            level = TipoMessaggio::Warning;
    }
    return level;
}

QString MsgMgr::GetLogMessaggi() const
{
    // Works on a copy, so the mutex is not held while the texts are formatted.
    const QList<TipoMessaggio> list = GetListaMessaggi();
    QString log;
    for (const TipoMessaggio& m : list)
        log += m.FormattaMessaggio(false, false) + QLatin1String("\r\n");
    return log;
}

qulonglong MsgMgr::LastMessageId() const
{
    QMutexLocker lock(&m_mutex);
    // The counter is not reset by ClearList, so an id taken before a piece of work stays a valid
    // starting point for AnnounceMessagesAfter.
    return m_lastId;
}

void MsgMgr::AnnounceMessagesAfter(qulonglong id)
{
    if (m_noDialog || !m_msgDisplay)
        return;
    bool listed = false;
    {
        QMutexLocker lock(&m_mutex);
        // Ids grow along the list: only its newest end can hold them.
        for (auto it = m_messages.crbegin(); it != m_messages.crend() && it->id > id; ++it) {
            if (!it->removed) {
                listed = true;
                break;
            }
        }
    }
    if (listed)
        emit MessagesForPanel();
}

void MsgMgr::SetCmdMode(bool on)
{
    m_cmdMode = on;
    // The continuous log makes the clearing methods do nothing unless forced; m_noDialog holds
    // back both the prompt and the panel announcement. Sound is left as it was, unlike in
    // SetTestMode.
    m_continuousLog = on;
    m_noDialog = on;
}

void MsgMgr::SetTestMode(bool on)
{
    m_continuousLog = on;
    m_noDialog = on;
    m_soundOn = !on;
    emit TestModeChanged(on);
}

bool MsgMgr::IsTestMode() const
{
    return false;
}

void MsgMgr::Suona()
{
    // Not limited in rate, unlike the beep in DlgShow.
    if (m_soundOn)
        CSystem::MessageBeep(0);
}

bool MsgMgr::keepsLog(bool forceLogContinuo) const
{
    return m_continuousLog && !forceLogContinuo;
}

// Marks the live messages that match and returns their number; their ids are collected only if a
// list is passed. The match runs under the mutex, so it must not call back into this class.
template <typename Match> int MsgMgr::removeMatching(Match match, QList<qulonglong>* removedIds)
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (StoredMessage& stored : m_messages) {
        if (stored.removed || !match(stored.messaggio))
            continue;
        if (removedIds)
            removedIds->append(stored.id);
        markRemoved(stored);
        ++count;
    }
    // Only after the loop, because erasing would invalidate its iterators.
    compactIfSparse();
    return count;
}

// Under the lock.
void MsgMgr::markRemoved(StoredMessage& stored)
{
    // Call this only for a live message: a second call would lower the live count twice.
    stored.removed = true;
    --m_live;
    if (!isRowKey(stored.messaggio.dataUnit, stored.messaggio.nrRiga))
        return;
    const auto ids = m_rowIds.find(rowKeyOf(stored.messaggio));
    if (ids == m_rowIds.end())
        return;
    ids->removeOne(stored.id);
    // Empty entries are erased, so the index does not grow with rows that no longer have messages.
    if (ids->isEmpty())
        m_rowIds.erase(ids);
}

// Under the lock.
void MsgMgr::compactIfSparse()
{
    // Compacts only when marked entries outnumber live ones by at least 64, which spreads the cost
    // over many removals. With 100 live messages it waits for 264 entries. Erasing keeps the
    // order, so binary search still works, but iterators into the list become invalid.
    if (m_messages.size() < 2 * m_live + 64)
        return;
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                         [](const StoredMessage& stored) { return stored.removed; }),
        m_messages.end());
}

void MsgMgr::ClearList(bool forceLogContinuo)
{
    if (keepsLog(forceLogContinuo))
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_messages.clear();
        m_live = 0;
        m_rowIds.clear();
        m_texts.clear();
    }
    // Sent even if the list was already empty, while the narrower overloads send it only after
    // removing something. From those it means that some messages went, not that none are left.
    emit MessagesCleared();
}

void MsgMgr::ClearList(KivCartella* bc, bool forceLogContinuo)
{
    if (keepsLog(forceLogContinuo))
        return;
    const int removed
        = removeMatching([bc](const TipoMessaggio& m) { return m.cartella == bc; }, nullptr);
    if (removed > 0)
        emit MessagesCleared();
}

void MsgMgr::ClearList(KivCartella* bc, KivDataUnit* bdu, bool forceLogContinuo)
{
    if (keepsLog(forceLogContinuo))
        return;
    const int removed = removeMatching(
        [bc, bdu](const TipoMessaggio& m) { return m.cartella == bc && m.dataUnit == bdu; },
        nullptr);
    if (removed > 0)
        emit MessagesCleared();
}

void MsgMgr::ClearListDebugMsg(KivCartella* bc, KivDataUnit* bdu, bool forceLogContinuo)
{
    if (keepsLog(forceLogContinuo))
        return;
    const int removed = removeMatching(
        [bc, bdu](const TipoMessaggio& m) {
            return m.cartella == bc && m.dataUnit == bdu && m.level == TipoMessaggio::Debug;
        },
        nullptr);
    if (removed > 0)
        emit MessagesCleared();
}

void MsgMgr::ClearList(KivCartella* bc, KivDataUnit* bdu, int nrRiga, bool forceLogContinuo)
{
    if (keepsLog(forceLogContinuo))
        return;
    // Rows that the index does not cover need a scan of the whole list.
    if (!isRowKey(bdu, nrRiga)) {
        QList<qulonglong> removedIds;
        removeMatching(
            [bc, bdu, nrRiga](const TipoMessaggio& m) {
                return m.cartella == bc && m.dataUnit == bdu && m.nrRiga == nrRiga;
            },
            &removedIds);
        for (qulonglong id : qAsConst(removedIds))
            emit MessageDeleted(id);
        return;
    }
    QVector<qulonglong> removedIds;
    {
        QMutexLocker lock(&m_mutex);
        // A copy, because markRemoved takes ids out of the indexed list and finally erases it
        // while this loop runs.
        removedIds = m_rowIds.value(RowKey { bc, bdu, nrRiga });
        for (qulonglong id : qAsConst(removedIds)) {
            const auto found = std::lower_bound(m_messages.begin(), m_messages.end(), id,
                [](const StoredMessage& stored, qulonglong wanted) { return stored.id < wanted; });
            if (found != m_messages.end() && found->id == id && !found->removed)
                markRemoved(*found);
        }
        compactIfSparse();
    }
    // Clearing a row reports each message by id instead of sending MessagesCleared.
    for (qulonglong id : qAsConst(removedIds))
        emit MessageDeleted(id);
}

void MsgMgr::GetHelpOnMessage(int index)
{
    QString helpId;
    bool found = false;
    {
        QMutexLocker lock(&m_mutex);
        int live = 0;
        for (const StoredMessage& stored : m_messages) {
            if (stored.removed)
                continue;
            // The index counts live messages only, in the order of GetListaMessaggi(). With the
            // second of three messages marked, index 1 is the third. A negative index or one past
            // the end beeps.
            if (live++ == index) {
                helpId = stored.messaggio.helpId;
                found = true;
                break;
            }
        }
    }
    if (found)
        emit HelpRequested(helpId);
    else
        CSystem::MessageBeep(0);
}

void MsgMgr::SetMsgDisplay(bool b)
{
    m_msgDisplay = b;
    emit MsgDisplayChanged(b);
}

void MsgMgr::SetSuonoOn(bool b)
{
    m_soundOn = b;
    emit SuonoOnChanged(b);
}

void MsgMgr::ShowDebugWindow(bool show)
{
    emit ShowDebugWindowChanged(show);
}

void MsgMgr::DlgShow(TipoMessaggio& m)
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Messages from other threads are already stored and signalled by now; they just neither beep
    // nor open a prompt.
    if (!app || QThread::currentThread() != app->thread())
        return;
    // A burst of messages beeps once, at its first message.
    if (m_soundOn && m_beepTimer.restart() > 500)
        CSystem::MessageBeep(0);
    if (m_noDialog || !m_msgDisplay || !m_prompt)
        return;
    if (MsgToPanel::IsActive())
        return;
    // One operation, one alert: its other messages wait in the panel.
    if (!MsgOperation::TakeAlert())
        return;
    // A true result turns alerts off for the messages that follow, until SetMsgDisplay turns them
    // on again.
    if (m_prompt->ShowMessage(m)) {
        m_msgDisplay = false;
        emit MsgDisplayChanged(false);
    }
}
