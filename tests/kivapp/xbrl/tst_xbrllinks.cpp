/*
 * Runs the linkbase readers on small XML files and checks which locators their arcs resolve to and
 * which messages they collect. CalculationLink and LabelLink are given a path directly, while
 * LinkbaseDocument chooses the reader from the role of a linkbaseRef element. A link reads its
 * file in several passes, such as locators, then arcs, and a pass that fails adds its message
 * without keeping the next from running. All tests write into one temporary directory, so each
 * uses file names of its own.
 */
#include "devtools/testregistry.h"
#include "kivapp/xbrl/calculationlink.h"
#include "kivapp/xbrl/labellink.h"
#include "kivapp/xbrl/linkbasedocument.h"
#include "kivapp/xbrl/xbrlconst.h"
#include "system/xmldepthcheck.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace XbrlFixtures;

namespace {

// Keeps the order and drops level, row and column, so that a whole list of messages can be
// compared with a QStringList.
QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList result;
    for (const TipoMessaggio& m : messages)
        result.append(m.testo);
    return result;
}

} // namespace

class XbrlLinksTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before every test and skips the test if a check in here fails, so the
    // tests can use dir without checking it.
    void init() { QVERIFY(dir.isValid()); }
    void missingFilesGiveTheirMessagesInOrder();
    void locatorsAreTakenFromTheirOwnLinkRole();
    void repeatedToLocatorIsReportedOnce();
    void arcsOutsideLinksHaveNullRole();
    void labelLinkLastLocatorWinsAndMarkupStopsItsPass();
    void namesMatchByLocalNameAndCase();
    void deepNestingStopsEachPassWithMessage();
    void linkbaseDocumentBuildsLinksByRole();
    void linkbaseDocumentErrorsInKindOrder();

private:
    // A failed write gives a null path. A link built from that reports no error and stays empty,
    // so the failure shows in the counts a test checks and not in the errors.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        if (!writeFile(path, bytes))
            return QString();
        return path;
    }
    // Lives as long as the test object, so files of earlier tests are still there when later ones
    // run; its destructor removes the directory.
    QTemporaryDir dir;
};

void XbrlLinksTest::missingFilesGiveTheirMessagesInOrder()
{
    const QString missing = dir.filePath(QStringLiteral("missing-cal.xml"));
    // A missing file yields three messages here: one for the file itself and one from each of the
    // two passes, which still run.
    const CalculationLink calculation(missing);
    const QStringList messages = texts(calculation.errors);
    QCOMPARE(messages.size(), 3);
    QVERIFY(messages.at(0).startsWith(QLatin1Char('[') + missing + QStringLiteral("] ")));
    // A pass's message is its name directly followed by the reader's text.
    QVERIFY(messages.at(1).startsWith(QStringLiteral("[CalculationLink::ReadChildLocators] ")));
    QVERIFY(
        messages.at(2).startsWith(QStringLiteral("[CalculationLink::ReadChildCalculationArcs] ")));
    // The path stands in the first message alone, so the messages of the passes can be tied to a
    // file just by their place behind it.
    for (int i = 1; i < 3; ++i)
        QVERIFY2(!messages.at(i).contains(missing), qPrintable(messages.at(i)));
    QCOMPARE(calculation.errors.at(0).level, TipoMessaggio::Info);
    QCOMPARE(calculation.errors.at(0).nrRiga, -1);
    QCOMPARE(calculation.errors.at(0).nrColonna, 0);
    QVERIFY(!calculation.errors.at(0).cartella);

    const LabelLink labels(dir.filePath(QStringLiteral("missing-lab.xml")));
    // One message fewer than for a calculation link: after the one for the file, the arc pass is
    // the one that reports.
    QCOMPARE(labels.errors.size(), 2);
    QVERIFY(
        labels.errors.at(1).testo.startsWith(QStringLiteral("[LabelLink::ReadChildLabelArcs] ")));

    // Braces are needed: with round ones the line would declare a function. An empty path means
    // that there is nothing to read, which is no error, unlike the path of a missing file above.
    const CalculationLink none { QString() };
    QVERIFY(none.errors.isEmpty());
    QVERIFY(none.locators.isEmpty());
}

