/*
 * Converts a contact between an entry of the service's XML and a table row with numbered columns.
 * Reading keeps the whole entry as text in NcdGoogleXml and lets the Fill functions copy its parts
 * into columns; writing starts from that text and lets the XmlSet functions replace the parts the
 * columns stand for. Each Fill function and its XmlSet counterpart must therefore agree on which
 * element they pick and how a cell is composed. Cells with several values separate them with
 * semicolons, and groups are translated between service ids and row names through the group list
 * passed in. GetDirtyNcd reads the stored text again to find what was edited since.
 */
#include "cloud/google/gcontacts_rigaconverter.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cstringnumero.h"

#include <QDate>
#include <QDomDocument>
#include <QTextStream>

namespace {

// The prefix is part of the name here: the documents are parsed without namespace processing, so
// elements are found by their literal text. An entry that bound another prefix to the same
// namespace would not match.
const QString& tagEmail()
{
    static const QString s = QStringLiteral("gd:email");
    return s;
}
const QString& tagPhone()
{
    static const QString s = QStringLiteral("gd:phoneNumber");
    return s;
}
const QString& tagWebsite()
{
    static const QString s = QStringLiteral("gContact:website");
    return s;
}
const QString& tagMembership()
{
    static const QString s = QStringLiteral("gContact:groupMembershipInfo");
    return s;
}
const QString& tagLanguage()
{
    static const QString s = QStringLiteral("gContact:language");
    return s;
}
const QString& tagAddress()
{
    static const QString s = QStringLiteral("gd:structuredPostalAddress");
    return s;
}
const QString& tagExtended()
{
    static const QString s = QStringLiteral("gd:extendedProperty");
    return s;
}

// The rel values of kinds: the GData namespace followed by "#" and a word.
QString kind(const char* word)
{
    return GContacts_RigaConverter::NsGd() + QLatin1Char('#') + QLatin1String(word);
}

// A missing child is a null element, whose text is empty, so a missing and an empty child look the
// same to the callers.
QString firstChildText(const QDomElement& e, const QString& name)
{
    return e.firstChildElement(name).text();
}

// Finds elements at any depth below `e`, in document order, not just its direct children. A caller
// that removes one must go through the element's own parent, as XmlSetPartners does.
QList<QDomElement> every(const QDomElement& e, const QString& name)
{
    QList<QDomElement> out;
    const QDomNodeList list = e.elementsByTagName(name);
    for (int i = 0; i < list.count(); ++i)
        out.append(list.at(i).toElement());
    return out;
}

// Direct children only, gathered before anything is done with them. Callers remove elements while
// they loop over the result; walking the siblings directly would lose the way on, since a removed
// element has no next sibling.
QList<QDomElement> children(const QDomElement& e, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement c = e.firstChildElement(name); !c.isNull(); c = c.nextSiblingElement(name))
        out.append(c);
    return out;
}

