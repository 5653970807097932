/*
 * Counts the document's nodes to size the progress, then builds a chain of pages: each page's
 * Layout returns the view that continues it, and that view becomes the next page until nothing
 * comes back or the run is cancelled. The column-width solvers in the LayoutContext link the
 * passes, since they outlive the views of the first one. The pages are owned through plain
 * pointers in one list, which is emptied at the start of each layout and on destruction. The node
 * count can carry a second visitor along, filtered so that it sees its own kind of walk.
 */
#include "report/layout/docview.h"

#include "report/css/cssattr.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstringlistvalue.h"
#include "report/css/icssstyle.h"
#include "report/document/documentcounters.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/nodecounter.h"
#include "report/layout/layoutcontext.h"
#include "report/views/pageview.h"
#include "report/views/virtualnodeview.h"

#include <cmath>

namespace Report {

namespace {

// Refuses zero, negative sides, infinity and NaN; both callers then replace the whole size, not
// just the bad side.
bool usableSide(double side)
{
    return std::isfinite(side) && side > 0;
}

// The node count's walk, paged, with a visitor taken along that sees what a
// walk of its own would: not the page header and footer unless it is paged
// too, and nothing inside a node it refuses but that node's leave.
class CountingWalk : public IDocVisitor
{
public:
    CountingWalk(IDocVisitor* along, const DocumentNode& document)
        : along(along)
        , pageParts(along && !along->PagedMedia())
        , header(document.GetHeader())
        , footer(document.GetFooter())
    {
    }

    bool PagedMedia() override { return true; }
    void VisitNode(const INode& node) override
    {
        // The counter gets the node whether or not the other visitor does, so the step total does
        // not depend on who is taken along.
        counter.VisitNode(node);
        if (seen())
            along->VisitNode(node);
    }
    bool VisitNodeEnter(const INode& node) override
    {
        counter.VisitNodeEnter(node);
        if (seen()) {
            if (pageParts && (&node == header || &node == footer))
                hiddenFrom = depth;
            else if (!along->VisitNodeEnter(node))
                refusedFrom = depth;
        }
        // A node entered at depth 2 is recorded as 2 before this increment. Its leave decrements
        // first and so compares 2 with 2, while nodes below it, at 3 and deeper, do not match.
        ++depth;
        // Keeps the walk going into nodes the visitor refused, as their contents must still be
        // counted.
        return true;
    }
    void VisitNodeLeave(const INode& node) override
    {
        --depth;
        if (hiddenFrom == depth) {
            hiddenFrom = -1;
            return;
        }
        // Cleared before seen() is asked, so that the refused node's own leave reaches the
        // visitor.
        if (refusedFrom == depth)
            refusedFrom = -1;
        if (seen())
            along->VisitNodeLeave(node);
    }
    void VisitNodeText(const INode& node) override
    {
        counter.VisitNodeText(node);
        if (seen())
            along->VisitNodeText(node);
    }

    int GetCount() const { return counter.GetCount(); }

private:
    bool seen() const { return along && hiddenFrom < 0 && refusedFrom < 0; }