void XbrlLinksTest::locatorsAreTakenFromTheirOwnLinkRole()
{
    // Label x occurs in both roles with different targets. The arc stands in urn:B, so its end
    // must resolve to xb; a search by label alone would meet xa first. The role reference to urn:B
    // is written twice and is kept twice.
    const QString path = write(QStringLiteral("cal.xml"),
        linkbase(roleRef("urn:A") + roleRef("urn:B") + roleRef("urn:B")
            + link("calculation", "urn:A", loc("x", "c.xsd#xa") + loc("p", "c.xsd#p"))
            + link("calculation", "urn:B",
                loc("x", "c.xsd#xb") + loc("p", "c.xsd#p")
                    + arc("calculation", "p", "x", "order=\"1\" weight=\"1\""))));
    const CalculationLink calculation(path);
    QVERIFY2(calculation.errors.isEmpty(), qPrintable(texts(calculation.errors).join('\n')));
    QCOMPARE(calculation.roleRefs,
        QStringList({ QStringLiteral("urn:A"), QStringLiteral("urn:B"), QStringLiteral("urn:B") }));
    QCOMPARE(calculation.locators.size(), 4);
    QCOMPARE(calculation.arcs.size(), 1);
    const CalculationArc& arc = calculation.arcs.first();
    QCOMPARE(arc.toLocators.size(), 1);
    QCOMPARE(arc.toLocators.first().hrefId, QStringLiteral("xb"));
    QCOMPARE(arc.fromLocator.role, QStringLiteral("urn:B"));
    // A null role means no filter, so the arc of urn:B is returned; a role without arcs gives an
    // empty list.
    QCOMPARE(calculation.GetCalculationArcs(QString()).size(), 1);
    QCOMPARE(calculation.GetCalculationArcs(QStringLiteral("urn:B")).size(), 1);
    QVERIFY(calculation.GetCalculationArcs(QStringLiteral("urn:A")).isEmpty());
    QVERIFY(calculation.GetCalculationArcs(QStringLiteral("urn:C")).isEmpty());
    QCOMPARE(calculation.GetLocator(QStringLiteral("x"), QStringLiteral("urn:A")).hrefId,
        QStringLiteral("xa"));
    // A failed search returns an empty locator, not an error; a null href is how a caller can
    // tell.
    QVERIFY(calculation.GetLocator(QStringLiteral("x"), QStringLiteral("urn:C")).href.isNull());
}

void XbrlLinksTest::repeatedToLocatorIsReportedOnce()
{
    // Two locators in the same role share the label x. The first one wins for both ends of an arc,
    // and the second is named in a message. The arc that starts at x adds no message, so the list
    // holds a single entry for two arcs.
    const QString path = write(QStringLiteral("cal2.xml"),
        linkbase(link("calculation", "urn:A",
            loc("x", "c.xsd#first") + loc("x", "c.xsd#second") + loc("p", "c.xsd#p")
                + arc("calculation", "p", "x") + arc("calculation", "x", "p"))));
    const CalculationLink calculation(path);
    QCOMPARE(texts(calculation.errors),
        QStringList({ QStringLiteral("[CalculationLink::ResolveLocators] Locator: x role: urn:A "
                                     "href c.xsd#second already added.") }));
    QCOMPARE(calculation.arcs.at(0).toLocators.size(), 1);
    QCOMPARE(calculation.arcs.at(0).toLocators.first().hrefId, QStringLiteral("first"));
    QCOMPARE(calculation.arcs.at(1).fromLocator.hrefId, QStringLiteral("first"));
}

