/*
 * Checks the document node: its metadata, the operations that add to the body, and the three parts
 * that are not among its children, namely header, footer and watermark. The document keeps these
 * parts apart from the body, so they do not count in its text and cannot be moved into a tree.
 * Header and footer reach a visitor only if it reports paged media, and the watermark reaches
 * neither kind. Several tests are about ownership: a watermark is deleted when it is replaced or
 * when its document goes, and refused calls must leave everything as it was.
 */
#include "devtools/testregistry.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QTest>

#include <memory>

using namespace Report;

class DocumentNodeTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentDefaults();
    void metadata();
    void keywords();
    void addPageBreak_data();
    void addPageBreak();
    void addingOperations();
    void watermarkIsReplacedAndDeleted();
    void watermarkRefusesNodesOfATree();
    void headerAndFooterOnlyForPagedVisitors();
    void headerAndFooterStayWithTheirDocument();
};

namespace {

// Sets a flag when it is deleted.
class TrackedNode : public VirtualNode
{
public:
    explicit TrackedNode(bool* deleted)
        : VirtualNode(QStringLiteral("mark"))
        , deleted(deleted)
    {
    }
    ~TrackedNode() override { *deleted = true; }

private:
    // Has to outlive the node, because the destructor writes through it. The tests declare their
    // flags before the document for that reason.
    bool* deleted;
};

} // namespace

void DocumentNodeTest::newDocumentDefaults()
{
    // The creation time is not known exactly, so it is enclosed between two readings of the clock.
    const QDateTime before = QDateTime::currentDateTime();
    DocumentNode doc;
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(doc.GetTag(), QStringLiteral("body"));
    QVERIFY(doc.GetChilds().isEmpty());
    QVERIFY(doc.GetTitle().isEmpty());
    QVERIFY(doc.GetAuthor().isEmpty());
    QVERIFY(doc.GetKeywords().isEmpty());
    QCOMPARE(doc.GetFirstPageNr(), 1);
    QVERIFY(doc.GetWatermark() == nullptr);
    QVERIFY(doc.GetDate() >= before && doc.GetDate() <= after);
    QCOMPARE(doc.GetHeader()->GetTag(), QStringLiteral("phead"));
    QCOMPARE(doc.GetFooter()->GetTag(), QStringLiteral("pfoot"));
    // Header and footer report no parent although they belong to the document, so code that walks
    // up from one of their nodes ends at the part.
    for (const VirtualNode* part : { doc.GetHeader(), doc.GetFooter() }) {
        QVERIFY(part->GetChilds().isEmpty());
        QVERIFY(part->GetParent() == nullptr);
        QVERIFY(part->GetClasses().isEmpty());
    }

    const DocumentNode titled(QStringLiteral("Balance"), QStringLiteral("a b"));
    QCOMPARE(titled.GetTitle(), QStringLiteral("Balance"));
    QCOMPARE(titled.GetClasses(), (QStringList { "a", "b" }));
    QVERIFY(titled.GetHeader() != nullptr);
    QCOMPARE(DocumentNode(QStringLiteral("T")).GetTitle(), QStringLiteral("T"));

    // Ids go on from the nodes made before: a document does not restart them.
    const int docId = doc.GetInternalId().toInt(nullptr, 16);
    // The whole id is read as a hexadecimal number; its leading "a" is a valid digit and cancels
    // out in the differences. If the document has n, its header has n + 1, the footer takes the
    // next number and the second document starts at n + 3. No other node may be made between the
    // two documents, or this would shift.
    QCOMPARE(doc.GetHeader()->GetInternalId().toInt(nullptr, 16), docId + 1);
    QCOMPARE(titled.GetInternalId().toInt(nullptr, 16), docId + 3);
}

