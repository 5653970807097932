/*
 * Checks the conversion between a contact entry in XML and a table row, in both directions. Test
 * bodies are short XML fragments that a helper wraps into an entry; rows are built from maps of
 * column number to text. Reading turns an entry into a row and compares its synchronised columns,
 * writing turns a row into an entry and compares its children as one-line descriptions. A row also
 * keeps the entry it was read from as text, and writing starts from that copy, so many cases are
 * about what must survive in it.
 */
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>

using Conv = GContacts_RigaConverter;
using Fields = QMap<int, QString>;
// Needed for Fields to be a column type in QTest::addColumn(), and has to stand at global scope
// before the first such use. The alias also keeps the comma of QMap<int, QString> out of the
// macro's argument.
Q_DECLARE_METATYPE(Fields)

namespace {

// Test data writes this long prefix as GD#: entryOf() expands it and describe() shortens it again,
// so input and expectation read alike.
const QString gd = QStringLiteral("http://schemas.google.com/g/2005#");

// An entry as the service writes it inside a feed: prefixes without their
// declarations, which stand on the feed.
QDomElement entryOf(const QString& body, QDomDocument& doc)
{
    // Each entry gets the same id, etag and update time, which the reading test expects in the
    // row.
    const QString xml = QStringLiteral("<entry gd:etag=\"E1\"><id>http://x/c/1</id>"
                                       "<updated>2024-05-01T10:00:00.000Z</updated>")
        + QString(body).replace(QLatin1String("GD#"), gd) + QStringLiteral("</entry>");
    // Namespace processing is off, so the undeclared prefixes are accepted and tag names keep
    // them, as in "gd:email". A body that does not parse gives a null element. The document
    // belongs to the caller, who may need it to create further elements.
    if (!doc.setContent(xml, false))
        return QDomElement();
    return doc.documentElement();
}

RigaList groupRows()
{
    RigaList groups;
    for (const auto& g : { QPair<QString, QString>("Friends", "http://x/g/1"),
             QPair<QString, QString>("Club", "http://x/g/2"), QPair<QString, QString>("Local", "") }) {
        TipoRiga r;
        r.CampoDatiSet(Conv::NcdRowId, g.first);
        r.CampoDatiSet(Conv::NcdGoogleId, g.second);
        groups.AddRiga(r, true);
    }
    return groups;
}

Fields syncedOf(const TipoRiga& row)
{
    Fields out;
    // Looks at the synchronised columns alone and leaves out empty ones, so a column that was
    // never set and one that was set empty compare equal. Id, etag and the stored XML are not
    // among them and need checks of their own.
    for (int ncd : Conv::GetListNcd()) {
        const QString v = row.CampoDatiGetString(ncd);
        if (!v.isEmpty())
            out.insert(ncd, v);
    }
    return out;
}

TipoRiga rowOf(const Fields& fields)
{
    TipoRiga row;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        row.CampoDatiSet(it.key(), it.value());
    return row;
}

// The children of an element, one line each: name, attributes sorted, text
// of leaf elements.
QStringList describe(const QDomElement& parent)
{
    QStringList out;
    // Goes over direct children only and in document order, so the result also shows where a new
    // element was placed. <gd:email rel='GD#home' address='a@x'/> becomes "gd:email address=a@x
    // rel=GD#home".
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QStringList attrs;
        const QDomNamedNodeMap map = e.attributes();
        for (int i = 0; i < map.count(); ++i)
            attrs.append(map.item(i).nodeName() + QLatin1Char('=')
                + map.item(i).nodeValue().replace(gd, QLatin1String("GD#")));
        // The attribute map promises no order, so the comparison needs a sorted one.
        attrs.sort();
        QString line = e.tagName();
        if (!attrs.isEmpty())
            line += QLatin1Char(' ') + attrs.join(QLatin1Char(' '));
        // text() would also gather the text of nested elements, so a parent such as gd:name is
        // described by name and attributes alone; its children need a describe() call of their
        // own.
        if (e.firstChildElement().isNull() && !e.text().isEmpty())
            line += QStringLiteral(" :") + e.text();
        out.append(line);
    }
    return out;
}

