/*
 * Checks the records that each hold one XML element of a taxonomy: declarations, locators, labels,
 * role types and arcs. A test wraps a snippet in ReaderAt, which places an XML reader on the start
 * tag of the named element, and hands that reader to the constructor of the record. The record
 * takes its attributes from there and derives further values, such as a category or the parts of
 * an href. The tests of constants, codes, dimension roles and equality need no XML and work on
 * plain values.
 */
#include "devtools/testregistry.h"
#include "kivapp/xbrl/calculationarc.h"
#include "kivapp/xbrl/definitionarc.h"
#include "kivapp/xbrl/element.h"
#include "kivapp/xbrl/label.h"
#include "kivapp/xbrl/labelarc.h"
#include "kivapp/xbrl/locator.h"
#include "kivapp/xbrl/presentationarc.h"
#include "kivapp/xbrl/referencearc.h"
#include "kivapp/xbrl/roletype.h"
#include "kivapp/xbrl/xbrlconst.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"

#include <QTest>

using namespace XbrlFixtures;

// The constructors differ in where they leave the reader, and the tests hold them to it: Element
// and CalculationArc stay on the start tag, while Label and RoleType, which also read content, end
// on their own end tag. A loop that reads on after a record relies on this.
class XbrlRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void constantsAreThePublishedUris();
    void elementFromDeclaration_data();
    void elementFromDeclaration();
    void readerOffTheDeclarationGivesInitialRecord();
    void codesAndTextsRoundTrip();
    void niceTypeNames_data();
    void niceTypeNames();
    void locatorSplitsHref_data();
    void locatorSplitsHref();
    void labelRoles_data();
    void labelRoles();
    void labelTextResolvesEntitiesAndStopsAtMarkup();
    void roleTypeKeepsEveryUsedOnAndLastDefinition();
    void arcsKeepAttributesAsWritten();
    void dimensionArcRoles_data();
    void dimensionArcRoles();
    void labelArcEqualityIgnoresRoles();
};

