#pragma once

#include "base/tables/rigalist.h"
#include "cloud/google/gcontacts_xmlparser.h"
#include "cloud/google/gcontactsconnections.h"
#include "kivapp/flex/icontactssync.h"

#include <QHash>
#include <QStringList>

#include <functional>

class ColonnaList;
class KDTabDati;

// Drives the synchronisation of an address book's contacts and groups with
// the contacts service: signs in when needed, downloads both feeds and
// merges them groups first, sends the local changes after the person has
// confirmed them, groups batches before contacts batches. GUI thread only.
class GContacts_TabManager : public IContactsSync
{
    Q_OBJECT

public:
    // Shows the changes to send; false when the person cancels. The send
    // marks of `selection` are left as the person set them.
    using CommitPrompt =
        std::function<bool(RigaList& selection, const RigaList& groups, const ColonnaList& fields)>;
    static void SetCommitPrompt(CommitPrompt prompt);

    GContacts_TabManager(QObject* parent, KDTabDati* contacts, KDTabDati* groups, const QString& email);
    // The same; for the test account's address it signs in with the test
    // login at once.
    GContacts_TabManager(KDTabDati* contacts, KDTabDati* groups, const QString& email);

    void StartDownload() override;
    void StartCompleteDownload();
    void StartSend(bool commit) override;
    void DeleteAll();
    QString GetEmailUsed() const override { return parser.GetEmailUsed(); }

    // Without boxes the errors come out of sigError only (a run without a
    // person, the developer tests).
    void SetErrorsShown(bool shown) { errorsShown = shown; }

    GContactsConnections& Connections() { return connections; }
    GContacts_XmlParser& Parser() { return parser; }

signals:
    void sigError(const QString& error);

protected slots:
    void GoogleConnectionError(const QString& error);
    void GoogleParserError(const QString& error, int nRiga, int ncd);
    void GoogleGotReply(int type, const QString& reply);

private:
    bool loginGuard(void (GContacts_TabManager::*resume)());
    void resumeDownload() { StartDownload(); }
    void resumeSend() { StartSend(true); }
    void resumeDeleteAll() { DeleteAll(); }
    void postGroups();
    void endRun();
    void recordUndo();
    QString sysKey(const QString& name) const;
    void setSysKey(const QString& name, const QString& value);

    QHash<int, QString> replies;
    QStringList queue;
    KDTabDati* tabContacts;
    KDTabDati* tabGroups;
    RigaList selection;
    bool sendUnderWay = false;
    bool errorMark = false;
    bool errorsShown = true;
    bool downloading = false;
    int pendingGroups = 0;
    int pendingContacts = 0;
    GContacts_XmlParser parser;
    GContactsConnections connections;
};
