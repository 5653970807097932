/*
 * Runs the exchange of contacts and groups between two local tables and the service, as a chain of
 * asynchronous steps. A start method passes the sign-in guard, then sends requests through the
 * connections object, and the replies come back to one handler that hands them to the parser. A
 * download waits for both feeds before it touches the tables, while a send posts group batches
 * first and contact batches only when all group replies are in. The queue, the selection and the
 * two pending counters carry a run from one step to the next, so their order of filling and
 * clearing matters.
 */
#include "cloud/google/gcontacts_tabmanager.h"

#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "cloud/google/googletestlogin.h"

#include <QCoreApplication>

namespace {

// One prompt serves all managers. It is built on first use and stays empty until SetCommitPrompt
// is called; while it is empty, StartSend with commit set returns before anything is sent.
GContacts_TabManager::CommitPrompt& promptStore()
{
    static GContacts_TabManager::CommitPrompt prompt;
    return prompt;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GContacts_TabManager", text);
}

const QString keySection = QStringLiteral("GOOGLE");
const QString keyGroup = QStringLiteral("GCONTACTS");
const QString keyLastUpdate = QStringLiteral("lastUpdateDate");

} // namespace

void GContacts_TabManager::SetCommitPrompt(CommitPrompt prompt)
{
    promptStore() = std::move(prompt);
}

// The caller owns the manager: the window given is not its QObject parent.
GContacts_TabManager::GContacts_TabManager(
    QObject*, KDTabDati* contacts, KDTabDati* groups, const QString& email)
    : tabContacts(contacts)
    , tabGroups(groups)
    , parser(contacts, groups, email)
    , connections(this, email)
{
    connect(&parser, &GContacts_XmlParser::sigParseError, this,
        &GContacts_TabManager::GoogleParserError);
    connect(&connections, &GContactsConnections::sigErrorOccured, this,
        &GContacts_TabManager::GoogleConnectionError);
    connect(&connections, &GContactsConnections::sigGotReply, this,
        &GContacts_TabManager::GoogleGotReply);
    for (const QString& name :
        { keyLastUpdate, QStringLiteral("email"), QStringLiteral("RegisteredIds") }) {
        KivCartella* c = tabContacts->GetCartella();
        QString value;
        // Only a key that cannot be read is written, as an empty value, so a stored update time
        // survives the construction of a new manager.
        if (c && !c->SysKey_GetValue(value, keySection, keyGroup, name))
            c->SysKey_SetValue(QString(), keySection, keyGroup, name);
    }
}

GContacts_TabManager::GContacts_TabManager(
    KDTabDati* contacts, KDTabDati* groups, const QString& email)
    : GContacts_TabManager(nullptr, contacts, groups, email)
{
    // Without a configured test account no address is its address.
    const QString testAccount = GoogleTestLogin::Account();
    if (!testAccount.isEmpty() && email == testAccount)
        connections.DoTestLogin();
}

QString GContacts_TabManager::sysKey(const QString& name) const
{
    QString value;
    if (KivCartella* c = tabContacts->GetCartella())
        c->SysKey_GetValue(value, keySection, keyGroup, name);
    return value;
}

void GContacts_TabManager::setSysKey(const QString& name, const QString& value)
{
    if (KivCartella* c = tabContacts->GetCartella())
        c->SysKey_SetValue(value, keySection, keyGroup, name);
}

// Each operation that waited for the sign-in resumes after it, once.
bool GContacts_TabManager::loginGuard(void (GContacts_TabManager::*resume)())
{
    if (connections.isAuthenticated()) {
        // Drops the connection made while waiting; otherwise a later sign-in would start this
        // operation again.
        disconnect(&connections, &GContactsConnections::sigLoginDone, this, resume);
        return true;
    }
    // Unique keeps repeated calls before the sign-in from resuming several times. Queued lets the
    // resumed operation run from the event loop, not inside the emission of sigLoginDone.
    connect(&connections, &GContactsConnections::sigLoginDone, this, resume,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connections.DoLogin();
    return false;
}

void GContacts_TabManager::StartDownload()
{
    errorMark = false;
    if (!loginGuard(&GContacts_TabManager::resumeDownload))
        return;
    const QString last = sysKey(keyLastUpdate);
    parser.SetLastUpdateTime(last);
    replies.clear();
    downloading = true;
    // Groups are requested with an invalid date whatever the key holds. Contacts get the stored
    // time, which is invalid too when the key is empty.
    connections.DownloadGroups(QDateTime());
    connections.DownloadContacts(QDateTime::fromString(last, Qt::ISODateWithMs));
}

void GContacts_TabManager::StartCompleteDownload()
{
    // The key is emptied in storage, so the download still reads it as empty if it has to wait for
    // the sign-in first.
    setSysKey(keyLastUpdate, QString());
    parser.clear();
    StartDownload();
}

void GContacts_TabManager::StartSend(bool commit)
{
    errorMark = false;
    // Entering again while a send is under way, for instance after the sign-in, keeps the
    // selection already made and does not prompt a second time.
    if (!sendUnderWay) {
        selection = parser.RetrieveModifiedContacts();
        if (commit) {
            RigaList shown = selection;
            const CommitPrompt& prompt = promptStore();
            if (!prompt
                || !prompt(shown, *tabGroups->GetRigheMap(RigaList::ListaBase),
                    tabContacts->GetVisteList().GetListaCampi()))
                return;
            selection = shown;
        }
        // Set only after the prompt has accepted, so a refused send collects its contacts afresh
        // next time.
        sendUnderWay = true;
    }
    if (!loginGuard(&GContacts_TabManager::resumeSend))
        return;
    queue = parser.GetNewGroupsXmlsToSend(selection);
    postGroups();
}

void GContacts_TabManager::DeleteAll()
{
    errorMark = false;
    if (!loginGuard(&GContacts_TabManager::resumeDeleteAll))
        return;
    // Cleared after the guard, so the rows stay until the sign-in is done, and before the
    // collection, which must see the emptied table.
    tabContacts->GetRigheMap(RigaList::ListaBase)->clear();
    selection = parser.RetrieveModifiedContacts();
    queue = parser.GetXmlToDeleteAllGroups();
    postGroups();
}

void GContacts_TabManager::postGroups()
{
    pendingGroups = 0;
    pendingContacts = 0;
    if (queue.isEmpty()) {
        // With no group to post, one empty reply is simulated so that the contacts stage starts by
        // the usual path. The count must be 1, since the handler drops replies when it is 0.
        pendingGroups = 1;
        GoogleGotReply(GContactsConnections::GroupsBatch, QString());
        return;
    }
    // The queue is copied and emptied because the handler reuses it to gather the replies. With
    // three feeds the counter goes 3, 2, 1, 0, and the last reply triggers the parsing.
    const QStringList feeds = queue;
    queue.clear();
    pendingGroups = feeds.size();
    for (const QString& feed : feeds)
        connections.SendGroups(feed);
}

void GContacts_TabManager::recordUndo()
{
    if (KivCartella* c = tabContacts->GetCartella())
        c->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_RIGHEIMPORTA, -1), false);
}

