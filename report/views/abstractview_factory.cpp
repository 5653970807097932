// The view factory: a node's view by its tag (exact, case-sensitive).
#include "report/views/abstractview.h"

#include "report/document/inode.h"
#include "report/views/blockview.h"
#include "report/views/fieldview.h"
#include "report/views/imageview.h"
#include "report/views/linebreakview.h"
#include "report/views/orderedlistview.h"
#include "report/views/pagebodyview.h"
#include "report/views/pagefooterview.h"
#include "report/views/pageheaderview.h"
#include "report/views/paragraphview.h"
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
    PageFooter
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
    };
    return kinds.value(tag, Kind::Block);
}

} // namespace

// Tables ("table", "tr", "td") are laid out as plain blocks until the table
// views exist.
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
    case Kind::Block:
        break;
    }
    return new BlockView(child, sheet, parent);
}

} // namespace Report
