/*
 * Builds the views of a table and hands the shared ones on to its next part. The constructor makes
 * only the section blocks; CreateTableChilds adds the columns and the head and foot rows, and puts
 * the body rows into a separate pending block, not into bodyView. CreateSiblingView copies
 * pointers to the pending rows, columns and width solver, so a later part must not delete them.
 */
#include "report/views/tableview.h"

#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/virtualnodeview.h"

namespace Report {

TableView::TableView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BlockView(node, sheet, parent)
{
    if (const auto* table = dynamic_cast<const TableNode*>(&node)) {
        if (table->GetHeader())
            headView = new BlockView(*table->GetHeader(), sheet, this);
        if (table->GetBody())
            bodyView = new BlockView(*table->GetBody(), sheet, this);
        if (table->GetFooter())
            footView = new BlockView(*table->GetFooter(), sheet, this);
    }
    SetBoxFlags(NO_BORDERS | NO_PADDINGS);
}

TableView::~TableView()
{
    // Needs no check for the first part: CreateSiblingView leaves this list empty and only points
    // "columns" at the first part's list.
    qDeleteAll(ownColumns);
    ownColumns.clear();
    delete captionView;
    delete headView;
    delete bodyView;
    delete footView;
    // Later parts hold the same pointer, and deleting it in each would free the rows twice.
    if (firstPart)
        delete pendingRows;
    borderGrid.Clear();
}

const INode& TableView::GetDocNode() const
{
    return node;
}

IView* TableView::CreateRowChilds(INode* row, IView* parent)
{
    if (!row)
        return nullptr;
    IView* rowView = CreateView(*row, parent);
    if (!rowView)
        return nullptr;
    if (const QList<INode*>* cells = rowView->GetContent()) {
        // New views are no children yet: a block row takes them without the
        // search for one added twice, its list made once at its size.
        auto* block = dynamic_cast<BlockView*>(rowView);
        if (block)
            block->GetChilds().reserve(cells->size());
        for (INode* cell : *cells) {
            IView* view = CreateView(*cell, rowView);
            if (block && view)
                block->GetChilds().append(view);
            else
                rowView->AddChild(view);
        }
    }
    return rowView;
}

void TableView::makeSectionRows(
    BlockView* section, const INode* sectionNode, LayoutContext* context)
{
    if (!section || !sectionNode)
        return;
    for (INode* row : sectionNode->GetChilds()) {
        // A cancel takes effect between rows and leaves those already made in the section. Head
        // and foot rows are made without a context, so they are always complete.
        if (context && context->IsLayoutingCancelled())
            return;
        // A new row view is no child yet: appended without the search for
        // one added twice, which long tables could not afford.
        if (IView* view = CreateRowChilds(row, section))
            section->GetChilds().append(view);
    }
}

void TableView::CreateTableChilds(LayoutContext& context)
{
    const auto* table = dynamic_cast<const TableNode*>(&node);
    if (!table)
        return;
    qDeleteAll(ownColumns);
    ownColumns.clear();
    colCount = table->GetNrColumns();
    for (unsigned short i = 0; i < colCount; ++i) {
        IView* column = nullptr;
        // A column without a definition still gets a view, so that index i keeps meaning column i:
        // three columns with only the second defined give three views.
        if (const INode* definition = table->GetColumn(i))
            column = CreateView(*definition, this);
        else
            column = new VirtualNodeView(QStringLiteral("col"), sheet, this);
        ownColumns.append(column);
        column->UpdateStyle();
    }
    makeSectionRows(headView, table->GetHeader(), nullptr);
    makeSectionRows(footView, table->GetFooter(), nullptr);
    if (firstPart)
        delete pendingRows;
    pendingRows = new BlockView(*table->GetBody(), sheet, this);
    if (bodyView)
        makeSectionRows(pendingRows, table->GetBody(), &context);
}

IView* TableView::CreateSiblingView(QList<IView*> views)
{
    // Nothing is lost with these views, as the rows still to be placed travel in pendingRows.
    qDeleteAll(views);
    auto* sibling = new TableView(node, sheet, this);
    sibling->childsCreated = true;
    sibling->firstPart = false;
    sibling->colCount = colCount;
    sibling->borderWidth = borderWidth;
    sibling->SetScaling(GetScaling());
    sibling->pendingRows = pendingRows;
    // Passed on unchanged, so a third part made from the second still points at the first part's
    // columns.
    sibling->columns = columns;
    sibling->colLayout = colLayout;
    sibling->owner = owner;
    sibling->AddPseudoClass(QStringLiteral("following-view"));
    return sibling;
}

} // namespace Report