void DocumentNodeTest::metadata()
{
    DocumentNode doc;
    doc.SetTitle(QStringLiteral("t"));
    doc.SetAuthor(QStringLiteral("a"));
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 5));
    doc.SetDate(moment);
    doc.SetFirstPageNumber(5);
    QCOMPARE(doc.GetTitle(), QStringLiteral("t"));
    QCOMPARE(doc.GetAuthor(), QStringLiteral("a"));
    QCOMPARE(doc.GetDate(), moment);
    QCOMPARE(doc.GetFirstPageNr(), 5);
}

void DocumentNodeTest::keywords()
{
    DocumentNode doc;
    doc.AddKeywords(QStringLiteral("a"));
    QCOMPARE(doc.GetKeywords(), QStringLiteral("a"));
    // One space goes between old and new keywords, and none in front of the first, as the check
    // before this shows.
    doc.AddKeywords(QStringLiteral("b"));
    QCOMPARE(doc.GetKeywords(), QStringLiteral("a b"));
    // The getter gives access to the stored text itself, so assigning to it replaces the keywords,
    // and the next call appends to "x".
    doc.GetKeywords() = QStringLiteral("x");
    doc.AddKeywords(QStringLiteral("y z"));
    QCOMPARE(doc.GetKeywords(), QStringLiteral("x y z"));
}

void DocumentNodeTest::addPageBreak_data()
{
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QStringList>("expected");

    // The class "pagebreakbefore" comes first; the caller's classes follow, split at spaces.
    QTest::newRow("no classes") << "" << QStringList { "pagebreakbefore" };
    QTest::newRow("two classes") << "x y" << QStringList { "pagebreakbefore", "x", "y" };
    QTest::newRow("blanks") << "  x  " << QStringList { "pagebreakbefore", "x" };
}

void DocumentNodeTest::addPageBreak()
{
    QFETCH(QString, classes);
    DocumentNode doc;
    doc.AddParagraph(QStringLiteral("before"), QString());
    SectionNode* pageBreak = doc.AddPageBreak(classes);
    QCOMPARE(doc.GetChilds().last(), pageBreak);
    QCOMPARE(pageBreak->GetTag(), QStringLiteral("div"));
    QCOMPARE(pageBreak->GetParent(), &doc);
    // The break is only an empty section whose class carries the meaning. It holds no content, so
    // the text of the document stays the same.
    QVERIFY(pageBreak->GetChilds().isEmpty());
    QTEST(pageBreak->GetClasses(), "expected");
}

void DocumentNodeTest::addingOperations()
{
    DocumentNode doc;
    ParagraphNode* paragraph = doc.AddParagraph(QStringLiteral("p"), QStringLiteral("c"));
    SectionNode* section = doc.AddSection(QStringLiteral("s"));
    TableNode* table = doc.AddTable(QStringLiteral("t"));
    QCOMPARE(doc.GetChilds(), (QList<INode*> { paragraph, section, table }));
    QCOMPARE(paragraph->GetClasses(), QStringList { "c" });
    QCOMPARE(section->GetClasses(), QStringList { "s" });
    QCOMPARE(table->GetClasses(), QStringList { "t" });
    // This adds one more paragraph to the body, but without a span, so the text checked below is
    // still "p".
    QCOMPARE(doc.AddParagraph(QString(), QString())->GetChilds().size(), 0);

    // The text is the body's only.
    doc.AddHeaderChild(new TextNode(QStringLiteral("head")));
    doc.AddFooterChild(new TextNode(QStringLiteral("foot")));
    // Null is ignored for both parts, as it is for ordinary children.
    doc.AddHeaderChild(nullptr);
    doc.AddFooterChild(nullptr);
    doc.SetWatermark(new TextNode(QStringLiteral("mark")));
    QCOMPARE(doc.GetText(), QStringLiteral("p"));
    QCOMPARE(doc.GetHeader()->GetText(), QStringLiteral("head"));
    QCOMPARE(doc.GetFooter()->GetText(), QStringLiteral("foot"));
    // The parent is the header and not the document.
    QCOMPARE(doc.GetHeader()->GetChilds().at(0)->GetParent(), doc.GetHeader());
}