    NodeCounter counter;
    IDocVisitor* along;
    const bool pageParts;
    const INode* header;
    const INode* footer;
    // The depths of the node whose walk is hidden from the visitor or
    // refused by it; -1 for none.
    int depth = 0;
    int hiddenFrom = -1;
    int refusedFrom = -1;
};

} // namespace

DocView::DocView(const DocumentNode& document, const ICssStyleSheet* sheet)
    : root(std::make_unique<VirtualNodeView>(QStringLiteral("body"), sheet, nullptr))
    , document(document)
    , sheet(sheet)
{
}

DocView::~DocView()
{
    // The destructor's body runs before the members are destroyed, so the pages go while the root
    // view they were made under still exists.
    ClearPages();
}

void DocView::ClearPages()
{
    // A table continued over pages shares the columns and rows of its first
    // part with the later ones, which go first.
    while (!pages.isEmpty())
        delete pages.takeLast();
}

bool DocView::HasPage(int page) const
{
    return page >= 1 && page <= pages.size();
}

const PageView* DocView::GetPage(int page) const
{
    return HasPage(page) ? pages.at(page - 1) : nullptr;
}

QSizeF DocView::GetPageSize(int page) const
{
    return HasPage(page) ? pages.at(page - 1)->GetSize() : QSizeF(0, 0);
}

void DocView::Draw(IBaseDevice& device, int page) const
{
    if (HasPage(page))
        pages.at(page - 1)->Draw(device);
}

// Follows the first child at each level, so a reset on a later sibling does not count. A view
// without a style ends the search with false.
bool DocView::GetResetCounterPage(IView* view)
{
    if (!view || !view->GetStyle())
        return false;
    const CssStringListValue reset(view->GetStyle()->GetAttribute(CssAttr::AttrCounterReset));
    if (reset.Contains(&DocumentCounters::PAGE()))
        return true;
    const QList<IView*>& childs = view->GetChilds();
    return !childs.isEmpty() && GetResetCounterPage(childs.first());
}

void DocView::Measure(IBaseDevice& device, LayoutContext& context, const QSizeF& pageSize)
{
    QSizeF side = pageSize;
    if (!usableSide(side.width()) || !usableSide(side.height()))
        side = CssPageSize(CssPageSize::PageSize::A4, Qt::Vertical).SizeF();
    std::unique_ptr<PageView> first(
        new PageView(document, document.GetWatermark(), sheet, root.get()));
    int state = 0;
    IView* whole = first->Layout(device, context, side, state,
        IView::LAYOUT_WHOLE_DOCUMENT | IView::LAYOUT_COLUMNS_ONLY);
    // The messages are found by walking the tree, so they must go before it is deleted.
    context.RemoveMessagesOfTree(whole);
    delete whole;
}

void DocView::Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& pageSize, int flags)
{
    // Stays false when a cancel breaks the page loop.
    layoutDone = false;
    ClearPages();
    size = pageSize;
    if (!usableSide(size.width()) || !usableSide(size.height()))
        size = CssPageSize(CssPageSize::PageSize::A4, Qt::Vertical).SizeF();

    CountingWalk counter(walkAlong, document);
    document.Accept(counter);
    context.SetLayoutMaxSteps(counter.GetCount());

    auto* first = new PageView(document, document.GetWatermark(), sheet, root.get());
    int state = 0;
    if (!columnsMeasured) {
        IView* whole
            = first->Layout(device, context, size, state, flags | IView::LAYOUT_WHOLE_DOCUMENT);
        context.RemoveMessagesOfTree(whole);
        delete whole;
    }

    int number = startNumbering;
    int lastNumber = number;
    first->AddPseudoClass(QStringLiteral("first-view"));
    PageView* current = first;
    while (current) {
        // Entered before the cancel check, so that the list owns the page and ClearPages() frees
        // it even if it was not laid out.
        pages.append(current);
        if (context.IsLayoutingCancelled())
            break;
        current->SetLocalString(
            DocumentFields::PAGE_NR(), prefixNumbering + QString::number(number));
        lastNumber = number;
        IView* rest = current->Layout(device, context, size, state, flags);
        auto* next = dynamic_cast<PageView*>(rest);
        if (rest && !next) {
            context.RemoveMessagesOfTree(rest);
            delete rest;
        }
        if (next) {
            next->AddPseudoClass(QStringLiteral("following-view"));
            // Starting at 5, three pages read 5, 6, 7; if the third resets the counter they read
            // 5, 6, 5.
            number = GetResetCounterPage(next) ? startNumbering : number + 1;
        }
        current = next;
    }
    // This is the last number given, not the count: three pages starting at 5 store 7, while
    // TotalPages() returns 3.
    root->SetString(DocumentFields::TOTAL_PAGES(), QString::number(lastNumber));
    if (!current)
        layoutDone = true;
}

} // namespace Report
