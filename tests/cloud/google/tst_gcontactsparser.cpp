/*
 * Feeds hand-written Atom answers to GContacts_XmlParser and checks what they do to an in-memory
 * address book. Builder functions assemble the XML, and Book owns the tables and finds rows by
 * contact id or given name. The tests follow one cycle: a download fills or merges rows and
 * records their ids in a register stored with the book, local edits are then listed as changes,
 * changes become batch feeds, and commit answers are written back to the rows. Book must outlive
 * each parser built on its tables, so every test declares it first.
 */
#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontacts_xmlparser.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

using Conv = GContacts_RigaConverter;

namespace {

// Used both as the id of the feeds and as the account handed to the parser. The two have to agree,
// because a contacts feed whose id differs from the parser's account is refused.
const QString accountAddress = QStringLiteral("me@example.org");

// Wraps ready-made entries in a feed root. The arguments go in unescaped, so they must already be
// valid XML text. The total is free text to this helper and is not checked against the number of
// entries.
QString feed(const QString& id, const QString& updated, int total, const QStringList& entries)
{
    // The entries are appended after the placeholders are filled, so a percent sign inside an
    // entry is never taken for a placeholder.
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"
                          "<feed xmlns='http://www.w3.org/2005/Atom' xmlns:gd='http://schemas.google.com/g/2005'"
                          " xmlns:gContact='http://schemas.google.com/contact/2008'"
                          " xmlns:openSearch='http://a9.com/-/spec/opensearch/1.1/'"
                          " xmlns:batch='http://schemas.google.com/gdata/batch'>"
                          "<id>%1</id><updated>%2</updated><openSearch:totalResults>%3</openSearch:totalResults>")
               .arg(id, updated)
               .arg(total)
        + entries.join(QString()) + QStringLiteral("</feed>");
}

// The id is only the last part of the contact's address; Book::rowOf adds the same prefix, and the
// two must stay equal. The extra text is placed as raw XML after the name.
QString contact(const QString& id, const QString& etag, const QString& given, const QString& family,
    const QString& extra = QString())
{
    // The placeholders are numbered by argument, not by position, so the etag comes first in the
    // text but is %2. The updated stamp is the same for every contact, which leaves the etag as
    // the sign that a version is newer.
    return QStringLiteral("<entry gd:etag='%2'><id>http://x/c/%1</id><updated>2024-05-01T10:00:00Z</updated>"
                          "<gd:name><gd:givenName>%3</gd:givenName><gd:familyName>%4</gd:familyName></gd:name>%5"
                          "</entry>")
        .arg(id, etag, given, family, extra);
}

// A deletion notice carries the id and the marker alone, without etag or name, so the parser can
// only match it to a row by id.
QString deletedContact(const QString& id)
{
    return QStringLiteral("<entry><id>http://x/c/%1</id><gd:deleted/></entry>").arg(id);
}

// One system group, one plain group and one deleted group: after parsing, two rows are expected,
// Family without its title prefix and Club. Group entries use their own id path, which contacts
// refer to in their membership href.
QString groupsFeed()
{
    return feed(accountAddress, "2024-05-01T10:00:00Z", 3,
        { "<entry><id>http://x/g/1</id><title>System Group: Family</title>"
          "<gContact:systemGroup id='Family'/></entry>",
            "<entry><id>http://x/g/2</id><title>Club</title></entry>",
            "<entry><id>http://x/g/3</id><title>Gone</title><gd:deleted/></entry>" });
}

struct Book
{
    // Owns the tables; the pointers and references handed out below are borrowed from it and must
    // not be used after the Book is gone.
    std::unique_ptr<KivCartella> cartella = newAddressBook();
    KDTabDati* contacts() const { return cartella->GetTabDati(100); }
    KDTabDati* groups() const { return cartella->GetTabDati(107); }
    RigaList& rows() const { return *contacts()->GetRigheMap(RigaList::ListaBase); }
    // Expects an index of an existing row. The lookups below return -1 when nothing matches, so
    // check their result first where a row may be missing.
    QString cell(int row, int ncd) const { return rows().at(row)->CampoDatiGetString(ncd); }
    // Finds a row by its link to the service, so it stays right when rows are inserted or sorted.
    // A row that has been unlinked is no longer found this way; use rowNamed for it.
    int rowOf(const QString& id) const
    {
        int r = -1;
        return rows().GetNrRiga(Conv::NcdGoogleId, "http://x/c/" + id, r) ? r : -1;
    }
    int rowNamed(const QString& given) const
    {
        int r = -1;
        return rows().GetNrRiga(Conv::NcdFirstName, given, r) ? r : -1;
    }
    QStringList givenNames() const
    {
        // Keeps the table order and includes blank rows as empty strings, so one comparison checks
        // names, order and the absence of leftover rows.
        QStringList out;
        for (int i = 0; i < rows().count(); ++i)
            out.append(cell(i, Conv::NcdFirstName));
        return out;
    }
    // Reads what is stored in the book rather than what a parser holds in memory. The lookup's own
    // result is dropped, so a missing key and an empty value both give an empty string.
    QString sysKey(const QString& name) const
    {
        QString v;
        cartella->SysKey_GetValue(v, "GOOGLE", "GCONTACTS", name);
        return v;
    }
};