// Items of an e-mail or phone cell: trimmed, blanks dropped.
QStringList trimmedItems(const QString& cell)
{
    QStringList out;
    for (const QString& part : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The split leaves out parts of no length, but "12; ;34" still yields a part of one blank.
        // It is empty only after trimming, hence the second test; the result is "12" and "34".
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// Shared by reading and writing, so a birthday written here can be read back. A value without a
// year, such as "--05-17", does not parse with it.
const QString& isoDateFormat()
{
    static const QString s = QStringLiteral("yyyy-MM-dd");
    return s;
}

} // namespace

const QString& GContacts_RigaConverter::NsGd()
{
    static const QString s = QStringLiteral("http://schemas.google.com/g/2005");
    return s;
}
const QString& GContacts_RigaConverter::NsAtom()
{
    static const QString s = QStringLiteral("http://www.w3.org/2005/Atom");
    return s;
}
const QString& GContacts_RigaConverter::NsContacts()
{
    static const QString s = QStringLiteral("http://schemas.google.com/contact/2008");
    return s;
}
const QString& GContacts_RigaConverter::NsBatch()
{
    static const QString s = QStringLiteral("http://schemas.google.com/gdata/batch");
    return s;
}
const QString& GContacts_RigaConverter::NsOpenSearch()
{
    static const QString s = QStringLiteral("http://a9.com/-/spec/opensearch/1.1/");
    return s;
}
// Tells this program's extended property from those other programs keep in the same entry. With
// another name, values already stored under this one would no longer be found.
const QString& GContacts_RigaConverter::ExtendedPropertyName()
{
    static const QString s = QStringLiteral("org.kivara.contacts");
    return s;
}

// An indent of -1 adds no line breaks or blanks, so the stored copy gains no formatting text that
// was not in the entry. A null element gives an empty string.
QString GContacts_RigaConverter::ElementToString(const QDomElement& element)
{
    QString out;
    if (element.isNull())
        return out;
    QTextStream stream(&out);
    element.save(stream, -1);
    return out;
}

// The columns GetDirtyNcd compares. Those for the stored copy, the id, the etag and the update
// time are left out, as they mirror the service and are not edited content. A column newly handled
// by a Fill and an XmlSet function belongs here too, or its edits go unreported.
QList<int> GContacts_RigaConverter::GetListNcd()
{
    return { NcdCountry, NcdCountryCode, NcdAddressExtra, NcdLocality, NcdPOBox, NcdPostalCode,
        NcdRegion, NcdStreet, NcdEmailHome, NcdEmailWork, NcdEmailOther, NcdFax, NcdPhoneHome,
        NcdPhoneMain, NcdPhoneMobile, NcdPhoneOther, NcdPhoneWork, NcdFacebook, NcdTwitter,
        NcdWebsite, NcdDateOfBirth, NcdGender, NcdHobby, NcdPartner, NcdPaternity, NcdLanguage,
        NcdRowBelongTo, NcdGroupsId, NcdFirstName, NcdFamilyName, NcdNameInitials, NcdMiddleName,
        NcdNickname, NcdNamePrefix, NcdLetterStart, NcdNameSuffix, NcdOrganisationName,
        NcdOrganisationRole, NcdOrganisationUnit, NcdOrganisationTitle, NcdRowId, NcdNotes };
}

// Appends, in spite of the name: a cell "12" given "34" becomes "12;34". Filling the same row
// twice would therefore double its values, which is why XmlToRiga starts from a new row. An empty
// value still adds its separator to a filled cell; the writing functions skip such empty parts.
void GContacts_RigaConverter::RigaSetValue(TipoRiga& row, int ncd, const QString& value)
{
    QString cell = row.CampoDatiGetString(ncd);
    if (!cell.isEmpty())
        cell += QLatin1Char(';');
    cell += value;
    row.CampoDatiSet(ncd, cell);
}

// An element marked primary wins at once, whatever its rel. Failing that, the last one with the
// wanted rel is taken, and failing that the first direct child of the name, unless `noFallback`
// asks for a null element instead. With the kinds other, work, work and no primary, a search for
// work gives the third.
QDomElement GContacts_RigaConverter::GetPrimaryElement(
    const QDomElement& element, const QString& name, const QString& rel, bool noFallback)
{
    QDomElement result;
    if (element.isNull())
        return result;
    if (!noFallback)
        result = element.firstChildElement(name);
    for (const QDomElement& e : every(element, name)) {
        if (!rel.isEmpty() && e.attribute(QStringLiteral("rel")) == rel)
            result = e;
        if (e.attribute(QStringLiteral("primary")) == QLatin1String("true"))
            return e;
    }
    return result;
}

// Replaces the first child of that name; the new one goes to the end of the parent, so the order
// of children may change. With `skipBlank`, a blank value just removes the child and returns a
// null element; without it, an empty value leaves an empty element. `parent` is passed by value,
// but the handle shares its node, so the caller's tree changes.
QDomElement GContacts_RigaConverter::XmlReplaceValue(
    const QString& name, const QString& value, QDomElement parent, bool skipBlank)
{
    if (parent.isNull())
        return QDomElement();
    const QDomElement old = parent.firstChildElement(name);
    if (!old.isNull())
        parent.removeChild(old);
    if (skipBlank && value.trimmed().isEmpty())
        return QDomElement();
    QDomDocument doc = parent.ownerDocument();
    QDomElement e = doc.createElement(name);
    if (!value.isEmpty())
        e.appendChild(doc.createTextNode(value));
    parent.appendChild(e);
    return e;
}

// Null when the entry holds no property under this program's name; properties under other names
// are passed over.
QDomElement GContacts_RigaConverter::GetExtendedProperties(const QDomElement& entry)
{
    for (const QDomElement& e : children(entry, tagExtended())) {
        if (e.attribute(QStringLiteral("name")) == ExtendedPropertyName())
            return e;
    }
    return QDomElement();
}

void GContacts_RigaConverter::FillExtendedProperties(const QDomElement& entry, TipoRiga& row)
{
    const QDomElement p = GetExtendedProperties(entry);
    // Without the property the three columns are left as they are. With it, they are set even when
    // a child is missing, and are then empty.
    if (p.isNull())
        return;
    row.CampoDatiSet(NcdLetterStart, firstChildText(p, QStringLiteral("CD_LETTER_START")));
    row.CampoDatiSet(NcdRowId, firstChildText(p, QStringLiteral("CD_ROW_ID")));
    row.CampoDatiSet(NcdRowBelongTo, firstChildText(p, QStringLiteral("CD_GROUPING_BELONGTO1")));
}

void GContacts_RigaConverter::XmlSetExtendedProperties(QDomElement entry, const TipoRiga& row)
{
    if (entry.isNull())
        return;
    QDomElement p = GetExtendedProperties(entry);
    // The property must exist before the values are written, because XmlReplaceValue does nothing
    // under a null parent. If all three columns are blank and it holds nothing else, it is taken
    // out again below, so no empty property is left behind.
    if (p.isNull()) {
        p = entry.ownerDocument().createElement(tagExtended());
        entry.appendChild(p);
        p.setAttribute(QStringLiteral("name"), ExtendedPropertyName());
    }
    XmlReplaceValue(QStringLiteral("CD_LETTER_START"), row.CampoDatiGetString(NcdLetterStart), p, true);
    XmlReplaceValue(QStringLiteral("CD_ROW_ID"), row.CampoDatiGetString(NcdRowId), p, true);
    XmlReplaceValue(
        QStringLiteral("CD_GROUPING_BELONGTO1"), row.CampoDatiGetString(NcdRowBelongTo), p, true);
    if (!p.hasChildNodes())
        entry.removeChild(p);
}

// Reading ------------------------------------------------------------------

TipoRiga GContacts_RigaConverter::XmlToRiga(const QDomElement& entry, const RigaList& groups)
{
    TipoRiga row;
    if (entry.isNull())
        return row;
    // The complete entry is kept beside the columns. RigaToXml builds on it, so that elements
    // without a column are not lost, and GetDirtyNcd compares against it; it has to hold the entry
    // as received, before any edit.
    row.CampoDatiSet(NcdGoogleXml, ElementToString(entry));
    row.CampoDatiSet(NcdGoogleLastUpdate, firstChildText(entry, QStringLiteral("updated")));
    row.CampoDatiSet(NcdGoogleId, firstChildText(entry, QStringLiteral("id")));
    row.CampoDatiSet(NcdGoogleNotSynchronized, QString());
    row.CampoDatiSet(NcdGoogleEtag, entry.attribute(QStringLiteral("gd:etag")));
    FillExtendedProperties(entry, row);
    FillGroupMembership(entry, row, groups);
    FillHomepages(entry, row);
    FillLanguages(entry, row);
    FillMails(entry, row);
    FillName(entry, row);
    FillOrganisation(entry, row);
    FillPartners(entry, row);
    FillPhones(entry, row);
    FillPostalAddress(entry, row);
    const QString gender =
        entry.firstChildElement(QStringLiteral("gContact:gender")).attribute(QStringLiteral("value"));
    // Any other value, or no gender element, leaves the column empty.
    if (gender == QLatin1String("male"))
        row.CampoDatiSet(NcdGender, QStringLiteral("m"));
    else if (gender == QLatin1String("female"))
        row.CampoDatiSet(NcdGender, QStringLiteral("f"));
    row.CampoDatiSet(NcdNameInitials, firstChildText(entry, QStringLiteral("gContact:initials")));
    // The role comes from the contact's own occupation, not from the organisation element, and
    // RigaToXml writes it back to the same place. FillOrganisation leaves this column alone.
    row.CampoDatiSet(NcdOrganisationRole, firstChildText(entry, QStringLiteral("gContact:occupation")));
    row.CampoDatiSet(NcdHobby, firstChildText(entry, QStringLiteral("gContact:hobby")));
    row.CampoDatiSet(NcdNotes, firstChildText(entry, QStringLiteral("content")));
    const QDomElement birthday = entry.firstChildElement(QStringLiteral("gContact:birthday"));
    if (!birthday.isNull()) {
        // A birthday without a year is no full date: the column stays empty
        // and the service's value lives on in the stored copy.
        const QDate date =
            QDate::fromString(birthday.attribute(QStringLiteral("when")), isoDateFormat());
        if (date.isValid())
            row.CampoDatiSet(NcdDateOfBirth, CStringNumero::ConvFromQDate(date));
    }
    return row;
}

// Translates each membership's service id into the group's row name by looking it up in the group
// list. Memberships marked deleted, without an id or of a group the list does not know are left
// out. Two known groups "Friends" and "Work" give "Friends;Work". The column is set as a whole, so
// an entry without memberships empties it.
void GContacts_RigaConverter::FillGroupMembership(
    const QDomElement& entry, TipoRiga& row, const RigaList& groups)
{
    QString list;
    for (const QDomElement& e : every(entry, tagMembership())) {
        if (e.attribute(QStringLiteral("deleted")) == QLatin1String("true"))
            continue;
        const QString href = e.attribute(QStringLiteral("href"));
        if (href.isEmpty())
            continue;
        const QString name = groups.GetNcdValue(NcdGoogleId, href, NcdRowId, Qt::CaseSensitive);
        if (name.isEmpty())
            continue;
        if (!list.isEmpty())
            list += QLatin1Char(';');
        list += name;
    }
    row.CampoDatiSet(NcdGroupsId, list);
}

// The rel is tested before the labels, so a home page labelled "Facebook" still goes to the
// website column. Several sites of one kind are joined in its cell. A site that fits none of the
// three columns is not shown in the row and stays in the stored copy.
void GContacts_RigaConverter::FillHomepages(const QDomElement& entry, TipoRiga& row)
{
    for (const QDomElement& e : every(entry, tagWebsite())) {
        const QString href = e.attribute(QStringLiteral("href"));
        const QString label = e.attribute(QStringLiteral("label"));
        if (e.attribute(QStringLiteral("rel")) == QLatin1String("home-page"))
            RigaSetValue(row, NcdWebsite, href);
        else if (label == QLatin1String("Facebook"))
            RigaSetValue(row, NcdFacebook, href);
        else if (label == QLatin1String("Twitter"))
            RigaSetValue(row, NcdTwitter, href);
    }
}

// Reads the label of the first language alone; one without a label gives an empty column.
void GContacts_RigaConverter::FillLanguages(const QDomElement& entry, TipoRiga& row)
{
    const QDomElement e = entry.firstChildElement(tagLanguage());
    if (!e.isNull())
        row.CampoDatiSet(NcdLanguage, e.attribute(QStringLiteral("label")));
}

// An address with a label and no rel goes to the column for other addresses as label, colon,
// address; XmlSetMails takes it apart again at the first colon. One with an unknown rel, or with
// neither rel nor label, gets no column.
void GContacts_RigaConverter::FillMails(const QDomElement& entry, TipoRiga& row)
{
    for (const QDomElement& e : every(entry, tagEmail())) {
        const QString rel = e.attribute(QStringLiteral("rel"));
        const QString label = e.attribute(QStringLiteral("label"));
        const QString address = e.attribute(QStringLiteral("address"));
        if (rel == kind("home"))
            RigaSetValue(row, NcdEmailHome, address);
        else if (rel == kind("work"))
            RigaSetValue(row, NcdEmailWork, address);
        else if (rel == kind("other"))
            RigaSetValue(row, NcdEmailOther, address);
        else if (rel.isEmpty() && !label.isEmpty())
            RigaSetValue(row, NcdEmailOther, label + QLatin1Char(':') + address);
    }
}

void GContacts_RigaConverter::FillName(const QDomElement& entry, TipoRiga& row)
{
    const QDomElement name = entry.firstChildElement(QStringLiteral("gd:name"));
    if (name.isNull())
        return;
    row.CampoDatiSet(NcdNamePrefix, firstChildText(name, QStringLiteral("gd:namePrefix")));
    row.CampoDatiSet(NcdFirstName, firstChildText(name, QStringLiteral("gd:givenName")));
    row.CampoDatiSet(NcdMiddleName, firstChildText(name, QStringLiteral("gd:additionalName")));
    row.CampoDatiSet(NcdFamilyName, firstChildText(name, QStringLiteral("gd:familyName")));
    row.CampoDatiSet(NcdNameSuffix, firstChildText(name, QStringLiteral("gd:nameSuffix")));
    // The nickname is a child of the entry itself, not of the name element, and XmlSetName writes
    // it there too.
    row.CampoDatiSet(NcdNickname, firstChildText(entry, QStringLiteral("gContact:nickname")));
}

// Picks the organisation with the same call as XmlSetOrganisation, so the columns are written back
// to the element they were read from. A change to the choice must be made in both.
void GContacts_RigaConverter::FillOrganisation(const QDomElement& entry, TipoRiga& row)
{
    const QDomElement org =
        GetPrimaryElement(entry, QStringLiteral("gd:organization"), kind("work"), false);
    if (org.isNull())
        return;
    row.CampoDatiSet(NcdOrganisationName, firstChildText(org, QStringLiteral("gd:orgName")));
    row.CampoDatiSet(NcdOrganisationTitle, firstChildText(org, QStringLiteral("gd:orgTitle")));
    row.CampoDatiSet(NcdOrganisationUnit, firstChildText(org, QStringLiteral("gd:orgDepartment")));
}

// Sets the cell rather than appending to it: of several partners or fathers, the last in the
// document stays.
void GContacts_RigaConverter::FillPartners(const QDomElement& entry, TipoRiga& row)
{
    for (const QDomElement& e : every(entry, QStringLiteral("gContact:relation"))) {
        const QString rel = e.attribute(QStringLiteral("rel"));
        if (rel == QLatin1String("partner"))
            row.CampoDatiSet(NcdPartner, e.text());
        else if (rel == QLatin1String("father"))
            row.CampoDatiSet(NcdPaternity, e.text());
    }
}

// Sorts the numbers into columns by their rel. A number with a label and no rel goes to the column
// for other phones, so label "Club" with number 34 is stored as "Club:34"; XmlSetPhones splits it
// at the first colon. Numbers of the same kind are joined with semicolons.
void GContacts_RigaConverter::FillPhones(const QDomElement& entry, TipoRiga& row)
{
    static const QList<QPair<QString, int>> kinds = {
        { kind("main"), NcdPhoneMain }, { kind("home"), NcdPhoneHome },
        { kind("work"), NcdPhoneWork }, { kind("mobile"), NcdPhoneMobile },
        { kind("work_fax"), NcdFax }, { kind("other"), NcdPhoneOther } };
    bool stored = false;
    for (const QDomElement& e : every(entry, tagPhone())) {
        const QString rel = e.attribute(QStringLiteral("rel"));
        const QString label = e.attribute(QStringLiteral("label"));
        // Zero stands for a rel without a column, so no phone column may have the number 0.
        int ncd = 0;
        for (const auto& k : kinds) {
            if (k.first == rel)
                ncd = k.second;
        }
        QString value = e.text();
        if (rel.isEmpty() && !label.isEmpty()) {
            value = label + QLatin1Char(':') + value;
            ncd = NcdPhoneOther;
        } else if (ncd == 0) {
            continue;
        }
        if (!value.isEmpty()) {
            RigaSetValue(row, ncd, value);
            stored = true;
        }
    }
    // When no number found a column, the first one in the entry is shown as the main phone, so a
    // contact whose single number has an unknown kind is not left without one. An entry without
    // phones gets an empty cell.
    if (!stored)
        row.CampoDatiSet(NcdPhoneMain, firstChildText(entry, tagPhone()));
}

namespace {

// The address that reading and writing both work on: the first marked primary, else the last of
// kind home, else the first in the entry. Null when there is none.
QDomElement chosenAddress(const QDomElement& entry)
{
    QDomElement address = entry.firstChildElement(tagAddress());
    for (const QDomElement& e : every(entry, tagAddress())) {
        if (e.attribute(QStringLiteral("primary")) == QLatin1String("true"))
            return e;
        if (e.attribute(QStringLiteral("rel")) == kind("home"))
            address = e;
    }
    return address;
}

} // namespace

void GContacts_RigaConverter::FillPostalAddress(const QDomElement& entry, TipoRiga& row)
{
    const QDomElement a = chosenAddress(entry);
    if (a.isNull())
        return;
    row.CampoDatiSet(NcdStreet, firstChildText(a, QStringLiteral("gd:street")));
    row.CampoDatiSet(NcdAddressExtra, firstChildText(a, QStringLiteral("gd:neighborhood")));
    row.CampoDatiSet(NcdPOBox, firstChildText(a, QStringLiteral("gd:pobox")));
    row.CampoDatiSet(NcdPostalCode, firstChildText(a, QStringLiteral("gd:postcode")));
    row.CampoDatiSet(NcdLocality, firstChildText(a, QStringLiteral("gd:city")));
    row.CampoDatiSet(NcdRegion, firstChildText(a, QStringLiteral("gd:region")));
    // The country name is the element's text and its code an attribute. A missing country is a
    // null element, which gives empty text for both columns.
    const QDomElement country = a.firstChildElement(QStringLiteral("gd:country"));
    row.CampoDatiSet(NcdCountry, country.text());
    row.CampoDatiSet(NcdCountryCode, country.attribute(QStringLiteral("code")));
}

// Finds the edited columns by converting the stored copy again and comparing cell by cell. If a
// home phone was changed from "12" to "34", the result is NcdPhoneHome alone. The comparison is of
// exact text, so "12; 34" differs from "12;34". Group names come from the current list, so a
// renamed group also shows as a change in rows that keep its old name.
QList<int> GContacts_RigaConverter::GetDirtyNcd(const TipoRiga& local, const RigaList& groups)
{
    QDomDocument doc;
    TipoRiga stored;
    const QString xml = local.CampoDatiGetString(NcdGoogleXml);
    // Without a copy, or with one that does not parse, `stored` stays a blank row and the filled
    // columns count as changed.
    if (!xml.isEmpty() && doc.setContent(xml, false))
        stored = XmlToRiga(doc.documentElement(), groups);
    QList<int> out;
    for (int ncd : GetListNcd()) {
        if (stored.CampoDatiGetString(ncd) != local.CampoDatiGetString(ncd))
            out.append(ncd);
    }
    return out;
}

// Writing ------------------------------------------------------------------

QDomElement GContacts_RigaConverter::RigaToXml(const TipoRiga& row, const RigaList& groups, bool batch)
{
    QDomDocument doc;
    const QString xml = row.CampoDatiGetString(NcdGoogleXml);
    // A row that came from the service is written into its stored copy, so what has no column goes
    // back with it. A row without a copy starts from a new entry, whose category marks it as a
    // contact.
    if (!xml.isEmpty()) {
        // A copy that does not parse gives a null element, which the caller has to test for; a new
        // entry in its place would lack everything the columns do not hold.
        if (!doc.setContent(xml, false))
            return QDomElement();
    } else {
        QDomElement entry = doc.createElement(QStringLiteral("entry"));
        doc.appendChild(entry);
        QDomElement category = doc.createElement(QStringLiteral("category"));
        category.setAttribute(QStringLiteral("scheme"), NsGd() + QStringLiteral("#kind"));
        category.setAttribute(QStringLiteral("term"), NsContacts() + QStringLiteral("#contact"));
        entry.appendChild(category);
    }
    QDomElement entry = doc.documentElement();
    // For a deletion the entry is finished here: it goes out with its batch elements and none of
    // the row's edits.
    if (batch && !XmlSetBatchInfo(entry, row))
        return entry;
    XmlSetBirthday(entry, row);
    XmlSetExtendedProperties(entry, row);
    XmlSetGender(entry, row);
    XmlSetGroups(entry, row, groups);
    XmlSetHomepages(entry, row);
    XmlSetLanguages(entry, row);
    XmlSetMails(entry, row);
    XmlSetName(entry, row);
    XmlSetOrganisation(entry, row);
    XmlSetPartners(entry, row);
    XmlSetPhones(entry, row);
    XmlSetPostalAddress(entry, row);
    XmlReplaceValue(QStringLiteral("gContact:initials"), row.CampoDatiGetString(NcdNameInitials), entry, true);
    XmlReplaceValue(QStringLiteral("gContact:occupation"), row.CampoDatiGetString(NcdOrganisationRole), entry, true);
    XmlReplaceValue(QStringLiteral("gContact:hobby"), row.CampoDatiGetString(NcdHobby), entry, true);
    XmlReplaceValue(QStringLiteral("content"), row.CampoDatiGetString(NcdNotes), entry, true);
    return entry;
}

// Adds the batch id and operation to the entry and tells RigaToXml whether the columns are still
// to be written, which is not so for a deletion. The change type comes from the row's notes as
// text; empty or non-numeric text turns into 0 and so means an insertion. A number outside 0 to 3
// adds no batch elements, but the columns are written.
bool GContacts_RigaConverter::XmlSetBatchInfo(QDomElement entry, const TipoRiga& row)
{
    QString codeText;
    row.ContNotesGet(NcdNotesChangeType, codeText);
    const int code = codeText.toInt();
    // The row's number serves as the batch id, by which an answer can be matched to its row: an
    // update of row 7 gets "7", its deletion "Delete_7".
    const QString number = QString::number(row.posizioneOrigine().nrRiga);
    QDomDocument doc = entry.ownerDocument();
    auto append = [&](const QString& id, const char* type) {
        QDomElement bid = doc.createElement(QStringLiteral("batch:id"));
        bid.appendChild(doc.createTextNode(id));
        entry.appendChild(bid);
        QDomElement op = doc.createElement(QStringLiteral("batch:operation"));
        op.setAttribute(QStringLiteral("type"), QLatin1String(type));
        entry.appendChild(op);
    };
    switch (code) {
    case 2:
    case 3:
        append(QStringLiteral("Delete_") + number, "delete");
        // The asterisk stands for any version, so the deletion does not depend on the etag in the
        // stored copy. An update keeps the etag the copy came with.
        entry.setAttribute(QStringLiteral("gd:etag"), QStringLiteral("*"));
        return false;
    case 0:
        append(number, "insert");
        return true;
    case 1:
        append(number, "update");
        return true;
    default:
        return true;
    }
}

void GContacts_RigaConverter::XmlSetBirthday(QDomElement entry, const TipoRiga& row)
{
    QDomElement birthday = entry.firstChildElement(QStringLiteral("gContact:birthday"));
    const QString value = row.CampoDatiGetString(NcdDateOfBirth);
    if (value.isEmpty()) {
        // A birthday the column cannot hold (no year) goes back as it came.
        if (!birthday.isNull()
            && QDate::fromString(birthday.attribute(QStringLiteral("when")), isoDateFormat()).isValid())
            entry.removeChild(birthday);
        return;
    }
    const QDate date = CStringNumero::ConvSNumToQDate(value);
    // Text in the column that is no date leaves the entry's birthday as it was, instead of
    // removing it.
    if (!date.isValid())
        return;
    if (birthday.isNull()) {
        birthday = entry.ownerDocument().createElement(QStringLiteral("gContact:birthday"));
        entry.appendChild(birthday);
    }
    // An existing element is changed in place, so its other attributes are kept.
    birthday.setAttribute(QStringLiteral("when"), date.toString(isoDateFormat()));
}

// The reverse of the reading in XmlToRiga: "m" and "f" become the service's words. Any other cell,
// an empty one included, removes the gender from the entry.
void GContacts_RigaConverter::XmlSetGender(QDomElement entry, const TipoRiga& row)
{
    const QString g = row.CampoDatiGetString(NcdGender);
    QString value;
    if (g == QLatin1String("m"))
        value = QStringLiteral("male");
    else if (g == QLatin1String("f"))
        value = QStringLiteral("female");
    const QDomElement old = entry.firstChildElement(QStringLiteral("gContact:gender"));
    if (!old.isNull())
        entry.removeChild(old);
    if (!value.isEmpty()) {
        QDomElement e = entry.ownerDocument().createElement(QStringLiteral("gContact:gender"));
        e.setAttribute(QStringLiteral("value"), value);
        entry.appendChild(e);
    }
}

// Removes the entry's memberships and builds them anew from the names in the column, turning each
// name back into the service's group id. A name the list does not know, or a group that has no id
// yet, adds nothing. The parts are matched exactly and not trimmed, so a blank after a semicolon
// would count as part of the name.
void GContacts_RigaConverter::XmlSetGroups(QDomElement entry, const TipoRiga& row, const RigaList& groups)
{
    for (QDomElement& e : children(entry, tagMembership()))
        entry.removeChild(e);
    // Empty parts name no group: they would match a group row without a name.
    for (const QString& part : row.CampoDatiGetString(NcdGroupsId).split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        const QString id = groups.GetNcdValue(NcdRowId, part, NcdGoogleId, Qt::CaseSensitive);
        if (id.isEmpty())
            continue;
        QDomElement e = entry.ownerDocument().createElement(tagMembership());
        e.setAttribute(QStringLiteral("href"), id);
        entry.appendChild(e);
    }
}

// Takes out the sites the three columns stand for before writing them again; without that, every
// write would add another copy. The home page may be written before the labelled ones are removed,
// because it carries no label and so survives that step. Sites with another rel and label stay
// untouched.
void GContacts_RigaConverter::XmlSetHomepages(QDomElement entry, const TipoRiga& row)
{
    const QString none;
    XmlRemoveByNameAndAttribute(entry, tagWebsite(), QStringLiteral("rel"), { QStringLiteral("home-page") });
    XmlAppendAttributeValue(entry, tagWebsite(), QStringLiteral("href"),
        row.CampoDatiGetString(NcdWebsite), QStringLiteral("home-page"), none);
    XmlRemoveByNameAndAttribute(entry, tagWebsite(), QStringLiteral("label"),
        { QStringLiteral("Facebook"), QStringLiteral("Twitter") });
    XmlAppendAttributeValue(entry, tagWebsite(), QStringLiteral("href"),
        row.CampoDatiGetString(NcdFacebook), none, QStringLiteral("Facebook"));
    XmlAppendAttributeValue(entry, tagWebsite(), QStringLiteral("href"),
        row.CampoDatiGetString(NcdTwitter), none, QStringLiteral("Twitter"));
}

// Changes just the label and keeps the element's other attributes. An element left with no
// attribute at all is removed, which also covers one newly created for an empty column.
void GContacts_RigaConverter::XmlSetLanguages(QDomElement entry, const TipoRiga& row)
{
    QDomElement e = entry.firstChildElement(tagLanguage());
    if (e.isNull()) {
        e = entry.ownerDocument().createElement(tagLanguage());
        entry.appendChild(e);
    } else {
        e.removeAttribute(QStringLiteral("label"));
    }
    const QString language = row.CampoDatiGetString(NcdLanguage);
    if (!language.isEmpty())
        e.setAttribute(QStringLiteral("label"), language);
    if (e.attributes().isEmpty())
        entry.removeChild(e);
}

namespace {

// Removes the items of every kind the row's columns own, then writes the
// columns' items, labelled ones without a kind.
void removeOwned(QDomElement entry, const QString& tag, const QStringList& rels)
{
    GContacts_RigaConverter::XmlRemoveByNameAndAttribute(entry, tag, QStringLiteral("rel"), rels);
    // Items with a label and no rel were read into the column for other items, so they are removed
    // as well; otherwise they would appear twice after the columns are written. An item with a rel
    // outside `rels` stays.
    for (QDomElement& e : children(entry, tag)) {
        if (!e.hasAttribute(QStringLiteral("rel")) && !e.attribute(QStringLiteral("label")).isEmpty())
            entry.removeChild(e);
    }
}

} // namespace

// Clears the addresses the columns own, then writes one element for each item of each cell. An
// item without a colon gets the kind of its column.
void GContacts_RigaConverter::XmlSetMails(QDomElement entry, const TipoRiga& row)
{
    removeOwned(entry, tagEmail(), { kind("home"), kind("work"), kind("other") });
    const QList<QPair<int, QString>> columns = { { NcdEmailHome, kind("home") },
        { NcdEmailWork, kind("work") }, { NcdEmailOther, kind("other") } };
    for (const auto& c : columns) {
        for (const QString& item : trimmedItems(row.CampoDatiGetString(c.first))) {
            // Split at the first colon: what stands before it becomes the label, the rest the
            // address, and no kind is written. A labelled item typed into the home or work column
            // is therefore read back into the column for other addresses. An item that ends at its
            // first colon has no address and adds nothing.
            const int colon = item.indexOf(QLatin1Char(':'));
            if (colon < 0)
                XmlAppendAttributeValue(entry, tagEmail(), QStringLiteral("address"), item, c.second, QString());
            else
                XmlAppendAttributeValue(entry, tagEmail(), QStringLiteral("address"),
                    item.mid(colon + 1), QString(), item.left(colon));
        }
    }
}

// The old name is removed as a whole and rebuilt from the columns, so a composed full name inside
// it cannot contradict the edited parts. Name parts without a column go with it.
void GContacts_RigaConverter::XmlSetName(QDomElement entry, const TipoRiga& row)
{
    const QDomElement old = entry.firstChildElement(QStringLiteral("gd:name"));
    if (!old.isNull())
        entry.removeChild(old);
    QDomElement name = entry.ownerDocument().createElement(QStringLiteral("gd:name"));
    entry.appendChild(name);
    XmlReplaceValue(QStringLiteral("gd:namePrefix"), row.CampoDatiGetString(NcdNamePrefix), name, true);
    XmlReplaceValue(QStringLiteral("gd:givenName"), row.CampoDatiGetString(NcdFirstName), name, true);
    XmlReplaceValue(QStringLiteral("gd:additionalName"), row.CampoDatiGetString(NcdMiddleName), name, true);
    XmlReplaceValue(QStringLiteral("gd:familyName"), row.CampoDatiGetString(NcdFamilyName), name, true);
    XmlReplaceValue(QStringLiteral("gd:nameSuffix"), row.CampoDatiGetString(NcdNameSuffix), name, true);
    XmlReplaceValue(QStringLiteral("gContact:nickname"), row.CampoDatiGetString(NcdNickname), entry, true);
}

// Edits the organisation that FillOrganisation would read and leaves further ones alone. Its
// children without a column are kept, as the three values are replaced one by one.
void GContacts_RigaConverter::XmlSetOrganisation(QDomElement entry, const TipoRiga& row)
{
    QDomElement org = GetPrimaryElement(entry, QStringLiteral("gd:organization"), kind("work"), false);
    if (org.isNull()) {
        org = entry.ownerDocument().createElement(QStringLiteral("gd:organization"));
        // Marked primary, so the next reading picks this element ahead of any other.
        org.setAttribute(QStringLiteral("primary"), QStringLiteral("true"));
        org.setAttribute(QStringLiteral("rel"), kind("work"));
        entry.appendChild(org);
    }
    XmlReplaceValue(QStringLiteral("gd:orgName"), row.CampoDatiGetString(NcdOrganisationName), org, true);
    XmlReplaceValue(QStringLiteral("gd:orgTitle"), row.CampoDatiGetString(NcdOrganisationTitle), org, true);
    XmlReplaceValue(QStringLiteral("gd:orgDepartment"), row.CampoDatiGetString(NcdOrganisationUnit), org, true);
    // Removed through its own parent, because GetPrimaryElement searches at any depth and may
    // return an element that is no direct child of the entry.
    if (!org.hasChildNodes())
        org.parentNode().removeChild(org);
}

void GContacts_RigaConverter::XmlSetPartners(QDomElement entry, const TipoRiga& row)
{
    // These rel values are bare words, unlike those of e-mails and phones, which carry the
    // namespace that kind() puts in front.
    const QList<QPair<QString, int>> kinds = { { QStringLiteral("partner"), NcdPartner },
        { QStringLiteral("father"), NcdPaternity } };
    for (const auto& k : kinds) {
        // Only a relation of this kind is replaced: a primary one of another
        // kind (a father marked primary) is no partner and stays.
        QDomElement old;
        // Ends with the first relation of the kind marked primary, or else the last one of the
        // kind. Just that one is replaced; others of the same kind stay in the entry.
        for (const QDomElement& e : every(entry, QStringLiteral("gContact:relation"))) {
            if (e.attribute(QStringLiteral("rel")) != k.first)
                continue;
            old = e;
            if (e.attribute(QStringLiteral("primary")) == QLatin1String("true"))
                break;
        }
        const QString value = row.CampoDatiGetString(k.second);
        if (!old.isNull())
            old.parentNode().removeChild(old);
        if (!value.isEmpty()) {
            QDomDocument doc = entry.ownerDocument();
            QDomElement e = doc.createElement(QStringLiteral("gContact:relation"));
            e.setAttribute(QStringLiteral("rel"), k.first);
            e.appendChild(doc.createTextNode(value));
            entry.appendChild(e);
        }
    }
}

// Works like XmlSetMails, except that the number is the element's text and not an attribute. A
// home cell "12;Club:34" gives a phone 12 of kind home and a phone 34 with the label "Club" and no
// kind. Elements are appended in the order of `columns`, so the main numbers come before the
// others written here.
void GContacts_RigaConverter::XmlSetPhones(QDomElement entry, const TipoRiga& row)
{
    removeOwned(entry, tagPhone(), { kind("work_fax"), kind("main"), kind("home"), kind("work"),
        kind("mobile"), kind("other") });
    const QList<QPair<int, QString>> columns = { { NcdPhoneMain, kind("main") },
        { NcdPhoneHome, kind("home") }, { NcdPhoneWork, kind("work") },
        { NcdPhoneMobile, kind("mobile") }, { NcdPhoneOther, kind("other") },
        { NcdFax, kind("work_fax") } };
    for (const auto& c : columns) {
        for (const QString& item : trimmedItems(row.CampoDatiGetString(c.first))) {
            const int colon = item.indexOf(QLatin1Char(':'));
            if (colon < 0)
                XmlAppendElementValue(entry, tagPhone(), item, c.second, QString());
            else
                XmlAppendElementValue(entry, tagPhone(), item.mid(colon + 1), QString(), item.left(colon));
        }
    }
}

// Edits the address that FillPostalAddress would read and leaves further addresses alone. If there
// is none, a new one is marked primary and home, so that the next reading chooses it.
void GContacts_RigaConverter::XmlSetPostalAddress(QDomElement entry, const TipoRiga& row)
{
    QDomElement a = chosenAddress(entry);
    if (a.isNull()) {
        a = entry.ownerDocument().createElement(tagAddress());
        a.setAttribute(QStringLiteral("primary"), QStringLiteral("true"));
        a.setAttribute(QStringLiteral("rel"), kind("home"));
        entry.appendChild(a);
    }
    auto v = [&](int ncd) { return row.CampoDatiGetString(ncd); };
    XmlReplaceValue(QStringLiteral("gd:street"), v(NcdStreet), a, true);
    XmlReplaceValue(QStringLiteral("gd:neighborhood"), v(NcdAddressExtra), a, true);
    XmlReplaceValue(QStringLiteral("gd:pobox"), v(NcdPOBox), a, true);
    XmlReplaceValue(QStringLiteral("gd:postcode"), v(NcdPostalCode), a, true);
    XmlReplaceValue(QStringLiteral("gd:city"), v(NcdLocality), a, true);
    XmlReplaceValue(QStringLiteral("gd:region"), v(NcdRegion), a, true);
    // Only the first country goes: a further one the service holds stays.
    const QDomElement oldCountry = a.firstChildElement(QStringLiteral("gd:country"));
    if (!oldCountry.isNull())
        a.removeChild(oldCountry);
    // The country is built by hand because XmlReplaceValue writes text alone, and here either the
    // name or the code is enough for an element.
    if (!v(NcdCountry).isEmpty() || !v(NcdCountryCode).isEmpty()) {
        QDomDocument doc = a.ownerDocument();
        QDomElement c = doc.createElement(QStringLiteral("gd:country"));
        if (!v(NcdCountry).isEmpty())
            c.appendChild(doc.createTextNode(v(NcdCountry)));
        c.setAttribute(QStringLiteral("code"), v(NcdCountryCode));
        a.appendChild(c);
    }
    // The formatted address is derived from the columns and not read back into any. Each distinct
    // value is used once, in this order: "Main 1", box "5", "North", "1000", city and region both
    // "Roma", "IT" and "Italy" give "Main 1,5,North,1000,Roma,IT,Italy". With all columns empty
    // the joined text is empty too, and the element is removed.
    QStringList parts;
    for (int ncd : { NcdStreet, NcdPOBox, NcdAddressExtra, NcdPostalCode, NcdLocality, NcdRegion,
             NcdCountryCode, NcdCountry }) {
        if (!parts.contains(v(ncd)))
            parts.append(v(ncd));
    }
    XmlReplaceValue(QStringLiteral("gd:formattedAddress"), parts.join(QLatin1Char(',')), a, true);
}

// Adds one element for each non-empty part of `list`, with the part as the value of `attribute`
// and the same rel and label on each. An empty rel or label leaves that attribute out, which is
// how labelled items end up without a kind. Since the list is split at semicolons, a single value
// cannot contain one.
void GContacts_RigaConverter::XmlAppendAttributeValue(QDomElement parent, const QString& name,
    const QString& attribute, const QString& list, const QString& rel, const QString& label)
{
    if (parent.isNull())
        return;
    for (const QString& part : list.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        QDomElement e = parent.ownerDocument().createElement(name);
        e.setAttribute(attribute, part);
        if (!rel.isEmpty())
            e.setAttribute(QStringLiteral("rel"), rel);
        if (!label.isEmpty())
            e.setAttribute(QStringLiteral("label"), label);
        parent.appendChild(e);
    }
}

// The counterpart for values held as text: "12;;34" adds two elements, with the texts 12 and 34.
// The rules for empty parts, rel and label are those of XmlAppendAttributeValue.
void GContacts_RigaConverter::XmlAppendElementValue(QDomElement parent, const QString& name,
    const QString& list, const QString& rel, const QString& label)
{
    if (parent.isNull())
        return;
    QDomDocument doc = parent.ownerDocument();
    for (const QString& part : list.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        QDomElement e = doc.createElement(name);
        e.appendChild(doc.createTextNode(part));
        if (!rel.isEmpty())
            e.setAttribute(QStringLiteral("rel"), rel);
        if (!label.isEmpty())
            e.setAttribute(QStringLiteral("label"), label);
        parent.appendChild(e);
    }
}

// Keeps one element in step with one value. A value that is not blank is set on the element, which
// is created first if null and handed back through the reference; a blank one removes an existing
// element. `rel` is set on creation alone, so an existing element keeps its own. An element passed
// in must be a direct child of `parent`, or the removal has no effect.
void GContacts_RigaConverter::XmlSetWebDetail(QDomElement parent, QDomElement& element,
    const QString& name, const QString& rel, const QString& attribute, const QString& value)
{
    if (parent.isNull())
        return;
    if (!value.trimmed().isEmpty()) {
        if (element.isNull()) {
            element = parent.ownerDocument().createElement(name);
            parent.appendChild(element);
            element.setAttribute(QStringLiteral("rel"), rel);
        }
        element.setAttribute(attribute, value);
    } else if (!element.isNull()) {
        parent.removeChild(element);
    }
}

// Looks at direct children and compares the whole attribute value, with case. A missing attribute
// reads as empty text, so such an element stays unless `values` contains an empty string.
void GContacts_RigaConverter::XmlRemoveByNameAndAttribute(
    QDomElement parent, const QString& name, const QString& attribute, const QStringList& values)
{
    for (QDomElement& e : children(parent, name)) {
        if (values.contains(e.attribute(attribute)))
            parent.removeChild(e);
    }
}