QStringList describeNamed(const QDomElement& parent, const QString& prefix)
{
    QStringList out;
    // Matches the beginning of the line, not the whole tag name: "batch:" finds both batch:id and
    // batch:operation.
    for (const QString& line : describe(parent)) {
        if (line.startsWith(prefix))
            out.append(line);
    }
    return out;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// for each row. The two must keep matching names and columns.
class GContactsConverterTest : public QObject
{
    Q_OBJECT

private slots:
    void synchronisedColumns();
    void readEntry_data();
    void readEntry();
    void storedCopyReadsTheSame();
    void primaryElementRules_data();
    void primaryElementRules();
    void extendedPropertyOfOtherProgramsIsPassedOver();
    void replaceValueSkipsBlanks();
    void writeRow_data();
    void writeRow();
    void newContactEntryHasTheTemplateShape();
    void countryReplacesOnlyTheFirst_data();
    void countryReplacesOnlyTheFirst();
    void webDetail_data();
    void webDetail();
    void batchInformation_data();
    void batchInformation();
    void updateKeepsWhatHasNoColumn();
    void dirtyColumns_data();
    void dirtyColumns();
};

void GContactsConverterTest::synchronisedColumns()
{
    const QList<int> list = Conv::GetListNcd();
    QCOMPARE(list.size(), 42);
    QCOMPARE(list.first(), 3247);
    QCOMPARE(list.last(), 103);
    // A set drops duplicates, so equal sizes prove that no column is listed twice.
    QCOMPARE(QSet<int>(list.begin(), list.end()).size(), 42);
    // Pins the order inside the list as well: positions 26 to 28 hold these three columns.
    QCOMPARE(list.mid(26, 3), QList<int>({ 3031, 3810, 3101 }));

    TipoRiga row;
    // An empty value leaves the column empty, and a second value is appended after a semicolon
    // instead of replacing the first: x, then y, gives "x;y".
    Conv::RigaSetValue(row, 3187, QString());
    QVERIFY(row.CampoDatiGetString(3187).isEmpty());
    Conv::RigaSetValue(row, 3187, QStringLiteral("x"));
    Conv::RigaSetValue(row, 3187, QStringLiteral("y"));
    QCOMPARE(row.CampoDatiGetString(3187), QStringLiteral("x;y"));
}

void GContactsConverterTest::readEntry_data()
{
    // The expected map is complete: a synchronised column that is filled but not named in it fails
    // the row.
    QTest::addColumn<QString>("body");
    QTest::addColumn<Fields>("expected");
    // Addresses of one kind are joined in document order; the primary mark does not move b@x to
    // the front.
    QTest::newRow("two home e-mails joined")
        << "<gd:email rel='GD#home' address='a@x'/><gd:email rel='GD#home' address='b@x' primary='true'/>"
        << Fields({ { 3187, "a@x;b@x" } });
    // A label takes the address to 3189 with the label in front, "private:p@x", while an unknown
    // rel without a label is dropped.
    QTest::newRow("labelled e-mail, unknown kind not read")
        << "<gd:email label='private' address='p@x'/><gd:email rel='GD#spam' address='s@x'/>"
           "<gd:email rel='GD#work' address='w@x'/>"
        << Fields({ { 3189, "private:p@x" }, { 3188, "w@x" } });
    QTest::newRow("pager alone is the main phone")
        << "<gd:phoneNumber rel='GD#pager'>555</gd:phoneNumber>" << Fields({ { 3180, "555" } });
    // The pager counts as main phone only when it stands alone. Next to the home number it reaches
    // no column at all, which is why writing has to keep it from the stored copy.
    QTest::newRow("pager beside a home phone")
        << "<gd:phoneNumber rel='GD#pager'>555</gd:phoneNumber><gd:phoneNumber rel='GD#home'>1</gd:phoneNumber>"
        << Fields({ { 3181, "1" } });
    // The label is kept even when the number is empty, so the value ends in its colon.
    QTest::newRow("fax, mobile, labelled empty")
        << "<gd:phoneNumber rel='GD#work_fax'>9</gd:phoneNumber><gd:phoneNumber rel='GD#mobile'>8</gd:phoneNumber>"
           "<gd:phoneNumber label='boat'></gd:phoneNumber>"
        << Fields({ { 3186, "9" }, { 3183, "8" }, { 3184, "boat:" } });
    QTest::newRow("female") << "<gContact:gender value='female'/>" << Fields({ { 3121, "f" } });
    // The values are compared with case, so "Male" fills nothing.
    QTest::newRow("Male in another case") << "<gContact:gender value='Male'/>" << Fields();
    // The dashes are taken out: 1980-01-01 is kept as 19800101. A date without a year, as in the
    // next row, cannot take that form and leaves the column empty.
    QTest::newRow("birthday") << "<gContact:birthday when='1980-01-01'/>" << Fields({ { 3131, "19800101" } });
    QTest::newRow("birthday without a year") << "<gContact:birthday when='--05-12'/>" << Fields();
    // The nickname is read together with gd:name; an entry that lacks this element yields none.
    QTest::newRow("nickname needs a name") << "<gContact:nickname>Bo</gContact:nickname>" << Fields();
    // The full name appears in no expected column, as it is made up of the other parts.
    QTest::newRow("name and nickname")
        << "<gd:name><gd:givenName>Ada</gd:givenName><gd:familyName>Rossi</gd:familyName>"
           "<gd:fullName>Ada Rossi</gd:fullName></gd:name><gContact:nickname>Bo</gContact:nickname>"
        << Fields({ { 3101, "Ada" }, { 3103, "Rossi" }, { 3105, "Bo" } });
    const QString addresses = QStringLiteral(
        "<gd:structuredPostalAddress rel='GD#work'><gd:city>A</gd:city></gd:structuredPostalAddress>"
        "<gd:structuredPostalAddress rel='GD#home'><gd:city>B</gd:city></gd:structuredPostalAddress>");
    // The row holds a single address, so one has to be chosen. The primary mark outranks rel: C
    // wins although a work and a home address come first. The country's text and its code go to
    // separate columns.
    QTest::newRow("address: primary wins")
        << addresses + "<gd:structuredPostalAddress primary='true'><gd:city>C</gd:city>"
                       "<gd:country code='CH'>Switzerland</gd:country></gd:structuredPostalAddress>"
        << Fields({ { 3244, "C" }, { 3247, "Switzerland" }, { 3248, "CH" } });
    // Without a primary mark the home address is preferred, here B, although the work address
    // stands before it.
    QTest::newRow("address: last home") << addresses << Fields({ { 3244, "B" } });
    // With neither a primary nor a home address the first one is taken.
    QTest::newRow("address: first")
        << "<gd:structuredPostalAddress rel='GD#work'><gd:city>A</gd:city></gd:structuredPostalAddress>"
           "<gd:structuredPostalAddress rel='GD#other'><gd:city>B</gd:city></gd:structuredPostalAddress>"
        << Fields({ { 3244, "A" } });
    // The first membership is marked deleted and g/9 is not a known group, so both are passed
    // over. That leaves g/2 and the second g/1 in document order, hence "Club;Friends".
    QTest::newRow("memberships")
        << "<gContact:groupMembershipInfo href='http://x/g/1' deleted='true'/>"
           "<gContact:groupMembershipInfo href='http://x/g/9'/>"
           "<gContact:groupMembershipInfo href='http://x/g/2'/>"
           "<gContact:groupMembershipInfo href='http://x/g/1'/>"
        << Fields({ { 3810, "Club;Friends" } });
    // Not the local group that was never sent, whose service id is empty too.
    QTest::newRow("membership without href") << "<gContact:groupMembershipInfo/>" << Fields();
    // rel='home-page' decides before the label, so h lands in 3191 in spite of the label Facebook.
    // The blog has neither a known label nor that rel and is not read.
    QTest::newRow("home page labelled Facebook")
        << "<gContact:website rel='home-page' label='Facebook' href='h'/>"
           "<gContact:website label='Twitter' href='t'/><gContact:website rel='blog' href='b'/>"
        << Fields({ { 3191, "h" }, { 3193, "t" } });
    // The column takes one partner, and the later element overwrites the earlier: P1, then P2.
    QTest::newRow("second partner wins")
        << "<gContact:relation rel='partner'>P1</gContact:relation><gContact:relation rel='father'>F</gContact:relation>"
           "<gContact:relation rel='partner'>P2</gContact:relation>"
        << Fields({ { 3128, "P2" }, { 3129, "F" } });
    // The work organisation is preferred to the one before it, and the language is taken from its
    // label, not from its code.
    QTest::newRow("organisation, language, texts")
        << "<gd:organization><gd:orgName>First</gd:orgName></gd:organization>"
           "<gd:organization rel='GD#work'><gd:orgName>Work</gd:orgName><gd:orgTitle>T</gd:orgTitle>"
           "<gd:orgDepartment>D</gd:orgDepartment></gd:organization>"
           "<gContact:language code='de' label='German'/><gContact:initials>AR</gContact:initials>"
           "<gContact:occupation>Cook</gContact:occupation><gContact:hobby>Chess</gContact:hobby>"
           "<content>Note</content>"
        << Fields({ { 3155, "Work" }, { 3157, "T" }, { 3156, "D" }, { 3052, "German" }, { 3106, "AR" },
               { 3158, "Cook" }, { 3143, "Chess" }, { 103, "Note" } });
    // The property is looked up by its name attribute, so the first one, which holds a CD_ROW_ID
    // as well, must not supply the value.
    QTest::newRow("own extended property after another program's")
        << "<gd:extendedProperty name='other.program'><CD_ROW_ID>no</CD_ROW_ID></gd:extendedProperty>"
           "<gd:extendedProperty name='" + Conv::ExtendedPropertyName() + "'><CD_ROW_ID>7</CD_ROW_ID>"
           "<CD_LETTER_START>Dear</CD_LETTER_START></gd:extendedProperty>"
        << Fields({ { 100, "7" }, { 3107, "Dear" } });
}

void GContactsConverterTest::readEntry()
{
    QFETCH(QString, body);
    QFETCH(Fields, expected);
    QDomDocument doc;
    const QDomElement entry = entryOf(body, doc);
    QVERIFY(!entry.isNull());
    // The groups are needed to turn membership addresses into names.
    const TipoRiga row = Conv::XmlToRiga(entry, groupRows());
    QCOMPARE(syncedOf(row), expected);
    QCOMPARE(row.CampoDatiGetString(Conv::NcdGoogleId), QStringLiteral("http://x/c/1"));
    QCOMPARE(row.CampoDatiGetString(Conv::NcdGoogleEtag), QStringLiteral("E1"));
    QCOMPARE(row.CampoDatiGetString(Conv::NcdGoogleLastUpdate), QStringLiteral("2024-05-01T10:00:00.000Z"));
    QVERIFY(row.CampoDatiGetString(Conv::NcdGoogleNotSynchronized).isEmpty());
    // The entry is stored as text without line breaks.
    QVERIFY(!row.CampoDatiGetString(Conv::NcdGoogleXml).contains(QLatin1Char('\n')));
}

void GContactsConverterTest::storedCopyReadsTheSame()
{
    QDomDocument doc;
    const QDomElement entry = entryOf(QStringLiteral(
        "<gd:name><gd:givenName>Ada</gd:givenName></gd:name><gd:email rel='GD#home' address='a@x'/>"
        "<gd:phoneNumber label='boat'>1</gd:phoneNumber><gContact:birthday when='--05-12'/>"
        "<gContact:groupMembershipInfo href='http://x/g/2'/>"), doc);
    const TipoRiga first = Conv::XmlToRiga(entry, groupRows());
    QDomDocument again;
    // The stored text has to parse by itself, again with namespace processing off, because it
    // holds prefixes without their declarations.
    QVERIFY(again.setContent(first.CampoDatiGetString(Conv::NcdGoogleXml), false));
    const TipoRiga second = Conv::XmlToRiga(again.documentElement(), groupRows());
    QCOMPARE(syncedOf(second), syncedOf(first));
    // A row just read must not count as changed. If reading the stored copy gave other values than
    // the first reading, each contact received would look edited.
    QCOMPARE(Conv::GetDirtyNcd(first, groupRows()), QList<int>());

    // Written back unchanged, the birthday without a year stays as the
    // service has it and nothing reads differently.
    const QDomElement written = Conv::RigaToXml(first, groupRows(), false);
    QCOMPARE(written.firstChildElement("gContact:birthday").attribute("when"), QStringLiteral("--05-12"));
    const TipoRiga third = Conv::XmlToRiga(written, groupRows());
    QCOMPARE(syncedOf(third), syncedOf(first));
}

void GContactsConverterTest::primaryElementRules_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("noFallback");
    QTest::addColumn<QString>("chosen");
    // Two organisations, one plain and one of the work kind; the first row adds a primary one to
    // make the third.
    const QString three = QStringLiteral("<gd:organization><gd:orgName>1</gd:orgName></gd:organization>"
                                         "<gd:organization rel='GD#work'><gd:orgName>2</gd:orgName></gd:organization>");
    // The primary one is chosen although it stands last and another has the wanted rel.
    QTest::newRow("primary first over rel")
        << three + "<gd:organization primary='true'><gd:orgName>3</gd:orgName></gd:organization>" << false << "3";
    QTest::newRow("rel without primary") << three << false << "2";
    // "True" is not accepted as a primary mark, so the fallback to the first element applies.
    QTest::newRow("primary must be exact")
        << "<gd:organization><gd:orgName>1</gd:orgName></gd:organization>"
           "<gd:organization primary='True'><gd:orgName>2</gd:orgName></gd:organization>"
        << false << "1";
    QTest::newRow("neither, fallback") << "<gd:organization><gd:orgName>1</gd:orgName></gd:organization>"
                                       << false << "1";
    // With the fallback turned off, no match gives a null element, written here as an empty
    // expected text.
    QTest::newRow("neither, no fallback") << "<gd:organization><gd:orgName>1</gd:orgName></gd:organization>"
                                          << true << "";
}

