// A table row ("tr"); its children are cells.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class TableCellNode;

class TableRowNode : public BaseNode
{
public:
    static const QString& tag();

    TableRowNode() = default;
    explicit TableRowNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }

    // An empty cell spanning one column.
    virtual TableCellNode* AddCell();
    // The cell holds a text child, also for an empty text.
    virtual TableCellNode* AddCell(
        const QString& text, const QString& classes, unsigned short colspan);
};

} // namespace Report
