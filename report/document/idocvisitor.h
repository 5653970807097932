// The visitor of document walks: writers, counters, the test-data collector
// and the outline builder. A walk starts with Accept on a node, normally the
// document.
#pragma once

namespace Report {

class INode;

class IDocVisitor
{
public:
    // Only a paged visitor sees the document's page header and footer.
    virtual bool PagedMedia() = 0;
    // A node visited without enter and leave (line break, column definition).
    virtual void VisitNode(const INode& node) = 0;
    // False skips the node's children (and a text node's text); the leave
    // call follows anyway.
    virtual bool VisitNodeEnter(const INode& node) = 0;
    virtual void VisitNodeLeave(const INode& node) = 0;
    // A text node with text, between its enter and leave.
    virtual void VisitNodeText(const INode& node) = 0;
    virtual ~IDocVisitor();
};

} // namespace Report