// Every data field of every row: what a refused feed must leave alone.
QList<QMap<int, QString>> snapshot(RigaList& rows)
{
    // Holds copies of the strings in row order, so later edits do not alter it, and comparing two
    // snapshots shows added, removed, moved and changed rows. Notes and error marks are not part
    // of it.
    QList<QMap<int, QString>> out;
    for (int i = 0; i < rows.count(); ++i) {
        QMap<int, QString> r;
        for (int ncd : rows.at(i)->contDati.Ncds())
            r.insert(ncd, rows.at(i)->CampoDatiGetString(ncd));
        out.append(r);
    }
    return out;
}

// Returns -1 for text that is not XML, the empty string included, so a broken feed cannot pass for
// one with no entries.
int entriesIn(const QString& xml)
{
    QDomDocument doc;
    // Namespace processing is off, so elements keep their prefixed names and the plain name
    // "entry" is matched as written.
    if (!doc.setContent(xml, false))
        return -1;
    return doc.documentElement().elementsByTagName("entry").count();
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// of its own: it fills the table from which the slot of the same name without the ending is run
// once per row. Each test builds its own Book, so none depends on what another left behind.
class GContactsParserTest : public QObject
{
    Q_OBJECT

private slots:
    void firstDownloadFillsTheBook();
    void downloadMergesChanges();
    void cancelledDownloadComesAgain();
    void completeDownloadRegistersContactsAlreadyInTheBook();
    void unlinkableEntriesAreNotImported();
    void refusedFeedsChangeNothing_data();
    void refusedFeedsChangeNothing();
    void contactBatchesHoldAtMostNinety();
    void groupBatchesCreateMissingGroups();
    void commitResultsReachTheirRows_data();
    void commitResultsReachTheirRows();
    void successWithoutIdKeepsTheLink();
    void idListedForRemovalIsNotAlsoUpdated();
    void unreadableGroupEntryTakesItsNumber();
    void createdGroupsJoinTheTable();
};

void GContactsParserTest::firstDownloadFillsTheBook()
{
    Book book;
    QVERIFY(book.cartella);
    // Two blank rows stand in the table beforehand; the names compared below show that they are
    // gone after the first download.
    setRows(book.contacts(), { {}, {} });
    // With no account given, the parser takes it from the feed, which GetEmailUsed confirms
    // further down.
    GContacts_XmlParser parser(book.contacts(), book.groups(), QString());
    // Groups are read before contacts because a contact names its groups only by href; the word
    // Family, expected in Aldo's row below, comes from this feed.
    parser.ParseGroupsXml(groupsFeed());
    RigaList& groups = *book.groups()->GetRigheMap(RigaList::ListaBase);
    QCOMPARE(groups.count(), 2);
    QCOMPARE(groups.at(0)->CampoDatiGetString(100), QStringLiteral("Family"));
    QCOMPARE(groups.at(1)->CampoDatiGetString(100), QStringLiteral("Club"));

    parser.ParseContactsXml(feed(accountAddress, "2024-05-02T00:00:00Z", 3,
        { contact("1", "E", "Aldo", "Rossi", "<gContact:groupMembershipInfo href='http://x/g/1'/>"),
            contact("2", "E", "Carla", "Bianchi"), contact("3", "E", "Ada", "Rossi") }));
    // Sorted by family name, then given name: Bianchi Carla, Rossi Ada, Rossi Aldo, although the
    // feed sent Aldo first.
    QCOMPARE(book.givenNames(), QStringList({ "Carla", "Ada", "Aldo" }));
    QCOMPARE(book.cell(2, Conv::NcdGroupsId), QStringLiteral("Family"));
    QCOMPARE(parser.GetEmailUsed(), accountAddress);
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("2024-05-02T00:00:00Z"));
    QCOMPARE(parser.RegisteredIds().size(), 3);
    // The register is also written to the book as XML with one entry per contact, which is what
    // the second parser below starts from.
    QCOMPARE(entriesIn(book.sysKey("RegisteredIds")), 3);

    // The register outlives the parser.
    GContacts_XmlParser again(book.contacts(), book.groups(), accountAddress);
    QCOMPARE(again.RegisteredIds().keys().size(), 3);
    QCOMPARE(again.RegisteredIds().value("http://x/c/2"), parser.RegisteredIds().value("http://x/c/2"));
    // Clearing empties the stored register too, not just the parser's copy.
    again.clear();
    QCOMPARE(book.sysKey("RegisteredIds"), QString());
}