void GContactsConverterTest::primaryElementRules()
{
    QFETCH(QString, body);
    QFETCH(bool, noFallback);
    QFETCH(QString, chosen);
    QDomDocument doc;
    const QDomElement entry = entryOf(body, doc);
    QVERIFY(!entry.isNull());
    const QDomElement e = Conv::GetPrimaryElement(entry, "gd:organization", gd + "work", noFallback);
    // An empty expectation stands for a null element; on a null element the text below is empty
    // too.
    QCOMPARE(e.isNull(), chosen.isEmpty());
    QCOMPARE(e.firstChildElement("gd:orgName").text(), chosen);
}

void GContactsConverterTest::extendedPropertyOfOtherProgramsIsPassedOver()
{
    QDomDocument doc;
    QDomElement entry = entryOf(QStringLiteral(
        "<gd:extendedProperty name='other.program'><CD_ROW_ID>no</CD_ROW_ID></gd:extendedProperty>"), doc);
    QVERIFY(Conv::GetExtendedProperties(entry).isNull());
    TipoRiga row = rowOf({ { 100, "keep" }, { 3107, "Dear" } });
    // With no property of our own in the entry the row keeps its values; they are not cleared.
    Conv::FillExtendedProperties(entry, row);
    QCOMPARE(row.CampoDatiGetString(100), QStringLiteral("keep"));
    QCOMPARE(row.CampoDatiGetString(3107), QStringLiteral("Dear"));

    // Written with blank values only: ours goes, the other stays.
    Conv::XmlSetExtendedProperties(entry, rowOf({ { 100, "  " } }));
    QCOMPARE(describeNamed(entry, "gd:extendedProperty"), QStringList({ "gd:extendedProperty name=other.program" }));
    // Now there is something to write, so the property is created, and found again by name
    // although the other program's stands first. Column 100 is written as CD_ROW_ID and 3031 as
    // CD_GROUPING_BELONGTO1.
    Conv::XmlSetExtendedProperties(entry, rowOf({ { 100, "R1" }, { 3031, "B" } }));
    const QDomElement own = Conv::GetExtendedProperties(entry);
    QCOMPARE(describe(own), QStringList({ "CD_ROW_ID :R1", "CD_GROUPING_BELONGTO1 :B" }));
}

