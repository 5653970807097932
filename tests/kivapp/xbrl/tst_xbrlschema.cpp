/*
 * Hands small schema texts to the XbrlSchema constructor and then reads the elements, prefixes,
 * linkbase documents, role types and messages the object holds. The texts come from the fixture
 * functions, or are written inline where a declaration has to be unusual. Tests that follow
 * linkbase references first write those files into the shared temporary directory and pass a
 * schema path inside it, because the references are relative. The others pass a bare file name and
 * rely on the content alone.
 */
#include "devtools/testregistry.h"
#include "kivapp/xbrl/xbrlschema.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace XbrlFixtures;

namespace {

// Keeps the order of the messages, which the tests on cut content check by index.
QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList result;
    for (const TipoMessaggio& m : messages)
        result.append(m.testo);
    return result;
}

QStringList ids(const QList<Element>& elements)
{
    QStringList result;
    for (const Element& e : elements)
        result.append(e.id);
    return result;
}

} // namespace

class XbrlSchemaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. A failed check here skips
    // that run, so no test tries to write into a directory that could not be created.
    void init() { QVERIFY(dir.isValid()); }
    void annotationsDecideTheLinkbaseDocument_data();
    void annotationsDecideTheLinkbaseDocument();
    void elementsNeedAnIdAtAnyDepth();
    void prefixComesFromTheFirstDeclaration();
    void arcsOfARoleNeedItsRoleRef();
    void roleTypesAreMappedByDefinition();
    void cutContentGivesEachPassItsMessage();
    void emptyContentGivesNothing();

private:
    // One directory serves the whole test object, so files stay between tests. lab.xml is used by
    // two of them with different content, and each writes its own version before it reads a
    // schema.
    QTemporaryDir dir;
};

void XbrlSchemaTest::annotationsDecideTheLinkbaseDocument_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("labelLinks");
    QTest::addColumn<int>("roleTypes");

    const QByteArray ref = linkbaseRef("label", "lab.xml");
    const QByteArray role
        = "<link:roleType roleURI=\"urn:r\" id=\"r\"><link:definition>D</link:definition>"
          "</link:roleType>\n";
    QTest::newRow("no annotation") << element("a") << 0 << 0 << 0;
    QTest::newRow("annotation without appinfo")
        << QByteArray("<xsd:annotation><xsd:documentation>x</xsd:documentation></xsd:annotation>")
        << 0 << 0 << 0;
    // An appinfo is enough for a linkbase document, even with nothing in it: one document with no
    // links. The row above has an annotation with documentation alone and expects none.
    QTest::newRow("empty appinfo") << appinfo(QByteArray()) << 1 << 0 << 0;
    QTest::newRow("reference and role") << appinfo(ref + role) << 1 << 1 << 1;
    // The role stands in the first annotation and the reference in the second, yet one document is
    // expected. What several annotations hold is gathered into the same document instead of one
    // for each.
    QTest::newRow("reference in a second annotation")
        << QByteArray(appinfo(role) + element("a") + appinfo(ref)) << 1 << 1 << 1;
    // Both names exist in the linkbase vocabulary, but linkbaseRef is bound to urn:o here and
    // roleType has no link prefix. The zero counts show that a matching local name is not enough.
    // The appinfo itself still gives its document.
    QTest::newRow("other namespaces ignored")
        << appinfo("<o:linkbaseRef xmlns:o=\"urn:o\" xlink:role=\"" + roleBase()
               + "labelLinkbaseRef\" xlink:href=\"lab.xml\"/><roleType roleURI=\"urn:x\"/>")
        << 1 << 0 << 0;
}

void XbrlSchemaTest::annotationsDecideTheLinkbaseDocument()
{
    QFETCH(QByteArray, body);
    QFETCH(int, documents);
    QFETCH(int, labelLinks);
    QFETCH(int, roleTypes);
    // The linkbase has an empty body, and still a row with a reference expects one entry in
    // labelLinks. An entry therefore stands for the reference in the schema and not for labels
    // found in the file.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("lab.xml")), linkbase(QByteArray())));
    QByteArray content = schema("urn:t", "t", body);
    const XbrlSchema read(dir.filePath(QStringLiteral("s.xsd")), content);
    QVERIFY2(read.GetErrors().isEmpty(), qPrintable(texts(read.GetErrors()).join('\n')));
    QCOMPARE(read.linkbaseDocuments.size(), documents);
    // first() must not be called on an empty list, so rows that expect no document stop at the
    // size check above.
    if (documents) {
        QCOMPARE(read.linkbaseDocuments.first().labelLinks.size(), labelLinks);
        // The base path ends with a slash, so a relative reference such as lab.xml can be appended
        // to it directly.
        QCOMPARE(read.linkbaseDocuments.first().basePath, dir.path() + QLatin1Char('/'));
    }
    QCOMPARE(read.roleTypes.size(), roleTypes);
}