void GContactsParserTest::downloadMergesChanges()
{
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), QString());
    parser.ParseGroupsXml(groupsFeed());
    const QString phone = QStringLiteral("<gd:phoneNumber rel='http://schemas.google.com/g/2005#home'>1</gd:phoneNumber>");
    const QString mail = QStringLiteral("<gd:email rel='http://schemas.google.com/g/2005#home' address='a@x'/>");
    // Nine contacts form the common starting point, all with etag E1. Each one is then used for a
    // single merge case, recognised by its id in the edits and in the second feed.
    parser.ParseContactsXml(feed(accountAddress, "T1", 9,
        { contact("1", "E1", "Anna", "Alfa", mail), contact("2", "E1", "Bea", "Beta"),
            contact("3", "E1", "Cleo", "Gamma"), contact("4", "E1", "Dora", "Delta"),
            contact("5", "E1", "Eva", "Epsilon"), contact("6", "E1", "Fay", "Zeta"),
            contact("7", "E1", "Gina", "Eta"), contact("8", "E1", "Hal", "Theta"),
            contact("10", "E1", "Leo", "Kappa") }));
    QCOMPARE(book.rows().count(), 9);

    // Local edits.
    book.rows().CampoDatiSet(book.rowOf("1"), 3033, "keep");
    // The second feed brings the same new name, so the two sides agree. Contact 3 gets Clio here
    // and Cloe there, which is a real conflict.
    book.rows().CampoDatiSet(book.rowOf("2"), Conv::NcdFirstName, "Bee");
    book.rows().CampoDatiSet(book.rowOf("3"), Conv::NcdFirstName, "Clio");
    // The conflict need not be in the name: here both sides write different notes while the name
    // stays the same.
    book.rows().CampoDatiSet(book.rowOf("4"), Conv::NcdNotes, "mine");
    // Deleted here but changed on the service; the row must stay away and the deletion must still
    // be sent.
    book.rows().DeleteRiga(book.rowOf("6"));
    book.rows().CampoDatiSet(book.rowOf("7"), Conv::NcdArchivedDate, "20240101");
    book.rows().CampoDatiSet(book.rowOf("8"), Conv::NcdGoogleNotSynchronized, "1");
    // A row with a name but no id is a contact the service does not know yet. The blank row added
    // after it must not be taken for one.
    TipoRiga added;
    added.CampoDatiSet(Conv::NcdFirstName, "Zoe");
    book.rows().AddRiga(added, true);
    book.rows().AddRiga(TipoRiga(), true);

    parser.SetLastUpdateTime("T1");
    QSignalSpy errors(&parser, &GContacts_XmlParser::sigParseError);
    // Contact 10 arrives with a changed family name but the old etag E1. The etag decides, so the
    // new name is ignored. Contact 9 is the only one the book has not seen.
    parser.ParseContactsXml(feed(accountAddress, "T2", 10,
        { contact("1", "E2", "Anna", "Alfa", phone), contact("2", "E2", "Bee", "Beta", phone),
            contact("3", "E2", "Cloe", "Gamma"), contact("4", "E2", "Dora", "Delta", "<content>theirs</content>"),
            deletedContact("5"), contact("6", "E2", "Fay", "Zeta", phone), contact("7", "E2", "Gina", "Changed"),
            contact("8", "E2", "Hal", "Changed"), contact("9", "E1", "Ivo", "Iota"),
            contact("10", "E1", "Leo", "Unseen") }));
    // Conflicts are marked on the rows and are not reported through the error signal.
    QCOMPARE(errors.count(), 0);
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("T2"));

    // Changed on the service only: every synchronised field, the rest kept.
    int r = book.rowOf("1");
    // The new version has no mail address, so the old one is emptied: an update replaces all
    // synchronised fields, including those the service no longer sends. Field 3033 is not among
    // them and keeps its local value.
    QCOMPARE(book.cell(r, Conv::NcdEmailHome), QString());
    QCOMPARE(book.cell(r, Conv::NcdPhoneHome), QStringLiteral("1"));
    QCOMPARE(book.cell(r, 3033), QStringLiteral("keep"));
    QCOMPARE(book.cell(r, Conv::NcdGoogleEtag), QStringLiteral("E2"));
    // Both sides agree: an update.
    r = book.rowOf("2");
    QCOMPARE(book.cell(r, Conv::NcdPhoneHome), QStringLiteral("1"));
    QCOMPARE(book.rows().at(r)->tipoErrore, TipoRiga::ErroreNessuno);
    // Conflicts: the service's version right above the local one.
    for (const auto& c : { QPair<QString, QString>("3", "Clio"), QPair<QString, QString>("4", "Dora") }) {
        r = book.rowOf(c.first);
        // The next checks read both r and r + 1, so a missing row has to stop the test here.
        QVERIFY(r >= 0);
        QCOMPARE(book.rows().at(r)->tipoErrore, TipoRiga::ErroreNessuno);
        QCOMPARE(book.cell(r + 1, Conv::NcdFirstName), c.second);
        // The local copy loses id and stored XML and is kept out of synchronisation, so it is
        // neither matched by a later download nor sent as a new contact.
        QCOMPARE(book.cell(r + 1, Conv::NcdGoogleNotSynchronized), QStringLiteral("1"));
        QCOMPARE(book.cell(r + 1, Conv::NcdGoogleId), QString());
        QCOMPARE(book.cell(r + 1, Conv::NcdGoogleXml), QString());
        QCOMPARE(book.rows().at(r + 1)->tipoErrore, TipoRiga::ErroreErrore);
        // A contact in conflict leaves the register.
        QVERIFY(!parser.RegisteredIds().contains("http://x/c/" + c.first));
    }
    QCOMPARE(book.cell(book.rowOf("3"), Conv::NcdFirstName), QStringLiteral("Cloe"));
    QCOMPARE(book.cell(book.rowOf("4"), Conv::NcdNotes), QStringLiteral("theirs"));
    QCOMPARE(book.cell(book.rowOf("4") + 1, Conv::NcdNotes), QStringLiteral("mine"));
    // Deleted on the service: kept, unlinked.
    r = book.rowNamed("Eva");
    // Eva has to be found by name, since her id is expected to be empty.
    QVERIFY(r >= 0);
    QCOMPARE(book.cell(r, Conv::NcdGoogleId), QString());
    QCOMPARE(book.cell(r, Conv::NcdGoogleNotSynchronized), QStringLiteral("1"));
    // Deleted here: not brought back.
    QCOMPARE(book.rowNamed("Fay"), -1);
    // Archived or kept out: untouched.
    QCOMPARE(book.cell(book.rowOf("7"), Conv::NcdFamilyName), QStringLiteral("Eta"));
    QCOMPARE(book.cell(book.rowOf("8"), Conv::NcdFamilyName), QStringLiteral("Theta"));
    // Same etag: dropped.
    QCOMPARE(book.cell(book.rowOf("10"), Conv::NcdFamilyName), QStringLiteral("Kappa"));
    // New on the service: in its sorted place, before the first that does not sort before it.
    r = book.rowOf("9");
    QVERIFY(r >= 0);
    // Iota sorts before Kappa, so Ivo must stand directly above Leo, who has id 10.
    QCOMPARE(book.cell(r + 1, Conv::NcdGoogleId), QStringLiteral("http://x/c/10"));

    // Only differences that concern the service are listed. Anna's local field is not
    // synchronised, Bee already matches the service and Gina is archived, so none of them appears.
    const RigaList changes = parser.RetrieveModifiedContacts();
    QStringList kinds;
    for (int i = 0; i < changes.count(); ++i) {
        QString type;
        QString mark;
        changes.at(i)->ContNotesGet(Conv::NcdNotesChangeType, type);
        changes.at(i)->ContNotesGet(Conv::NcdNotesSendMark, mark);
        // Every listed change starts out marked for sending; the feed builders leave out contacts
        // whose mark was removed.
        QCOMPARE(mark, QStringLiteral("1"));
        kinds.append(changes.at(i)->CampoDatiGetString(Conv::NcdFirstName) + '=' + type);
    }
    // Deleted first; the conflicts' local rows are unlinked and out of the
    // register, the blank row never listed.
    QCOMPARE(kinds, QStringList({ "Fay=2", "Hal=3", "Zoe=0" }));
}