void XbrlRecordsTest::constantsAreThePublishedUris()
{
    // XML compares namespace names as plain text, so any change in these strings, even a closing
    // slash, would name another namespace and the elements would no longer match.
    QCOMPARE(XbrlConst::link(), QStringLiteral("http://www.xbrl.org/2003/linkbase"));
    QCOMPARE(XbrlConst::xsd(), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    QCOMPARE(XbrlConst::linkbaseRefRoleLabel(),
        QStringLiteral("http://www.xbrl.org/2003/role/labelLinkbaseRef"));
    QCOMPARE(XbrlConst::linkPresentationLink(), QStringLiteral("link:presentationLink"));
    QCOMPARE(XbrlConst::kivara(), QStringLiteral("http://kivara.ch/xbrl"));
    QCOMPARE(XbrlConst::xml(), QStringLiteral("http://www.w3.org/XML/1998/namespace"));
}

// Each row gives the attributes to put into a declaration, the schema prefix, and the values
// expected from them. The category is settled by substitution group, name or type; where none of
// these names a special kind, it is the short name of the type.
void XbrlRecordsTest::elementFromDeclaration_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isAbstract");
    QTest::addColumn<QString>("prefixedName");

    // Three hints compete here: the name ends in Member and the type is a domain type, but the
    // substitution group decides, giving Axis. The type code stays 46, as the category does not
    // change it.
    QTest::newRow("dimension named member")
        << QByteArray("name=\"SegmentMember\" substitutionGroup=\"xbrldt:dimensionItem\" "
                      "type=\"nonnum:domainItemType\"")
        << "p"
        << "Axis" << 46 << false << "p:SegmentMember";
    QTest::newRow("hypercube") << QByteArray(
        "name=\"T\" substitutionGroup=\"xbrldt:hypercubeItem\"")
                               << "p"
                               << "Table" << 16 << false << "p:T";
    // Here the name and the type both point to Domain; the next row drops the name ending, so that
    // the type has to be enough by itself.
    QTest::newRow("domain by name")
        << QByteArray("name=\"SegmentsDomain\" type=\"nonnum:domainItemType\"") << "p"
        << "Domain" << 46 << false << "p:SegmentsDomain";
    QTest::newRow("domain by type")
        << QByteArray("name=\"Segments\" type=\"nonnum:domainItemType\"") << "p"
        << "Domain" << 46 << false << "p:Segments";
    // The ending is compared with its case: member in small letters is no match, so the category
    // falls back to the type name, String.
    QTest::newRow("member in small letters")
        << QByteArray("name=\"Amember\" type=\"xbrli:stringItemType\"") << "p"
        << "String" << 20 << false << "p:Amember";
    // The name ending outranks the type: the category is LineItems although the type code is 20,
    // the same as in the row above.
    QTest::newRow("line items") << QByteArray("name=\"BsLineItems\" type=\"xbrli:stringItemType\"")
                                << "p"
                                << "LineItems" << 20 << false << "p:BsLineItems";
    // Without a type attribute the record keeps its initial code 16, which reads as Monetary.
    QTest::newRow("no type is monetary") << QByteArray("name=\"Assets\"") << "ifrs"
                                         << "Monetary" << 16 << false << "ifrs:Assets";
    // The prefix is part of the type name. With xbrl in place of xbrli the text is not known, and
    // the code becomes 64.
    QTest::newRow("other prefix") << QByteArray("name=\"A\" type=\"xbrl:monetaryItemType\"") << "p"
                                  << "NOT SUPPORTED" << 64 << false << "p:A";
    // The flag is set by the word true; the value 1 leaves it false.
    QTest::newRow("abstract 1") << QByteArray("name=\"A\" abstract=\"1\"") << "p"
                                << "Monetary" << 16 << false << "p:A";
    QTest::newRow("abstract true") << QByteArray("name=\"A\" abstract=\"true\"") << "p"
                                   << "Monetary" << 16 << true << "p:A";
    // With an empty prefix the prefixed name stays empty too; it becomes neither A nor a name with
    // a leading colon.
    QTest::newRow("empty prefix") << QByteArray("name=\"A\"") << ""
                                  << "Monetary" << 16 << false << "";
}

void XbrlRecordsTest::elementFromDeclaration()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, prefix);
    QFETCH(QString, category);
    QFETCH(int, type);
    QFETCH(bool, isAbstract);
    QFETCH(QString, prefixedName);

    // The prefix xbrli is bound to a made-up namespace on purpose: balance and periodType must be
    // found by local name whatever the prefix stands for. In the type texts the prefix is mere
    // text and is not resolved.
    ReaderAt at("<xsd:schema xmlns:xsd=\"" + nsXsd()
            + "\" xmlns:xbrli=\"urn:x\"><xsd:element id=\"e1\" " + attributes
            + " xbrli:balance=\"credit\" xbrli:periodType=\"duration\"/></xsd:schema>",
        QStringLiteral("element"));
    const Element element(at.reader, prefix);
    QCOMPARE(element.id, QStringLiteral("e1"));
    QCOMPARE(element.category, category);
    QCOMPARE(element.type, type);
    QCOMPARE(element.isAbstract, isAbstract);
    QCOMPARE(element.prefixedName, prefixedName);
    // Prefixed attributes are read by their local names.
    QCOMPARE(element.balance, 1);
    QCOMPARE(element.periodType, 1);
    // The constructor has read attributes and moved nothing, so the reader can still be used on
    // the same tag.
    QVERIFY(at.reader.isStartElement());
}