void XbrlSchemaTest::elementsNeedAnIdAtAnyDepth()
{
    // Three elements go in and two come out. The one without an id is dropped, and the one inside
    // the sequence is found although it is not a direct child of the schema. The result follows
    // document order.
    QByteArray content = schema("urn:t", "t",
        element("a") + "<xsd:element name=\"noId\"/>"
            + "<xsd:complexType><xsd:sequence><xsd:element id=\"nested\" name=\"nested\"/>"
              "</xsd:sequence></xsd:complexType>");
    const XbrlSchema read(QStringLiteral("s.xsd"), content);
    QCOMPARE(ids(read.elements), QStringList({ QStringLiteral("a"), QStringLiteral("nested") }));
    QCOMPARE(read.elements.first().prefixedName, QStringLiteral("t:a"));
    QCOMPARE(read.targetNamespace, QStringLiteral("urn:t"));
    QCOMPARE(read.GetSchemaPath(), QStringLiteral("s.xsd"));
}

void XbrlSchemaTest::prefixComesFromTheFirstDeclaration()
{
    // The target namespace is declared twice, first as the default and then with the prefix late.
    // The first declaration wins, so the prefix is empty and the prefixed name stays empty too; it
    // does not fall through to late:a.
    QByteArray defaultOnly = "<xsd:schema xmlns:xsd=\"" + nsXsd()
        + "\" xmlns=\"urn:t\" xmlns:late=\"urn:t\" targetNamespace=\"urn:t\">" + element("a")
        + "</xsd:schema>";
    const XbrlSchema read(QStringLiteral("s.xsd"), defaultOnly);
    QCOMPARE(read.namespaceDeclarations.size(), 3);
    QVERIFY(read.elements.first().prefixedName.isEmpty());
    // An empty address matches no declaration and gives an empty prefix, the same answer as for a
    // default declaration. A caller cannot tell the two apart from the result.
    QVERIFY(read.GetPrefixForUri(QString()).isEmpty());
    QCOMPARE(read.GetPrefixForUri(QString::fromLatin1(nsXsd())), QStringLiteral("xsd"));

    // With two named prefixes for the same address the earlier one is used, so the name is first:a
    // and not second:a.
    QByteArray two = "<xsd:schema xmlns:xsd=\"" + nsXsd()
        + "\" xmlns:first=\"urn:t\" xmlns:second=\"urn:t\" targetNamespace=\"urn:t\">"
        + element("a") + "</xsd:schema>";
    const XbrlSchema twice(QStringLiteral("s.xsd"), two);
    QCOMPARE(twice.elements.first().prefixedName, QStringLiteral("first:a"));
}

void XbrlSchemaTest::arcsOfARoleNeedItsRoleRef()
{
    // The two calculation files use the same role urn:R. This one also carries the roleRef for it,
    // the next one does not, and that is their difference that matters to the lookup by role.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("declared.xml")),
        linkbase(roleRef("urn:R")
            + link("calculation", "urn:R",
                loc("a", "s.xsd#a") + loc("b", "s.xsd#b") + arc("calculation", "a", "b")))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("undeclared.xml")),
        linkbase(link("calculation", "urn:R",
            loc("a", "s.xsd#a") + loc("c", "s.xsd#c") + arc("calculation", "a", "c")))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("lab.xml")),
        linkbase(link("label", "urn:L",
            loc("a", "s.xsd#a") + arc("label", "a", "la") + label("la", "en", "A")))));
    QByteArray content = schema("urn:t", "t",
        appinfo(linkbaseRef("calculation", "declared.xml")
            + linkbaseRef("calculation", "undeclared.xml") + linkbaseRef("label", "lab.xml")));
    const XbrlSchema read(dir.filePath(QStringLiteral("s.xsd")), content);
    // An empty role means no filter, so both arcs count, a to b and a to c. Asking for urn:R
    // leaves the arc from the file with the roleRef, and the target b proves that it is that one.
    QCOMPARE(read.GetCalculationArcs(QString()).size(), 2);
    const QList<CalculationArc> ofRole = read.GetCalculationArcs(QStringLiteral("urn:R"));
    QCOMPARE(ofRole.size(), 1);
    QCOMPARE(ofRole.first().toLocators.first().hrefId, QStringLiteral("b"));
    // Labels and label arcs are read without a role, so the missing roleRef for urn:L does not
    // hide them.
    QCOMPARE(read.GetLabels().size(), 1);
    QCOMPARE(read.GetLabelArcs().size(), 1);
    QVERIFY(read.GetPresentationArcs(QString()).isEmpty());
}