void GContactsParserTest::cancelledDownloadComesAgain()
{
    Book book;
    QVERIFY(book.cartella);
    const QString contacts = feed(accountAddress, "T1", 3,
        { contact("1", "E", "Ada", "Alfa"), contact("2", "E", "Bea", "Beta"), contact("3", "E", "Cleo", "Gamma") });
    {
        // Objects in this block are destroyed in reverse order: the parser first, then the
        // managers that point to the tool, then the tool. Once the block ends, the second download
        // runs without the cancelling tool.
        WaitTool tool;
        ScopedManagers managers;
        managers.set(&tool);
        // Cancelled as soon as the progress starts: the first entry is read.
        connect(&tool, &WaitTool::started, &tool, &WaitTool::Cancel);
        GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
        parser.ParseContactsXml(contacts);
        QCOMPARE(book.givenNames(), QStringList({ "Ada" }));
        // The time stays empty after a cancelled run. Had it become T1, the parser would record as
        // downloaded a feed of which Bea and Cleo were never read.
        QCOMPARE(parser.lastUpdateTime, QString());
    }
    // The next download brings the rest, and Ada only once.
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseContactsXml(contacts);
    QCOMPARE(book.givenNames(), QStringList({ "Ada", "Bea", "Cleo" }));
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("T1"));
    QCOMPARE(parser.RegisteredIds().size(), 3);
}

// Gives one "name=type" text per change, in list order. The types seen in these tests are 0 for a
// contact without an id, 1 for a changed linked one, 2 for a deleted row and 3 for a registered
// contact kept out of synchronisation.
QStringList changeKinds(const RigaList& changes)
{
    QStringList kinds;
    for (int i = 0; i < changes.count(); ++i) {
        QString type;
        changes.at(i)->ContNotesGet(Conv::NcdNotesChangeType, type);
        kinds.append(changes.at(i)->CampoDatiGetString(Conv::NcdFirstName) + '=' + type);
    }
    return kinds;
}

