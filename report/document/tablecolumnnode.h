// A column definition ("col") of a table: its classes and inline style give
// the column's width and other column styles. Visited through VisitNode only.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class TableColumnNode : public BaseNode
{
public:
    static const QString& tag();

    TableColumnNode() = default;
    explicit TableColumnNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }
    void Accept(IDocVisitor& visitor) const override;
};

} // namespace Report