void GContactsConverterTest::replaceValueSkipsBlanks()
{
    QDomDocument doc;
    QDomElement entry = entryOf(QStringLiteral("<a>1</a><b/><a>2</a>"), doc);
    // With the last argument true a blank value adds nothing and returns a null element, but the
    // old one is still removed. Only the first match goes: 1 disappears, 2 stays.
    QVERIFY(Conv::XmlReplaceValue("a", "  ", entry, true).isNull());
    QCOMPARE(describeNamed(entry, "a"), QStringList({ "a :2" }));
    // With false the blank text is written as it is, and the new element goes to the end of the
    // entry.
    const QDomElement added = Conv::XmlReplaceValue("a", "  ", entry, false);
    QCOMPARE(added.text(), QStringLiteral("  "));
    QCOMPARE(describe(entry).last(), QStringLiteral("a :  "));
}

void GContactsConverterTest::writeRow_data()
{
    // An empty stored text means a contact the service has not sent yet; otherwise it is the body
    // of the entry last received. The expected lines are all elements of that name in their final
    // order.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("expected");
    // The column is split at the semicolons, and the blank middle part of "a@x; ;b@x" must not
    // become an e-mail without an address.
    QTest::newRow("two home e-mails and a blank part") << "" << Fields({ { 3187, "a@x; ;b@x" } }) << "gd:email"
        << QStringList({ "gd:email address=a@x rel=GD#home", "gd:email address=b@x rel=GD#home" });
    // The text before the colon becomes the label, and a labelled item carries no rel, not even
    // the one its column stands for.
    QTest::newRow("labelled e-mail has no kind") << "" << Fields({ { 3187, "priv:a@x" } }) << "gd:email"
        << QStringList({ "gd:email address=a@x label=priv" });
    QTest::newRow("work phone trimmed") << "" << Fields({ { 3182, " 123" } }) << "gd:phoneNumber"
        << QStringList({ "gd:phoneNumber rel=GD#work :123" });
    // The home number goes because column 3181 is empty, while the pager stays because none of the
    // columns speaks for it. New numbers are added after what was kept.
    QTest::newRow("other kinds of phone stay")
        << "<gd:phoneNumber rel='GD#pager'>5</gd:phoneNumber><gd:phoneNumber rel='GD#home'>old</gd:phoneNumber>"
        << Fields({ { 3180, "1" }, { 3186, "9" } }) << "gd:phoneNumber"
        << QStringList({ "gd:phoneNumber rel=GD#pager :5", "gd:phoneNumber rel=GD#main :1",
               "gd:phoneNumber rel=GD#work_fax :9" });
    QTest::newRow("gender f") << "" << Fields({ { 3121, "f" } }) << "gContact:gender"
                              << QStringList({ "gContact:gender value=female" });
    // Only the lower-case letter is understood. Any unknown value, "F" included, is treated like
    // an empty one and takes the stored gender away.
    QTest::newRow("gender F removes") << "<gContact:gender value='male'/>" << Fields({ { 3121, "F" } })
                                      << "gContact:gender" << QStringList();
    QTest::newRow("birthday") << "" << Fields({ { 3131, "19800101" } }) << "gContact:birthday"
                              << QStringList({ "gContact:birthday when=1980-01-01" });
    // This date can be read into the row, so an empty column means the user cleared it. A stored
    // date without a year never reaches the column, and there emptiness must not remove it.
    QTest::newRow("emptied birthday") << "<gContact:birthday when='1970-02-03'/>" << Fields() << "gContact:birthday"
                                      << QStringList();
    // The description shows the attributes only, since the address has children; its formatted
    // text is checked in the test of the new entry.
    QTest::newRow("formatted address") << "" << Fields({ { 3243, "S" }, { 3246, "P" }, { 3244, "L" } })
        << "gd:structuredPostalAddress"
        << QStringList({ "gd:structuredPostalAddress primary=true rel=GD#home" });
    QTest::newRow("organisation emptied")
        << "<gd:organization rel='GD#work'><gd:orgName>X</gd:orgName></gd:organization>" << Fields()
        << "gd:organization" << QStringList();
    QTest::newRow("language emptied") << "<gContact:language label='German'/>" << Fields() << "gContact:language"
                                      << QStringList();
    // Emptying the column takes away the label alone. The element goes with it only if no code is
    // left, as the row before shows.
    QTest::newRow("language code stays") << "<gContact:language code='de' label='German'/>" << Fields()
                                         << "gContact:language" << QStringList({ "gContact:language code=de" });
    // The memberships are rebuilt from the column: both stored ones go, the unknown g/77 included.
    // Of "Club;;Local" only Club is written, as the empty part names no group and Local has no
    // service id.
    QTest::newRow("groups: only known ones")
        << "<gContact:groupMembershipInfo href='http://x/g/1'/><gContact:groupMembershipInfo href='http://x/g/77'/>"
        << Fields({ { 3810, "Club;;Local" } }) << "gContact:groupMembershipInfo"
        << QStringList({ "gContact:groupMembershipInfo href=http://x/g/2" });
    // Reading takes the last partner, so clearing the column removes just that one: P2 goes, P1
    // stays because the row never showed it.
    QTest::newRow("last partner removed")
        << "<gContact:relation rel='partner'>P1</gContact:relation><gContact:relation rel='partner'>P2</gContact:relation>"
           "<gContact:relation rel='mother'>M</gContact:relation>"
        << Fields() << "gContact:relation"
        << QStringList({ "gContact:relation rel=partner :P1", "gContact:relation rel=mother :M" });
    // The primary mark on the mother must not make her the element to replace; the rel has to
    // match too.
    QTest::newRow("primary relation of another kind stays")
        << "<gContact:relation rel='mother' primary='true'>M</gContact:relation>"
           "<gContact:relation rel='partner'>P1</gContact:relation>"
        << Fields({ { 3128, "P2" } }) << "gContact:relation"
        << QStringList({ "gContact:relation primary=true rel=mother :M",
               "gContact:relation rel=partner :P2" });
    // Both relations are written anew, the partner first and then the father, so the father ends
    // up last and without his primary mark.
    QTest::newRow("primary father is no partner")
        << "<gContact:relation rel='father' primary='true'>F</gContact:relation>"
           "<gContact:relation rel='partner'>P1</gContact:relation>"
        << Fields({ { 3128, "P1" }, { 3129, "F" } }) << "gContact:relation"
        << QStringList({ "gContact:relation rel=partner :P1", "gContact:relation rel=father :F" });
    QTest::newRow("unchanged partner is written anew at the end")
        << "<gContact:relation rel='partner' primary='true'>P1</gContact:relation>"
           "<gContact:relation rel='mother'>M</gContact:relation>"
        << Fields({ { 3128, "P1" } }) << "gContact:relation"
        << QStringList({ "gContact:relation rel=mother :M", "gContact:relation rel=partner :P1" });
    // Among several of the same rel the primary one is replaced, here P1, although P2 comes later.
    // Without a mark it would be the last.
    QTest::newRow("primary partner among two is the one replaced")
        << "<gContact:relation rel='partner' primary='true'>P1</gContact:relation>"
           "<gContact:relation rel='partner'>P2</gContact:relation>"
        << Fields({ { 3128, "P3" } }) << "gContact:relation"
        << QStringList(
               { "gContact:relation rel=partner :P2", "gContact:relation rel=partner :P3" });
    // A site of another kind is kept. Each part of 3191 becomes its own home page, whereas
    // Facebook is told by its label and gets no rel.
    QTest::newRow("web sites") << "<gContact:website rel='blog' href='b'/>"
        << Fields({ { 3191, "h1;h2" }, { 3192, "f" } }) << "gContact:website"
        << QStringList({ "gContact:website href=b rel=blog", "gContact:website href=h1 rel=home-page",
               "gContact:website href=h2 rel=home-page", "gContact:website href=f label=Facebook" });
}