void XbrlRecordsTest::readerOffTheDeclarationGivesInitialRecord()
{
    ReaderAt at(
        "<s><element id=\"x\" name=\"AMember\" balance=\"debit\"/></s>", QStringLiteral("element"));
    // The reader reports an empty element as a start and an end, so one step leads to the end tag
    // of the same element.
    at.reader.readNext(); // its end tag
    QVERIFY(at.reader.isEndElement());
    const Element element(at.reader, QStringLiteral("p"));
    QVERIFY(element.id.isEmpty());
    QVERIFY(element.category.isEmpty());
    // These are the starting values, 2 for the balance and 16 for the type. The empty category
    // shows that the name AMember was not looked at either.
    QCOMPARE(element.balance, 2);
    QCOMPARE(element.type, 16);
    // A start tag of another element is refused in the same way, even though it has an id that
    // could be read.
    ReaderAt other("<s><loc id=\"x\"/></s>", QStringLiteral("loc"));
    QVERIFY(Element(other.reader, QString()).id.isEmpty());
}

void XbrlRecordsTest::codesAndTextsRoundTrip()
{
    // Going from code to text and back also proves that the texts differ: if two codes shared one,
    // one of them would come back as the other. Code 64 takes part because it is what unknown text
    // is turned into.
    for (int code = 0; code <= 64; ++code)
        QCOMPARE(Element::GetTypeEnum(Element::GetTypeString(code)), code);
    for (int code = 0; code <= 4; ++code)
        QCOMPARE(
            Element::GetSubstitutionGroupEnum(Element::GetSubstitutionGroupString(code)), code);
    for (int code = 0; code <= 2; ++code) {
        QCOMPARE(Element::GetBalanceEnum(Element::GetBalanceString(code)), code);
        QCOMPARE(Element::GetPeriodTypeEnum(Element::GetPeriodTypeString(code)), code);
    }
    // Case counts here as well: Debit with a capital is unknown and gives 2, the same code that a
    // record starts with.
    QCOMPARE(Element::GetBalanceEnum(QStringLiteral("Debit")), 2);
    QCOMPARE(Element::GetPeriodTypeString(2), QStringLiteral("NOT SPECIFIED"));
    QCOMPARE(Element::GetSubstitutionGroupString(4), QStringLiteral("NOT SUPPORTED"));
    QCOMPARE(Element::GetTypeString(63),
        QStringLiteral("us-types:fundingImprovementAndRehabilitationPlanItemType"));
    // A known type without its prefix is unknown, so it ends at 64 too.
    QCOMPARE(Element::GetTypeEnum(QStringLiteral("monetaryItemType")), 64);
}

// The short name drops the prefix and the ItemType ending and starts with a capital. Code 56 shows
// that hyphens inside a name are kept, and -1 that a code below the range gives the same text as
// 64. These names also serve as the category of plain elements.
void XbrlRecordsTest::niceTypeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("25") << 25 << "QName";
    QTest::newRow("56") << 56 << "MalpracticeInsurance-OccurrenceOrClaims-made";
    QTest::newRow("16") << 16 << "Monetary";
    QTest::newRow("40") << 40 << "PerShare";
    QTest::newRow("-1") << -1 << "NOT SUPPORTED";
    QTest::newRow("64") << 64 << "NOT SUPPORTED";
}

void XbrlRecordsTest::niceTypeNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(Element::GetTypeNiceString(code), name);
}

// The file is the part before the first hash and the id the part up to the next one, so a.xsd#x#y
// gives a.xsd and x. Without a hash both parts stay empty: a.xsd alone is not taken as a file
// name.
void XbrlRecordsTest::locatorSplitsHref_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::newRow("file and id") << QByteArray("xlink:href=\"c.xsd#x\"") << "c.xsd"
                                 << "x";
    QTest::newRow("id only") << QByteArray("xlink:href=\"#x\"") << ""
                             << "x";
    QTest::newRow("file only") << QByteArray("xlink:href=\"a.xsd#\"") << "a.xsd"
                               << "";
    QTest::newRow("two hashes") << QByteArray("xlink:href=\"a.xsd#x#y\"") << "a.xsd"
                                << "x";
    QTest::newRow("no hash") << QByteArray("xlink:href=\"a.xsd\"") << ""
                             << "";
    QTest::newRow("none") << QByteArray() << ""
                          << "";
}