// After the register was cleared the next download is complete: the contacts
// the book already holds are registered again and merged, not added twice,
// so that deleting one of them here later reaches the service.
void GContactsParserTest::completeDownloadRegistersContactsAlreadyInTheBook()
{
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseContactsXml(feed(accountAddress, "T1", 3,
        { contact("1", "E1", "Ada", "Alfa"), contact("2", "E1", "Bea", "Beta"),
            contact("3", "E1", "Cleo", "Gamma") }));
    QCOMPARE(book.rows().count(), 3);
    // Empties the register but leaves id and etag in the rows, and those are what the next feed is
    // matched against.
    parser.clear();
    QVERIFY(parser.RegisteredIds().isEmpty());
    // Edited after the clearing, so the conflict with Cloe has to be recognised from the row
    // alone.
    book.rows().CampoDatiSet(book.rowOf("3"), Conv::NcdFirstName, "Clio");

    parser.ParseContactsXml(feed(accountAddress, "T2", 3,
        { contact("1", "E1", "Ada", "Alfa"), contact("2", "E2", "Bea", "Changed"),
            contact("3", "E2", "Cloe", "Gamma") }));
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("T2"));
    // Unchanged: once. Changed on the service only: updated. Changed on
    // both sides: the service's version above the local one.
    QCOMPARE(book.givenNames(), QStringList({ "Ada", "Bea", "Cloe", "Clio" }));
    QCOMPARE(book.cell(book.rowOf("2"), Conv::NcdFamilyName), QStringLiteral("Changed"));
    QCOMPARE(book.cell(book.rowOf("2"), Conv::NcdGoogleEtag), QStringLiteral("E2"));
    QCOMPARE(book.cell(book.rowNamed("Clio"), Conv::NcdGoogleId), QString());
    QCOMPARE(book.rows().at(book.rowNamed("Clio"))->tipoErrore, TipoRiga::ErroreErrore);
    // Contact 3 is in conflict and therefore not registered, which leaves 1 and 2.
    QCOMPARE(parser.RegisteredIds().size(), 2);
    QVERIFY(parser.RegisteredIds().contains("http://x/c/1"));
    QVERIFY(parser.RegisteredIds().contains("http://x/c/2"));
    QCOMPARE(entriesIn(book.sysKey("RegisteredIds")), 2);

    // The deletion can only be listed because the second download registered Ada again.
    book.rows().DeleteRiga(book.rowOf("1"));
    QCOMPARE(changeKinds(parser.RetrieveModifiedContacts()), QStringList({ "Ada=2" }));
}

// Entries that cannot be linked to a contact of the service: imported, they
// would be sent back as new contacts or stand in the book for deleted ones.
void GContactsParserTest::unlinkableEntriesAreNotImported()
{
    Book book;
    QVERIFY(book.cartella);
    // Has an etag and a name but no id, so it looks like a normal contact in everything except the
    // link.
    const QString noId = QStringLiteral("<entry gd:etag='E'><updated>T0</updated>"
                                        "<gd:name><gd:givenName>Nil</gd:givenName></gd:name></entry>");
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    // The deletion notice is for a contact the book never held; no row may appear for it.
    parser.ParseContactsXml(feed(accountAddress, "T1", 3, { contact("1", "E", "Ada", "Alfa"), noId, deletedContact("9") }));
    QCOMPARE(book.givenNames(), QStringList({ "Ada" }));
    QCOMPARE(book.rowOf("9"), -1);
    QCOMPARE(parser.RegisteredIds().keys(), QStringList({ "http://x/c/1" }));
    QCOMPARE(changeKinds(parser.RetrieveModifiedContacts()), QStringList());

    // The copy is needed because replace changes the string in place and noId is constant. A feed
    // with nothing to import still counts as a finished download, so the time moves on to T2.
    parser.ParseContactsXml(feed(accountAddress, "T2", 1, { QString(noId).replace("Nil", "Nul") }));
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("T2"));
    QCOMPARE(book.givenNames(), QStringList({ "Ada" }));
    QCOMPARE(changeKinds(parser.RetrieveModifiedContacts()), QStringList());
}

void GContactsParserTest::refusedFeedsChangeNothing_data()
{
    // An empty message means that the wording is not compared, as for malformed XML, where the
    // text comes from the XML reader.
    QTest::addColumn<QString>("contactsFeed");
    QTest::addColumn<QString>("message");
    // Stamp T9 and contact 9 occur nowhere else in this test, so any part of a refused feed that
    // got through would show up in the snapshot or in the last update time.
    QTest::newRow("another accountAddress") << feed("other@example.org", "T9", 1, { contact("9", "E", "X", "Y") })
                                     << "Those contacts do not belong to the chosen user!";
    QTest::newRow("not XML") << "<feed><entry>" << "";
    // Apart from the document type this feed is well formed and carries the right account, so the
    // declaration is the only ground for refusal.
    QTest::newRow("document type")
        << "<?xml version='1.0'?><!DOCTYPE feed [<!ENTITY a 'aaaaaaaa'>]><feed><id>me@example.org</id>"
           "<updated>T9</updated><entry><id>http://x/c/9</id></entry></feed>"
        << "The answer of the service declares a document type.";
}

void GContactsParserTest::refusedFeedsChangeNothing()
{
    QFETCH(QString, contactsFeed);
    QFETCH(QString, message);
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseGroupsXml(groupsFeed());
    // Gives the book something to lose: one contact, its register and the time T1. The spy is
    // created only after this, so it records nothing but the refusals.
    parser.ParseContactsXml(feed(accountAddress, "T1", 1, { contact("1", "E1", "Anna", "Alfa") }));
    const auto before = snapshot(book.rows());
    const QString keys = book.sysKey("RegisteredIds");
    QSignalSpy errors(&parser, &GContacts_XmlParser::sigParseError);
    parser.ParseContactsXml(contactsFeed);
    // The feed of the other account is replaced by an empty string for the groups parser; the
    // other two cases pass the same text to both parsers.
    parser.ParseGroupsXml(contactsFeed.contains("other@") ? QString() : contactsFeed);
    // Both calls may report, so the count is a lower bound. The check also guards the calls to
    // first below, which need at least one recorded signal.
    QVERIFY(errors.count() >= 1);
    if (!message.isEmpty())
        QCOMPARE(errors.first().at(0).toString(), message);
    // -1 in place of a row number says that the error concerns the whole feed, not a single
    // contact.
    QCOMPARE(errors.first().at(1).toInt(), -1);
    QCOMPARE(snapshot(book.rows()), before);
    QCOMPARE(book.sysKey("RegisteredIds"), keys);
    QCOMPARE(parser.lastUpdateTime, QStringLiteral("T1"));
    QCOMPARE(book.groups()->GetRigheMap(RigaList::ListaBase)->count(), 2);
}