void GContactsConverterTest::writeRow()
{
    QFETCH(QString, stored);
    QFETCH(Fields, fields);
    QFETCH(QString, element);
    QFETCH(QStringList, expected);
    TipoRiga row = rowOf(fields);
    if (!stored.isEmpty()) {
        QDomDocument doc;
        // Stored the way a received entry is, so that writing starts from it.
        row.CampoDatiSet(Conv::NcdGoogleXml, Conv::ElementToString(entryOf(stored, doc)));
    }
    const QDomElement entry = Conv::RigaToXml(row, groupRows(), false);
    QVERIFY(!entry.isNull());
    QStringList found;
    for (const QString& line : describe(entry)) {
        // Compares the whole tag name, either alone or followed by attributes, so that a longer
        // name with the same beginning is not counted.
        if (line == element || line.startsWith(element + QLatin1Char(' ')))
            found.append(line);
    }
    QCOMPARE(found, expected);
}

void GContactsConverterTest::newContactEntryHasTheTemplateShape()
{
    const QDomElement entry = Conv::RigaToXml(rowOf({ { 3101, "Ada" }, { 100, "R1" } }), RigaList(), false);
    const QStringList lines = describe(entry);
    // Four children in a fixed order. The address is there although no address column is filled,
    // and no batch element is added.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).startsWith("category scheme=GD#kind term=http://schemas.google.com/contact/2008#contact"));
    QCOMPARE(lines.at(1), "gd:extendedProperty name=" + Conv::ExtendedPropertyName());
    QCOMPARE(lines.at(2), QStringLiteral("gd:name"));
    QCOMPARE(lines.at(3), QStringLiteral("gd:structuredPostalAddress primary=true rel=GD#home"));
    // The last name and the other empty parts leave no empty elements behind.
    QCOMPARE(describe(entry.firstChildElement("gd:name")), QStringList({ "gd:givenName :Ada" }));

    const QDomElement address = Conv::RigaToXml(
        rowOf({ { 3243, "S" }, { 3246, "P" }, { 3244, "L" } }), RigaList(), false)
                                    .firstChildElement("gd:structuredPostalAddress");
    // The parts are joined by commas without skipping empty ones: between street S and P one part
    // is missing, which gives "S,,P,L".
    QCOMPARE(address.firstChildElement("gd:formattedAddress").text(), QStringLiteral("S,,P,L"));
    QVERIFY(address.firstChildElement("gd:country").isNull());
    const QDomElement country = Conv::RigaToXml(rowOf({ { 3247, "Italy" } }), RigaList(), false)
                                    .firstChildElement("gd:structuredPostalAddress")
                                    .firstChildElement("gd:country");
    QCOMPARE(country.text(), QStringLiteral("Italy"));
    // The code attribute is written even when its column is empty. hasAttribute() is needed to
    // tell this from a missing attribute, as attribute() gives an empty text for both.
    QVERIFY(country.hasAttribute("code"));
    QCOMPARE(country.attribute("code"), QString());
}

