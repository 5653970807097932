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

bool usableSide(double side)
{
    return std::isfinite(side) && side > 0;
}

} // namespace

DocView::DocView(const DocumentNode& document, const ICssStyleSheet* sheet)
    : root(std::make_unique<VirtualNodeView>(QStringLiteral("body"), sheet, nullptr))
    , document(document)
    , sheet(sheet)
{
}

DocView::~DocView()
{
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
    context.RemoveMessagesOfTree(whole);
    delete whole;
}

void DocView::Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& pageSize, int flags)
{
    layoutDone = false;
    ClearPages();
    size = pageSize;
    if (!usableSide(size.width()) || !usableSide(size.height()))
        size = CssPageSize(CssPageSize::PageSize::A4, Qt::Vertical).SizeF();

    NodeCounter counter;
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
            number = GetResetCounterPage(next) ? startNumbering : number + 1;
        }
        current = next;
    }
    root->SetString(DocumentFields::TOTAL_PAGES(), QString::number(lastNumber));
    if (!current)
        layoutDone = true;
}

} // namespace Report
