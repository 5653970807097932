/*
 * Checks the tree behaviour that report nodes share, with VirtualNode and TextNode as the concrete
 * types: ids, class lists, moving and removing children, inherited data references, attributes,
 * inline styles and visiting. A typical test keeps the root on the stack and its children on the
 * heap, changes the tree and compares the resulting lists; children still attached are deleted
 * with their root. LoggingNode and RecordingDocVisitor turn calls into lines of text, so that the
 * order of calls can be compared as well. The id check depends on a counter shared by all nodes of
 * the process and therefore has to run before another node is made.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/icssstyle.h"
#include "report/document/basenode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QTest>

#include <memory>

using namespace Report;

// Q_OBJECT in a .cpp file needs the tst_basenode.moc include at the end of the file, or the
// meta-object's code is missing when linking.
class BaseNodeTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before the others, wherever it is declared; the id numbers
    // checked there depend on that.
    void initTestCase();
    // Qt Test pairs this slot with addClass by its _data suffix and runs addClass once for each
    // row; urlLink_data works the same way.
    void addClass_data();
    void addClass();
    void addChildMovesBetweenParents();
    void removeChildKeepsNodeAlive();
    void removedChildIsDeletedAloneAndTheRestWithDeleteChilds();
    void nodeIsNeverAddedInsideItself();
    void dataRefComesFromNearestAncestor();
    void urlLink_data();
    void urlLink();
    void reservedAttributes();
    void reservedAttributesGoThroughVirtualAccess();
    void textJoinsChildren();
    void refusedEntryStillGetsLeave();
    void inlineStyleMadeOnFirstUse();
};

namespace {

// Turns a child list into "tag:text" lines, so a failed comparison prints readable content instead
// of addresses. A TextNode with the text "b" gives "span:b".
QStringList tagsOf(const QList<INode*>& nodes)
{
    QStringList tags;
    for (const INode* node : nodes)
        tags << node->GetTag() + QLatin1Char(':') + node->GetText();
    return tags;
}

// Logs every attribute access that reaches the virtual operations.
class LoggingNode : public VirtualNode
{
public:
    LoggingNode()
        : VirtualNode(QStringLiteral("log"))
    {
    }
    // Passes the call on after logging it, so the attribute is really stored and the getters
    // called later have something to find.
    void SetAttribute(const QString& name, const QString& value) override
    {
        log << QStringLiteral("set ") + name;
        VirtualNode::SetAttribute(name, value);
    }
    void RemoveAttribute(const QString& name) override
    {
        log << QStringLiteral("remove ") + name;
        VirtualNode::RemoveAttribute(name);
    }
    const QString* GetAttribute(const QString& name) const override
    {
        log << QStringLiteral("get ") + name;
        return VirtualNode::GetAttribute(name);
    }
    // Mutable because GetAttribute is const and still has to append its line.
    mutable QStringList log;
};

} // namespace

// Each test class runs in a process of its own, so these are the process's
// first nodes.
void BaseNodeTest::initTestCase()
{
    VirtualNode first(QStringLiteral("a"));
    VirtualNode second(QStringLiteral("b"));
    QCOMPARE(first.GetInternalId(), QStringLiteral("a00000"));
    QCOMPARE(second.GetInternalId(), QStringLiteral("a00001"));
    for (int i = 0; i < 14; ++i)
        VirtualNode(QStringLiteral("x"));
    // The ids end in a hexadecimal counter. The first two nodes took 0 and 1 and the loop's 14
    // temporaries took 2 to 15, so this one gets 16, written as 10. Deleted nodes do not give
    // their numbers back.
    QCOMPARE(VirtualNode(QStringLiteral("c")).GetInternalId(), QStringLiteral("a00010"));
}

void BaseNodeTest::addClass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("classes");

    // Only the space character separates names. Leading, trailing and repeated spaces produce no
    // empty names, while a tab stays inside its name.
    QTest::newRow("two names") << "a b" << QStringList { "a", "b" };
    QTest::newRow("extra spaces") << "   a    b  " << QStringList { "a", "b" };
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only spaces") << "   " << QStringList();
    QTest::newRow("repeat kept") << "a a" << QStringList { "a", "a" };
    QTest::newRow("tab is no separator") << "a\tb" << QStringList { "a\tb" };
}

void BaseNodeTest::addClass()
{
    QFETCH(QString, text);
    VirtualNode node(QStringLiteral("p"), text);
    // QTEST compares the value with the named column of the current row.
    QTEST(node.GetClasses(), "classes");

    // Appending again keeps the earlier names and adds duplicates.
    node.AddClass(text);
    QFETCH(QStringList, classes);
    // For "a b" the list is now a, b, a, b; for the rows without names it is still empty.
    QCOMPARE(node.GetClasses(), classes + classes);

    // The list form appends its entries unchanged.
    VirtualNode listed(QStringLiteral("p"));
    // Unlike the text form, this overload does not split, trim or drop: the spaced entry stays one
    // name and the null string stays an entry.
    listed.AddClass(QStringList { QStringLiteral(" a b "), QString() });
    QCOMPARE(listed.GetClasses(), (QStringList { QStringLiteral(" a b "), QString() }));
}

void BaseNodeTest::addChildMovesBetweenParents()
{
    VirtualNode first(QStringLiteral("first"));
    VirtualNode second(QStringLiteral("second"));
    auto* a = new TextNode(QStringLiteral("a"));
    auto* b = new TextNode(QStringLiteral("b"));
    auto* c = new TextNode(QStringLiteral("c"));
    first.AddChild(a);
    first.AddChild(b);
    second.AddChild(c);

    // Adding a node to a new parent also takes it out of the old parent's list. If it stayed in
    // both, both parents would delete it.
    second.AddChild(a);
    QCOMPARE(tagsOf(first.GetChilds()), QStringList { "span:b" });
    QCOMPARE(tagsOf(second.GetChilds()), (QStringList { "span:c", "span:a" }));
    QCOMPARE(a->GetParent(), &second);

    // Adding to the same parent again moves the node to the end.
    second.AddChild(c);
    QCOMPARE(tagsOf(second.GetChilds()), (QStringList { "span:a", "span:c" }));

    // A null child is ignored and adds no empty entry, so the size stays 2.
    second.AddChild(nullptr);
    QCOMPARE(second.GetChilds().size(), 2);
    QVERIFY(first.GetParent() == nullptr);
}

void BaseNodeTest::removeChildKeepsNodeAlive()
{
    VirtualNode parent(QStringLiteral("p"));
    auto* x = new TextNode(QStringLiteral("x"));
    parent.AddChild(new TextNode(QStringLiteral("a")));
    parent.AddChild(x);
    QCOMPARE(parent.GetText(), QStringLiteral("ax"));

    // Once RemoveChild has run, the caller owns the node. No check may stand between these two
    // lines, because a failing QCOMPARE returns at once and would leave x with two owners.
    std::unique_ptr<TextNode> removed(x);
    parent.RemoveChild(x);
    QCOMPARE(parent.GetText(), QStringLiteral("a"));
    QCOMPARE(removed->GetText(), QStringLiteral("x"));
    QVERIFY(removed->GetParent() == nullptr);

    // Not a child, null: nothing changes.
    VirtualNode stranger(QStringLiteral("s"));
    parent.RemoveChild(&stranger);
    parent.RemoveChild(nullptr);
    // The node has already been taken out and has no parent now, so removing it a second time must
    // change nothing.
    parent.RemoveChild(removed.get());
    QCOMPARE(parent.GetChilds().size(), 1);

    // A removed node can be added elsewhere.
    stranger.AddChild(removed.release());
    // release() gave the pointer up in the call above, which makes stranger the only owner.
    QCOMPARE(stranger.GetText(), QStringLiteral("x"));
}

// A node in a list is taken out before it is deleted; DeleteChilds deletes
// what stays, subtrees and all. The parent's destruction must then reach no
// deleted node (the sanitizer checks that).
void BaseNodeTest::removedChildIsDeletedAloneAndTheRestWithDeleteChilds()
{
    VirtualNode parent(QStringLiteral("p"));
    auto* b = new VirtualNode(QStringLiteral("b"));
    b->AddChild(new TextNode(QStringLiteral("b1")));
    parent.AddChild(new TextNode(QStringLiteral("a")));
    parent.AddChild(b);
    parent.AddChild(new TextNode(QStringLiteral("c")));

    parent.RemoveChild(b);
    // This frees b1 too, since a node that is taken out keeps its own children.
    delete b;
    QCOMPARE(tagsOf(parent.GetChilds()), (QStringList { "span:a", "span:c" }));

    parent.DeleteChilds();
    QVERIFY(parent.GetChilds().isEmpty());
}

void BaseNodeTest::nodeIsNeverAddedInsideItself()
{
    VirtualNode root(QStringLiteral("root"));
    auto* middle = new VirtualNode(QStringLiteral("middle"));
    auto* leaf = new VirtualNode(QStringLiteral("leaf"));
    root.AddChild(middle);
    middle->AddChild(leaf);

    // Each ignoreMessage covers one warning, and the test fails if an announced warning does not
    // come. That is why it is repeated before each refused call.
    const char* warning = "Report node: a node cannot be added inside itself";
    QTest::ignoreMessage(QtWarningMsg, warning);
    // The cases go from the node itself to the root two levels up and then to the direct parent;
    // the last one asks for the same cycle from the other side, through SetParent.
    leaf->AddChild(leaf);
    QTest::ignoreMessage(QtWarningMsg, warning);
    leaf->AddChild(&root);
    QTest::ignoreMessage(QtWarningMsg, warning);
    leaf->AddChild(middle);
    QTest::ignoreMessage(QtWarningMsg, warning);
    middle->SetParent(leaf);

    // The refusals must leave both directions intact, the parent pointers and the child lists; a
    // half-done move would show in one of them.
    QCOMPARE(middle->GetParent(), &root);
    QCOMPARE(leaf->GetParent(), middle);
    QVERIFY(root.GetParent() == nullptr);
    QCOMPARE(root.GetChilds(), QList<INode*> { middle });
    QCOMPARE(middle->GetChilds(), QList<INode*> { leaf });
    QVERIFY(leaf->GetChilds().isEmpty());

    // Moving a node up to its grandparent is no cycle.
    root.AddChild(leaf);
    // The move took leaf out of middle's list and put it at the end of root's, behind middle.
    QCOMPARE(root.GetChilds(), (QList<INode*> { middle, leaf }));
    QVERIFY(middle->GetChilds().isEmpty());
}

void BaseNodeTest::dataRefComesFromNearestAncestor()
{
    VirtualNode top(QStringLiteral("top"));
    auto* one = new VirtualNode(QStringLiteral("one"));
    auto* two = new VirtualNode(QStringLiteral("two"));
    auto* three = new VirtualNode(QStringLiteral("three"));
    top.AddChild(one);
    one->AddChild(two);
    two->AddChild(three);
    // -1 means that neither the node nor an ancestor has a reference.
    QCOMPARE(three->GetDataRef(), -1);

    top.SetDataRef(7);
    QCOMPARE(three->GetDataRef(), 7);
    // 0 is a real reference and not a mark for "unset": it hides top's 7 from two and three, while
    // one, which lies above, still reads 7.
    two->SetDataRef(0);
    QCOMPARE(three->GetDataRef(), 0);
    QCOMPARE(one->GetDataRef(), 7);
    // Setting -1 clears the node's own value, so the search from three passes two and one and ends
    // at top's 7 again.
    two->SetDataRef(-1);
    QCOMPARE(three->GetDataRef(), 7);
}

void BaseNodeTest::urlLink_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("stored");

    QTest::newRow("web") << "https://example.org/a?b"
                         << "https://example.org/a?b";
    QTest::newRow("scheme separator inside") << "x/y://z"
                                             << "x/y://z";
    QTest::newRow("relative path") << "docs/a.pdf"
                                   << "docs/a.pdf";
    QTest::newRow("absolute path") << "/home/x/a.pdf"
                                   << "file://localhost/home/x/a.pdf";
    QTest::newRow("root") << "/"
                          << "file://localhost/";
    // It starts with a letter and not with a slash, so it stays as it is although it has no "://".
    QTest::newRow("upper-case separator check") << "FILE:/a"
                                                << "FILE:/a";
    QTest::newRow("empty") << ""
                           << "";
}

void BaseNodeTest::urlLink()
{
    QFETCH(QString, url);
    VirtualNode node(QStringLiteral("a"));
    QVERIFY(node.GetUrlLink() == nullptr);
    node.SetUrlLink(url);
    QVERIFY(node.GetUrlLink() != nullptr);
    QTEST(*node.GetUrlLink(), "stored");
    // The link is an ordinary attribute under a reserved name, and setting it leaves no other
    // attribute behind.
    QCOMPARE(node.GetAttributes(), QStringList { "__urllink" });
}

void BaseNodeTest::reservedAttributes()
{
    VirtualNode node(QStringLiteral("p"));
    // The getters return a pointer, and null stands for "not set"; callers must test it before
    // they read the text.
    QVERIFY(node.GetId() == nullptr);
    QVERIFY(node.GetLink() == nullptr);
    QVERIFY(node.GetBookmark() == nullptr);
    QVERIFY(node.GetAttribute(QStringLiteral("x")) == nullptr);

    node.SetId(QStringLiteral("total"));
    node.SetLink(QStringLiteral("mark1"));
    node.SetBookmark(QStringLiteral("mark2"));
    // The name becomes part of the attribute's key, "data-test-value-total" here, so one node can
    // hold several test values.
    node.SetAttrTestValue(QStringLiteral("total"), QStringLiteral("12.50"));
    node.SetAttrTestNode(QStringLiteral("n"));
    node.SetAttrTestSection(QStringLiteral("s"));
    // Set last but listed first: names sort by character code, where Z (90) comes before the
    // underscore (95) and d (100).
    node.SetAttribute(QStringLiteral("Zeta"), QStringLiteral("z"));
    QCOMPARE(*node.GetId(), QStringLiteral("total"));
    QCOMPARE(*node.GetLink(), QStringLiteral("mark1"));
    QCOMPARE(*node.GetBookmark(), QStringLiteral("mark2"));
    QCOMPARE(*node.GetAttribute(QStringLiteral("data-test-value-total")), QStringLiteral("12.50"));
    // Ascending, upper case before lower case.
    QCOMPARE(node.GetAttributes(),
        (QStringList { "Zeta", "__bookmark", "__id", "__link", "data-test-node",
            "data-test-section", "data-test-value-total" }));

    node.ExcludeFromTest(true);
    QCOMPARE(*node.GetAttribute(QStringLiteral("data-test-exclude")), QStringLiteral("true"));
    // False removes the attribute instead of storing "false", so its mere presence means excluded.
    node.ExcludeFromTest(false);
    QVERIFY(node.GetAttribute(QStringLiteral("data-test-exclude")) == nullptr);

    // An empty id is an attribute too; removing it leaves no id.
    node.SetId(QString());
    QVERIFY(node.GetId() != nullptr);
    node.RemoveAttribute(QStringLiteral("__id"));
    QVERIFY(node.GetId() == nullptr);
    node.RemoveAttribute(QStringLiteral("absent"));
    // Of the seven attributes listed above only __id is gone: the exclusion mark was set and
    // removed again, and removing an absent name did nothing.
    QCOMPARE(node.GetAttributes().size(), 6);
}

void BaseNodeTest::reservedAttributesGoThroughVirtualAccess()
{
    // The named setters and getters have to go through the virtual operations, or a subclass that
    // overrides those would miss the reserved attributes.
    LoggingNode node;
    node.SetId(QStringLiteral("i"));
    node.SetLink(QStringLiteral("l"));
    node.SetUrlLink(QStringLiteral("u"));
    node.SetBookmark(QStringLiteral("b"));
    node.SetAttrTestSection(QStringLiteral("s"));
    node.SetAttrTestNode(QStringLiteral("n"));
    node.SetAttrTestValue(QStringLiteral("v"), QStringLiteral("1"));
    node.ExcludeFromTest(true);
    node.ExcludeFromTest(false);
    // The results are dropped on purpose; only the lines these calls leave in the log count.
    node.GetId();
    node.GetLink();
    node.GetUrlLink();
    node.GetBookmark();
    // Thirteen calls give thirteen lines, so no setter reads an attribute first and no getter
    // looks twice.
    QCOMPARE(node.log,
        (QStringList { "set __id", "set __link", "set __urllink", "set __bookmark",
            "set data-test-section", "set data-test-node", "set data-test-value-v",
            "set data-test-exclude", "remove data-test-exclude", "get __id", "get __link",
            "get __urllink", "get __bookmark" }));
}

void BaseNodeTest::textJoinsChildren()
{
    VirtualNode node(QStringLiteral("p"));
    QCOMPARE(node.GetText(), QString());
    auto* inner = new VirtualNode(QStringLiteral("div"));
    inner->AddChild(new TextNode(QStringLiteral("b ")));
    inner->AddChild(new TextNode(QString()));
    node.AddChild(new TextNode(QStringLiteral("a ")));
    node.AddChild(inner);
    node.AddChild(new TextNode(QStringLiteral("c")));
    // The texts are joined depth first with nothing put between them: "a ", then "b " and the
    // empty text from inner, then "c".
    QCOMPARE(node.GetText(), QStringLiteral("a b c"));
}

void BaseNodeTest::refusedEntryStillGetsLeave()
{
    VirtualNode root(QStringLiteral("root"));
    auto* skipped = new VirtualNode(QStringLiteral("skip"));
    skipped->AddChild(new TextNode(QStringLiteral("hidden")));
    root.AddChild(skipped);
    root.AddChild(new TextNode(QStringLiteral("shown")));

    RecordingDocVisitor visitor(false, QStringLiteral("skip"));
    root.Accept(visitor);
    // Refusing entry skips the children, so "hidden" never appears, but the leave call still
    // comes. A visitor can therefore rely on getting one leave for each enter.
    QCOMPARE(visitor.lines,
        (QStringList { "enter root", "enter skip", "leave skip", "enter span", "text span: shown",
            "leave span", "leave root" }));

    // A text node whose entry is refused gets no text call.
    RecordingDocVisitor refusingSpans(false, QStringLiteral("span"));
    root.Accept(refusingSpans);
    // Here "skip" is entered as usual, because only spans are refused.
    QCOMPARE(refusingSpans.lines,
        (QStringList { "enter root", "enter skip", "enter span", "leave span", "leave skip",
            "enter span", "leave span", "leave root" }));
}

void BaseNodeTest::inlineStyleMadeOnFirstUse()
{
    VirtualNode node(QStringLiteral("p"));
    QVERIFY(node.GetInlineStyle() == nullptr);
    // Even a null text makes the style object, which then holds no attributes.
    node.SetStyleAttributes(QString());
    QVERIFY(node.GetInlineStyle() != nullptr);
    QVERIFY(node.GetInlineStyle()->GetAttributes().isEmpty());
    // Later calls must change this same object and not replace it; the checks below read through
    // the kept pointer.
    const ICssStyle* style = node.GetInlineStyle();

    node.SetStyleAttributes(QStringLiteral("color: red; margin: 1mm 2mm"));
    node.SetStyleAttribute(CssAttr::AttrWidth, QStringLiteral("3cm"));
    node.SetStyleAttribute(QStringLiteral("height"), QStringLiteral("1cm"));
    QCOMPARE(node.GetInlineStyle(), style);
    QCOMPARE(*style->GetAttribute(CssAttr::AttrColor), QStringLiteral("red"));
    // In CSS the second of two margin values is for the left and right sides, hence 2mm and not
    // 1mm.
    QCOMPARE(*style->GetAttribute(CssAttr::AttrMarginLeft), QStringLiteral("2mm"));
    QCOMPARE(*style->GetAttribute(CssAttr::AttrWidth), QStringLiteral("3cm"));
    // Written by name and read by id: both forms reach the same entry.
    QCOMPARE(*style->GetAttribute(CssAttr::AttrHeight), QStringLiteral("1cm"));
    // An empty value removes the text.
    node.SetStyleAttribute(QStringLiteral("color"), QString());
    QVERIFY(style->GetAttribute(CssAttr::AttrColor) == nullptr);

    VirtualNode byId(QStringLiteral("p"));
    // The form that takes an id makes the style as well, even when its value is empty and there is
    // nothing to store.
    byId.SetStyleAttribute(CssAttr::AttrWidth, QString());
    QVERIFY(byId.GetInlineStyle() != nullptr);
}

KIVARA_REGISTER_TEST(BaseNodeTest)

#include "tst_basenode.moc"
