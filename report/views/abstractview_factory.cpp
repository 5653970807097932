// The view factory: a node's view by its tag (exact, case-sensitive).
#include "report/views/abstractview.h"

#include "report/document/inode.h"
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

#include <QHash>

namespace Report {

namespace {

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

Kind kindOf(const QString& tag)
{
    static const QHash<QString, Kind> kinds {
        { QStringLiteral("span"), Kind::Text },
        { QStringLiteral("p"), Kind::Paragraph },
        { QStringLiteral("ol"), Kind::OrderedList },
        { QStringLiteral("ul"), Kind::UnorderedList },
        { QStringLiteral("br"), Kind::LineBreak },
        { QStringLiteral("field"), Kind::Field },
        { QStringLiteral("img"), Kind::Image },
        { QStringLiteral("pbody"), Kind::PageBody },
        { QStringLiteral("phead"), Kind::PageHeader },
        { QStringLiteral("pfoot"), Kind::PageFooter },
        { QStringLiteral("table"), Kind::Table },
        { QStringLiteral("tr"), Kind::Row },
        { QStringLiteral("td"), Kind::Cell },
    };
    return kinds.value(tag, Kind::Block);
}

} // namespace

// Other tags met inside a table ("th", "col", the caption's content) get the
// view their tag gives anywhere else.
IView* AbstractView::CreateView(const INode& child, IView* parent)
{
    switch (kindOf(child.GetTag())) {
    case Kind::Text:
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
    return new BlockView(child, sheet, parent);
}

} // namespace Report
