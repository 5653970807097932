/*
 * Checks how taxonomy data turns into table rows, at two levels. Some tests build row lists in
 * memory and call the path, level, child flag and sort key functions of xbrlTemplate directly; the
 * others write schemas and linkbases to a temporary directory, load them through the engine and
 * compare whole columns of its tables. Columns are addressed by number throughout. Paths have to
 * be computed before sort keys, since the keys are derived from them.
 */
#include "devtools/testregistry.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "base/tables/tipocolonna.h"
#include "tests/support/documentbuilder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace XbrlFixtures;

namespace {

QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList result;
    for (const TipoMessaggio& m : messages)
        result.append(m.testo);
    return result;
}

// One column of every row of a table, in row order.
QStringList column(KDTabDati* table, int field)
{
    QStringList result;
    const RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < rows->count(); ++i)
        result.append(rows->at(i)->CampoDatiGetString(field));
    return result;
}

QByteArray roleType(const QByteArray& id, const QByteArray& uri, const QByteArray& definition,
    const QByteArray& usedOn)
{
    return "<link:roleType id=\"" + id + "\" roleURI=\"" + uri + "\"><link:definition>" + definition
        + "</link:definition><link:usedOn>" + usedOn + "</link:usedOn></link:roleType>\n";
}

// A row list from (group, parent, order) triples.
RigaList rowsOf(const QList<QStringList>& triples)
{
    // Columns 1010, 1014 and 1540 take the group, its parent and its order. value() gives an empty
    // string past the end, so a pair without an order is accepted.
    RigaList rows;
    for (const QStringList& t : triples) {
        TipoRiga row;
        row.CampoDatiSet(1010, t.value(0));
        row.CampoDatiSet(1014, t.value(1));
        row.CampoDatiSet(1540, t.value(2));
        rows.AddRiga(row, true);
    }
    return rows;
}

} // namespace

class XbrlTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }
    void orderNumbers_data();
    void orderNumbers();
    void pathsFollowParentsAndStopAtCycles_data();
    void pathsFollowParentsAndStopAtCycles();
    void sortKeysUseWholeComponents();
    void repeatedGroupsAreReported();
    void presentationTreeInTreeOrder();
    void calculationAndDimensionRows();
    void conceptsAndInfoFromTheLoad();

private:
    // Builds a document whose engine is a ContXbrlProsp and connects the five tables to it by
    // hand. If the build or the cast fails, the document is returned unconnected, possibly null,
    // and the tests stop at their check of the engine.
    std::unique_ptr<KivCartella> document()
    {
        DocumentBuilder builder(CartellaAppDes(100, 510, 0));
        builder.engine(
            [](KivCartella* c, const OpzioniCreaCartella& o) { return new ContXbrlProsp(c, o); });
        for (int id : { 100, 120, 140, 160, 190 })
            builder.table(id, QStringLiteral("T%1").arg(id));
        auto doc = builder.build();
        if (auto* engine = doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr) {
            engine->tabConcepts = doc->GetTabDati(100);
            engine->tabPresentation = doc->GetTabDati(120);
            engine->tabCalculation = doc->GetTabDati(140);
            engine->tabDimension = doc->GetTabDati(160);
            engine->tabInfo = doc->GetTabDati(190);
            // The language values go through the table's checked write.
            engine->tabInfo->AppendColonna(
                TipoColonna(QStringLiteral("XbrlInfoValue"), 3130, TipoDefCampo(TVC_TESTO), 300));
        }
        return doc;
    }
    // Accepts null, so a failed build ends in a failed check in the test and not in a crash. Tests
    // keep the document in a local variable for as long as they use the engine.
    static ContXbrlProsp* engineOf(KivCartella* doc)
    {
        return doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr;
    }
    // Returns true if the load left nothing to be downloaded, meaning that the files written by
    // the test were sufficient. An empty second path stands for a load with one schema.
    bool load(ContXbrlProsp* engine, const QString& first, const QString& second = QString())
    {
        XbrlDocumentParam param;
        param.schema_path = first;
        param.schema2_path = second;
        engine->LoadTaxonomy(param);
        return engine->xbrlTemplate.downloads.isEmpty();
    }
    // Shared by all tests of the object. Two of them use the name s.xsd, and each writes its own
    // version before loading it.
    QTemporaryDir dir;
};