void XbrlRecordsTest::locatorSplitsHref()
{
    QFETCH(QByteArray, href);
    QFETCH(QString, file);
    QFETCH(QString, id);
    // The role attribute in the tag is a decoy. A locator takes its role from the second argument,
    // the role of the link around it, so R must come out and not ignored.
    ReaderAt at("<l xmlns:xlink=\"" + nsXlink() + "\"><loc xlink:label=\"L\" " + href
            + " role=\"ignored\"/></l>",
        QStringLiteral("loc"));
    const Locator locator(at.reader, QStringLiteral("R"));
    QCOMPARE(locator.hrefFile, file);
    QCOMPARE(locator.hrefId, id);
    QCOMPARE(locator.label, QStringLiteral("L"));
    QCOMPARE(locator.role, QStringLiteral("R"));
    // On a foreign element even the role passed in is dropped, so an empty role marks a record
    // that was not read.
    ReaderAt other("<l><arc/></l>", QStringLiteral("arc"));
    QVERIFY(Locator(other.reader, QStringLiteral("R")).role.isEmpty());
}

// The number is found by comparing the whole role address, case included. An unknown role and a
// missing one both give 0, so the number alone does not tell them apart.
void XbrlRecordsTest::labelRoles_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<int>("number");
    QTest::newRow("total") << QByteArray("http://www.xbrl.org/2003/role/totalLabel") << 12;
    QTest::newRow("example guidance")
        << QByteArray("http://www.xbrl.org/2003/role/exampleGuidance") << 21;
    QTest::newRow("own role") << QByteArray("http://example.com/role/mine") << 0;
    QTest::newRow("other case") << QByteArray("http://www.xbrl.org/2003/role/TotalLabel") << 0;
    QTest::newRow("none") << QByteArray() << 0;
}

void XbrlRecordsTest::labelRoles()
{
    QFETCH(QByteArray, role);
    QFETCH(int, number);
    // The role is put in by the row and the other values are fixed, so a wrong role cannot disturb
    // text, language or label unnoticed.
    ReaderAt at(linkbase(label("lab", "en", "Assets", role)), QStringLiteral("label"));
    const Label read(at.reader);
    QCOMPARE(read.role, number);
    QCOMPARE(read.text, QStringLiteral("Assets"));
    QCOMPARE(read.lang, QStringLiteral("en"));
    QCOMPARE(read.label, QStringLiteral("lab"));
    // Reading the text has taken the reader past it to the end tag of the label.
    QVERIFY(at.reader.isEndElement());
}

void XbrlRecordsTest::labelTextResolvesEntitiesAndStopsAtMarkup()
{
    ReaderAt entity(linkbase(label("a", "en", "Cash &amp; equivalents")), QStringLiteral("label"));
    QCOMPARE(Label(entity.reader).text, QStringLiteral("Cash & equivalents"));
    // The text ends at the first child element, and what follows the child is lost. The reader is
    // left in its error state and cannot go on, which is what ends the label pass of a LabelLink.
    ReaderAt markup(linkbase(label("a", "en", "Before<b>bold</b>after")), QStringLiteral("label"));
    const Label read(markup.reader);
    QCOMPARE(read.text, QStringLiteral("Before"));
    QVERIFY(markup.reader.hasError());
}

