// A contacts feed, groups feed or batch answer from the contacts service,
// merged into an address book that already holds synchronised contacts.
// The first byte chooses the reader. A merge never loses a contact, and
// every entry of the feed converts to a row and back without failing.
#include "fuzz/fuzzsupport.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontacts_xmlparser.h"

#include <QDomDocument>
#include <QLocale>

#include <memory>

namespace {

const QString seedFeed = QStringLiteral(
    "<feed><id>me@example.org</id><updated>T1</updated><openSearch:totalResults>2</openSearch:totalResults>"
    "<entry gd:etag='E'><id>http://x/c/1</id><gd:name><gd:givenName>Ada</gd:givenName></gd:name></entry>"
    "<entry gd:etag='E'><id>http://x/c/2</id><gd:name><gd:givenName>Bea</gd:givenName></gd:name>"
    "<gContact:groupMembershipInfo href='http://x/g/1'/></entry></feed>");

// Rows without data are not counted, so blank rows cannot make up for a contact that vanished. It
// is a count only: a merge may change a contact's fields.
int contactsWithData(RigaList& rows)
{
    int n = 0;
    for (int i = 0; i < rows.count(); ++i)
        n += rows.at(i)->contDati.isEmpty() ? 0 : 1;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size < 1 || size > 1024 * 1024)
        return 0;
    const int mode = data[0] % 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));

    OpzioniCreaCartella o(CartellaAppDes(400, 120, 100));
    o.lingua = QLocale(QLocale::English);
    auto book = std::make_unique<KivCartella>(o);
    book->SetKivAction(GruppiApplicazioni::CreaKivAction(book.get(), o));
    if (!book->GetKivAction() || !book->CreateAllDataUnits(o))
        FuzzSupport::fail("contactsfeed", QStringLiteral("no address book"));
    KDTabDati* contacts = book->GetTabDati(100);
    KDTabDati* groups = book->GetTabDati(107);
    // A reference to the table's own list, not a copy, so the count at the end sees what the
    // parser did.
    RigaList& rows = *contacts->GetRigheMap(RigaList::ListaBase);
    GContacts_XmlParser parser(contacts, groups, QString());
    // Groups come before contacts, so the group that the second seed contact names is already
    // known when the contacts are merged.
    parser.ParseGroupsXml(QStringLiteral("<feed><entry><id>http://x/g/1</id><title>Club</title></entry></feed>"));
    parser.ParseContactsXml(seedFeed);
    // A contact with a first name and no id from the service, as one typed in by hand.
    TipoRiga local;
    local.CampoDatiSet(GContacts_RigaConverter::NcdFirstName, QStringLiteral("Local"));
    rows.AddRiga(local, true);
    const int before = contactsWithData(rows);

    switch (mode) {
    case 0:
        parser.ParseContactsXml(text);
        break;
    case 1:
        parser.ParseGroupsXml(text);
        parser.RetrieveModifiedContacts();
        break;
    case 2: {
        // The changes are collected and turned into outgoing XML before the input is read as the
        // answer to them. The same text serves as groups answer and as contacts answer; the XML
        // itself is not checked.
        const RigaList changes = parser.RetrieveModifiedContacts();
        parser.GetNewGroupsXmlsToSend(changes);
        parser.GetContactsXmlsToSend(changes);
        parser.ParseGroupsCommitXml(text);
        parser.ParseContactsCommitXml(text);
        break;
    }
    default: {
        QDomDocument doc;
        // Namespace processing is off, so prefixed tags such as "gd:name" keep their full name and
        // need no declaration in the input.
        if (!doc.setContent(text, false))
            return 0;
        const RigaList& groupRows = *groups->GetRigheMap(RigaList::ListaBase);
        for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("entry")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("entry"))) {
            const TipoRiga row = GContacts_RigaConverter::XmlToRiga(e, groupRows);
            GContacts_RigaConverter::GetDirtyNcd(row, groupRows);
            const QDomElement back = GContacts_RigaConverter::RigaToXml(row, groupRows, true);
            if (back.isNull())
                FuzzSupport::fail("contactsfeed", QStringLiteral("a read entry does not write back"));
        }
        // This mode converts entries without merging them into the book, so there is no count to
        // compare.
        return 0;
    }
    }
    if (contactsWithData(rows) < before)
        FuzzSupport::fail("contactsfeed", QStringLiteral("a contact was lost"));
    return 0;
}
