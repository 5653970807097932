// Random sequences of tree operations, checked after every step against a
// shadow model of parents, children and the parts documents and tables hold;
// under AddressSanitizer a node deleted twice or used after deletion fails at
// once.
#include "devtools/testregistry.h"
#include "report/document/documentnode.h"
#include "report/document/linebreaknode.h"
#include "report/document/nodecounter.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

using namespace Report;

class NodeTreeRandomTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences_data();
    void randomSequences();
};

namespace {

enum class Kind {
    Document,
    Section,
    Paragraph,
    Text,
    EmptyText,
    LineBreak,
    Table,
    Row,
    Cell,
    Part
};

const char* const kMoveWarning = "Report node: the part of a document or table cannot be moved";
const char* const kCycleWarning = "Report node: a node cannot be added inside itself";
const char* const kTreeWarning
    = "Report node: a node that belongs to a tree cannot become the watermark";
const char* const kHeldWarning = "Report node: the node is already the part of a document or table";
const char* const kRemovePartWarning = "Report node: the part of a table cannot be removed";

QStringList& capturedWarnings()
{
    static QStringList warnings;
    return warnings;
}

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        capturedWarnings() << text;
}

struct Shadow
{
    Kind kind = Kind::Section;
    BaseNode* parent = nullptr;
    std::vector<BaseNode*> childs;
    // The document or table that keeps the node by pointer.
    BaseNode* holder = nullptr;
    // A table's caption, thead, tfoot and tbody (the body last); a document's
    // header and footer.
    std::vector<BaseNode*> parts;
    BaseNode* watermark = nullptr;
};

class Harness
{
public:
    explicit Harness(quint32 seed)
        : random(seed)
    {
    }
    ~Harness()
    {
        for (BaseNode* root : roots())
            delete root;
    }

    void step();
    // Empty when the tree matches the model.
    QString mismatch() const;
    QList<BaseNode*> roots() const;
    int expectedCount(BaseNode* node) const;

    QStringList expectedWarnings;
    QString lastStep;

private:
    int pick(int bound) { return int(random.bounded(quint32(bound))); }
    BaseNode* anyNode() { return order.empty() ? nullptr : order[size_t(pick(int(order.size())))]; }
    BaseNode* nodeOfKind(Kind kind);
    void registerNode(BaseNode* node, Kind kind);
    // The model's part of AddChild; false when refused.
    bool addChild(BaseNode* parent, BaseNode* child);
    bool inside(BaseNode* node, BaseNode* candidate) const;
    void detach(BaseNode* child);
    void forgetSubtree(BaseNode* node);

    void create();
    void add();
    void remove();
    void deleteNode();
    void deleteChilds();
    void setCaption();
    void setWatermark();

    QRandomGenerator random;
    std::map<BaseNode*, Shadow> model;
    // Creation order, so that a seed gives the same sequence on every run.
    std::vector<BaseNode*> order;
};

void Harness::registerNode(BaseNode* node, Kind kind)
{
    model[node].kind = kind;
    order.push_back(node);
}

BaseNode* Harness::nodeOfKind(Kind kind)
{
    std::vector<BaseNode*> matching;
    for (BaseNode* node : order) {
        if (model.at(node).kind == kind)
            matching.push_back(node);
    }
    return matching.empty() ? nullptr : matching[size_t(pick(int(matching.size())))];
}

bool Harness::inside(BaseNode* node, BaseNode* candidate) const
{
    for (BaseNode* up = node; up;) {
        if (up == candidate)
            return true;
        const Shadow& shadow = model.at(up);
        up = shadow.parent ? shadow.parent : shadow.holder;
    }
    return false;
}

void Harness::detach(BaseNode* child)
{
    Shadow& shadow = model.at(child);
    if (!shadow.parent)
        return;
    auto& siblings = model.at(shadow.parent).childs;
    siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    shadow.parent = nullptr;
}

bool Harness::addChild(BaseNode* parent, BaseNode* child)
{
    Shadow& target = model.at(parent);
    if (target.kind == Kind::Table)
        return addChild(target.parts[3], child);
    if (model.at(child).holder) {
        expectedWarnings << QString::fromLatin1(kMoveWarning);
        return false;
    }
    if (inside(parent, child)) {
        expectedWarnings << QString::fromLatin1(kCycleWarning);
        return false;
    }
    detach(child);
    model.at(child).parent = parent;
    model.at(parent).childs.push_back(child);
    return true;
}

void Harness::forgetSubtree(BaseNode* node)
{
    const Shadow shadow = model.at(node);
    for (BaseNode* child : shadow.childs)
        forgetSubtree(child);
    // A table's parts are among its children; a document's are not.
    if (shadow.kind == Kind::Document) {
        for (BaseNode* part : shadow.parts)
            forgetSubtree(part);
    }
    if (shadow.watermark)
        forgetSubtree(shadow.watermark);
    model.erase(node);
    order.erase(std::find(order.begin(), order.end(), node));
}