void GContactsConverterTest::countryReplacesOnlyTheFirst_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");
    // One country is taken out and the new one added at the end, so a second country, Italy here,
    // survives and moves to the front.
    QTest::newRow("new country") << Fields({ { 3247, "France" }, { 3248, "FR" } })
                                 << QStringList({ "gd:country code=IT :Italy", "gd:country code=FR :France" });
    // A code without a name is enough to write the element, which then has no text.
    QTest::newRow("code alone") << Fields({ { 3248, "FR" } })
                                << QStringList({ "gd:country code=IT :Italy", "gd:country code=FR" });
    // The first country is removed even when nothing takes its place.
    QTest::newRow("both empty") << Fields() << QStringList({ "gd:country code=IT :Italy" });
}

void GContactsConverterTest::countryReplacesOnlyTheFirst()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);
    TipoRiga row = rowOf(fields);
    QDomDocument doc;
    row.CampoDatiSet(Conv::NcdGoogleXml,
        Conv::ElementToString(entryOf(QStringLiteral("<gd:structuredPostalAddress rel='GD#home'>"
                                                     "<gd:country code='CH'>Switzerland</gd:country>"
                                                     "<gd:country code='IT'>Italy</gd:country>"
                                                     "</gd:structuredPostalAddress>"),
            doc)));
    const QDomElement address
        = Conv::RigaToXml(row, RigaList(), false).firstChildElement("gd:structuredPostalAddress");
    QVERIFY(!address.isNull());
    QCOMPARE(describeNamed(address, "gd:country"), expected);
}

