#include "devtools/testregistry.h"
#include "report/document/docoutline.h"
#include "report/document/documentcounters.h"
#include "report/document/documentnode.h"
#include "report/document/linebreaknode.h"
#include "report/document/nodecounter.h"
#include "report/document/nodetestvisitor.h"
#include "report/document/outlinebuilder.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QTest>

using namespace Report;

class DocVisitorsTest : public QObject
{
    Q_OBJECT

private slots:
    void outlineNestsByLevel();
    void outlineTitleIsWholeText();
    void outlineOfNegativeLevels();
    void outlineCopies();
    void nodeCounter();
    void testDataLines();
    void testDataEdgeCases();
    void sectionNames();
};

namespace {

// "level:title" for every entry below `entry`, depth first.
QStringList flatten(const IBaseOutline& entry)
{
    QStringList out;
    for (const IBaseOutline* child : entry.GetChilds()) {
        out << QString::number(child->GetLevel()) + QLatin1Char(':') + child->GetTitle();
        out << flatten(*child);
    }
    return out;
}

ParagraphNode* outlined(DocumentNode& doc, const QString& text, int level)
{
    ParagraphNode* paragraph = doc.AddParagraph(text, QString());
    paragraph->SetOutline(level);
    return paragraph;
}

} // namespace

void DocVisitorsTest::outlineNestsByLevel()
{
    DocumentNode doc;
    doc.AddHeaderChild(new ParagraphNode(QStringLiteral("header")));
    static_cast<BaseNode*>(doc.GetHeader()->GetChilds().at(0))->SetOutline(1);
    const QList<ParagraphNode*> nodes { outlined(doc, QStringLiteral("a"), 1),
        outlined(doc, QStringLiteral("b"), 2), outlined(doc, QStringLiteral("c"), 2),
        outlined(doc, QStringLiteral("d"), 1), outlined(doc, QStringLiteral("e"), 3) };
    doc.AddParagraph(QStringLiteral("not outlined"), QString());

    OutlineBuilder builder;
    doc.Accept(builder);
    const IBaseOutline& root = builder.GetOutline();
    QCOMPARE(root.GetLevel(), 0);
    QVERIFY(root.GetTitle().isEmpty());
    QCOMPARE(flatten(root), (QStringList { "1:a", "2:b", "2:c", "1:d", "2:e" }));
    QCOMPARE(root.GetChilds().size(), 2);
    const IBaseOutline* first = root.GetChilds().at(0);
    QCOMPARE(first->GetChilds().size(), 2);
    QCOMPARE(first->GetChilds().at(1)->GetParent(), first);
    QCOMPARE(root.GetChilds().at(1)->GetChilds().size(), 1);
    // The bookmark of an entry is its node's internal id.
    QCOMPARE(first->GetBookmarkId(), nodes.at(0)->GetInternalId());
    QCOMPARE(
        root.GetChilds().at(1)->GetChilds().at(0)->GetBookmarkId(), nodes.at(4)->GetInternalId());

    // A second walk continues the same outline.
    doc.Accept(builder);
    QCOMPARE(flatten(root),
        (QStringList { "1:a", "2:b", "2:c", "1:d", "2:e", "1:a", "2:b", "2:c", "1:d", "2:e" }));
}

void DocVisitorsTest::outlineTitleIsWholeText()
{
    DocumentNode doc;
    SectionNode* section = doc.AddSection(QString());
    section->SetOutline(1);
    ParagraphNode* inner = section->AddParagraph(QStringLiteral("Assets"), QString());
    inner->AddText(QStringLiteral(" 2024"), QString());
    inner->SetOutline(2);
    auto* lineBreak = inner->AddLineBreak(QString());
    lineBreak->SetOutline(3);
    TableNode* table = doc.AddTable(QString());
    table->AddColumn(QString())->SetOutline(1);

    OutlineBuilder builder;
    doc.Accept(builder);
    QCOMPARE(flatten(builder.GetOutline()),
        (QStringList { "1:Assets 2024", "2:Assets 2024", "3:", "1:" }));
}

void DocVisitorsTest::outlineOfNegativeLevels()
{
    DocumentNode doc;
    outlined(doc, QStringLiteral("a"), 2);
    outlined(doc, QStringLiteral("b"), -1);
    outlined(doc, QStringLiteral("c"), 1);
    outlined(doc, QStringLiteral("d"), -1);
    OutlineBuilder builder;
    doc.Accept(builder);
    QCOMPARE(flatten(builder.GetOutline()), (QStringList { "1:a", "1:b", "2:c", "1:d" }));
}

void DocVisitorsTest::outlineCopies()
{
    DocOutline source;
    IBaseOutline* a = source.Add(QStringLiteral("a"), QStringLiteral("1"));
    a->Add(QStringLiteral("a1"), QStringLiteral("2"))->Add(QStringLiteral("a11"), {});
    source.Add(QStringLiteral("b"), QStringLiteral("3"));

    DocOutline target(QStringLiteral("t"), QStringLiteral("0"));
    QCOMPARE(target.Add(source.GetChilds()), &target);
    QCOMPARE(flatten(target), (QStringList { "1:a", "2:a1", "3:a11", "1:b" }));
    QVERIFY(target.GetChilds().at(0) != a);
    QCOMPARE(target.GetChilds().at(1)->GetBookmarkId(), QStringLiteral("3"));

    // One entry without its children; null adds nothing.
    IBaseOutline* single = target.Add(a);
    QCOMPARE(single->GetTitle(), QStringLiteral("a"));
    QVERIFY(single->GetChilds().isEmpty());
    QVERIFY(target.Add(static_cast<const IBaseOutline*>(nullptr)) == nullptr);
    QCOMPARE(target.GetChilds().size(), 3);

    // Copying an entry's own children into it copies what it held.
    a->Add(a->GetChilds());
    QCOMPARE(flatten(*a), (QStringList { "2:a1", "3:a11", "2:a1", "3:a11" }));
    // A list holding the entry itself: one copy of the six entries it held.
    QCOMPARE(flatten(source).size(), 6);
    source.Add(QList<IBaseOutline*> { &source });
    QCOMPARE(flatten(source).size(), 6 + 1 + 6);
}