void DocumentNodeTest::watermarkIsReplacedAndDeleted()
{
    // The flags live outside the inner block because the second one is written when the document
    // is destroyed at the block's end.
    bool aDeleted = false;
    bool bDeleted = false;
    {
        DocumentNode doc;
        auto* a = new TrackedNode(&aDeleted);
        doc.SetWatermark(a);
        QCOMPARE(doc.GetWatermark(), a);
        QVERIFY(a->GetParent() == nullptr);
        // Setting the same node again must do nothing. Deleting the old watermark without
        // comparing first would leave the document with a pointer to a deleted node.
        doc.SetWatermark(a);
        QVERIFY(!aDeleted);
        // Replacing deletes the old node at once, not only when the document goes.
        doc.SetWatermark(new TrackedNode(&bDeleted));
        QVERIFY(aDeleted);
        QVERIFY(!bDeleted);
    }
    // The document's destructor deleted the watermark it still held.
    QVERIFY(bDeleted);

    bool cDeleted = false;
    DocumentNode doc;
    doc.SetWatermark(new TrackedNode(&cDeleted));
    // Null is allowed here: it deletes the current watermark and leaves none.
    doc.SetWatermark(nullptr);
    QVERIFY(cDeleted);
    QVERIFY(doc.GetWatermark() == nullptr);

    // A watermark never joins a tree.
    doc.SetWatermark(new TextNode(QStringLiteral("w")));
    QTest::ignoreMessage(
        QtWarningMsg, "Report node: the part of a document or table cannot be moved");
    doc.AddChild(doc.GetWatermark());
    QVERIFY(doc.GetChilds().isEmpty());
}

void DocumentNodeTest::watermarkRefusesNodesOfATree()
{
    DocumentNode doc;
    TextNode* bodyChild = doc.AddParagraph(QString(), QString())->AddText(QStringLiteral("x"), {});
    auto kept = std::make_unique<TextNode>(QStringLiteral("kept"));
    doc.SetWatermark(kept.get());
    QTest::ignoreMessage(
        QtWarningMsg, "Report node: a node that belongs to a tree cannot become the watermark");
    // A node that has a parent is refused, since the paragraph and the document would otherwise
    // both delete it.
    doc.SetWatermark(bodyChild);
    QTest::ignoreMessage(
        QtWarningMsg, "Report node: the node is already the part of a document or table");
    // The header has no parent to give it away, so this refusal has a reason and a message of its
    // own.
    doc.SetWatermark(doc.GetHeader());
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    doc.SetWatermark(&doc);

    // The root of the tree that holds the document.
    auto outer = std::make_unique<VirtualNode>(QStringLiteral("outer"));
    auto* inner = new DocumentNode();
    // The tree owns the inner document from here on. If that document took the root as its
    // watermark, each would own the other.
    outer->AddChild(inner);
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    inner->SetWatermark(outer.get());

    // A table's part belongs to its table; another document's watermark is
    // held already.
    TableNode table;
    QTest::ignoreMessage(
        QtWarningMsg, "Report node: a node that belongs to a tree cannot become the watermark");
    // A table's body is reported as a node of a tree, unlike the document's header, which is
    // reported as a part.
    doc.SetWatermark(table.GetBody());
    DocumentNode other;
    QTest::ignoreMessage(
        QtWarningMsg, "Report node: the node is already the part of a document or table");
    // The node is still the first document's watermark. Accepting it here would give it two
    // documents that delete it.
    other.SetWatermark(kept.get());

    // Four refused calls on this document have not replaced its first watermark.
    QCOMPARE(doc.GetWatermark(), kept.get());
    QVERIFY(other.GetWatermark() == nullptr);
    QCOMPARE(bodyChild->GetText(), QStringLiteral("x"));
    // Replacing the watermark deletes it.
    doc.SetWatermark(new TextNode(QStringLiteral("other")));
    // The document deleted this node when the watermark was replaced, so the pointer is only
    // dropped here; letting the unique_ptr delete it would free it twice.
    kept.release();
}

