// The view factory: a node's view by its tag (exact, case-sensitive).
#include "report/views/abstractview.h"

#include "report/document/inode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/views/blockview.h"
#include "report/views/cellview.h"
#include "report/views/fieldview.h"
#include "report/views/imageview.h"
#include "report/views/linebreakview.h"
#include "report/views/orderedlistview.h"
#include "report/views/pagebodyview.h"
#include "report/views/pagefooterview.h"
#include "report/views/pageheaderview.h"
#include "report/views/paragraphview.h"
#include "report/views/rowview.h"
#include "report/views/tableview.h"
#include "report/views/textview.h"
#include "report/views/unorderedlistview.h"

#include <QLatin1String>

#include <utility>

namespace Report {

namespace {

// Each value needs its case in CreateView; the switch there has no default, which lets compilers
// warn of a missing one.
enum class Kind {
    Block,
    Text,
    Paragraph,
    OrderedList,
    UnorderedList,
    LineBreak,
    Field,
    Image,
    PageBody,
    PageHeader,
    PageFooter,
    Table,
    Row,
    Cell
};

// The first tests compare addresses, so they hit when a node returns the very string its class
// hands out, and they need the tag to arrive by reference. An equal text stored elsewhere misses
// them and is found in the table below, so both places must give a tag the same kind.
Kind kindOf(const QString& tag)
{
    // A table's cells, their texts and rows first: they are most of a
    // report's nodes, and their own classes hand out one tag text each.
    if (&tag == &TableCellNode::tag())
        return Kind::Cell;
    if (&tag == &TextNode::tag())
        return Kind::Text;
    if (&tag == &TableRowNode::tag())
        return Kind::Row;
    static const std::pair<QLatin1String, Kind> kinds[] {
        { QLatin1String("td"), Kind::Cell },
        { QLatin1String("span"), Kind::Text },
        { QLatin1String("tr"), Kind::Row },
        { QLatin1String("p"), Kind::Paragraph },
        { QLatin1String("table"), Kind::Table },
        { QLatin1String("field"), Kind::Field },
        { QLatin1String("br"), Kind::LineBreak },
        { QLatin1String("ol"), Kind::OrderedList },
        { QLatin1String("ul"), Kind::UnorderedList },
        { QLatin1String("img"), Kind::Image },
        { QLatin1String("pbody"), Kind::PageBody },
        { QLatin1String("phead"), Kind::PageHeader },
        { QLatin1String("pfoot"), Kind::PageFooter },
    };
    // "td" gives Cell, while "TD" and "th" match no entry and end as Block.
    for (const auto& [name, kind] : kinds)
        if (tag == name)
            return kind;
    return Kind::Block;
}

} // namespace

// Other tags met inside a table ("th", "col", the caption's content) get the
// view their tag gives anywhere else.
IView* AbstractView::CreateView(const INode& child, IView* parent)
{
    // The sheet is this view's, but the parent is the argument, which hides the member. The caller
    // owns the new view and must still enter it in the parent's child list, as
    // BlockView::TakeTextLayoutOf does.
    switch (kindOf(child.GetTag())) {
    case Kind::Text:
        // BlockView::TakeTextLayoutOf casts the result to TextView unchecked, so this kind must go
        // on giving one.
        return new TextView(child, sheet, parent);
    case Kind::Paragraph:
        return new ParagraphView(child, sheet, parent);
    case Kind::OrderedList:
        return new OrderedListView(child, sheet, parent);
    case Kind::UnorderedList:
        return new UnorderedListView(child, sheet, parent);
    case Kind::LineBreak:
        return new LineBreakView(child, sheet, parent);
    case Kind::Field:
        return new FieldView(child, sheet, parent);
    case Kind::Image:
        return new ImageView(child, sheet, parent);
    case Kind::PageBody:
        return new PageBodyView(child, sheet, parent);
    case Kind::PageHeader:
        return new PageHeaderView(child, sheet, parent);
    case Kind::PageFooter:
        return new PageFooterView(child, sheet, parent);
    case Kind::Table:
        return new TableView(child, sheet, parent);
    case Kind::Row:
        return new RowView(child, sheet, parent);
    case Kind::Cell:
        return new CellView(child, sheet, parent);
    case Kind::Block:
        break;
    }
    // Reached for Block, and thus for unknown tags too: they show as plain blocks, and callers get
    // a view instead of null.
    return new BlockView(child, sheet, parent);
}

} // namespace Report
