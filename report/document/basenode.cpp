/*
 * Keeps the tree of report nodes, in which a node owns and deletes its children. Parent and child
 * are linked from both sides: AddChild has the child accept its new parent first and lists it only
 * then. A node taken as a part through HoldAsPart has a holder and can no longer be moved.
 * IsInside climbs both kinds of link to keep cycles out, since visiting and deleting run down the
 * tree.
 */
#include "report/document/basenode.h"

#include "report/css/cssstyle.h"
#include "report/document/idocvisitor.h"

#include <QDebug>
#include <QDir>

#include <atomic>
#include <utility>

namespace Report {

namespace {

// Process-wide, so that ids stay unique when reports are built on several
// threads.
std::atomic<qint32>& nextUniqueNodeId()
{
    static std::atomic<qint32> counter { 0xA00000 };
    return counter;
}

} // namespace

// Relaxed order is enough: the ids need only differ, and no other data depends on the counter.
BaseNode::BaseNode()
    : uniqueId(nextUniqueNodeId().fetch_add(1, std::memory_order_relaxed))
{
}

BaseNode::BaseNode(const QString& classes)
    : BaseNode()
{
    AddClass(classes);
}

BaseNode::~BaseNode()
{
    BaseNode::DeleteChilds();
}

const QString* BaseNode::GetId() const
{
    return GetAttribute(ATTR_INTERNAL_ID());
}

const ICssStyle* BaseNode::GetInlineStyle() const
{
    return inlineStyle.get();
}

void BaseNode::AddClass(const QString& names)
{
    if (names.isEmpty())
        return;
    // One name, the common case, is shared rather than copied.
    if (!names.contains(QLatin1Char(' '))) {
        classes.append(names);
        return;
    }
    // Extra spaces give no empty names: "a  b" adds a and b.
    for (const QStringRef& name : names.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts))
        classes.append(name.toString());
}

void BaseNode::AddClass(const QStringList& names)
{
    classes.append(names);
}

void BaseNode::AddChild(INode* child)
{
    if (!child)
        return;
    // Adding a child again moves it to the end, as SetParent first takes it off its old list.
    child->SetParent(this);
    // A refused move leaves the child where it was.
    if (child->GetParent() != this)
        return;
    childs.append(child);
}

// Sets the upward link only; listing the child under the new parent is left to AddChild.
void BaseNode::SetParent(INode* newParent)
{
    if (holder) {
        qWarning("Report node: the part of a document or table cannot be moved");
        return;
    }
    if (newParent && IsInside(newParent, this)) {
        qWarning("Report node: a node cannot be added inside itself");
        return;
    }
    // The parent is cleared before RemoveChild runs, which then sees no link to undo and does not
    // call back here.
    if (INode* old = std::exchange(parent, nullptr))
        old->RemoveChild(this);
    parent = newParent;
}

void BaseNode::Accept(IDocVisitor& visitor) const
{
    // A visitor that declines to enter skips the children but still gets the leave call.
    if (visitor.VisitNodeEnter(*this)) {
        for (const INode* child : childs)
            child->Accept(visitor);
    }
    visitor.VisitNodeLeave(*this);
}

QString BaseNode::GetText() const
{
    QString text;
    for (const INode* child : childs)
        text += child->GetText();
    return text;
}

const QString* BaseNode::GetBookmark() const
{
    return GetAttribute(ATTR_INTERNAL_BOOKMARK());
}

int BaseNode::GetDataRef() const
{
    // A value of -1 means not set; the nearest ancestor with a reference then supplies it.
    if (dataRef != -1)
        return dataRef;
    return parent ? parent->GetDataRef() : -1;
}

void BaseNode::ExcludeFromTest(bool exclude)
{
    if (exclude)
        SetAttribute(ATTR_TEST_EXCLUDE(), QStringLiteral("true"));
    else
        RemoveAttribute(ATTR_TEST_EXCLUDE());
}

// Null means not set, unlike a value that is empty. The pointer leads into the map, so do not keep
// it across a change of the attributes.
const QString* BaseNode::GetAttribute(const QString& name) const
{
    const auto it = attributes.constFind(name);
    return it == attributes.constEnd() ? nullptr : &it.value();
}