void Harness::create()
{
    if (order.size() > 120)
        return;
    BaseNode* node = nullptr;
    Kind kind = Kind(pick(9));
    switch (kind) {
    case Kind::Document: {
        auto* doc = new DocumentNode();
        registerNode(doc, kind);
        for (BaseNode* part : { doc->GetHeader(), doc->GetFooter() }) {
            registerNode(part, Kind::Part);
            model.at(part).holder = doc;
            model.at(doc).parts.push_back(part);
        }
        lastStep = QStringLiteral("create document");
        return;
    }
    case Kind::Table: {
        auto* table = new TableNode();
        registerNode(table, kind);
        for (BaseNode* part :
            { table->GetCaption(), table->GetHeader(), table->GetFooter(), table->GetBody() }) {
            registerNode(part, Kind::Part);
            model.at(part).holder = table;
            model.at(part).parent = table;
            model.at(table).childs.push_back(part);
            model.at(table).parts.push_back(part);
        }
        lastStep = QStringLiteral("create table");
        return;
    }
    case Kind::Section:
        node = new SectionNode();
        break;
    case Kind::Paragraph:
        node = new ParagraphNode();
        break;
    case Kind::Text:
        node = new TextNode(QStringLiteral("t"));
        break;
    case Kind::EmptyText:
        node = new TextNode();
        break;
    case Kind::LineBreak:
        node = new LineBreakNode();
        break;
    case Kind::Row:
        node = new TableRowNode();
        break;
    default:
        kind = Kind::Cell;
        node = new TableCellNode(1);
        break;
    }
    registerNode(node, kind);
    lastStep = QStringLiteral("create ") + node->GetTag();
}

void Harness::add()
{
    BaseNode* parent = anyNode();
    BaseNode* child = anyNode();
    if (!parent)
        return;
    lastStep = QStringLiteral("add %1 to %2").arg(child->GetTag(), parent->GetTag());
    addChild(parent, child);
    parent->AddChild(child);
}

void Harness::remove()
{
    BaseNode* parent = anyNode();
    if (!parent)
        return;
    const QList<INode*>& childs = parent->GetChilds();
    BaseNode* child = nullptr;
    if (!childs.isEmpty() && pick(2) == 0)
        child = static_cast<BaseNode*>(childs.at(pick(childs.size())));
    else
        child = anyNode();
    lastStep = QStringLiteral("remove %1 from %2").arg(child->GetTag(), parent->GetTag());

    Shadow& shadow = model.at(parent);
    BaseNode* target = parent;
    if (shadow.kind == Kind::Table) {
        if (std::count(shadow.parts.begin(), shadow.parts.end(), child)) {
            expectedWarnings << QString::fromLatin1(kRemovePartWarning);
            parent->RemoveChild(child);
            return;
        }
        target = shadow.parts[3];
    }
    if (model.at(child).parent == target)
        detach(child);
    parent->RemoveChild(child);
}

void Harness::deleteNode()
{
    std::vector<BaseNode*> free;
    for (BaseNode* node : order) {
        if (!model.at(node).holder)
            free.push_back(node);
    }
    if (free.empty())
        return;
    BaseNode* node = free[size_t(pick(int(free.size())))];
    lastStep = QStringLiteral("delete ") + node->GetTag();
    detach(node);
    forgetSubtree(node);
    // A node in a list is taken out before it is deleted.
    if (INode* parent = node->GetParent())
        parent->RemoveChild(node);
    delete node;
}

void Harness::deleteChilds()
{
    BaseNode* node = anyNode();
    if (!node)
        return;
    lastStep = QStringLiteral("delete children of ") + node->GetTag();
    const Shadow& shadow = model.at(node);
    const std::vector<BaseNode*> emptied
        = shadow.kind == Kind::Table ? shadow.parts : std::vector<BaseNode*> { node };
    for (BaseNode* part : emptied) {
        const std::vector<BaseNode*> childs = model.at(part).childs;
        for (BaseNode* child : childs) {
            detach(child);
            forgetSubtree(child);
        }
    }
    node->DeleteChilds();
}

void Harness::setCaption()
{
    auto* table = static_cast<TableNode*>(nodeOfKind(Kind::Table));
    if (!table)
        return;
    BaseNode* node = pick(5) == 0 ? nullptr : anyNode();
    lastStep = QStringLiteral("caption ") + (node ? node->GetTag() : QStringLiteral("null"));
    BaseNode* caption = model.at(table).parts[0];
    const auto& captionChilds = model.at(caption).childs;
    BaseNode* old = captionChilds.empty() ? nullptr : captionChilds.front();
    if (node && node == old) {
        table->SetCaption(node);
        return;
    }
    if (!node || addChild(caption, node)) {
        if (old) {
            detach(old);
            forgetSubtree(old);
        }
    }
    table->SetCaption(node);
}