void GContactsParserTest::contactBatchesHoldAtMostNinety()
{
    Book book;
    QVERIFY(book.cartella);
    QList<QMap<int, QString>> rows;
    // 91 is the smallest number that overflows one batch of 90, so the split has to be 90 and 1.
    for (int i = 0; i < 91; ++i)
        rows.append({ { Conv::NcdFirstName, QString::number(i) } });
    setRows(book.contacts(), rows);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    RigaList changes = parser.RetrieveModifiedContacts();
    QCOMPARE(changes.count(), 91);
    QStringList feeds = parser.GetContactsXmlsToSend(changes);
    QCOMPARE(feeds.size(), 2);
    QCOMPARE(entriesIn(feeds.at(0)), 90);
    QCOMPARE(entriesIn(feeds.at(1)), 1);
    QVERIFY(feeds.at(0).contains("xmlns:batch=\"http://schemas.google.com/gdata/batch\""));

    // One unmarked: a single full feed; none marked: nothing to send.
    TipoRiga first;
    // RigaGet fills a copy, so the changed note takes effect only when RigaSet writes the row
    // back.
    changes.RigaGet(0, first);
    first.ContNotesSet(Conv::NcdNotesSendMark, QString());
    changes.RigaSet(0, first);
    feeds = parser.GetContactsXmlsToSend(changes);
    QCOMPARE(feeds.size(), 1);
    // With one mark removed exactly 90 remain. They fill one feed, and no empty second feed may
    // follow.
    QCOMPARE(entriesIn(feeds.at(0)), 90);
    for (int i = 0; i < changes.count(); ++i) {
        TipoRiga r;
        changes.RigaGet(i, r);
        r.ContNotesSet(Conv::NcdNotesSendMark, QString());
        changes.RigaSet(i, r);
    }
    QVERIFY(parser.GetContactsXmlsToSend(changes).isEmpty());
}

void GContactsParserTest::groupBatchesCreateMissingGroups()
{
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseGroupsXml(groupsFeed());
    // Group names are separated by semicolons. The first contact covers a repeated name, an empty
    // part between two separators and Club, which already exists; only New is left to create.
    setRows(book.contacts(), { { { Conv::NcdFirstName, "A" }, { Conv::NcdGroupsId, "New;Club;;New" } },
                                 { { Conv::NcdFirstName, "B" }, { Conv::NcdGroupsId, "Other;New" } },
                                 { { Conv::NcdFirstName, "C" }, { Conv::NcdGroupsId, "Late" } } });
    RigaList changes = parser.RetrieveModifiedContacts();
    TipoRiga last;
    changes.RigaGet(2, last);
    // Taking the mark from the third contact does not take its group out: Late is still expected
    // among the groups to create.
    last.ContNotesSet(Conv::NcdNotesSendMark, QString());
    changes.RigaSet(2, last);
    const QStringList feeds = parser.GetNewGroupsXmlsToSend(changes);
    QCOMPARE(feeds.size(), 1);
    QDomDocument doc;
    QVERIFY(doc.setContent(feeds.first(), false));
    QStringList created;
    const QDomNodeList list = doc.documentElement().elementsByTagName("entry");
    for (int i = 0; i < list.count(); ++i) {
        const QDomElement e = list.at(i).toElement();
        created.append(e.firstChildElement("batch:id").text() + ':' + e.firstChildElement("title").text() + ':'
            + e.firstChildElement("batch:operation").attribute("type"));
    }
    // The batch ids count the created groups from 0 in the order in which their names are first
    // met, and each name appears once.
    QCOMPARE(created, QStringList({ "0:New:insert", "1:Other:insert", "2:Late:insert" }));

    const QStringList deletions = parser.GetXmlToDeleteAllGroups();
    QCOMPARE(deletions.size(), 1);
    QVERIFY(doc.setContent(deletions.first(), false));
    const QDomElement first = doc.documentElement().firstChildElement("entry");
    QCOMPARE(first.firstChildElement("id").text(), QStringLiteral("http://x/g/1"));
    QCOMPARE(first.firstChildElement("batch:operation").attribute("type"), QStringLiteral("delete"));
    // The two groups kept from the groups feed, Family and Club. The deleted one was never stored,
    // and building the creation feed added no rows.
    QCOMPARE(entriesIn(deletions.first()), 2);
}

