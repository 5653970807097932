#pragma once

#include "base/tables/fastgetnrriga.h"
#include "base/tables/rigalist.h"
#include "base/values/strucampichiavisort.h"

#include <QDomDocument>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class KDTabDati;
class TipoRiga;

// Keeps the contacts and groups tables of one address book in step with one
// account of the contacts service: merges downloaded feeds, keeps the
// register of the ids the service knows, lists the local changes, builds the
// batch feeds that send them and reads their results. GUI thread only.
class GContacts_XmlParser : public QObject
{
    Q_OBJECT

public:
    // Larger answers are refused before they are parsed.
    static constexpr int MaxFeedBytes = 64 * 1024 * 1024;

    GContacts_XmlParser(KDTabDati* contacts, KDTabDati* groups, const QString& email);

    void clear();
    void SetLastUpdateTime(const QString& time) { lastUpdateTime = time; }
    void ParseGroupsXml(const QString& feed);
    void ParseContactsXml(const QString& feed);
    RigaList GetDeletedIds() const;
    RigaList RetrieveModifiedContacts();
    void SaveRegisteredIds();

    QStringList GetNewGroupsXmlsToSend(const RigaList& changes) const;
    QStringList GetContactsXmlsToSend(const RigaList& changes) const;
    QStringList GetXmlToDeleteAllGroups() const;
    void ParseGroupsCommitXml(const QString& result);
    void ParseContactsCommitXml(const QString& result);

    QString GetEmailUsed() const { return emailUsed; }
    const QHash<QString, QString>& RegisteredIds() const { return registeredIds; }

    const int maxEntriesPerFeed = 90;
    int totalResults = 0;
    QString emailUsed;
    QString lastUpdateTime;

signals:
    void sigParseError(QString message, int row, int field);

private:
    // False with the message sent: not well-formed, too large, or with a
    // document type declaration (entities are never expanded).
    bool parseFeed(const QString& text, QDomDocument& doc);
    bool ContactsAllNew(const QDomElement& root);
    bool ContactsDoMerge(const QDomElement& root);
    void ContactsProcessEntry(const QDomElement& entry, const QHash<QString, int>& deleted,
        QList<TipoRiga>& news, QList<TipoRiga>& updates, QList<TipoRiga>& conflicts,
        QStringList& deletedOnServer);
    static bool AutoSolveConflicts(const TipoRiga& local, const TipoRiga& server, const QList<int>& changed);
    void ImportUpdates(const TipoRiga& server);
    void ImportNewFromServer(const TipoRiga& row);
    void ImportConflicts(const TipoRiga& server);
    void DeSyncronizeContact(const QString& id);
    void ContactsProcessCommit(QDomElement entry, const QString& updated);
    RigaList& contactRows() const;
    RigaList& groupRows() const;
    int rowOfId(const QString& id);
    void storeKey(const QString& name, const QString& value);

    QHash<QString, QString> registeredIds;
    StruCampiChiaviSort sortKeys;
    KDTabDati* tabContacts;
    KDTabDati* tabGroups;
    FastGetNrRiga idIndex;
};