void XbrlTablesTest::orderNumbers_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << "1"
                       << "1.00";
    QTest::newRow("12") << "12"
                        << "12.00";
    QTest::newRow("0") << "0"
                       << "0.00";
    // 2.125 can be held exactly in binary, so this is a true tie. The row demands rounding up to
    // 2.13, where rounding to the even digit would give 2.12.
    QTest::newRow("2.125") << "2.125"
                           << "2.13";
    QTest::newRow("1.5") << "1.5"
                         << "1.50";
    // A missing order counts as zero and does not give an empty text.
    QTest::newRow("empty") << ""
                           << "0.00";
}

void XbrlTablesTest::orderNumbers()
{
    QFETCH(QString, order);
    QFETCH(QString, text);
    QCOMPARE(XbrlTemplate::OrderNumberFormat(order), text);
    QCOMPARE(XbrlTemplate::OrderNumberFormat(0), QStringLiteral("0.00"));
}

void XbrlTablesTest::pathsFollowParentsAndStopAtCycles_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("levels");
    // The first row has no parent, so its path is its own name and its level stays empty instead
    // of 0. The child has one ancestor and level 1.
    QTest::newRow("top and child") << QList<QStringList> { { "R", "" }, { "R_A", "R" } }
                                   << QStringList { "R/", "R/R_A/" } << QStringList { "", "1" };
    // Going up from A meets B and then A again. The repeated name is still written and the walk
    // stops there, which gives A/B/A/ and level 2 for its two steps. Without that stop the walk
    // would not end.
    QTest::newRow("cycle") << QList<QStringList> { { "A", "B" }, { "B", "A" } }
                           << QStringList { "A/B/A/", "B/A/B/" } << QStringList { "2", "2" };
    QTest::newRow("own parent") << QList<QStringList> { { "A", "A" } } << QStringList { "A/A/" }
                                << QStringList { "1" };
    // P has no row of its own but is named as a parent, so it still starts the path and counts as
    // one level.
    QTest::newRow("missing parent")
        << QList<QStringList> { { "C", "P" } } << QStringList { "P/C/" } << QStringList { "1" };
}

void XbrlTablesTest::pathsFollowParentsAndStopAtCycles()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, levels);
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    RigaList list = rowsOf(rows);
    // Reads the group from 1010 and the parent from 1014, and writes the path to 1570 and the
    // level to 1590. The next call uses the same two inputs and sets the child flag in 1600.
    engine->xbrlTemplate.SetGrPath(list, 1010, 1014, 1570, 1590);
    engine->xbrlTemplate.SetGroupHasChildren(list, 1010, 1014, 1600);
    for (int i = 0; i < list.count(); ++i) {
        QCOMPARE(list.at(i)->CampoDatiGetString(1570), paths.at(i));
        QCOMPARE(list.at(i)->CampoDatiGetString(1590), levels.at(i));
    }
    // A row that names itself as parent counts as its own child, so the flag is set.
    if (QTest::currentDataTag() == QLatin1String("own parent"))
        QCOMPARE(list.at(0)->CampoDatiGetString(1600), QStringLiteral("1"));
    // Fresh rows are needed because the first list already has its levels. With -1 as level column
    // the paths come out the same and 1590 remains empty.
    RigaList noLevel = rowsOf(rows);
    engine->xbrlTemplate.SetGrPath(noLevel, 1010, 1014, 1570, -1);
    QCOMPARE(noLevel.at(0)->CampoDatiGetString(1570), paths.at(0));
    QVERIFY(noLevel.at(0)->CampoDatiGetString(1590).isEmpty());
}

void XbrlTablesTest::sortKeysUseWholeComponents()
{
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    // T_R ends with R: its own order stays in the key.
    RigaList list = rowsOf({ { "R", "", "1.00" }, { "T_R", "R", "2.00" }, { "C", "T_R", "3.00" } });
    engine->xbrlTemplate.SetGrPath(list, 1010, 1014, 1570, 1590);
    // Each name in the path is exchanged for the order of that group, so R/T_R/C/ becomes
    // 1.00/2.00/3.00/. Replacing the text R/ wherever it occurs would also hit the end of T_R/ and
    // spoil the keys of the last two rows.
    engine->xbrlTemplate.SetInternalSort(list, 1010, 1570, 1540, 1580);
    QCOMPARE(list.at(0)->CampoDatiGetString(1580), QStringLiteral("1.00/"));
    QCOMPARE(list.at(1)->CampoDatiGetString(1580), QStringLiteral("1.00/2.00/"));
    QCOMPARE(list.at(2)->CampoDatiGetString(1580), QStringLiteral("1.00/2.00/3.00/"));
    QVERIFY(engine->xbrlTemplate.errors.isEmpty());
}