void GContactsConverterTest::webDetail_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    // Tells whether the caller's element is still null after the call, since the method may fill
    // it in.
    QTest::addColumn<bool>("elementNull");
    // A missing element is created with the given rel and handed back through the parameter. The
    // value is written with its blanks, not trimmed.
    QTest::newRow("created with its rel") << false << " u " << QStringList({ "w :x", "gContact:website href= u  rel=blog" }) << false;
    // An existing element gets the new address but keeps its own rel.
    QTest::newRow("existing one set") << true << "u" << QStringList({ "w :x", "gContact:website href=u rel=old" }) << false;
    // The element is taken out of the parent, yet the caller's handle still refers to it and is
    // not null.
    QTest::newRow("blank removes") << true << "  " << QStringList({ "w :x" }) << false;
    // Nothing to write and nothing to remove, so no element is created.
    QTest::newRow("blank without element") << false << "" << QStringList({ "w :x" }) << true;
}

void GContactsConverterTest::webDetail()
{
    QFETCH(bool, existing);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QFETCH(bool, elementNull);
    QDomDocument doc;
    QDomElement parent = entryOf(QStringLiteral("<w>x</w>"), doc);
    // Stays null unless the row asks for an existing element; a null one is the signal to create
    // it.
    QDomElement element;
    if (existing) {
        element = doc.createElement(QStringLiteral("gContact:website"));
        element.setAttribute(QStringLiteral("rel"), QStringLiteral("old"));
        element.setAttribute(QStringLiteral("href"), QStringLiteral("before"));
        parent.appendChild(element);
    }
    Conv::XmlSetWebDetail(parent, element, "gContact:website", "blog", "href", value);
    QStringList found = describe(parent);
    // These two lines come from entryOf() and have nothing to do with the case.
    found.removeAll(QStringLiteral("id :http://x/c/1"));
    found.removeAll(QStringLiteral("updated :2024-05-01T10:00:00.000Z"));
    QCOMPARE(found, expected);
    QCOMPARE(element.isNull(), elementNull);
}

void GContactsConverterTest::batchInformation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QString>("givenName");
    // The row's origin number 7 becomes the batch id, by which an answer can be matched to its
    // row. Code 0 stands for insert and 1 for update.
    QTest::newRow("insert") << "0" << QStringList({ "batch:id :7", "batch:operation type=insert" }) << "E1" << "New";
    QTest::newRow("update") << "1" << QStringList({ "batch:id :7", "batch:operation type=update" }) << "E1" << "New";
    // Codes 2 and 3 both delete. The id gets the prefix Delete_, the etag becomes "*" instead of
    // the stored E1, and the changed columns are not written, so the name is still Old.
    QTest::newRow("delete") << "2" << QStringList({ "batch:id :Delete_7", "batch:operation type=delete" }) << "*"
                            << "Old";
    QTest::newRow("remove") << "3" << QStringList({ "batch:id :Delete_7", "batch:operation type=delete" }) << "*"
                            << "Old";
    // A code outside the known ones adds no batch element, but the columns are written as usual.
    QTest::newRow("unknown code") << "5" << QStringList() << "E1" << "New";
}