void XbrlRecordsTest::roleTypeKeepsEveryUsedOnAndLastDefinition()
{
    // Of the two definitions the last one stays, while usedOn keeps both entries although they are
    // equal. The element named other has a child of its own, so skipping it must take in its whole
    // content; otherwise the reader would lose its place.
    ReaderAt at("<a xmlns:link=\"" + nsLink()
            + "\"><link:roleType id=\"r\" roleURI=\"urn:r\">"
              "<link:definition>first</link:definition><other><usedOnNot/></other>"
              "<link:definition>second</link:definition>"
              "<link:usedOn>link:calculationLink</link:usedOn>"
              "<link:usedOn>link:calculationLink</link:usedOn></link:roleType><after/></a>",
        QStringLiteral("roleType"));
    const RoleType roleType(at.reader);
    QCOMPARE(roleType.id, QStringLiteral("r"));
    QCOMPARE(roleType.roleURI, QStringLiteral("urn:r"));
    QCOMPARE(roleType.definition, QStringLiteral("second"));
    QCOMPARE(roleType.usedOn,
        QStringList(
            { QStringLiteral("link:calculationLink"), QStringLiteral("link:calculationLink") }));
    // The reader has to stop on the end tag of roleType and not run on into the element named
    // after, which would then be lost to whoever reads next.
    QVERIFY(at.reader.isEndElement());
    QCOMPARE(at.reader.name(), QLatin1String("roleType"));

    // A closed element has no content, yet the same rule holds: the loop must end at once on its
    // own end tag. The missing prefix shows that the local name is enough.
    ReaderAt empty(
        "<a><roleType id=\"s\" roleURI=\"urn:s\"/><after/></a>", QStringLiteral("roleType"));
    const RoleType closed(empty.reader);
    QCOMPARE(closed.roleURI, QStringLiteral("urn:s"));
    QVERIFY(closed.usedOn.isEmpty());
    QVERIFY(empty.reader.isEndElement());
}

void XbrlRecordsTest::arcsKeepAttributesAsWritten()
{
    // Numbers are kept as text, so 2.0 is not shortened to 2 and a comparison with other text has
    // to allow for that.
    ReaderAt calc(
        linkbase(arc("calculation", "a", "b", "order=\"2.0\" weight=\"-1\" use=\"prohibited\"")),
        QStringLiteral("calculationArc"));
    const CalculationArc calculation(calc.reader, QStringLiteral("R"));
    QCOMPARE(calculation.from, QStringLiteral("a"));
    QCOMPARE(calculation.to, QStringLiteral("b"));
    QCOMPARE(calculation.order, QStringLiteral("2.0"));
    QCOMPARE(calculation.weight, QStringLiteral("-1"));
    QCOMPARE(calculation.role, QStringLiteral("R"));

    ReaderAt bare(
        linkbase(arc("calculation", "a", "b", "weight=\"1.0\"")), QStringLiteral("calculationArc"));
    const CalculationArc noOrder(bare.reader, QString());
    // A missing order stays empty and is not replaced by a number, so code that converts it has to
    // expect empty text.
    QVERIFY(noOrder.order.isEmpty());
    QCOMPARE(noOrder.weight, QStringLiteral("1.0"));

    ReaderAt pres(linkbase(arc("presentation", "a", "b",
                      "order=\"3\" preferredLabel=\"http://www.xbrl.org/2003/role/totalLabel\"")),
        QStringLiteral("presentationArc"));
    const PresentationArc presentation(pres.reader, QStringLiteral("P"));
    QCOMPARE(presentation.order, QStringLiteral("3"));
    QCOMPARE(
        presentation.preferredLabel, QStringLiteral("http://www.xbrl.org/2003/role/totalLabel"));

    // Two of the attributes have a prefix bound to a made-up namespace and usable has none; all
    // are read by local name. GetRole() shortens the arc role to its last part, here all.
    ReaderAt def(linkbase(arc("definition", "a", "b",
                     "xlink:arcrole=\"http://xbrl.org/int/dim/arcrole/all\" xbrldt:closed=\"true\" "
                     "xbrldt:contextElement=\"segment\" xmlns:xbrldt=\"urn:d\" usable=\"false\"")),
        QStringLiteral("definitionArc"));
    const DefinitionArc definition(def.reader, QStringLiteral("D"));
    QCOMPARE(definition.closed, QStringLiteral("true"));
    QCOMPARE(definition.contextElement, QStringLiteral("segment"));
    QCOMPARE(definition.usable, QStringLiteral("false"));
    QCOMPARE(definition.GetRole(), QStringLiteral("all"));

    ReaderAt ref(
        linkbase(arc("reference", "a", "b", "order=\"4\"")), QStringLiteral("referenceArc"));
    const ReferenceArc reference(ref.reader, QStringLiteral("F"));
    QCOMPARE(reference.to, QStringLiteral("b"));

    // Another element, or an end tag, gives an empty record.
    ReaderAt loc(linkbase(XbrlFixtures::loc("a", "x.xsd#a")), QStringLiteral("loc"));
    // The variable loc hides the fixture function of the same name from its own initialiser on,
    // which is why the call above is qualified.
    const CalculationArc fromLoc(loc.reader, QStringLiteral("R"));
    QVERIFY(fromLoc.from.isEmpty());
    QVERIFY(fromLoc.role.isEmpty());
    // The arc constructor left this reader on the start tag, so a single step reaches the end tag,
    // where a second record must stay empty.
    calc.reader.readNext();
    QVERIFY(calc.reader.isEndElement());
    QVERIFY(CalculationArc(calc.reader, QStringLiteral("R")).role.isEmpty());
}

