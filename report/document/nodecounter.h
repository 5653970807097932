// Counts the calls of a walk (enters, texts and single visits; leaves do not
// count); the layout takes the count as the steps of its progress. Paged, so
// page header and footer count too.
#pragma once

#include "report/document/idocvisitor.h"

#include <QtGlobal>

namespace Report {

class NodeCounter : public IDocVisitor
{
public:
    NodeCounter() = default;

    bool PagedMedia() override { return true; }
    void VisitNode(const INode&) override { ++count; }
    bool VisitNodeEnter(const INode&) override
    {
        ++count;
        return true;
    }
    void VisitNodeLeave(const INode&) override { }
    void VisitNodeText(const INode&) override { ++count; }

    int GetCount() const { return count; }

private:
    qint32 count = 0;
};

} // namespace Report