void XbrlTablesTest::repeatedGroupsAreReported()
{
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    // X occurs twice under R with different orders, and Y hangs below X, so it matters which of
    // the two supplies the order for Y.
    RigaList list = rowsOf(
        { { "R", "", "1.00" }, { "X", "R", "1.00" }, { "X", "R", "5.00" }, { "Y", "X", "2.00" } });
    engine->xbrlTemplate.SetGrPath(list, 1010, 1014, 1570, 1590);
    engine->xbrlTemplate.SetInternalSort(list, 1010, 1570, 1540, 1580);
    QCOMPARE(texts(engine->xbrlTemplate.errors),
        QStringList({ QStringLiteral("Group X already exists. Table [Presentation]") }));
    // The second X still gets a key with its own order 5.00. Y takes the order of the first X, so
    // its key is 1.00/1.00/2.00/ and it sorts below that one.
    QCOMPARE(list.at(2)->CampoDatiGetString(1580), QStringLiteral("1.00/5.00/"));
    QCOMPARE(list.at(3)->CampoDatiGetString(1580), QStringLiteral("1.00/1.00/2.00/"));
}

void XbrlTablesTest::presentationTreeInTreeOrder()
{
    // R (definition D) with A->B (2), A->C (1), B->E (1), and a second role
    // whose siblings 9 and 10 sort by number.
    const QByteArray r = "urn:role:R";
    // In both roles the arc to B is written before the arc to C although its order is higher, so
    // rows left in file order would fail the comparison.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("pre.xml")),
        linkbase(roleRef(r) + roleRef("urn:role:S")
            + link("presentation", r,
                loc("A", "s.xsd#A") + loc("B", "s.xsd#B") + loc("C", "s.xsd#C")
                    + loc("E", "s.xsd#E") + arc("presentation", "A", "B", "order=\"2\"")
                    + arc("presentation", "A", "C", "order=\"1\"")
                    + arc("presentation", "B", "E", "order=\"1\""))
            + link("presentation", "urn:role:S",
                loc("A", "s.xsd#A") + loc("B", "s.xsd#B") + loc("C", "s.xsd#C")
                    + arc("presentation", "A", "B", "order=\"10\"")
                    + arc("presentation", "A", "C", "order=\"9\"")))));
    const QString entry = dir.filePath(QStringLiteral("s.xsd"));
    // Two roles are there to be left out. N has no arcs, and O repeats the address of R but is
    // meant for calculation links, so neither may add rows to the presentation table.
    QVERIFY(writeFile(entry,
        schema("urn:s", "s",
            appinfo(linkbaseRef("presentation", "pre.xml")
                + roleType("R", r, "D", "link:presentationLink")
                + roleType("S", "urn:role:S", "E second", "link:presentationLink")
                + roleType("N", "urn:role:N", "No arcs", "link:presentationLink")
                + roleType("O", r, "Other link", "link:calculationLink"))
                + element("A") + element("B") + element("C", "type=\"nonnum:domainItemType\"")
                + element("E"))));
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QVERIFY(load(engine, entry));
    QVERIFY2(engine->xbrlTemplate.GetErrors().isEmpty(),
        qPrintable(texts(engine->xbrlTemplate.GetErrors()).join('\n')));
    KDTabDati* table = engine->tabPresentation;
    // A role row carries the id of its role type, and the rows below it put that id in front of
    // the element id, as in R_A. This keeps A apart in the two roles. C comes before B by order,
    // and E follows directly after its parent B.
    QCOMPARE(column(table, 1010),
        QStringList({ "R", "R_A", "R_C", "R_B", "R_E", "S", "S_A", "S_C", "S_B" }));
    QCOMPARE(column(table, 1012),
        QStringList({ "D", "s:A", "s:C", "s:B", "s:E", "E second", "s:A", "s:C", "s:B" }));
    // The topmost element of a role has the role row as parent, which joins all arcs of a role
    // into one tree.
    QCOMPARE(
        column(table, 1014), QStringList({ "", "R", "R_A", "R_A", "R_B", "", "S", "S_A", "S_A" }));
    // A is the target of no arc and therefore has order 0.00. The last two values need a
    // comparison as numbers, because as text 10.00 would come before 9.00.
    QCOMPARE(column(table, 1540),
        QStringList({ "1.00", "0.00", "1.00", "2.00", "1.00", "2.00", "0.00", "9.00", "10.00" }));
    QCOMPARE(column(table, 1590), QStringList({ "", "1", "2", "2", "3", "", "1", "2", "2" }));
    // Leaves have an empty flag, not 0. B has a child in the first role and none in the second, so
    // R_B and S_B differ.
    QCOMPARE(column(table, 1600), QStringList({ "1", "1", "", "1", "", "1", "1", "", "" }));
    QCOMPARE(column(table, 1570).mid(0, 5),
        QStringList({ "R/", "R/R_A/", "R/R_A/R_C/", "R/R_A/R_B/", "R/R_A/R_B/R_E/" }));
    // Row 2 is R_C, whose element was declared with the domain item type.
    QCOMPARE(column(table, 1550).value(2), QStringLiteral("Domain"));
    QVERIFY(column(engine->tabCalculation, 1010).isEmpty());
}

