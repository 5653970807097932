#pragma once

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/scopedcartella.h"

#include <QObject>
#include <QStringList>

class GContacts_TabManager;
class KivCartella;
class KDTabDati;
class QEventLoop;

// Runs one synchronisation operation at a time for the contacts test on a
// new address book of its own: 0 complete download, 1 empty the contacts
// and send the test contact, 2 update the last contact and send it, 3 send
// the test contact, 4 delete everything of the account. Documents are used
// from the GUI thread only, so the operation runs there, in an event loop
// bounded by 30 s.
class GoogleThread : public QObject
{
    Q_OBJECT

public:
    GoogleThread();
    ~GoogleThread() override;

    void setOperation(int code) { operation = code; }
    void initialize();
    // The test contact: the service variant for true, the converter's otherwise.
    TipoRiga creaRiga(bool service) const;
    // The last contact row; an empty row without rows.
    TipoRiga getCurrentSyncRiga() const;
    // False when the operation did not end in time or the set-up failed;
    // an unknown code starts nothing and waits out the time.
    bool run(int timeoutMs = 30000);
    // The rows of the groups table; none before `initialize`.
    RigaList GroupRows() const;
    GContacts_TabManager* Manager() const { return manager; }
    KivCartella* Document() const { return document.Cartella(); }
    // The errors reported by the operations, oldest first.
    const QStringList& Errors() const { return errors; }

private slots:
    void operationFinished();

private:
    int operation = 0;
    ScopedCartella document;
    // Owned by the address book's engine.
    GContacts_TabManager* manager = nullptr;
    KDTabDati* contactsTable = nullptr;
    KDTabDati* groups = nullptr;
    QEventLoop* loop = nullptr;
    bool finished = false;
    QStringList errors;
};

// Checks the synchronisation of an address book with the contacts service:
// a contact converted to an entry and back, then, against the service the
// deployment names and its test account, download, delete all, send, update
// and download again.
class TestGContacts : public QObject
{
    Q_OBJECT

public:
    explicit TestGContacts(QObject* parent = nullptr);
    ~TestGContacts() override;

    static QString CheckRiga(const TipoRiga& first, const TipoRiga& second);
    QString CheckRigaFromXmlContent(const QString& xml, const TipoRiga& row) const;

private slots:
    void TestRigaConverter();
    void TestConnectivity();

private:
    GoogleThread thread;
};