// GetRole() removes the dimension prefix, so .../dim/arcrole/domain-member becomes domain-member.
// With nothing behind the prefix the whole text is returned instead of an empty one, although it
// still counts as a dimension role. Other arc roles, and the prefix in another case, come back
// unchanged.
void XbrlRecordsTest::dimensionArcRoles_data()
{
    QTest::addColumn<QString>("arcrole");
    QTest::addColumn<bool>("dimension");
    QTest::addColumn<QString>("role");
    QTest::newRow("domain-member")
        << "http://xbrl.org/int/dim/arcrole/domain-member" << true << "domain-member";
    QTest::newRow("prefix alone") << "http://xbrl.org/int/dim/arcrole/" << true
                                  << "http://xbrl.org/int/dim/arcrole/";
    QTest::newRow("general") << "http://www.xbrl.org/2003/arcrole/parent-child" << false
                             << "http://www.xbrl.org/2003/arcrole/parent-child";
    QTest::newRow("other case") << "http://xbrl.org/int/dim/ARCROLE/all" << false
                                << "http://xbrl.org/int/dim/ARCROLE/all";
}

void XbrlRecordsTest::dimensionArcRoles()
{
    QFETCH(QString, arcrole);
    QFETCH(bool, dimension);
    QFETCH(QString, role);
    // An arc made without a reader can be filled field by field; both methods work from arcrole
    // alone.
    DefinitionArc arc;
    arc.arcrole = arcrole;
    QCOMPARE(arc.IsDimensionArcRole(), dimension);
    QCOMPARE(arc.GetRole(), role);
}

void XbrlRecordsTest::labelArcEqualityIgnoresRoles()
{
    LabelArc a;
    a.from = QStringLiteral("f");
    a.to = QStringLiteral("t");
    a.fromLocator.href = QStringLiteral("x.xsd#e");
    a.fromLocator.hrefFile = QStringLiteral("x.xsd");
    a.fromLocator.hrefId = QStringLiteral("e");
    LabelArc b = a;
    // Neither the role of the arc nor that of its locator takes part in the comparison, so the
    // same arc found in two links counts as equal.
    b.role = QStringLiteral("other");
    b.fromLocator.role = QStringLiteral("other");
    QVERIFY(a == b);
    // The href still has its old text, so the difference must come from hrefId itself; the parts
    // are compared and not just the full address.
    b.fromLocator.hrefId = QStringLiteral("g");
    QVERIFY(a != b);
}

KIVARA_REGISTER_TEST(XbrlRecordsTest)
#include "tst_xbrlrecords.moc"