void XbrlTablesTest::calculationAndDimensionRows()
{
    const QByteArray r = "urn:role:C";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("cal.xml")),
        linkbase(roleRef(r)
            + link("calculation", r,
                loc("T", "s.xsd#T") + loc("P", "s.xsd#P")
                    + arc("calculation", "T", "P", "order=\"1\" weight=\"-1\"")))));
    // The prefix xbrldt is declared on the arc itself, after its first use, which XML allows
    // within one tag. It is bound to urn:d, and the values are still expected in the table, so
    // reading them does not depend on a particular address.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("def.xml")),
        linkbase(roleRef(r)
            + link("definition", r,
                loc("T", "s.xsd#T") + loc("P", "s.xsd#P") + loc("Q", "s.xsd#Q")
                    + arc("definition", "T", "P",
                        "xlink:arcrole=\"http://xbrl.org/int/dim/arcrole/all\" "
                        "xbrldt:closed=\"true\" "
                        "xmlns:xbrldt=\"urn:d\" xbrldt:contextElement=\"segment\"")
                    + arc("definition", "P", "Q",
                        "xlink:arcrole=\"http://www.xbrl.org/2003/arcrole/general-special\"")))));
    const QString entry = dir.filePath(QStringLiteral("s.xsd"));
    // Both role types have the same address. Their usedOn decides the table: the calculation rows
    // start with C and the dimension rows with D.
    QVERIFY(writeFile(entry,
        schema("urn:s", "s",
            appinfo(linkbaseRef("calculation", "cal.xml") + linkbaseRef("definition", "def.xml")
                + roleType("C", r, "Calc", "link:calculationLink")
                + roleType("D", r, "Dims", "link:definitionLink"))
                + element("T", "xbrli:balance=\"debit\"") + element("P", "xbrli:balance=\"credit\"")
                + element("Q"))));
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QVERIFY(load(engine, entry));
    QCOMPARE(column(engine->tabCalculation, 1010), QStringList({ "C", "C_T", "C_P" }));
    // The weight belongs to the arc and appears on its target P. The role row and T, which no arc
    // points to, stay empty.
    QCOMPARE(column(engine->tabCalculation, 2050), QStringList({ "", "", "-1" }));
    // The balance comes from the element declaration and not from the arc, so T has one as well.
    QCOMPARE(column(engine->tabCalculation, 2060), QStringList({ "", "debit", "credit" }));
    // The general-special arc gives no row and makes no child.
    QCOMPARE(column(engine->tabDimension, 1010), QStringList({ "D", "D_T", "D_P" }));
    // Arc role, closed flag and context element all sit on the row of P, the target of the arc
    // that carries them.
    QCOMPARE(column(engine->tabDimension, 2510), QStringList({ "", "", "all" }));
    QCOMPARE(column(engine->tabDimension, 2530), QStringList({ "", "", "true" }));
    QCOMPARE(column(engine->tabDimension, 2520), QStringList({ "", "", "segment" }));
}