void XbrlLinksTest::arcsOutsideLinksHaveNullRole()
{
    // The label b exists outside the links and again inside urn:A. The arc stands outside, so it
    // must take the outer one and leave the target named inside alone.
    const QString path = write(QStringLiteral("cal3.xml"),
        linkbase(loc("a", "c.xsd#a") + loc("b", "c.xsd#b") + arc("calculation", "a", "b")
            + link("calculation", "urn:A", loc("b", "c.xsd#inside"))));
    const CalculationLink calculation(path);
    QCOMPARE(calculation.arcs.size(), 1);
    // Null, not merely empty: the arc was read without any enclosing link to give it a role.
    QVERIFY(calculation.arcs.first().role.isNull());
    QCOMPARE(calculation.arcs.first().toLocators.first().hrefId, QStringLiteral("b"));
    QCOMPARE(calculation.GetCalculationArcs(QString()).size(), 1);
    QVERIFY(calculation.GetCalculationArcs(QStringLiteral("urn:A")).isEmpty());
}

void XbrlLinksTest::labelLinkLastLocatorWinsAndMarkupStopsItsPass()
{
    // Label links resolve differently from calculation links: the last locator with a label wins,
    // across roles. The arc in urn:A therefore also points to late, although its own link has
    // early.
    const QString path = write(QStringLiteral("lab.xml"),
        linkbase(
            link("label", "urn:A",
                loc("x", "c.xsd#early") + arc("label", "x", "lab_x") + label("lab_x", "en", "One"))
            + link("label", "urn:B",
                loc("x", "c.xsd#late") + arc("label", "x", "lab_x")
                    + label("lab_y", "en", "Two<b>bold</b>") + label("lab_z", "en", "Three"))));
    const LabelLink labels(path);
    QCOMPARE(labels.arcs.size(), 2);
    for (const LabelArc& arc : labels.arcs)
        QCOMPARE(arc.fromLocator.hrefId, QStringLiteral("late"));
    // The label holding markup ends the label pass after it.
    QCOMPARE(labels.labels.size(), 2);
    QCOMPARE(labels.labels.at(1).text, QStringLiteral("Two"));
    QCOMPARE(labels.errors.size(), 1);
    QVERIFY(
        labels.errors.first().testo.startsWith(QStringLiteral("[LabelLink::ReadChildLabels] ")));
}

void XbrlLinksTest::namesMatchByLocalNameAndCase()
{
    // The first link has a prefix from an unrelated namespace and plain attributes, and is still
    // read, because just the local names count. The second differs by its capital letters and is
    // passed over, so one arc remains.
    const QString path = write(QStringLiteral("cal4.xml"),
        "<lb><other:calculationLink xmlns:other=\"urn:o\" role=\"urn:A\"><loc label=\"a\" "
        "href=\"c.xsd#a\"/>"
        "<loc label=\"b\" href=\"c.xsd#b\"/><calculationArc from=\"a\" "
        "to=\"b\"/></other:calculationLink>"
        "<CalculationLink role=\"urn:B\"><CalculationArc from=\"a\" "
        "to=\"b\"/></CalculationLink></lb>");
    const CalculationLink calculation(path);
    QCOMPARE(calculation.arcs.size(), 1);
    QCOMPARE(calculation.arcs.first().role, QStringLiteral("urn:A"));
    QCOMPARE(calculation.arcs.first().toLocators.size(), 1);
}

void XbrlLinksTest::deepNestingStopsEachPassWithMessage()
{
    // The tags stay open, so every one adds a level and the depth goes past the limit by at least
    // five.
    QByteArray deep;
    for (int i = 0; i < XmlDepthCheck::MaxDepth + 5; ++i)
        deep += "<d>";
    // The locator stands before the nesting and the arc behind it. Each pass starts again from the
    // top of the file and stops at the limit, which gives one locator, no arc and two messages.
    const QString path = write(QStringLiteral("deep.xml"),
        "<lb xmlns:link=\"" + nsLink() + "\" xmlns:xlink=\"" + nsXlink() + "\">"
            + loc("a", "c.xsd#a") + deep + arc("calculation", "a", "a"));
    const CalculationLink calculation(path);
    QCOMPARE(calculation.locators.size(), 1);
    QVERIFY(calculation.arcs.isEmpty());
    QCOMPARE(calculation.errors.size(), 2);
    QVERIFY(calculation.errors.at(0).testo.contains(QString::number(XmlDepthCheck::MaxDepth)));
}