void DocVisitorsTest::nodeCounter()
{
    DocumentNode doc;
    doc.AddParagraph(QStringLiteral("x"), QString());
    NodeCounter counter;
    doc.Accept(counter);
    QCOMPARE(counter.GetCount(), 6);

    // Header and footer count, empty spans and the watermark do not; line
    // breaks and column definitions count once.
    doc.AddHeaderChild(new TextNode(QStringLiteral("h")));
    doc.AddFooterChild(new TextNode(QString()));
    doc.SetWatermark(new TextNode(QStringLiteral("w")));
    ParagraphNode* paragraph = doc.AddParagraph(QString(), QString());
    paragraph->AddLineBreak(QString());
    doc.AddTable(QString())->AddColumn(QString());
    NodeCounter second;
    doc.Accept(second);
    QCOMPARE(second.GetCount(), 6 + 2 + 2 + 2);

    RecordingDocVisitor logging(true);
    doc.Accept(logging);
    QCOMPARE(second.GetCount(), logging.CountedCalls());
}

void DocVisitorsTest::testDataLines()
{
    DocumentNode doc;
    SectionNode* s1 = doc.AddSection(QString());
    s1->SetAttrTestSection(QStringLiteral("s1"));
    auto* s2 = new SectionNode();
    s1->AddChild(s2);
    s2->SetAttrTestSection(QStringLiteral("s2"));
    ParagraphNode* p = s2->AddParagraph(QStringLiteral("x"), QString());
    p->SetAttrTestValue(QStringLiteral("b"), QStringLiteral("2"));
    p->SetAttrTestValue(QStringLiteral("a"), QStringLiteral("1"));
    p->SetAttrTestNode(QStringLiteral("n"));
    // After the sections close, a value outside them.
    doc.AddParagraph(QString(), QString())
        ->SetAttrTestValue(QStringLiteral("out"), QStringLiteral("3"));
    // Header values are not written: the visitor is not paged.
    doc.AddHeaderChild(new TextNode(QStringLiteral("h")));
    static_cast<BaseNode*>(doc.GetHeader()->GetChilds().at(0))
        ->SetAttrTestNode(QStringLiteral("head"));

    NodeTestVisitor visitor;
    doc.Accept(visitor);
    QCOMPARE(visitor.GetTestData(), QStringLiteral("s1_s2 a 1\ns1_s2 b 2\ns1_s2 n x\n out 3\n"));
    QCOMPARE(visitor.GetSection(), QString());
}

void DocVisitorsTest::testDataEdgeCases()
{
    DocumentNode doc;
    SectionNode* section = doc.AddSection(QString());
    section->SetAttrTestSection(QStringLiteral("s"));
    section->SetAttrTestValue(QStringLiteral("own"), QStringLiteral("first"));
    ParagraphNode* empty = section->AddParagraph();
    empty->SetAttrTestValue(QStringLiteral("v"), QString());
    empty->SetAttrTestNode(QStringLiteral("n"));
    // A line break writes its values but opens no section.
    LineBreakNode* lineBreak = empty->AddLineBreak(QString());
    lineBreak->SetAttrTestSection(QStringLiteral("ignored"));
    lineBreak->SetAttrTestValue(QStringLiteral("br"), QStringLiteral("b"));
    // An empty section name and an empty test-node name write nothing of
    // their own.
    ParagraphNode* unnamed = section->AddParagraph(QStringLiteral("t"), QString());
    unnamed->SetAttrTestSection(QString());
    unnamed->SetAttrTestNode(QString());
    // Excluded nodes are still written; an empty span is not visited.
    TextNode* span = unnamed->AddText(QString(), QString());
    span->SetAttrTestNode(QStringLiteral("never"));
    unnamed->ExcludeFromTest(true);
    unnamed->SetAttrTestValue(QStringLiteral("ex"), QStringLiteral("e"));

    NodeTestVisitor visitor;
    doc.Accept(visitor);
    QCOMPARE(visitor.GetTestData(), QStringLiteral("s own first\ns v\ns n\ns br b\ns ex e\n"));
}

void DocVisitorsTest::sectionNames()
{
    NodeTestVisitor visitor;
    visitor.RemoveSection();
    QCOMPARE(visitor.GetSection(), QString());
    visitor.AddSection(QString());
    visitor.AddSection(QStringLiteral("a"));
    visitor.AddSection(QString());
    visitor.AddSection(QStringLiteral("b"));
    // A leading empty name adds nothing; a later one adds its separator.
    QCOMPARE(visitor.GetSection(), QStringLiteral("a__b"));
    visitor.WriteTestValue(QString(), nullptr);
    visitor.WriteTestValue(QStringLiteral("n"), nullptr);
    const QString value = QStringLiteral("v");
    visitor.WriteTestValue(QString(), &value);
    visitor.RemoveSection();
    QCOMPARE(visitor.GetSection(), QStringLiteral("a_"));
    QCOMPARE(visitor.GetTestData(), QStringLiteral("a__b\na__b n\na__b v\n"));

    QCOMPARE(DocumentCounters::PAGE(), QStringLiteral("page"));
}

KIVARA_REGISTER_TEST(DocVisitorsTest)

#include "tst_docvisitors.moc"
