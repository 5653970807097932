// Builds the outline of a document from the outline levels of its nodes:
// each node with a level other than 0 becomes an entry under the nearest
// earlier entry of a smaller level, or under the root; its title is the
// node's whole text and its bookmark the node's internal id. A second walk
// with the same builder continues the same outline.
#pragma once

#include "report/document/docoutline.h"
#include "report/document/idocvisitor.h"

#include <QVector>

namespace Report {

class OutlineBuilder : public IDocVisitor
{
public:
    OutlineBuilder() = default;

    bool PagedMedia() override { return false; }
    void VisitNode(const INode& node) override { IsertOutline(node); }
    bool VisitNodeEnter(const INode& node) override
    {
        IsertOutline(node);
        return true;
    }
    void VisitNodeLeave(const INode&) override { }
    void VisitNodeText(const INode&) override { }

    // Owned by the builder.
    const IBaseOutline& GetOutline() const { return root; }

private:
    void IsertOutline(const INode& node);

    DocOutline root;
    // The levels of the open entries, outermost first.
    QVector<int> levels;
    IBaseOutline* current = &root;
};

} // namespace Report
