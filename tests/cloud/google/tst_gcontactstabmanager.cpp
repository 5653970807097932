/*
 * Runs the contacts synchronisation against a local test service and then compares both ends: the
 * rows of an address book and the contacts, groups and requests the service holds. The tests built
 * on Fixture start an operation through run(), which waits for the Finished signal, or watch that
 * signal by hand where it must stay away or come twice. The fixture's sign-in hands over a token
 * directly, so the real login plays no part until the last test. The sign-in, the commit prompt
 * and the user prompt are static hooks shared by the process, which is why the fixture's
 * destructor clears them.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontacts_tabmanager.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/contactsservice.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using Conv = GContacts_RigaConverter;

namespace {

// The third argument lands after the closed name element, so it must hold whole sibling elements
// such as a group link or a phone number. The three-argument arg() replaces the markers in one
// pass, so a "%1" inside a name is not replaced again. Nothing is escaped here: callers pass text
// that is already valid XML.
QString person(const QString& given, const QString& family, const QString& extra = QString())
{
    return QStringLiteral(
        "<gd:name><gd:givenName>%1</gd:givenName><gd:familyName>%2</gd:familyName></gd:name>%3")
        .arg(given, family, extra);
}

// The service, the deployment naming it, a sign-in that hands its token,
// a prompt that records the boxes and a message list.
struct Fixture
{
    // Members are destroyed in reverse order of declaration, so the managers go before the message
    // list set in them, and the deployment before the service whose address it holds.
    ContactsService service;
    LocalHttpsServer::TrustTestCertificate trust;
    std::unique_ptr<DeploymentSettings> deployment;
    MsgMgr messages;
    ScopedManagers managers;
    // Borrowed: the constructor hands ownership to IUserPrompt::Set, and this pointer is kept only
    // to read the recorded boxes.
    ScriptedUserPrompt* prompt = nullptr;
    std::unique_ptr<KivCartella> book = newAddressBook();
    // Created last in the constructor body, once the settings, the prompt and the sign-in hook are
    // in place, and destroyed first.
    std::unique_ptr<GContacts_TabManager> sync;
    // Counts calls of the sign-in hook, so a test can show that later operations reuse the first
    // sign-in.
    int signIns = 0;

    Fixture()
    {
        // The service starts first because the deployment setting is built from its address.
        service.start();
        deployment
            = std::make_unique<DeploymentSettings>("Google/ContactsAddress", service.address());
        managers.set(&messages);
        auto scripted = std::make_unique<ScriptedUserPrompt>();
        prompt = scripted.get();
        IUserPrompt::Set(std::move(scripted));
        // This sign-in answers within the call, without a browser or the event loop. The token is
        // set before success is reported, because the waiting operations resume from that report
        // and send the token with their requests.
        GContactsConnections::SetSignIn([this](GoogleConnections* c) {
            ++signIns;
            c->SetAccessToken(service.token);
            c->LoginSucceeded();
        });
        sync = std::make_unique<GContacts_TabManager>(nullptr, contacts(), groups(), QString());
    }
    // The manager goes first, while the hooks it may call still stand. The sign-in hook captures
    // this fixture, so it must not stay set after the fixture is gone.
    ~Fixture()
    {
        sync.reset();
        GContactsConnections::SetSignIn(nullptr);
        GContacts_TabManager::SetCommitPrompt(nullptr);
        IUserPrompt::Set(nullptr);
    }
    KDTabDati* contacts() const { return book->GetTabDati(100); }
    KDTabDati* groups() const { return book->GetTabDati(107); }
    // Returns the table's own base list, not a copy: an edit made through it is a local change
    // that the next send has to find.
    RigaList& rows() const { return *contacts()->GetRigheMap(RigaList::ListaBase); }
    // The spy is connected before the operation starts, so a Finished emitted inside start() is
    // not missed. The count is checked before waiting because wait() reacts only to a further
    // signal. The result is false when nothing arrives within 30 seconds.
    bool run(const std::function<void()>& start)
    {
        QSignalSpy finished(sync.get(), &IContactsSync::Finished);
        start();
        return finished.count() == 1 || finished.wait(30000);
    }
    // Texts of the boxes recorded since the fixture was made, whatever their kind. The list is not
    // reset between operations, so a test that runs several sees the boxes of all of them.
    QStringList criticals() const
    {
        QStringList out;
        for (const auto& d : prompt->Domande())
            out << d.messaggio;
        return out;
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }
    // Returns -1 when no row has that given name. Downloads and deletions move rows, so the tests
    // look the index up again rather than keep it.
    int rowNamed(const QString& given) const
    {
        int r = -1;
        return rows().GetNrRiga(Conv::NcdFirstName, given, r) ? r : -1;
    }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table of rows for its
// namesake. No state passes from one test to the next, since each builds its own service and book.
class GContactsTabManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void downloadThenSend();
    void failedFeedKeepsTheDownloadWaiting_data();
    void failedFeedKeepsTheDownloadWaiting();
    void failedGroupBatchKeepsTheSelection();
    void everyWaitingOperationResumes();
    void cancelledCommitPostsNothing();
    void completeDownloadBringsEverythingBack();
    void deleteAllEmptiesTheAccount();
    void randomEditsOnBothSidesConverge();
    void testAccountSignsInAtOnce_data();
    void testAccountSignsInAtOnce();
};

// One account goes through a download, undo and redo, a send and a second download, so later
// checks rest on what earlier steps left. Two contacts on the service give two rows; Cleo, added
// locally, makes three on both sides, and her new group makes two groups.
void GContactsTabManagerTest::downloadThenSend()
{
    Fixture f;
    QVERIFY(f.book);
    const QString club = f.service.addGroup("Club");
    const QString ada = f.service.addContact(person(
        "Ada", "Rossi", QStringLiteral("<gContact:groupMembershipInfo href='%1'/>").arg(club)));
    f.service.addContact(person("Bea", "Bianchi"));

    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    QCOMPARE(f.signIns, 1);
    QCOMPARE(f.rows().count(), 2);
    // The whole merge is one undo step.
    StoriaUndo& undo = f.book->GetStoriaUndo();
    QVERIFY(undo.isActiveUndo());
    QCOMPARE(undo.GetUndoCount(), 1);
    QVERIFY(undo.GetStringUndo().contains("Import"));
    QVERIFY(undo.UndoOperazione());
    QVERIFY(f.rowNamed("Ada") < 0);
    QVERIFY(undo.RedoOperazione());
    QCOMPARE(f.rows().count(), 2);
    // The row holds the group's name, although the service sent only a link to the group. Ada was
    // added to the service first and yet stands at index 1, so rows do not follow the order of
    // creation there.
    QCOMPARE(f.rows().at(1)->CampoDatiGetString(Conv::NcdGroupsId), QStringLiteral("Club"));
    QCOMPARE(f.sync->GetEmailUsed(), f.service.account);
    QString last;
    // The stored date is the service's clock with milliseconds, not the local one. The date limit
    // of the second download is worked out from this value.
    f.book->SysKey_GetValue(last, "GOOGLE", "GCONTACTS", "lastUpdateDate");
    QCOMPARE(last, f.service.clock.toString(Qt::ISODateWithMs));
    // The token goes in the header, never in an address.
    for (const QByteArray& head : f.service.heads) {
        QVERIFY(head.contains("Authorization: Bearer token-1"));
        QVERIFY(!head.contains("token-1 HTTP") && !head.split('\n').first().contains("token"));
    }
    // With no date stored yet, the first download must ask for everything.
    QVERIFY(!f.service.heads.first().contains("updated-min"));

    // Local changes: an edit, a new contact in a new group.
    f.rows().CampoDatiSet(f.rowNamed("Ada"), Conv::NcdEmailHome, "ada@x");
    // The row has no Google id and names a group that exists on neither side, so the send must
    // create the group as well as the contact.
    TipoRiga added;
    added.CampoDatiSet(Conv::NcdFirstName, "Cleo");
    added.CampoDatiSet(Conv::NcdGroupsId, "New");
    f.rows().AddRiga(added, true);
    f.service.requests.clear();
    QVERIFY(f.run([&] { f.sync->StartSend(false); }));
    // The order matters: a contact's entry refers to its group by the address the service gave it,
    // so the group must exist before Cleo is posted. The membership link checked below shows that
    // it did.
    QCOMPARE(f.service.requests,
        QStringList({ "POST /m8/feeds/groups/default/full/batch",
            "POST /m8/feeds/contacts/default/full/batch" }));
    QCOMPARE(f.messageTexts().last(), QStringLiteral("Contacts sent successfully."));
    QCOMPARE(f.service.groups.size(), 2);
    QCOMPARE(f.service.contacts.size(), 3);
    QVERIFY(f.service.contacts.value(ada).xml.contains("ada@x"));
    // The send writes the id given by the service back into the local row; later changes find
    // their contact through it.
    const QString cleo = f.rows().at(f.rowNamed("Cleo"))->CampoDatiGetString(Conv::NcdGoogleId);
    QVERIFY(f.service.contacts.contains(cleo));
    QVERIFY(f.service.contacts.value(cleo).xml.contains("groupMembershipInfo"));

    // The next download sends the stored date, less a margin, and finds nothing changed.
    f.service.heads.clear();
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    QString since;
    for (const QByteArray& head : f.service.heads) {
        // The first line of a request head reads "GET target HTTP/1.1", so the piece at index 1
        // after splitting at spaces is the target with its query.
        const QUrl url(QString::fromLatin1(head.split('\n').first().split(' ').value(1)));
        if (url.path().contains("contacts")) {
            since = QUrlQuery(url).queryItemValue("updated-min", QUrl::FullyDecoded);
            // The largest signed 32-bit number as the limit asks for the whole feed in one answer.
            QCOMPARE(QUrlQuery(url).queryItemValue("max-results"), QStringLiteral("2147483647"));
        }
    }
    // The margin is 300 seconds and the milliseconds are dropped: a stored 12:05:00.250 is sent as
    // 12:00:00.
    QCOMPARE(
        since, QDateTime::fromString(last, Qt::ISODateWithMs).addSecs(-300).toString(Qt::ISODate));
    QCOMPARE(f.rows().count(), 3);
    // Contacts this side has just sent must not come back as conflicts, even where the margin
    // makes the service list them again.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.rows().at(i)->tipoErrore, TipoRiga::ErroreNessuno);
    QCOMPARE(f.signIns, 1);
}

void GContactsTabManagerTest::failedFeedKeepsTheDownloadWaiting_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("server error") << "GET /m8/feeds/contacts/default/full"
                                  << LocalHttpsServer::httpReply(
                                         "500 Internal Server Error", "oops");
    // The status says success but there is no feed in the body, so the status alone must not count
    // as a good answer. This row also breaks the groups feed, while the other two break the
    // contacts feed.
    QTest::newRow("empty answer") << "GET /m8/feeds/groups/default/full"
                                  << LocalHttpsServer::httpReply("200 OK", "");
    QTest::newRow("signed out") << "GET /m8/feeds/contacts/default/full"
                                << LocalHttpsServer::httpReply("401 Unauthorized", "no");
}

// A feed that failed is reported and the download waits: nothing is
// merged and no end is announced; the next download starts afresh.
void GContactsTabManagerTest::failedFeedKeepsTheDownloadWaiting()
{
    QFETCH(QString, failing);
    QFETCH(QByteArray, answer);
    Fixture f;
    QVERIFY(f.book);
    f.service.addContact(person("Ada", "Rossi"));
    // An empty result lets the service answer in its usual way, so only the one named request goes
    // wrong.
    f.service.override
        = [&](const QString& request) { return request == failing ? answer : QByteArray(); };
    // run() does not fit here, because it waits for the very signal that must not come.
    QSignalSpy finished(f.sync.get(), &IContactsSync::Finished);
    f.sync->StartDownload();
    QVERIFY(QTest::qWaitFor([&] { return f.criticals().size() == 1; }, 30000));
    // The box shows that the failure was reported; the extra 300 ms give a wrongly sent Finished
    // time to appear before the count is checked.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QVERIFY2(
        f.criticals().first().startsWith("Connection error ("), qPrintable(f.criticals().first()));
    // The text names the feed's address, which helps to tell which request failed, but must not
    // give away the token.
    QVERIFY(f.criticals().first().contains("/m8/feeds/"));
    QVERIFY(!f.criticals().first().contains("token"));
    // This also holds when only the groups feed failed: a contacts feed that arrived well must not
    // be merged without its groups.
    QCOMPARE(f.rowNamed("Ada"), -1);
    // A refused token ends only the request: the sign-in holds until it expires.
    f.service.override = nullptr;
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    QVERIFY(f.rowNamed("Ada") >= 0);
    QCOMPARE(f.signIns, 1);
}

// A group batch that failed stops the send before its contacts: nothing is
// announced, and the next send posts the kept selection without asking again.
void GContactsTabManagerTest::failedGroupBatchKeepsTheSelection()
{
    Fixture f;
    QVERIFY(f.book);
    // The service does not know the group Club, so the send needs a group batch before the contact
    // can go.
    setRows(f.contacts(), { { { Conv::NcdFirstName, "Ada" }, { Conv::NcdGroupsId, "Club" } } });
    f.service.override = [](const QString& request) {
        return request.startsWith("POST /m8/feeds/groups")
            ? LocalHttpsServer::httpReply("500 Internal Server Error", "oops")
            : QByteArray();
    };
    int asked = 0;
    // This prompt accepts the selection unchanged; the counter tells whether the second send
    // opened it again.
    GContacts_TabManager::SetCommitPrompt([&](RigaList&, const RigaList&, const ColonnaList&) {
        ++asked;
        return true;
    });
    QSignalSpy finished(f.sync.get(), &IContactsSync::Finished);
    f.sync->StartSend(true);
    QVERIFY(QTest::qWaitFor([&] { return f.criticals().size() == 1; }, 30000));
    QTest::qWait(300);
    QCOMPARE(asked, 1);
    QCOMPARE(finished.count(), 0);
    // The group batch did go out and failed, so the missing contacts batch is due to that failure
    // and not to a send that never began.
    QVERIFY(f.service.requests.contains("POST /m8/feeds/groups/default/full/batch"));
    QVERIFY(!f.service.requests.contains("POST /m8/feeds/contacts/default/full/batch"));
    QVERIFY(!f.messageTexts().contains(QStringLiteral("Contacts sent successfully.")));
    QVERIFY(!f.messageTexts().contains(QStringLiteral("Contacts sent with errors.")));

    f.service.override = nullptr;
    QVERIFY(f.run([&] { f.sync->StartSend(true); }));
    QCOMPARE(asked, 1);
    QVERIFY(f.service.requests.contains("POST /m8/feeds/contacts/default/full/batch"));
    QVERIFY(f.messageTexts().contains(QStringLiteral("Contacts sent successfully.")));
    QVERIFY(!f.rows().at(0)->CampoDatiGetString(Conv::NcdGoogleId).isEmpty());
}

// Every operation that waited for the sign-in resumes after it.
void GContactsTabManagerTest::everyWaitingOperationResumes()
{
    Fixture f;
    QVERIFY(f.book);
    f.service.addContact(person("Ada", "Rossi"));
    setRows(f.contacts(), { { { Conv::NcdFirstName, "Bea" } } });
    GoogleConnections* pending = nullptr;
    // Replaces the fixture's hook, which would answer at once: this one only keeps the connection,
    // so the sign-in stays open until the test completes it.
    GContactsConnections::SetSignIn([&](GoogleConnections* c) {
        ++f.signIns;
        pending = c;
    });
    QSignalSpy finished(f.sync.get(), &IContactsSync::Finished);
    f.sync->StartSend(false);
    f.sync->StartDownload();
    QVERIFY(pending);
    // The send opened the sign-in and the download joined it: a second sign-in here would mean
    // that operations do not share the pending one.
    QCOMPARE(f.signIns, 1);
    QVERIFY(f.service.requests.isEmpty());
    pending->SetAccessToken(f.service.token);
    pending->LoginSucceeded();
    // Two operations were started, so two Finished signals are due. run() accounts for one only,
    // hence the separate spy.
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 2; }, 30000));
    QVERIFY(f.service.requests.contains("POST /m8/feeds/contacts/default/full/batch"));
    QVERIFY(f.service.requests.contains("GET /m8/feeds/contacts/default/full"));
}

// A refusal in the commit prompt ends the send before any request, group batch included. Unlike a
// send stopped by a failed batch, a refused one keeps no selection, so the next attempt asks
// again.
void GContactsTabManagerTest::cancelledCommitPostsNothing()
{
    Fixture f;
    QVERIFY(f.book);
    setRows(f.contacts(), { { { Conv::NcdFirstName, "Ada" } }, { { Conv::NcdFirstName, "Bea" } } });
    int asked = 0;
    bool accept = false;
    GContacts_TabManager::SetCommitPrompt(
        [&](RigaList& selection, const RigaList&, const ColonnaList&) {
            ++asked;
            TipoRiga r;
            // The row is copied out, changed and written back with RigaSet; changing the copy
            // alone would leave the selection as it was. An empty send mark takes Ada, at index 0,
            // out of the send.
            selection.RigaGet(0, r);
            r.ContNotesSet(Conv::NcdNotesSendMark, QString());
            selection.RigaSet(0, r);
            return accept;
        });
    QSignalSpy finished(f.sync.get(), &IContactsSync::Finished);
    f.sync->StartSend(true);
    QTest::qWait(200);
    QCOMPARE(asked, 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(f.service.requests.isEmpty());
    accept = true;
    QVERIFY(f.run([&] { f.sync->StartSend(true); }));
    QCOMPARE(asked, 2);
    // Two rows were offered and one was unmarked, so one contact arrives. Only the row that was
    // sent, at index 1, receives an id.
    QCOMPARE(f.service.contacts.size(), 1);
    QVERIFY(f.rows().at(0)->CampoDatiGetString(Conv::NcdGoogleId).isEmpty());
    QVERIFY(!f.rows().at(1)->CampoDatiGetString(Conv::NcdGoogleId).isEmpty());
}

// Empties both local tables after an ordinary download. The date stored by that download would
// hide the unchanged contacts from another ordinary one, so the complete download has to ignore
// it.
void GContactsTabManagerTest::completeDownloadBringsEverythingBack()
{
    Fixture f;
    QVERIFY(f.book);
    const QString club = f.service.addGroup("Club");
    f.service.addContact(person(
        "Ada", "Rossi", QStringLiteral("<gContact:groupMembershipInfo href='%1'/>").arg(club)));
    f.service.addContact(person("Bea", "Bianchi"));
    f.service.addContact(person("Cleo", "Neri"));
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    QCOMPARE(f.rows().count(), 3);

    // The rows are gone here while nothing changed on the service: only a
    // complete download, which sends no date, brings them back, linked.
    f.rows().clear();
    f.groups()->GetRigheMap(RigaList::ListaBase)->clear();
    f.service.heads.clear();
    QVERIFY(f.run([&] { f.sync->StartCompleteDownload(); }));
    QVERIFY2(f.criticals().isEmpty(), qPrintable(f.criticals().join('\n')));
    // The heads were cleared just before, so the loop sees the complete download's requests alone.
    // It must ask neither for a date range nor for deleted entries.
    for (const QByteArray& head : f.service.heads)
        QVERIFY(!head.contains("updated-min") && !head.contains("showdeleted"));
    QCOMPARE(f.rows().count(), 3);
    QCOMPARE(f.groups()->GetRigheMap(RigaList::ListaBase)->count(), 1);
    for (const QString& name : { "Ada", "Bea", "Cleo" }) {
        const int r = f.rowNamed(name);
        QVERIFY2(r >= 0, qPrintable(name));
        const QString id = f.rows().at(r)->CampoDatiGetString(Conv::NcdGoogleId);
        QVERIFY(f.service.contacts.contains(id));
        QCOMPARE(f.rows().at(r)->tipoErrore, TipoRiga::ErroreNessuno);
    }
    QCOMPARE(f.rows().at(f.rowNamed("Ada"))->CampoDatiGetString(Conv::NcdGroupsId),
        QStringLiteral("Club"));
    // The parser's ids are counted after two downloads of the same three contacts: six would mean
    // that the second one registered them twice.
    QCOMPARE(f.sync->Parser().RegisteredIds().size(), 3);
    QString last;
    f.book->SysKey_GetValue(last, "GOOGLE", "GCONTACTS", "lastUpdateDate");
    QCOMPARE(last, f.service.clock.toString(Qt::ISODateWithMs));
    // Nothing is sent afterwards: the rows are as the service has them.
    f.service.requests.clear();
    // A send with no contact to post still ends with Finished, otherwise run() would fail here.
    // The check below rules out a contacts batch only.
    QVERIFY(f.run([&] { f.sync->StartSend(false); }));
    QVERIFY(!f.service.requests.contains("POST /m8/feeds/contacts/default/full/batch"));
}

void GContactsTabManagerTest::deleteAllEmptiesTheAccount()
{
    Fixture f;
    QVERIFY(f.book);
    const QString club = f.service.addGroup("Club");
    // A group without members, to show that the deletion covers the groups themselves and not only
    // those that contacts refer to.
    f.service.addGroup("Team");
    f.service.addContact(person(
        "Ada", "Rossi", QStringLiteral("<gContact:groupMembershipInfo href='%1'/>").arg(club)));
    f.service.addContact(person("Bea", "Bianchi"));
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    // A contact only here, not yet sent: it goes with the table, nothing is posted for it.
    TipoRiga local;
    local.CampoDatiSet(Conv::NcdFirstName, "Dan");
    f.rows().AddRiga(local, true);

    // A send that failed leaves the error mark; the deletion starts afresh.
    f.service.override = [](const QString& request) {
        return request.startsWith("POST /m8/feeds/contacts")
            ? LocalHttpsServer::httpReply("500 Internal Server Error", "oops")
            : QByteArray();
    };
    f.rows().CampoDatiSet(f.rowNamed("Bea"), Conv::NcdEmailHome, "bea@x");
    // A contacts batch that failed still ends the send with Finished and a message, whereas a
    // failed group batch ends it without either. That is why run() succeeds here.
    QVERIFY(f.run([&] { f.sync->StartSend(false); }));
    QCOMPARE(f.messageTexts().last(), QStringLiteral("Contacts sent with errors."));
    f.service.override = nullptr;

    f.service.requests.clear();
    QVERIFY(f.run([&] { f.sync->DeleteAll(); }));
    QCOMPARE(f.messageTexts().last(), QStringLiteral("Contacts sent successfully."));
    // One batch for each kind and nothing more: Dan, who has no id, adds no request of his own.
    QCOMPARE(f.service.requests,
        QStringList({ "POST /m8/feeds/groups/default/full/batch",
            "POST /m8/feeds/contacts/default/full/batch" }));
    QCOMPARE(f.rows().count(), 0);
    for (const ContactsService::Item& item : f.service.contacts)
        QVERIFY(item.deleted);
    for (const ContactsService::Item& item : f.service.groups)
        QVERIFY(item.deleted);
    // The service keeps deleted items with a flag, so the size does not drop. It stays at two, Ada
    // and Bea; a third would mean that Dan had been posted.
    QCOMPARE(f.service.contacts.size(), 2);
    QVERIFY(f.sync->Parser().RegisteredIds().isEmpty());

    // A complete download afterwards finds nothing left.
    QVERIFY(f.run([&] { f.sync->StartCompleteDownload(); }));
    QCOMPARE(f.rows().count(), 0);
}

// Both sides start from the same contacts; every round edits both at
// random, then downloads and sends. Afterwards every synchronised row
// equals its contact on the service, each conflict is visible as its pair,
// and no contact is lost on either side.
void GContactsTabManagerTest::randomEditsOnBothSidesConverge()
{
    Fixture f;
    QVERIFY(f.book);
    // The fixed seed gives the same edits on every run, so a failure can be repeated. One more or
    // one fewer draw anywhere shifts all the later ones and makes it a different test.
    QRandomGenerator random(126);
    for (int i = 0; i < 200; ++i)
        f.service.addContact(
            person(QStringLiteral("G%1").arg(i), QStringLiteral("F%1").arg(i % 17)));
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));
    QCOMPARE(f.rows().count(), 200);
    int localNames = 0;
    int conflictsSeen = 0;
    for (int round = 0; round < 10; ++round) {
        // The service's side.
        const QStringList ids = f.service.contacts.keys();
        for (int k = 0; k < 8; ++k) {
            const QString id = ids.at(random.bounded(ids.size()));
            if (f.service.contacts.value(id).deleted)
                continue;
            // About one draw in five deletes. The others give a name that shows its origin, such
            // as S3_5 for round 3 and step 5, with 5 as the phone number.
            if (random.bounded(5) == 0)
                f.service.remove(id);
            else
                f.service.change(id,
                    person(QStringLiteral("S%1_%2").arg(round).arg(k), "Srv",
                        QStringLiteral(
                            "<gd:phoneNumber "
                            "rel='http://schemas.google.com/g/2005#home'>%1</gd:phoneNumber>")
                            .arg(k)));
        }
        if (round % 3 == 0)
            f.service.addContact(person(QStringLiteral("N%1").arg(round), "New"));
        // The local side.
        for (int k = 0; k < 8; ++k) {
            // The bound is read anew for each draw because deletions shrink the table. It cannot
            // reach zero: ten rounds with at most eight deletions on each side remove 160 of the
            // 200 rows at most.
            const int r = random.bounded(f.rows().count());
            // Value 0 deletes, 1 changes the group, and 2 and 3 both rename, so half of the draws
            // are renames, the edit most likely to meet a change of the same contact on the
            // service.
            switch (random.bounded(4)) {
            case 0:
                f.rows().DeleteRiga(r);
                break;
            case 1:
                f.rows().CampoDatiSet(r, Conv::NcdGroupsId, QStringLiteral("Grp%1").arg(round % 3));
                break;
            default:
                f.rows().CampoDatiSet(
                    r, Conv::NcdFirstName, QStringLiteral("L%1").arg(++localNames));
                break;
            }
        }
        // The download comes before the send so that a contact edited on both sides is met as a
        // conflict before the local version could overwrite the service's.
        QVERIFY(f.run([&] { f.sync->StartDownload(); }));
        QVERIFY(f.run([&] { f.sync->StartSend(false); }));
        QVERIFY2(f.criticals().isEmpty(), qPrintable(f.criticals().join('\n')));
        // A conflict left in the table is counted again in later rounds; the total only has to
        // show that some occurred.
        for (int i = 0; i < f.rows().count(); ++i)
            conflictsSeen += f.rows().at(i)->tipoErrore == TipoRiga::ErroreErrore ? 1 : 0;
    }
    // With no edits before it, this download leaves both sides settled for the comparison.
    QVERIFY(f.run([&] { f.sync->StartDownload(); }));

    const RigaList& groups = *f.groups()->GetRigheMap(RigaList::ListaBase);
    int linked = 0;
    for (int i = 0; i < f.rows().count(); ++i) {
        const TipoRiga* row = f.rows().at(i);
        const QString id = row->CampoDatiGetString(Conv::NcdGoogleId);
        if (row->tipoErrore == TipoRiga::ErroreErrore) {
            // The local half of a conflict stays below the service's version.
            QVERIFY(i > 0);
            QVERIFY(id.isEmpty());
        }
        if (id.isEmpty())
            continue;
        ++linked;
        QVERIFY2(f.service.contacts.contains(id), qPrintable(id));
        const ContactsService::Item item = f.service.contacts.value(id);
        QVERIFY2(!item.deleted, qPrintable(id));
        QDomDocument doc;
        // The false argument turns namespace processing off, so elements keep their prefixed tag
        // names, such as gd:name.
        QVERIFY(doc.setContent(f.service.entry(id, item), false));
        const TipoRiga there = Conv::XmlToRiga(doc.documentElement(), groups);
        // The service's entry goes through the converter with the local groups, so group links
        // become names and both rows can be compared as plain text, field by field.
        for (int ncd : Conv::GetListNcd())
            QCOMPARE(row->CampoDatiGetString(ncd), there.CampoDatiGetString(ncd));
    }
    // Every contact alive on the service has its row.
    int alive = 0;
    for (auto it = f.service.contacts.cbegin(); it != f.service.contacts.cend(); ++it) {
        if (it->deleted)
            continue;
        ++alive;
        int r = -1;
        QVERIFY2(f.rows().GetNrRiga(Conv::NcdGoogleId, it.key(), r), qPrintable(it.key()));
    }
    // Each living contact has a row and each linked row a living contact; equal counts then also
    // rule out two rows sharing one id.
    QCOMPARE(linked, alive);
    // Without a single conflict the checks on conflict pairs above would have passed without
    // testing anything.
    QVERIFY(conflictsSeen > 0);
}

void GContactsTabManagerTest::testAccountSignsInAtOnce_data()
{
    QTest::addColumn<bool>("testAccount");
    QTest::newRow("the test account") << true;
    QTest::newRow("another account") << false;
}

// Made without a window for the test account's address, the manager signs
// in with the test login's token at once, never through the browser.
void GContactsTabManagerTest::testAccountSignsInAtOnce()
{
    QFETCH(bool, testAccount);
    LocalHttpsServer::TrustTestCertificate trust;
    ContactsTestAccount account;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    const QString email
        = testAccount ? account.service.account : QStringLiteral("someone.else@example.org");
    // No operation is started: the constructor itself begins the sign-in, and the address alone
    // decides whether it does.
    GContacts_TabManager sync(book->GetTabDati(100), book->GetTabDati(107), email);
    if (testAccount) {
        QVERIFY(QTest::qWaitFor([&sync] { return sync.Connections().IsLoggedIn(); }, 10000));
        QCOMPARE(account.service.tokenRequests.size(), 1);
        // The single token request exchanges a refresh token already held, which is why no consent
        // page is needed.
        QCOMPARE(account.service.tokenRequests.first().queryItemValue("grant_type"),
            QStringLiteral("refresh_token"));
    } else {
        // Nothing is expected here, so there is no signal to wait for; the pause gives an unwanted
        // sign-in time to show.
        QTest::qWait(200);
        QVERIFY(!sync.Connections().IsLoggedIn());
        QVERIFY(account.service.tokenRequests.isEmpty());
    }
    QVERIFY(account.browser.opened.isEmpty());
}

// A class with Q_OBJECT defined in a .cpp file needs its generated moc code included in that same
// file, at the end, once the class is known.
KIVARA_REGISTER_TEST(GContactsTabManagerTest)
#include "tst_gcontactstabmanager.moc"