void XbrlLinksTest::linkbaseDocumentBuildsLinksByRole()
{
    write(
        QStringLiteral("co-cal.xml"), linkbase(link("calculation", "urn:A", loc("a", "c.xsd#a"))));
    // The folder is passed with its closing slash; filePath further down must come out as this
    // folder joined with the href.
    LinkbaseDocument document(dir.path() + QLatin1Char('/'));
    // AddLinkbaseNode() works on the start tag under the reader, so each call gets a fresh schema
    // with the reader placed on its linkbaseRef.
    auto add = [&document](const QByteArray& reference) {
        ReaderAt at(schema("urn:t", "t", appinfo(reference)), QStringLiteral("linkbaseRef"));
        document.AddLinkbaseNode(at.reader);
    };
    // Four references give two links. The same file named twice is read twice, the role with a
    // capital L matches no kind, and a reference without a role is passed over. The unmatched ones
    // leave no message, not even for co-lab.xml, which does not exist.
    add(linkbaseRef("calculation", "co-cal.xml"));
    add(linkbaseRef("calculation", "co-cal.xml"));
    add(linkbaseRef("Label", "co-lab.xml"));
    add("<link:linkbaseRef xlink:href=\"co-cal.xml\"/>");
    QCOMPARE(document.calculationLinks.size(), 2);
    QCOMPARE(
        document.calculationLinks.first().filePath, dir.filePath(QStringLiteral("co-cal.xml")));
    QCOMPARE(document.calculationLinks.first().locators.size(), 1);
    QVERIFY(document.labelLinks.isEmpty());
    QVERIFY(document.definitionLinks.isEmpty());
    QVERIFY(document.GetErrors().isEmpty());

    // On an end tag nothing changes.
    ReaderAt at(schema("urn:t", "t", appinfo(linkbaseRef("label", "x.xml"))),
        QStringLiteral("linkbaseRef"));
    at.reader.readNext();
    document.AddLinkbaseNode(at.reader);
    QVERIFY(document.labelLinks.isEmpty());
}

void XbrlLinksTest::linkbaseDocumentErrorsInKindOrder()
{
    write(QStringLiteral("bad-cal.xml"),
        linkbase(link("calculation", "urn:A",
            loc("x", "c.xsd#1") + loc("x", "c.xsd#2") + arc("calculation", "x", "x"))));
    LinkbaseDocument document(dir.path() + QLatin1Char('/'));
    // The references are added as reference, label, calculation, the reverse of the order in which
    // GetErrors() must return their messages.
    for (const QByteArray& reference : { linkbaseRef("reference", "nothing-ref.xml"),
             linkbaseRef("label", "nothing-lab.xml"), linkbaseRef("calculation", "bad-cal.xml") }) {
        ReaderAt at(schema("urn:t", "t", appinfo(reference)), QStringLiteral("linkbaseRef"));
        document.AddLinkbaseNode(at.reader);
    }
    const QStringList messages = texts(document.GetErrors());
    // One message for the repeated locator x at position 0, two for the missing label file at 1
    // and 2, three for the missing reference file at 3 to 5.
    QCOMPARE(messages.size(), 1 + 2 + 3);
    QVERIFY(messages.at(0).startsWith(QStringLiteral("[CalculationLink::ResolveLocators] ")));
    QVERIFY(messages.at(1).contains(QStringLiteral("nothing-lab.xml")));
    QVERIFY(messages.at(2).startsWith(QStringLiteral("[LabelLink::ReadChildLabelArcs] ")));
    QVERIFY(messages.at(3).contains(QStringLiteral("nothing-ref.xml")));
    QVERIFY(messages.at(5).startsWith(QStringLiteral("[ReferenceLink::ReadChildReferenceArcs] ")));
}

KIVARA_REGISTER_TEST(XbrlLinksTest)
#include "tst_xbrllinks.moc"