void GContactsParserTest::commitResultsReachTheirRows_data()
{
    QTest::addColumn<QString>("batchId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("idAfter");
    // ROW stands for the number of the sent change, which is known only at run time. The last
    // column is the id the row of contact 1 must hold afterwards: the new one on success, the old
    // one when the answer is refused or matches no row.
    QTest::newRow("created") << "ROW" << "201" << "" << "http://x/c/new";
    QTest::newRow("updated") << "ROW" << "200" << "" << "http://x/c/new";
    QTest::newRow("not up to date") << "ROW" << "412" << "It is not uptodate. Run a Download before any other operation."
                                    << "http://x/c/1";
    QTest::newRow("not found") << "ROW" << "404" << "It is not uptodate. Run a Download before any other operation."
                               << "http://x/c/1";
    QTest::newRow("refused") << "ROW" << "500" << "Response from server: boom" << "http://x/c/1";
    QTest::newRow("unknown row") << "987654" << "201" << "" << "http://x/c/1";
    QTest::newRow("not a number") << "x1" << "201" << "" << "http://x/c/1";
    // For a deletion, code 404 means the contact is already gone, which is the wanted state: the
    // row is unlinked and no error is reported. The same code for an update is an error.
    QTest::newRow("deletion unlinks silently") << "Delete_0" << "404" << "" << "";
}

void GContactsParserTest::commitResultsReachTheirRows()
{
    QFETCH(QString, batchId);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, idAfter);
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseContactsXml(feed(accountAddress, "T1", 2, { contact("0", "E", "Anna", "Alfa"), contact("1", "E", "Bea", "Beta") }));
    // A row inserted meanwhile does not mislead the result.
    book.rows().InsertRigaAt(0, TipoRiga(), true);
    const int row = book.rowOf("1");
    book.rows().CampoDatiSet(row, Conv::NcdFirstName, "Bee");
    const RigaList changes = parser.RetrieveModifiedContacts();
    QCOMPARE(changes.count(), 1);
    // The number is read from the listed change, as it is the key the answer has to carry. The
    // error signal, by contrast, is expected to give the current row index.
    const QString sentId = QString::number(changes.at(0)->posizioneOrigine().nrRiga);
    const QString id = batchId == QLatin1String("ROW") ? sentId : batchId;
    // A deletion result names the contact being removed. All others name a new id, so that it is
    // visible whether the answer was written to the row.
    const QString entryId = batchId.startsWith("Delete") ? QStringLiteral("http://x/c/1")
                                                         : QStringLiteral("http://x/c/new");
    const QString result = feed(accountAddress, "T5", 1,
        { QStringLiteral("<entry gd:etag='E7'><id>%1</id><updated>old</updated><batch:id>%2</batch:id>"
                         "<batch:operation type='update'/><batch:status code='%3' reason='boom'/>"
                         "<gd:name><gd:givenName>Bee</gd:givenName><gd:familyName>Beta</gd:familyName></gd:name></entry>")
                .arg(entryId, id, code) });
    QSignalSpy errors(&parser, &GContacts_XmlParser::sigParseError);
    parser.ParseContactsCommitXml(result);
    QCOMPARE(errors.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(errors.first().at(0).toString(), message);
        QCOMPARE(errors.first().at(1).toInt(), row);
    }
    QCOMPARE(book.cell(row, Conv::NcdGoogleId), idAfter);
    if (idAfter == QLatin1String("http://x/c/new")) {
        QCOMPARE(book.cell(row, Conv::NcdGoogleEtag), QStringLiteral("E7"));
        // The time comes from the feed, T5, and not from the entry, whose own stamp is "old".
        QCOMPARE(book.cell(row, Conv::NcdGoogleLastUpdate), QStringLiteral("T5"));
        // The batch elements belong to the exchange and not to the contact, so they must not be
        // stored in the row's XML.
        QVERIFY(!book.cell(row, Conv::NcdGoogleXml).contains("batch:"));
        QVERIFY(parser.RegisteredIds().contains(idAfter));
        // No field counts as changed any more; otherwise the contact would be sent again with the
        // next upload.
        QCOMPARE(Conv::GetDirtyNcd(*book.rows().at(row), RigaList()), QList<int>());
    }
    if (batchId.startsWith("Delete"))
        QVERIFY(!parser.RegisteredIds().contains("http://x/c/1"));
    // The inserted blank row must not receive the link in any of the cases.
    QCOMPARE(book.cell(0, Conv::NcdGoogleId), QString());
}

// A result that reports success but names no contact must not unlink the
// row: its registered id would then go out as a deletion of a contact the
// book still holds.
void GContactsParserTest::successWithoutIdKeepsTheLink()
{
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseContactsXml(feed(accountAddress, "T1", 1, { contact("1", "E", "Bea", "Beta") }));
    const int row = book.rowOf("1");
    book.rows().CampoDatiSet(row, Conv::NcdFirstName, "Bee");
    const RigaList changes = parser.RetrieveModifiedContacts();
    QCOMPARE(changeKinds(changes), QStringList({ "Bee=1" }));
    parser.ParseContactsCommitXml(feed(accountAddress, "T5", 1,
        { QStringLiteral("<entry gd:etag='E7'><batch:id>%1</batch:id><batch:operation type='update'/>"
                         "<batch:status code='200' reason='OK'/></entry>")
                .arg(changes.at(0)->posizioneOrigine().nrRiga) }));
    QCOMPARE(book.cell(row, Conv::NcdGoogleId), QStringLiteral("http://x/c/1"));
    // The answer's etag E7 is not taken over either, so the row is left entirely as it was and the
    // edit is still listed below as unsent.
    QCOMPARE(book.cell(row, Conv::NcdGoogleEtag), QStringLiteral("E"));
    // An entry without an id must not end up in the register under an empty key.
    QVERIFY(!parser.RegisteredIds().contains(QString()));
    QCOMPARE(changeKinds(parser.RetrieveModifiedContacts()), QStringList({ "Bee=1" }));
}

