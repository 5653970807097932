// The view of a report table ("table"), laid out part by part: each part is
// one table view on one page or column, repeating the caption, the head and
// the foot rows and taking as many body rows as fit. Rows are never split; a
// row taller than any page stays in its part. The first part owns the column
// views and the rows still to be placed ("pending rows"); every later part,
// made as the continuation of the one before, shares them with it, so the
// first part must outlive the others (the document view deletes its pages
// from the last to the first).
//
// Column widths come from a column-width solver kept by the layout context
// per table key ("layout-sym", else the node's id), fed once with the
// columns' declared widths and with every cell's narrowest and widest
// width. All grid lines of a table share one width; the borders of the
// table, its columns, sections, rows and cells collapse into one line per
// edge, the heaviest border winning. Geometry in points; used by the one
// thread that lays out and draws.
#pragma once

#include "report/views/blockview.h"
#include "report/views/cssviewbordergrid.h"

#include <vector>

namespace Report {

class SegmentConstraintLayout;

class TableView : public BlockView
{
public:
    TableView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    ~TableView() override;

    const INode& GetDocNode() const override;
    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& size, int& state,
        int flags) override;
    CssBreak ColumnBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    // The next part of the table; the views given are not used (deleted).
    IView* CreateSiblingView(QList<IView*> views) override;
    // The content size plus one grid line each way plus the table's margins.
    virtual QSizeF GetContentExtention(const QSizeF& size);

    // Creates the column views, the head and foot rows and the pending body
    // rows with their cells.
    void CreateTableChilds(LayoutContext& context);
    // A row view for `row` with a cell view for each node of its content;
    // null when the factory makes no view.
    IView* CreateRowChilds(INode* row, IView* parent);

    // Centre of vertical grid line n (0 is the left edge).
    double GetVertBorderPosition(unsigned short n) const;
    // Left edge of the content of column n.
    double GetColumnPosition(unsigned short n) const;
    // The widths of the visible columns of the span plus the grid lines
    // between them.
    double GetColumnWidth(unsigned short first, unsigned short count) const;
    unsigned short GetVisibleColCount(unsigned short first, unsigned short count) const;

    // `measureOnly` for a layout whose views are thrown away once the
    // columns are measured.
    void LayoutColumns(IBaseDevice& device, LayoutContext& context, const QSizeF& size,
        bool measureOnly = false);
    // Sets the scaling and the column widths for `size`; `changed` only ever
    // becomes true.
    void CalculateColumnWidth(const QSizeF& size, bool& changed);
    double ComputeBorderWidth(IBaseDevice& device, LayoutContext& context, const QSizeF& size);
    void LayoutBorders(IBaseDevice& device, LayoutContext& context, const QSizeF& size);
    void LayoutRow(IView* row, IBaseDevice& device, LayoutContext& context, const QSizeF& size);
    QSizeF CalculateContentSize();

    unsigned short GetColCount() const { return colCount; }
    const QList<IView*>& GetColumns() const { return *columns; }
    double GetBorderWidth() const { return borderWidth; }
    const CssViewBorderGrid& GetBorderGrid() const { return borderGrid; }
    bool IsFirstPart() const { return firstPart; }
    IView* GetCaptionView() const { return captionView; }
    BlockView* GetHeadView() const { return headView; }
    BlockView* GetBodyView() const { return bodyView; }
    BlockView* GetFootView() const { return footView; }
    BlockView* GetPendingRows() const { return pendingRows; }
    SegmentConstraintLayout* GetColLayout() const { return colLayout; }

private:
    class CellMeasures;
    // Grid line centres V(0..n) and the number of visible columns before
    // each column, worked out once per use instead of once per query.
    struct Grid
    {
        std::vector<double> lines;
        std::vector<int> visibleBefore;
        std::vector<bool> visible;
        int Count() const { return int(visible.size()); }
        int VisibleCount(int first, int count) const;
        double SpanWidth(int first, int count, double bw) const;
    };
    Grid buildGrid() const;
    void makeSectionRows(BlockView* section, const INode* sectionNode, LayoutContext* context);
    void layoutCaption(
        IBaseDevice& device, LayoutContext& context, const QSizeF& size, int& state, int flags);
    // Walks the pending rows for this part; the index of the first row left
    // for the next part.
    int fillBody(IBaseDevice& device, LayoutContext& context, double avail, double y, int flags);
    // `again` lays every cell out anew, for content that changed.
    void layoutRow(IView* row, const Grid& grid, IBaseDevice& device, LayoutContext& context,
        bool again = false);
    // `known` (null for none) holds what other cells measured.
    void measureCell(IView* cell, int column, int span, IBaseDevice& device,
        LayoutContext& context, CellMeasures* known);
    void moveRowsBack();
    static void markFollowing(IView* view);
    static void flushRowContent(IView* row);

    bool childsCreated = false;
    bool firstPart = false;
    // The first part of a table going on from a document before, laid out
    // as a following part (TableNode::IsContinuation).
    bool continuation = false;
    bool columnsChanged = false;
    double borderWidth = 0;
    CssViewBorderGrid borderGrid;
    unsigned short colCount = 0;
    IView* captionView = nullptr;
    BlockView* headView = nullptr;
    BlockView* bodyView = nullptr;
    BlockView* footView = nullptr;
    BlockView* pendingRows = nullptr;
    QList<IView*> ownColumns;
    QList<IView*>* columns = &ownColumns;
    SegmentConstraintLayout* colLayout = nullptr;
    // The first part, which owns the pending rows and hands them to each
    // part while it lays them out.
    TableView* owner = this;
};

} // namespace Report