// GoogleGotReply comes here when the groups are through and there is no contact feed to post, so
// the run finishes without a sent message.
void GContacts_TabManager::endRun()
{
    // A failed request ends the run; the next send collects and asks again.
    sendUnderWay = false;
    downloading = false;
    selection.clear();
    queue.clear();
    replies.clear();
    pendingGroups = 0;
    pendingContacts = 0;
    emit Finished();
}

void GContacts_TabManager::GoogleGotReply(int type, const QString& reply)
{
    if (type == GContactsConnections::ContactsFeed || type == GContactsConnections::GroupsFeed) {
        // A feed that failed came empty: the download waits, and the next
        // one starts afresh.
        if (!downloading)
            return;
        replies.insert(type, reply);
        if (replies.value(GContactsConnections::GroupsFeed).isEmpty()
            || replies.value(GContactsConnections::ContactsFeed).isEmpty())
            return;
        // Recorded before the parser changes the tables. Groups are then parsed ahead of contacts,
        // whichever feed arrived first, because contact entries refer to groups.
        recordUndo();
        parser.ParseGroupsXml(replies.value(GContactsConnections::GroupsFeed));
        parser.ParseContactsXml(replies.value(GContactsConnections::ContactsFeed));
        replies.clear();
        downloading = false;
        // Stored only once both feeds have been parsed; an incomplete download leaves the old
        // time, and the next one asks from there again.
        setSysKey(keyLastUpdate, parser.lastUpdateTime);
        tabContacts->NotifyViewEndResetTable(true);
        tabGroups->NotifyViewEndResetTable(true);
        emit Finished();
        return;
    }
    if (type == GContactsConnections::GroupsBatch) {
        if (pendingGroups <= 0)
            return;
        queue.append(reply);
        if (--pendingGroups > 0)
            return;
        const QStringList results = queue;
        queue.clear();
        // Group results are taken in before the contact feeds are built, since those entries refer
        // to the groups.
        for (const QString& r : results)
            parser.ParseGroupsCommitXml(r);
        // The send stays under way with its selection: the next send posts
        // it again, groups first.
        if (errorMark)
            return;
        queue = parser.GetContactsXmlsToSend(selection);
        selection.clear();
        pendingContacts = 0;
        if (queue.isEmpty()) {
            endRun();
            return;
        }
        const QStringList feeds = queue;
        queue.clear();
        pendingContacts = feeds.size();
        for (const QString& feed : feeds)
            connections.SendContacts(feed);
        return;
    }
    // Types other than the two feeds and the group batch are counted here as contact batch
    // replies; those arriving with none pending are dropped.
    if (pendingContacts <= 0)
        return;
    queue.append(reply);
    if (--pendingContacts > 0)
        return;
    recordUndo();
    const QStringList results = queue;
    queue.clear();
    for (const QString& r : results)
        parser.ParseContactsCommitXml(r);
    // Unlike the group stage, errors here do not keep the send open: the next StartSend collects a
    // new selection.
    sendUnderWay = false;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            errorMark ? tr("Contacts sent with errors.") : tr("Contacts sent successfully."),
            tabContacts, -1, 0);
    tabContacts->NotifyViewEndResetTable(true);
    tabGroups->NotifyViewEndResetTable(true);
    emit Finished();
}

void GContacts_TabManager::GoogleConnectionError(const QString& error)
{
    emit sigError(error);
    if (errorsShown)
        IUserPrompt::Get()->Critical(error);
    // A failed request of a send marks it as sent with errors: a group
    // batch that failed comes back empty, which its parsing ignores, and
    // the send would otherwise read as successful.
    errorMark = true;
}

void GContacts_TabManager::GoogleParserError(const QString& error, int nRiga, int ncd)
{
    emit sigError(error);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(error, tabContacts, nRiga, ncd);
    // Parsing continues after an error. During group results the mark holds back the contact
    // feeds; during contact results it selects the closing message.
    errorMark = true;
}