void XbrlTablesTest::conceptsAndInfoFromTheLoad()
{
    // The five labels share the name la, so the single arc from a reaches all of them and the
    // language tells them apart.
    QByteArray labels;
    const QList<QByteArray> langs = { "de", "en", "fr", "it", "rm" };
    for (const QByteArray& lang : langs)
        labels += label("la", lang, "A " + lang);
    QVERIFY(writeFile(dir.filePath(QStringLiteral("lab.xml")),
        linkbase(
            link("label", "urn:l", loc("a", "one.xsd#a") + arc("label", "a", "la") + labels))));
    const QString one = dir.filePath(QStringLiteral("one.xsd"));
    QVERIFY(writeFile(one,
        schema("urn:one", "one",
            appinfo(linkbaseRef("label", "lab.xml"))
                + element(
                    "a", "abstract=\"true\" xbrli:balance=\"credit\" xbrli:periodType=\"duration\"")
                + element("b", "nillable=\"true\" substitutionGroup=\"xbrldt:dimensionItem\""))));
    const QString two = dir.filePath(QStringLiteral("two.xsd"));
    QVERIFY(writeFile(two, schema("urn:two", "two", element("c"))));
    auto doc = document();
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    QVERIFY(load(engine, one, two));
    KDTabDati* concepts = engine->tabConcepts;
    // Concepts of both schemas go into one table, the first schema before the second. Each keeps
    // the prefix of its own schema, as in one:b and two:c.
    QCOMPARE(column(concepts, 1000), QStringList({ "a", "b", "c" }));
    QCOMPARE(column(concepts, 1020), QStringList({ "one:a", "one:b", "two:c" }));
    QCOMPARE(column(concepts, 1030), QStringList({ "1", "", "" }));
    QCOMPARE(column(concepts, 1040), QStringList({ "credit", "", "" }));
    QCOMPARE(column(concepts, 1050), QStringList({ "", "1", "" }));
    QCOMPARE(column(concepts, 1060), QStringList({ "duration", "", "" }));
    // b names its own substitution group; a and c pass none and show xbrli:item.
    QCOMPARE(column(concepts, 1070),
        QStringList({ "xbrli:item", "xbrldt:dimensionItem", "xbrli:item" }));
    QCOMPARE(column(concepts, 1080).value(0), QStringLiteral("xbrli:monetaryItemType"));
    // Five languages: the first four in order get the columns.
    QCOMPARE(column(concepts, 1090), QStringList({ "A de", "one:b", "two:c" }));
    // The fourth language column holds Italian, and the label in rm is left out. b and c have no
    // label in any language and show their prefixed name instead.
    QCOMPARE(column(concepts, 1120), QStringList({ "A it", "one:b", "two:c" }));
    KDTabDati* info = engine->tabInfo;
    // Four language rows come first. Each schema then adds an empty row followed by prefix,
    // namespace and path, which makes twelve rows for two schemas.
    QCOMPARE(column(info, 3110),
        QStringList({ "LANGCOL1", "LANGCOL2", "LANGCOL3", "LANGCOL4", "", "PREFIX",
            "TARGETNAMESPACE", "PATH", "", "PREFIX", "TARGETNAMESPACE", "PATH" }));
    // Column 3120 numbers the schemas from 1, so rows with the same name can be told apart. The
    // empty rows have no number.
    QCOMPARE(column(info, 3120).mid(4), QStringList({ "", "1", "1", "1", "", "2", "2", "2" }));
    QCOMPARE(column(info, 3130).mid(5),
        QStringList({ "one", "urn:one", one, "", "two", "urn:two", two }));
    QCOMPARE(column(info, 3130).mid(0, 4), QStringList({ "de", "en", "fr", "it" }));
    // A second load replaces every row.
    QVERIFY(load(engine, two));
    QCOMPARE(column(concepts, 1000), QStringList({ "c" }));
    // Eight rows are four for the languages and four for the single schema. The language rows are
    // counted even though this schema refers to no labels.
    QCOMPARE(column(info, 3110).size(), 8);
}

KIVARA_REGISTER_TEST(XbrlTablesTest)
#include "tst_xbrltables.moc"