void GContactsConverterTest::batchInformation()
{
    QFETCH(QString, code);
    QFETCH(QStringList, batch);
    QFETCH(QString, etag);
    QFETCH(QString, givenName);
    QDomDocument doc;
    TipoRiga row = rowOf({ { 3101, "New" } });
    // The stored name differs from the one in the row, which shows whether the columns were
    // written into the entry.
    row.CampoDatiSet(Conv::NcdGoogleXml,
        Conv::ElementToString(entryOf("<gd:name><gd:givenName>Old</gd:givenName></gd:name>", doc)));
    row.ContNotesSet(Conv::NcdNotesChangeType, code);
    TabDatiPosition p;
    p.nrRiga = 7;
    row.SetRigaOrigine(p);
    // The last argument is true in this test alone; the other tests write entries without batch
    // elements.
    const QDomElement entry = Conv::RigaToXml(row, RigaList(), true);
    QCOMPARE(describeNamed(entry, "batch:"), batch);
    QCOMPARE(entry.attribute("gd:etag"), etag);
    QCOMPARE(entry.firstChildElement("gd:name").firstChildElement("gd:givenName").text(), givenName);
}

void GContactsConverterTest::updateKeepsWhatHasNoColumn()
{
    QDomDocument doc;
    TipoRiga row = Conv::XmlToRiga(entryOf(QStringLiteral(
        "<gd:phoneNumber rel='GD#pager'>5</gd:phoneNumber><gd:phoneNumber rel='GD#home'>1</gd:phoneNumber>"
        "<gd:im address='me@chat' protocol='GD#JABBER'/>"
        "<gd:extendedProperty name='other.program' value='v'/>"), doc), RigaList());
    // Changes the home number alone, so whatever else differs afterwards was lost or altered by
    // writing.
    row.CampoDatiSet(3181, QStringLiteral("2"));
    const QDomElement entry = Conv::RigaToXml(row, RigaList(), false);
    // The pager was not read into the row because a home phone stood beside it, yet it has to go
    // back to the service unchanged.
    QCOMPARE(describeNamed(entry, "gd:phoneNumber"),
        QStringList({ "gd:phoneNumber rel=GD#pager :5", "gd:phoneNumber rel=GD#home :2" }));
    QCOMPARE(describeNamed(entry, "gd:im"), QStringList({ "gd:im address=me@chat protocol=GD#JABBER" }));
    QCOMPARE(describeNamed(entry, "gd:extendedProperty"),
        QStringList({ "gd:extendedProperty name=other.program value=v" }));

    // A labelled item of any e-mail column reads back as the other e-mail.
    TipoRiga labelled = rowOf({ { 3187, "priv:a@x" } });
    // Writing turns "priv:a@x" into an e-mail with a label and no rel, and reading puts labelled
    // ones into 3189. The value therefore changes its column on the way, and 3187 comes back
    // empty.
    const TipoRiga back = Conv::XmlToRiga(Conv::RigaToXml(labelled, RigaList(), false), RigaList());
    QCOMPARE(back.CampoDatiGetString(3189), QStringLiteral("priv:a@x"));
    QVERIFY(back.CampoDatiGetString(3187).isEmpty());
}

void GContactsConverterTest::dirtyColumns_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Fields>("local");
    QTest::addColumn<QList<int>>("dirty");
    // Without a stored copy each filled synchronised column counts as changed. 3701 is filled as
    // well but is not synchronised, so it is not reported.
    QTest::newRow("never received") << "" << Fields({ { 3101, "Ada" }, { 3187, "a@x" }, { 3701, "t" } })
                                    << QList<int>({ 3101, 3187 });
    QTest::newRow("nothing at all") << "" << Fields() << QList<int>();
    // Values are compared, not XML text, so the order of elements makes no difference. 3701 and
    // 3033 differ from the entry but do not take part in the synchronisation.
    QTest::newRow("equal in another element order")
        << "<gd:email rel='GD#home' address='a@x'/><gd:name><gd:givenName>Ada</gd:givenName></gd:name>"
        << Fields({ { 3101, "Ada" }, { 3187, "a@x" }, { 3701, "another time" }, { 3033, "x" } }) << QList<int>();
    // The stored entry has no gender, so the local "m" makes 3121 the one changed column; the
    // equal name is left out.
    QTest::newRow("gender added") << "<gd:name><gd:givenName>Ada</gd:givenName></gd:name>"
                                  << Fields({ { 3101, "Ada" }, { 3121, "m" } }) << QList<int>({ 3121 });
}

void GContactsConverterTest::dirtyColumns()
{
    QFETCH(QString, stored);
    QFETCH(Fields, local);
    QFETCH(QList<int>, dirty);
    TipoRiga row = rowOf(local);
    if (!stored.isEmpty()) {
        QDomDocument doc;
        row.CampoDatiSet(Conv::NcdGoogleXml, Conv::ElementToString(entryOf(stored, doc)));
    }
    QList<int> found = Conv::GetDirtyNcd(row, RigaList());
    // The list of columns does not run in ascending order, it begins with 3247 and ends with 103,
    // so the result is sorted to match the expected lists.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, dirty);
}

KIVARA_REGISTER_TEST(GContactsConverterTest)
#include "tst_gcontactsconverter.moc"