const QString* BaseNode::GetLink() const
{
    return GetAttribute(ATTR_INTERNAL_LINK());
}

const QString* BaseNode::GetUrlLink() const
{
    return GetAttribute(ATTR_INTERNAL_URLLINK());
}

QString BaseNode::GetInternalId() const
{
    // In hexadecimal, so the first node of the process gives "a00000".
    return QString::number(uniqueId, 16);
}

void BaseNode::RemoveChild(INode* child)
{
    if (!child)
        return;
    const int index = childs.indexOf(child);
    if (index < 0)
        return;
    // Off the list first, so the call back from SetParent finds nothing and ends. The child is not
    // deleted; the caller has it from here on.
    childs.removeAt(index);
    if (child->GetParent() == this)
        child->SetParent(nullptr);
}

void BaseNode::SetAttrTestSection(const QString& name)
{
    SetAttribute(ATTR_TEST_SECTION(), name);
}

void BaseNode::SetAttrTestNode(const QString& name)
{
    SetAttribute(ATTR_TEST_NODE(), name);
}

void BaseNode::SetAttrTestValue(const QString& name, const QString& value)
{
    // The name becomes part of the key, so one node can carry several values.
    SetAttribute(ATTR_TEST_VALUE() + QLatin1Char('-') + name, value);
}

void BaseNode::SetId(const QString& id)
{
    SetAttribute(ATTR_INTERNAL_ID(), id);
}

void BaseNode::RemoveAttribute(const QString& name)
{
    attributes.remove(name);
}

void BaseNode::SetAttribute(const QString& name, const QString& value)
{
    attributes.insert(name, value);
}

void BaseNode::SetBookmark(const QString& name)
{
    SetAttribute(ATTR_INTERNAL_BOOKMARK(), name);
}

void BaseNode::SetLink(const QString& bookmark)
{
    SetAttribute(ATTR_INTERNAL_LINK(), bookmark);
}

void BaseNode::SetUrlLink(const QString& url)
{
    // Only an absolute file path gets the prefix below; an address with a scheme or a relative
    // path is stored as given.
    if (url.isEmpty() || url.contains(QLatin1String("://")) || !QDir::isAbsolutePath(url)) {
        SetAttribute(ATTR_INTERNAL_URLLINK(), url);
        return;
    }
    SetAttribute(ATTR_INTERNAL_URLLINK(), QLatin1String("file://localhost") + url);
}

void BaseNode::SetStyleAttribute(int id, const QString& value)
{
    inlineStyleForWriting().SetAttribute(id, value);
}

void BaseNode::SetStyleAttribute(const QString& name, const QString& value)
{
    inlineStyleForWriting().SetAttribute(name, value);
}

void BaseNode::SetStyleAttributes(const QString& text)
{
    inlineStyleForWriting().ParseAttributes(&text);
}

void BaseNode::DeleteChilds()
{
    // The list is emptied before the deletes, so a child's destructor cannot change the list being
    // walked.
    const QList<INode*> old = std::exchange(childs, QList<INode*>());
    for (INode* child : old)
        delete child;
}

// False means the caller must not take the part. Nodes not built on BaseNode are accepted without
// a record of the holder.
bool BaseNode::HoldAsPart(INode* part, INode* holder)
{
    auto* base = dynamic_cast<BaseNode*>(part);
    if (!base)
        return true;
    if (base->holder) {
        qWarning("Report node: the node is already the part of a document or table");
        return false;
    }
    if (IsInside(holder, part)) {
        qWarning("Report node: a node cannot be added inside itself");
        return false;
    }
    base->holder = holder;
    return true;
}

// A node counts as inside itself. The holder is followed only where there is no parent.
bool BaseNode::IsInside(const INode* node, const INode* candidate)
{
    while (node) {
        if (node == candidate)
            return true;
        const INode* up = node->GetParent();
        node = up ? up : node->GetHolder();
    }
    return false;
}

CssStyle& BaseNode::inlineStyleForWriting()
{
    // Made on the first write, so GetInlineStyle gives null for a node never styled.
    if (!inlineStyle)
        inlineStyle = std::make_unique<CssStyle>();
    return *inlineStyle;
}

} // namespace Report
