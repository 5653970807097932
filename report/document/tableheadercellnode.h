// A header cell ("th"): a table cell with a tag of its own.
#pragma once

#include "report/document/tablecellnode.h"

namespace Report {

class TableHeaderCellNode : public TableCellNode
{
public:
    static const QString& tag();

    explicit TableHeaderCellNode(unsigned short colspan);
    TableHeaderCellNode(const QString& text, unsigned short colspan);
    TableHeaderCellNode(const QString& text, const QString& classes, unsigned short colspan);

    const QString& GetTag() const override { return tag(); }
};

} // namespace Report