void DocumentNodeTest::headerAndFooterOnlyForPagedVisitors()
{
    DocumentNode doc;
    doc.AddHeaderChild(new TextNode(QStringLiteral("h")));
    doc.AddParagraph(QStringLiteral("one"), QString());
    doc.AddSection(QString());
    doc.AddFooterChild(new TextNode(QStringLiteral("f")));
    doc.SetWatermark(new TextNode(QStringLiteral("w")));

    RecordingDocVisitor flat(false);
    doc.Accept(flat);
    // Neither "h" nor "f" nor "w" appears for a visitor without pages; only the body's own
    // children are reported.
    QCOMPARE(flat.lines,
        (QStringList { "enter body", "enter p", "enter span", "text span: one", "leave span",
            "leave p", "enter div", "leave div", "leave body" }));
    // The question comes twice in one pass, so a visitor should give the same answer both times.
    QCOMPARE(flat.pagedQuestions, 2);

    RecordingDocVisitor paged(true);
    doc.Accept(paged);
    // The header comes right after the body is entered and the footer right before it is left, so
    // both lie inside the body's pair of calls. The watermark is missing here too.
    QCOMPARE(paged.lines,
        (QStringList { "enter body", "enter phead", "enter span", "text span: h", "leave span",
            "leave phead", "enter p", "enter span", "text span: one", "leave span", "leave p",
            "enter div", "leave div", "enter pfoot", "enter span", "text span: f", "leave span",
            "leave pfoot", "leave body" }));

    // Refusing the body also skips header and footer, even for a paged visitor, and the leave call
    // still follows.
    RecordingDocVisitor refusing(true, QStringLiteral("body"));
    doc.Accept(refusing);
    QCOMPARE(refusing.lines, (QStringList { "enter body", "leave body" }));
}

void DocumentNodeTest::headerAndFooterStayWithTheirDocument()
{
    DocumentNode doc;
    const char* moveWarning = "Report node: the part of a document or table cannot be moved";
    QTest::ignoreMessage(QtWarningMsg, moveWarning);
    doc.AddChild(doc.GetHeader());
    VirtualNode elsewhere(QStringLiteral("div"));
    QTest::ignoreMessage(QtWarningMsg, moveWarning);
    // The footer is refused by a foreign node just as the header is by its own document, so the
    // parts cannot be taken from the document either way.
    elsewhere.AddChild(doc.GetFooter());
    QVERIFY(doc.GetChilds().isEmpty());
    QVERIFY(elsewhere.GetChilds().isEmpty());

    // The document cannot go into its own header.
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    // The header reports no parent, so following parents alone would not find this cycle; the
    // check has to know which document the part belongs to.
    doc.AddHeaderChild(&doc);
    auto* section = doc.AddSection(QString());
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    section->AddChild(&doc);
    QVERIFY(doc.GetHeader()->GetChilds().isEmpty());
    QVERIFY(doc.GetParent() == nullptr);

    // A body node moves into the footer.
    doc.AddFooterChild(section);
    QVERIFY(doc.GetChilds().isEmpty());
    // A body node may change sides: it has left the body's list and its parent is now the footer.
    QCOMPARE(section->GetParent(), doc.GetFooter());

    // DeleteChilds clears the body only.
    doc.AddParagraph(QStringLiteral("x"), QString());
    doc.DeleteChilds();
    QVERIFY(doc.GetChilds().isEmpty());
    // The section moved there earlier is still present, so clearing the body touched neither the
    // footer nor its content.
    QCOMPARE(doc.GetFooter()->GetChilds().size(), 1);
}

KIVARA_REGISTER_TEST(DocumentNodeTest)

#include "tst_documentnode.moc"
