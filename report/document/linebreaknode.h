// A forced line break ("br"); visited through VisitNode only.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class LineBreakNode : public BaseNode
{
public:
    static const QString& tag();

    LineBreakNode() = default;
    explicit LineBreakNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }
    void Accept(IDocVisitor& visitor) const override;
};

} // namespace Report