void Harness::setWatermark()
{
    auto* doc = static_cast<DocumentNode*>(nodeOfKind(Kind::Document));
    if (!doc)
        return;
    BaseNode* node = pick(5) == 0 ? nullptr : anyNode();
    lastStep = QStringLiteral("watermark ") + (node ? node->GetTag() : QStringLiteral("null"));
    Shadow& shadow = model.at(doc);
    bool accepted = node != shadow.watermark;
    if (accepted && node) {
        const Shadow& candidate = model.at(node);
        if (candidate.parent) {
            expectedWarnings << QString::fromLatin1(kTreeWarning);
            accepted = false;
        } else if (candidate.holder) {
            expectedWarnings << QString::fromLatin1(kHeldWarning);
            accepted = false;
        } else if (inside(doc, node)) {
            expectedWarnings << QString::fromLatin1(kCycleWarning);
            accepted = false;
        }
    }
    if (accepted) {
        if (shadow.watermark)
            forgetSubtree(shadow.watermark);
        shadow.watermark = node;
        if (node)
            model.at(node).holder = doc;
    }
    doc->SetWatermark(node);
}

void Harness::step()
{
    switch (pick(16)) {
    case 0:
    case 1:
    case 2:
    case 3:
        create();
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        add();
        break;
    case 9:
    case 10:
        remove();
        break;
    case 11:
        deleteNode();
        break;
    case 12:
        deleteChilds();
        break;
    case 13:
    case 14:
        setCaption();
        break;
    default:
        setWatermark();
        break;
    }
}

QString Harness::mismatch() const
{
    for (const auto& [node, shadow] : model) {
        if (node->GetParent() != shadow.parent)
            return QStringLiteral("parent of ") + node->GetTag();
        const QList<INode*>& own = node->BaseNode::GetChilds();
        const QList<INode*> expected(shadow.childs.begin(), shadow.childs.end());
        if (own != expected)
            return QStringLiteral("children of ") + node->GetTag();
        if (shadow.kind == Kind::Table) {
            const INode* body = shadow.parts[3];
            if (&node->GetChilds() != &body->GetChilds())
                return QStringLiteral("rows of a table");
        }
        if (shadow.kind == Kind::Document) {
            const auto* doc = static_cast<const DocumentNode*>(node);
            if (doc->GetWatermark() != shadow.watermark)
                return QStringLiteral("watermark");
        }
    }
    return QString();
}

QList<BaseNode*> Harness::roots() const
{
    QList<BaseNode*> out;
    for (BaseNode* node : order) {
        const Shadow& shadow = model.at(node);
        if (!shadow.parent && !shadow.holder)
            out << node;
    }
    return out;
}

int Harness::expectedCount(BaseNode* node) const
{
    const Shadow& shadow = model.at(node);
    const auto sum = [this](const std::vector<BaseNode*>& nodes) {
        int total = 0;
        for (BaseNode* child : nodes)
            total += expectedCount(child);
        return total;
    };
    switch (shadow.kind) {
    case Kind::Text:
        return 2;
    case Kind::EmptyText:
        return 0;
    case Kind::LineBreak:
        return 1;
    case Kind::Table: {
        int total = 1;
        for (BaseNode* part : shadow.parts) {
            if (!model.at(part).childs.empty())
                total += expectedCount(part);
        }
        return total;
    }
    case Kind::Document:
        return 1 + expectedCount(shadow.parts[0]) + sum(shadow.childs)
            + expectedCount(shadow.parts[1]);
    default:
        return 1 + sum(shadow.childs);
    }
}

} // namespace

void NodeTreeRandomTest::randomSequences_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void NodeTreeRandomTest::randomSequences()
{
    QFETCH(quint32, seed);
    capturedWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    struct Restore
    {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore { previous };

    Harness harness(seed);
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        harness.expectedWarnings.clear();
        capturedWarnings().clear();
        harness.step();
        const QString where = QStringLiteral("step %1: %2").arg(i).arg(harness.lastStep);
        QVERIFY2(capturedWarnings() == harness.expectedWarnings,
            qPrintable(where + QStringLiteral(": warnings ") + capturedWarnings().join(" | ")));
        refused += harness.expectedWarnings.size();
        const QString mismatch = harness.mismatch();
        QVERIFY2(mismatch.isEmpty(), qPrintable(where + QStringLiteral(": ") + mismatch));
    }
    // The sequences reach the refusals too.
    QVERIFY(refused > 0);

    const QList<BaseNode*> roots = harness.roots();
    QVERIFY(!roots.isEmpty());
    for (BaseNode* root : roots) {
        NodeCounter counter;
        root->Accept(counter);
        RecordingDocVisitor logging(true);
        root->Accept(logging);
        QCOMPARE(counter.GetCount(), logging.CountedCalls());
        QCOMPARE(counter.GetCount(), harness.expectedCount(root));
        const int leaves = int(std::count_if(logging.lines.cbegin(), logging.lines.cend(),
            [](const QString& line) { return line.startsWith(QLatin1String("leave ")); }));
        const int enters = int(std::count_if(logging.lines.cbegin(), logging.lines.cend(),
            [](const QString& line) { return line.startsWith(QLatin1String("enter ")); }));
        QCOMPARE(leaves, enters);
    }
}

KIVARA_REGISTER_TEST(NodeTreeRandomTest)

#include "tst_nodetreerandom.moc"
