/*
 * Checks the concrete content nodes: the tag, classes, children and text that their constructors
 * produce, and the operations that add spans, line breaks, paragraphs, tables and list items. The
 * constructor table builds one live node per row and a single test compares it with the expected
 * columns. The remaining tests build small trees, change nodes through the pointers they got back
 * and look at the joined text, the visitor's lines or the inline style. Those pointers are
 * borrowed: the parent owns what its adding operations create.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/csslength.h"
#include "report/css/icssstyle.h"
#include "report/document/documentfields.h"
#include "report/document/fieldnode.h"
#include "report/document/headingnode.h"
#include "report/document/imagenode.h"
#include "report/document/linebreaknode.h"
#include "report/document/listnode.h"
#include "report/document/orderedlistnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/textnode.h"
#include "report/document/unorderedlistnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QTest>

#include <memory>

using namespace Report;

using NodePtr = std::shared_ptr<BaseNode>;
// A QTest column needs a type known to Qt's meta-type system. The table copies its values, which a
// shared_ptr allows and a unique_ptr would not.
Q_DECLARE_METATYPE(NodePtr)

class ContentNodesTest : public QObject
{
    Q_OBJECT

private slots:
    void constructors_data();
    void constructors();
    void textJoinsSpansFieldsAndImages();
    void visitOrderSkipsEmptySpans();
    void imageSizeLivesInInlineStyle();
    void headingsAreParagraphs();
    void addingOperationsAppendOwnedChildren();
};

namespace {

// "tag:text" of every child, in order.
QStringList childrenOf(const INode& node)
{
    // Only direct children are listed; deeper nodes show up through the joined text of the child
    // that holds them.
    QStringList out;
    for (const INode* child : node.GetChilds())
        out << child->GetTag() + QLatin1Char(':') + child->GetText();
    return out;
}

} // namespace

void ContentNodesTest::constructors_data()
{
    QTest::addColumn<NodePtr>("node");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("text");

    const QString text = QStringLiteral("x");
    const QString none;
    const QString classes = QStringLiteral("c d");
    const QStringList noClasses;
    const QStringList twoClasses { "c", "d" };
    const QStringList noChildren;
    const QStringList textChild { "span:x" };
    const QStringList emptyTextChild { "span:" };

    // The lambda takes over the raw node and wraps it at once, so the data table keeps the node
    // alive until its row has been tested and frees it afterwards.
    const auto row = [](const char* name, BaseNode* node, const char* tag, const QStringList& c,
                         const QStringList& children, const char* nodeText) {
        QTest::newRow(name) << NodePtr(node) << QString::fromLatin1(tag) << c << children
                            << QString::fromLatin1(nodeText);
    };
    row("section", new SectionNode(), "div", noClasses, noChildren, "");
    // A single string means classes for sections, line breaks and lists, but text for paragraphs
    // and list items. Mixing them up still compiles, so the rows cover both readings.
    row("section classes", new SectionNode(classes), "div", twoClasses, noChildren, "");
    row("paragraph", new ParagraphNode(), "p", noClasses, noChildren, "");
    row("paragraph text", new ParagraphNode(text), "p", noClasses, textChild, "x");
    // With text as the only argument, an empty text still makes a span, which is empty.
    row("paragraph empty text", new ParagraphNode(none), "p", noClasses, emptyTextChild, "");
    row("paragraph text classes", new ParagraphNode(text, classes), "p", twoClasses, textChild,
        "x");
    // With text and classes, an empty text makes no span at all. This is the difference from the
    // form with text alone.
    row("paragraph empty text classes", new ParagraphNode(none, classes), "p", twoClasses,
        noChildren, "");
    row("heading 1", new Heading1Node(), "h1", noClasses, noChildren, "");
    row("heading 6", new Heading6Node(), "h6", noClasses, noChildren, "");
    row("line break", new LineBreakNode(), "br", noClasses, noChildren, "");
    row("line break classes", new LineBreakNode(classes), "br", twoClasses, noChildren, "");
    row("text", new TextNode(), "span", noClasses, noChildren, "");
    row("text given", new TextNode(text), "span", noClasses, noChildren, "x");
    row("text classes", new TextNode(text, classes), "span", twoClasses, noChildren, "x");
    // A field's text is the name of the field, not a value such as the current page number.
    row("field", new FieldNode(DocumentFields::PAGE_NR()), "field", noClasses, noChildren,
        "page-nr");
    row("field classes", new FieldNode(DocumentFields::TOTAL_PAGES(), classes), "field", twoClasses,
        noChildren, "total-pages");
    // An image gives its URL as its text, so the URL also turns up in the text of the paragraph
    // around it.
    row("image", new ImageNode(QStringLiteral("a.png")), "img", noClasses, noChildren, "a.png");
    row("image classes", new ImageNode(QStringLiteral("a.png"), classes), "img", twoClasses,
        noChildren, "a.png");
    // The arguments are URL, width, height and classes; the height is left empty here.
    row("image size classes",
        new ImageNode(QStringLiteral("a.png"), QStringLiteral("1cm"), QString(), classes), "img",
        twoClasses, noChildren, "a.png");
    row("list item", new ListNode(), "li", noClasses, noChildren, "");
    row("list item text", new ListNode(text), "li", noClasses, textChild, "x");
    // List items follow the paragraph's rule: text alone always makes a span, text with classes
    // only when the text is not empty.
    row("list item empty text", new ListNode(none), "li", noClasses, emptyTextChild, "");
    row("list item text classes", new ListNode(text, classes), "li", twoClasses, textChild, "x");
    row("list item empty text classes", new ListNode(none, classes), "li", twoClasses, noChildren,
        "");
    row("ordered list", new OrderedListNode(), "ol", noClasses, noChildren, "");
    row("ordered list classes", new OrderedListNode(classes), "ol", twoClasses, noChildren, "");
    row("unordered list", new UnorderedListNode(), "ul", noClasses, noChildren, "");
    row("unordered list classes", new UnorderedListNode(classes), "ul", twoClasses, noChildren, "");
}

void ContentNodesTest::constructors()
{
    QFETCH(NodePtr, node);
    QTEST(node->GetTag(), "tag");
    QTEST(node->GetClasses(), "classes");
    QTEST(childrenOf(*node), "children");
    QTEST(node->GetText(), "text");
    // A new node belongs to no tree, so whoever made it has to delete it or add it to a parent.
    QVERIFY(node->GetParent() == nullptr);
    for (const INode* child : node->GetChilds()) {
        QCOMPARE(child->GetParent(), node.get());
        // The classes belong to the node, not to its text child.
        QVERIFY(child->GetClasses().isEmpty());
    }
}

void ContentNodesTest::textJoinsSpansFieldsAndImages()
{
    ParagraphNode paragraph;
    paragraph.AddText(QStringLiteral("Page "), QString());
    paragraph.AddChild(new FieldNode(DocumentFields::PAGE_NR()));
    paragraph.AddChild(new ImageNode(QStringLiteral("a.png")));
    paragraph.AddLineBreak(QString());
    // The pieces are "Page ", "page-nr" and "a.png"; the line break adds neither a character nor a
    // space.
    QCOMPARE(paragraph.GetText(), QStringLiteral("Page page-nra.png"));

    // The casts are unchecked and rely on the order of adding above: 0 is the span, 1 the field, 2
    // the image. Another order there would make them undefined behaviour.
    auto* field = static_cast<FieldNode*>(paragraph.GetChilds().at(1));
    field->SetText(DocumentFields::DATE());
    auto* image = static_cast<ImageNode*>(paragraph.GetChilds().at(2));
    image->SetUrl(QStringLiteral("b.png"));
    auto* span = static_cast<TextNode*>(paragraph.GetChilds().at(0));
    span->SetText(QStringLiteral("On "));
    // The paragraph's text follows changes in its children: "On ", "date" and "b.png" after the
    // three setters.
    QCOMPARE(paragraph.GetText(), QStringLiteral("On dateb.png"));
}

void ContentNodesTest::visitOrderSkipsEmptySpans()
{
    ParagraphNode paragraph;
    paragraph.AddText(QStringLiteral("x"), QString());
    // The pointer is kept so that this same span can be given a text later.
    TextNode* empty = paragraph.AddText(QString(), QString());
    paragraph.AddLineBreak(QString());
    paragraph.AddChild(new FieldNode(DocumentFields::PAGE_NR()));
    paragraph.AddChild(new ImageNode(QStringLiteral("a.png")));

    RecordingDocVisitor visitor;
    paragraph.Accept(visitor);
    // The empty span leaves no line at all, not even enter and leave. The line break comes as a
    // single node call, while field and image are entered and left without a text call.
    QCOMPARE(visitor.lines,
        (QStringList { "enter p", "enter span", "text span: x", "leave span", "node br",
            "enter field", "leave field", "enter img", "leave img", "leave p" }));
    // The empty span stays in the tree.
    QCOMPARE(paragraph.GetChilds().size(), 5);

    // A span that gets a text becomes visible.
    empty->SetText(QStringLiteral("y"));
    // A fresh visitor, because the lines of the first one would otherwise still be in its list.
    RecordingDocVisitor again;
    paragraph.Accept(again);
    QVERIFY(again.lines.contains(QStringLiteral("text span: y")));
}

void ContentNodesTest::imageSizeLivesInInlineStyle()
{
    ImageNode image(QStringLiteral("a.png"), QStringLiteral("3cm"), QStringLiteral("1cm"));
    const ICssStyle* style = image.GetInlineStyle();
    QVERIFY(style != nullptr);
    // Exactly these two entries: giving a size puts nothing else into the style.
    QCOMPARE(style->GetAttributes(), (QList<int> { CssAttr::AttrWidth, CssAttr::AttrHeight }));
    QCOMPARE(*style->GetAttribute(CssAttr::AttrWidth), QStringLiteral("3cm"));
    QCOMPARE(*style->GetAttribute(CssAttr::AttrHeight), QStringLiteral("1cm"));
    // This compares parsed lengths and not texts. The ratio of 3cm to 1cm is 3 in any unit, so the
    // check does not depend on the one Value uses.
    QCOMPARE(style->GetWidth().Value(), style->GetHeight().Value() * 3);

    // Empty sizes remove both entries but keep the style object, so the pointer taken above is
    // still valid.
    image.SetSize(QString(), QString());
    QCOMPARE(image.GetInlineStyle(), style);
    QVERIFY(style->GetAttributes().isEmpty());

    // Empty sizes still make the style.
    ImageNode unsized(QStringLiteral("a.png"), QString(), QString());
    QVERIFY(unsized.GetInlineStyle() != nullptr);
    QVERIFY(unsized.GetInlineStyle()->GetAttributes().isEmpty());
    // Only the constructor without sizes leaves the image with no style at all.
    QVERIFY(ImageNode(QStringLiteral("a.png")).GetInlineStyle() == nullptr);
}

void ContentNodesTest::headingsAreParagraphs()
{
    Heading3Node heading;
    // The assignment compiles only while headings derive from ParagraphNode, and the calls below
    // then use the paragraph's own adding operations on an h3.
    ParagraphNode* asParagraph = &heading;
    asParagraph->AddText(QStringLiteral("Title"), QStringLiteral("big"));
    asParagraph->AddLineBreak(QString());
    QCOMPARE(heading.GetTag(), QStringLiteral("h3"));
    QCOMPARE(Heading3Node::tag(), QStringLiteral("h3"));
    QCOMPARE(childrenOf(heading), (QStringList { "span:Title", "br:" }));
    // The second argument of AddText is the class text, and it goes to the span and not to the
    // heading.
    QCOMPARE(heading.GetChilds().at(0)->GetClasses(), QStringList { "big" });

    // The static tag() gives the tag without a node and has to agree with GetTag, as the h3 check
    // above shows.
    const QStringList tags { Heading1Node::tag(), Heading2Node::tag(), Heading3Node::tag(),
        Heading4Node::tag(), Heading5Node::tag(), Heading6Node::tag() };
    QCOMPARE(tags, (QStringList { "h1", "h2", "h3", "h4", "h5", "h6" }));
}

void ContentNodesTest::addingOperationsAppendOwnedChildren()
{
    SectionNode section;
    ParagraphNode* empty = section.AddParagraph();
    ParagraphNode* filled = section.AddParagraph(QStringLiteral("t"), QStringLiteral("c"));
    ParagraphNode* blank = section.AddParagraph(QString(), QString());
    TableNode* table = section.AddTableNode(QStringLiteral("grid"));
    // The lists hold pointers, so this also proves that each call returned the very node it
    // appended, in the order of the calls.
    QCOMPARE(section.GetChilds(), (QList<INode*> { empty, filled, blank, table }));
    QVERIFY(empty->GetChilds().isEmpty());
    // As in the constructor, an empty text given together with classes makes no span, so blank has
    // as few children as empty.
    QVERIFY(blank->GetChilds().isEmpty());
    QCOMPARE(filled->GetText(), QStringLiteral("t"));
    QCOMPARE(table->GetClasses(), QStringList { "grid" });
    for (const INode* child : section.GetChilds())
        QCOMPARE(child->GetParent(), &section);

    OrderedListNode ordered;
    ListNode* first = ordered.AddListItem();
    ListNode* second = ordered.AddListItem(QStringLiteral("two"), QStringLiteral("c"));
    ListNode* third = ordered.AddListItem(QString(), QString());
    QCOMPARE(ordered.GetChilds(), (QList<INode*> { first, second, third }));
    QCOMPARE(third->GetParent(), &ordered);
    QCOMPARE(third->GetTag(), QStringLiteral("li"));
    QVERIFY(third->GetChilds().isEmpty());
    // AddText does make an empty span, unlike AddListItem with an empty text. That is why "span:"
    // appears in the middle of the list below.
    TextNode* span = second->AddText(QString(), QString());
    LineBreakNode* lineBreak = second->AddLineBreak(QStringLiteral("c"));
    QCOMPARE(childrenOf(*second), (QStringList { "span:two", "span:", "br:" }));
    QCOMPARE(span->GetParent(), second);
    QCOMPARE(lineBreak->GetClasses(), QStringList { "c" });

    UnorderedListNode unordered;
    ListNode* item = unordered.AddListItem(QStringLiteral("u"), QString());
    QCOMPARE(unordered.GetChilds(), QList<INode*> { item });
    // The list's text is that of its items; no bullet or separator is added.
    QCOMPARE(unordered.GetText(), QStringLiteral("u"));
}

KIVARA_REGISTER_TEST(ContentNodesTest)

#include "tst_contentnodes.moc"
