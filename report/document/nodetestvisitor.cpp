/*
 * Turns the walk of a document into lines of text. Entering a node pushes its section name before
 * the node's own values are written, so those lines already carry it, and leaving pops it after
 * the children. Lines collect in testData, which nothing here clears, so a second walk appends.
 */
#include "report/document/nodetestvisitor.h"

#include "report/document/inode.h"

namespace Report {

namespace {

// Both enter and leave ask this, so a node that pushed no name, because its attribute is absent or
// empty, pops none either.
const QString* testSection(const INode& node)
{
    const QString* name = node.GetAttribute(INode::ATTR_TEST_SECTION());
    return name && !name->isEmpty() ? name : nullptr;
}

} // namespace

void NodeTestVisitor::VisitNode(const INode& node)
{
    // The prefix and its hyphen.
    constexpr int prefixLength = 16;
    for (const QString& name : node.GetAttributes()) {
        if (name.startsWith(INode::ATTR_TEST_VALUE()))
            WriteTestValue(name.mid(prefixLength), node.GetAttribute(name));
    }
    const QString* testNode = node.GetAttribute(INode::ATTR_TEST_NODE());
    if (testNode && !testNode->isEmpty()) {
        const QString text = node.GetText();
        WriteTestValue(*testNode, &text);
    }
}

bool NodeTestVisitor::VisitNodeEnter(const INode& node)
{
    if (const QString* section = testSection(node))
        AddSection(*section);
    VisitNode(node);
    return true;
}

void NodeTestVisitor::VisitNodeLeave(const INode& node)
{
    if (testSection(node))
        RemoveSection();
}

void NodeTestVisitor::WriteTestValue(const QString& name, const QString* value)
{
    testData += GetSection();
    if (!name.isEmpty())
        testData += QLatin1Char(' ') + name;
    if (value && !value->isEmpty())
        testData += QLatin1Char(' ') + *value;
    testData += QLatin1Char('\n');
}

void NodeTestVisitor::RemoveSection()
{
    if (!sections.isEmpty())
        sections.removeLast();
}

QString NodeTestVisitor::GetSection() const
{
    QString text;
    // Sections "a" and "b" give "a_b", outermost first; with value "n" = "5" the line reads "a_b n
    // 5".
    for (const QString& section : sections) {
        if (!text.isEmpty())
            text += QLatin1Char('_');
        text += section;
    }
    return text;
}

} // namespace Report