void XbrlSchemaTest::roleTypesAreMappedByDefinition()
{
    auto roleType = [](const QByteArray& uri, const QByteArray& definition) -> QByteArray {
        return "<link:roleType roleURI=\"" + uri + "\"><link:definition>" + definition
            + "</link:definition></link:roleType>";
    };
    // Two role types share the definition B. The map holds one entry for each definition and the
    // later role type replaces the earlier, so three inputs give the keys A and B, with B pointing
    // to urn:3.
    QByteArray content = schema("urn:t", "t",
        appinfo(roleType("urn:1", "B") + roleType("urn:2", "A") + roleType("urn:3", "B")));
    XbrlSchema read(QStringLiteral("s.xsd"), content);
    const QMap<QString, RoleType> map = read.GetMapRoleTypes();
    QCOMPARE(map.keys(), QStringList({ QStringLiteral("A"), QStringLiteral("B") }));
    QCOMPARE(map.value(QStringLiteral("B")).roleURI, QStringLiteral("urn:3"));
}

void XbrlSchemaTest::cutContentGivesEachPassItsMessage()
{
    const QByteArray whole = schema("urn:t", "t", element("a") + element("b") + element("c"));
    // The cut falls right after the equals sign of the second id, inside the start tag of b.
    // Element a is complete before it, and c is lost altogether.
    QByteArray cut = whole.left(whole.indexOf("id=\"b\"") + 3);
    const XbrlSchema read(QStringLiteral("s.xsd"), cut);
    const QStringList messages = texts(read.GetErrors());
    // The same break is reported by more than one pass over the text: twice while reading elements
    // and once while looking for annotations. What was read before the break is kept, so a is
    // still in the list.
    QCOMPARE(messages.size(), 3);
    QVERIFY(messages.at(0).startsWith(QStringLiteral("[XbrlSchema::ReadElements] ")));
    QVERIFY(messages.at(1).startsWith(QStringLiteral("[XbrlSchema::ReadElements] ")));
    QVERIFY(messages.at(2).startsWith(QStringLiteral("[XbrlSchema::LookForAnnotations] ")));
    QCOMPARE(ids(read.elements), QStringList({ QStringLiteral("a") }));

    // A cut after the appinfo began is told by the appinfo scan first.
    const QByteArray withInfo = schema("urn:t", "t", appinfo(QByteArray("<x/>")) + element("a"));
    // This leaves the text ending in the middle of the tag x, with both the annotation and the
    // appinfo still open.
    QByteArray late = withInfo.left(withInfo.indexOf("<x/>") + 2);
    const XbrlSchema lateRead(QStringLiteral("s.xsd"), late);
    const QStringList lateMessages = texts(lateRead.GetErrors());
    // The messages at 2 to 4 run from the innermost reader outwards: appinfo, annotations, then
    // the search for annotations. The document is still added, although its appinfo never closes.
    QCOMPARE(lateMessages.size(), 5);
    QVERIFY(lateMessages.at(2).startsWith(QStringLiteral("[XbrlSchema::ReadAppInfo] ")));
    QVERIFY(lateMessages.at(3).startsWith(QStringLiteral("[XbrlSchema::ReadAnnotations] ")));
    QVERIFY(lateMessages.at(4).startsWith(QStringLiteral("[XbrlSchema::LookForAnnotations] ")));
    QCOMPARE(lateRead.linkbaseDocuments.size(), 1);
}

void XbrlSchemaTest::emptyContentGivesNothing()
{
    QByteArray empty;
    // A text without a root element is not well-formed XML, but empty content is expected to pass
    // quietly, with no message and empty members.
    const XbrlSchema read(QStringLiteral("s.xsd"), empty);
    QVERIFY(read.GetErrors().isEmpty());
    QVERIFY(read.elements.isEmpty());
    QVERIFY(read.targetNamespace.isEmpty());
}

KIVARA_REGISTER_TEST(XbrlSchemaTest)
#include "tst_xbrlschema.moc"