// Two rows hold one registered id: the one kept out of synchronisation
// removes the contact from the service, and the changed copy is not sent
// as an update of it as well.
void GContactsParserTest::idListedForRemovalIsNotAlsoUpdated()
{
    Book book;
    QVERIFY(book.cartella);
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    parser.ParseContactsXml(feed(accountAddress, "T1", 1, { contact("1", "E", "Bea", "Beta") }));
    const int row = book.rowOf("1");
    QVERIFY(row >= 0);
    // The copy is added at the end and carries the same id, etag and stored XML as the original;
    // it is therefore the last row when it is renamed below.
    book.rows().AddRiga(*book.rows().at(row), true);
    book.rows().CampoDatiSet(row, Conv::NcdGoogleNotSynchronized, "1");
    book.rows().CampoDatiSet(book.rows().count() - 1, Conv::NcdFirstName, "Bee");
    // Bee would be an update on its own. The removal takes precedence, since the same contact
    // cannot sensibly be deleted and updated in one upload.
    QCOMPARE(changeKinds(parser.RetrieveModifiedContacts()), QStringList({ "Bea=3" }));
}

void GContactsParserTest::unreadableGroupEntryTakesItsNumber()
{
    Book book;
    QVERIFY(book.cartella);
    // The first group's stored XML breaks off and cannot be parsed; the second one is complete.
    setRows(book.groups(), { { { 100, "Bad" }, { Conv::NcdGoogleXml, "<entry><id>" } },
                               { { 100, "Club" }, { Conv::NcdGoogleXml, "<entry><id>http://x/g/2</id></entry>" } } });
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    const QStringList feeds = parser.GetXmlToDeleteAllGroups();
    QCOMPARE(feeds.size(), 1);
    QCOMPARE(entriesIn(feeds.first()), 1);
    QDomDocument doc;
    QVERIFY(doc.setContent(feeds.first(), false));
    const QDomElement entry = doc.documentElement().firstChildElement("entry");
    QCOMPARE(entry.firstChildElement("id").text(), QStringLiteral("http://x/g/2"));
    // Batch ids follow the position among the groups: the unreadable entry uses up 0 although it
    // is not sent, so Club goes out as 1.
    QCOMPARE(entry.firstChildElement("batch:id").text(), QStringLiteral("1"));
}

void GContactsParserTest::createdGroupsJoinTheTable()
{
    Book book;
    QVERIFY(book.cartella);
    // A group known only by name, without an id from the service.
    setRows(book.groups(), { { { 100, "New" } } });
    GContacts_XmlParser parser(book.contacts(), book.groups(), accountAddress);
    QSignalSpy errors(&parser, &GContacts_XmlParser::sigParseError);
    // An empty answer is accepted silently for groups. For contacts it is an error, as the end of
    // this test shows.
    parser.ParseGroupsCommitXml(QString());
    parser.ParseGroupsCommitXml(feed(accountAddress, "T", 2,
        { "<entry><id>http://x/g/8</id><title>New</title><batch:id>0</batch:id><batch:status code='201'/></entry>",
            "<entry><id>http://x/g/9</id><title>Bad</title><batch:id>1</batch:id><batch:status code='409'/></entry>" }));
    QCOMPARE(errors.count(), 0);
    RigaList& groups = *book.groups()->GetRigheMap(RigaList::ListaBase);
    // The refused group, code 409, is neither added nor reported. The created one becomes a second
    // row with its id, while the local row of the same name stays unlinked.
    QCOMPARE(groups.count(), 2);
    QCOMPARE(groups.at(0)->CampoDatiGetString(Conv::NcdGoogleId), QString());
    QCOMPARE(groups.at(1)->CampoDatiGetString(100), QStringLiteral("New"));
    QCOMPARE(groups.at(1)->CampoDatiGetString(Conv::NcdGoogleId), QStringLiteral("http://x/g/8"));
    // An empty contacts answer: the XML reader's own message.
    parser.ParseContactsCommitXml(QString());
    QCOMPARE(errors.count(), 1);
    QDomDocument empty;
    QString reader;
    // The expected text is taken from the XML reader at run time, so the test does not depend on
    // its exact wording.
    QVERIFY(!empty.setContent(QString(), false, &reader));
    QCOMPARE(errors.first().at(0).toString(), reader);
    QCOMPARE(errors.first().at(1).toInt(), -1);
    QCOMPARE(errors.first().at(2).toInt(), -1);
}

// The class is defined in this source file, so the moc file has to be included after it; without
// that include the meta object code for Q_OBJECT would be missing at link time.
KIVARA_REGISTER_TEST(GContactsParserTest)
#include "tst_gcontactsparser.moc"
