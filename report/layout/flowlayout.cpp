/*
 * Runs one loop over a current view, which is a child left from an earlier layout, a view newly
 * made from the next content node, or the remainder of the view just placed. Each view is laid out
 * on trial in the room left, then placed, retried on a new line, handed back or dropped. Positions
 * are kept right as the lines grow by shifting the views already placed, for which the loop keeps
 * separate lists for the current line and for each alignment. Run edits the block's own child list
 * in place, so its child position marks the border between views dealt with and views still
 * waiting.
 */
#include "report/layout/flowlayout.h"

#include "report/css/cssalign.h"
#include "report/css/cssattr.h"
#include "report/css/cssbreak.h"
#include "report/css/cssdisplay.h"
#include "report/css/cssfontsize.h"
#include "report/css/csslength.h"
#include "report/css/cssposition.h"
#include "report/css/icssstyle.h"
#include "report/document/inode.h"
#include "report/layout/layoutcontext.h"
#include "report/layout/layoutmsg.h"
#include "report/views/iview.h"

#include <QPointF>
#include <QRectF>
#include <QVarLengthArray>

#include <algorithm>

namespace Report {

namespace {

// The run's working state over the block's child list. The child position
// stays right when a view before it leaves the list.
class Run
{
public:
    Run(IView* block, LayoutContext& context)
        : block(block)
        , childs(block->GetChilds())
        , context(context)
    {
    }

    void removeFromList(IView* view)
    {
        // With the position at 3, removing index 1 moves it to 2, which is still the same waiting
        // view.
        const int index = childs.indexOf(view);
        if (index < 0)
            return;
        childs.removeAt(index);
        if (index < childPos)
            --childPos;
    }

    // The view leaves the list, its messages are withdrawn and it is deleted.
    void discard(IView* view)
    {
        if (!view)
            return;
        removeFromList(view);
        context.RemoveMessagesOfTree(view);
        delete view;
    }

    // A view made by this run enters the list at the child position.
    void addNew(IView* view)
    {
        if (childPos >= childs.size()) {
            block->AddChild(view);
            childPos = childs.size();
        } else {
            // Inserting straight into the list bypasses AddChild(), so the parent is set by hand.
            view->SetParent(block);
            childs.insert(childPos, view);
            ++childPos;
        }
    }

    IView* block;
    QList<IView*>& childs;
    LayoutContext& context;
    int childPos = 0;
};

// A line's views, kept on the stack: a table lays out a flow for every cell
// of every row, most with one view.
using LineViews = QVarLengthArray<IView*, 4>;

template <typename Views>
void shift(Views& views, double dx, double dy)
{
    for (IView* child : views)
        child->ShiftPos(dx, dy);
}

double textIndent(const IView* block, double availableWidth)
{
    const ICssStyle* style = block->GetStyle();
    const CssLength indent(style->GetAttribute(CssAttr::AttrTextIndent));
    if (indent.Absolute())
        return indent.Value();
    // A percentage is held as a fraction: 0.1 on a width of 500 indents by 50. A font-relative 2
    // at size 10 gives 20.
    if (indent.Percentage())
        return indent.Value() * availableWidth;
    if (indent.RelativeToFont())
        return indent.Value() * style->GetFontSize().Value();
    return 0;
}

} // namespace

FlowLayout::FlowLayout(IView* view, const ICssStyleSheet* sheet, const QSizeF& size, int flags)
    : view(view)
    , sheet(sheet)
    , size(size)
    , flags(flags)
{
}

void FlowLayout::ShiftChilds(QList<IView*>& views, double dx, double dy)
{
    shift(views, dx, dy);
}

QList<IView*> FlowLayout::Layout(IBaseDevice& device, LayoutContext& context, int& state)
{
    QList<IView*> result;
    if (!view || !sheet)
        return result;
    Run run(view, context);
    const QList<INode*>* content = view->GetContent();
    IView* current = nullptr;
    // Content beyond a clipping block's height is dropped, with the views
    // after it, instead of going to the next page.
    bool clipped = false;

    if (!content || content->isEmpty()) {
        // Nothing to lay out here (the content went elsewhere): views of an
        // earlier layout would only come back on every following page.
        while (!run.childs.isEmpty())
            run.discard(run.childs.last());
    } else {
        const ICssStyle* blockStyle = view->GetStyle();
        const bool avoidBreakInside
            = CssBreak(blockStyle->GetAttribute(CssAttr::AttrLineBreakInside)).Avoid();
        const CssAlign blockAlign(blockStyle->GetAttribute(CssAttr::AttrTextAlign));
        const double indent = textIndent(view, size.width());

        int contentPos = 0;
        bool existing = false;
        double x = 0;
        double lineTop = 0;
        double lineBaseline = 0;
        double bottom = 0;
        double widest = 0;
        bool breakPending = false;
        bool stop = false;
        bool newLinePending = false;
        bool first = true;
        LineViews line;
        LineViews lefts;
        LineViews centred;
        LineViews rights;

        // A new line starts at the lowest edge reached so far, with an empty baseline that its
        // first views raise again.
        const auto startLine = [&](double startX) {
            line.clear();
            x = startX;
            lineBaseline = 0;
            lineTop = bottom;
            newLinePending = false;
        };

        while (current || contentPos < content->size()) {
            if (context.IsLayoutingCancelled()) {
                run.discard(current);
                current = nullptr;
                break;
            }
            if (!current) {
                if (run.childPos >= run.childs.size()) {
                    current = view->CreateView(*content->at(contentPos), view);
                    current->AddPseudoClass(QStringLiteral("first-child"));
                    current->AddPseudoClass(QStringLiteral("first-view"));
                    ++contentPos;
                    existing = false;
                } else {
                    // The position moves past the view as it is taken, so the discards below and
                    // the final hand-back begin behind it.
                    current = run.childs.at(run.childPos++);
                    existing = true;
                    const INode* node = &current->GetDocNode();
                    // Further children of the same node are its continuations from an earlier
                    // layout. Laying this view out makes its remainder anew, so keeping them would
                    // show the content twice.
                    while (run.childPos < run.childs.size()
                        && &run.childs.at(run.childPos)->GetDocNode() == node)
                        run.discard(run.childs.at(run.childPos));
                    // Content resumes after this view's node. The search goes forward first, so
                    // that a node listed twice matches its next place, and then from the start; a
                    // node not found ends the creation of new views.
                    int index = content->indexOf(const_cast<INode*>(node), contentPos);
                    if (index < 0)
                        index = content->indexOf(const_cast<INode*>(node));
                    contentPos = index < 0 ? content->size() : index + 1;
                }
                // A forced break does not count before the first placed view. Otherwise a view
                // handed to the next page would ask for a break there again, and so on without
                // end.
                if (!first && !(flags & IView::LAYOUT_WHOLE_DOCUMENT)
                    && current->PageBreakBefore().Always())
                    breakPending = true;
            }
            if (breakPending || stop)
                break;

            const ICssStyle* style = current->GetStyle();
            // The node's content position has already moved on, so the view leaves no gap and is
            // not made again in this run.
            if (style->GetDisplay().None()) {
                run.discard(current);
                current = nullptr;
                continue;
            }
            const bool isBlock = style->GetDisplay().Block();
            // Under LAYOUT_MIN_WIDTH each view gets its own line, so that the widest line becomes
            // the widest single view: inline views 30, 50 and 20 wide give 50 instead of 100.
            if (newLinePending)
                startLine(indent);
            else if (current->LineBreakBefore().Always() || isBlock
                || (flags & IView::LAYOUT_MIN_WIDTH))
                startLine(0);

            // An absolute view is laid out in its own rectangle and leaves the line, the bottom
            // and the first-view flag untouched. What does not fit that rectangle is deleted, not
            // continued.
            if (style->GetPosition().Absolute()) {
                const QRectF r = view->GetAbsoluteRect(current);
                IView* rest = current->Layout(device, context, r.size(), state, flags);
                current->SetPos(r.topLeft());
                if (!existing)
                    run.addNew(current);
                context.RemoveMessagesOfTree(rest);
                delete rest;
                current = nullptr;
                continue;
            }

            IView* rest = current->Layout(
                device, context, QSizeF(size.width() - x, size.height() - lineTop), state, flags);
            const QSizeF s = current->GetSize();
            const double w = s.width();
            const double h = s.height();
            const double b = current->GetBaseline(device);

            // Half a unit of overflow is tolerated against rounding: in a height of 100, a view
            // 20.4 high at 80 fits and one 20.5 high does not.
            const bool fitsHeight = size.height() > lineTop + h - 0.5
                || (flags & (IView::LAYOUT_UNLIMITED_HEIGHT | IView::LAYOUT_WHOLE_DOCUMENT));
            bool wrap = false;
            if (fitsHeight) {
                // A view alone on its line counts as fitting however wide it is; wrapping it would
                // bring it back to an equally empty line for ever.
                const bool fitsWidth = size.width() > x + w - 0.5
                    || (flags & (IView::LAYOUT_MAX_WIDTH | IView::LAYOUT_MIN_WIDTH))
                    || line.isEmpty() || avoidBreakInside;
                wrap = !fitsWidth;
            } else if (first) {
                // The first view is placed even though it is too high, because handing it back
                // would repeat the same failure on every following page. The loop then ends at its
                // next turn.
                stop = true;
            } else if (!line.isEmpty()) {
                // The view gets one retry on a line of its own. That line is empty, so a second
                // failure takes one of the branches below.
                wrap = true;
            } else if (!(flags & IView::LAYOUT_CLIP)) {
                // The current view is kept, and the check at the top of the loop breaks with it,
                // so it becomes the first view handed back.
                stop = true;
                context.RemoveMessagesOfTree(rest);
                delete rest;
                context.RemoveMessagesOfTree(current);
                continue;
            } else {
                // The message names the block and not the view that failed, since that view is
                // deleted just below.
                context.AddMessage(LayoutMsg(LayoutMsg::ContentExceedsSize, QString(), view,
                    view->GetDocNode().GetDataRef()));
                context.RemoveMessagesOfTree(rest);
                delete rest;
                run.discard(current);
                current = nullptr;
                clipped = true;
                break;
            }
            if (wrap) {
                // The view stays current and is laid out again at the start of the next line,
                // which produces its remainder afresh; the one from this trial must go.
                newLinePending = true;
                context.RemoveMessagesOfTree(rest);
                delete rest;
                context.RemoveMessagesOfTree(current);
                continue;
            }

            CssAlign align = blockAlign;
            if (isBlock) {
                const CssAlign own(style->GetAttribute(CssAttr::AttrTextAlign));
                if (own.Valid()) {
                    align = own;
                    // The flag goes back to the caller through the state argument.
                    if (own.Right() || own.Center())
                        state |= IView::STATE_WIDER_THAN_MEASURED;
                }
            }
            line.append(current);
            // The baselines meet here: on a line baseline of 8, a view with its own at 12 starts 4
            // above the line top. The baseline step below then moves the whole line down by 4.
            current->SetPos(QPointF(0, lineTop + lineBaseline - b));
            if (align.Right()) {
                rights.append(current);
                // The line already contains this view, so it moves left too. With a widest line of
                // 100, a view of 30 lands at 70; a following one of 20 pushes it to 50 and lands
                // at 80, ending at 100.
                current->ShiftPos(widest, 0);
                shift(line, -w, 0);
            } else if (align.Center()) {
                centred.append(current);
                // With a widest line of 100, a view of 30 lands at 35. A following one of 20 moves
                // it to 25 and lands at 55, so the pair covers 25 to 75.
                current->ShiftPos((widest + x) * 0.5, 0);
                shift(line, -w * 0.5, 0);
            } else {
                current->ShiftPos(x, 0);
                lefts.append(current);
            }
            x += w;
            // Right and centred views of all lines so far were placed against the old width, so
            // they move with the new one; left views stay.
            if (x > widest) {
                shift(rights, x - widest, 0);
                shift(centred, (x - widest) * 0.5, 0);
                widest = x;
            }
            if (b > lineBaseline) {
                shift(line, 0, b - lineBaseline);
                lineBaseline = b;
            }
            if (!existing)
                run.addNew(current);
            if (rest) {
                // A remainder does not continue beside its first part. An inline one goes on a new
                // line of this box, while a block's remainder means that the box is full.
                newLinePending = true;
                if (!(flags & IView::LAYOUT_WHOLE_DOCUMENT)
                    && (isBlock || rest->PageBreakBefore().Always()))
                    stop = true;
            } else if (!(flags & (IView::LAYOUT_UNLIMITED_HEIGHT | IView::LAYOUT_WHOLE_DOCUMENT))
                && current->PageBreakAfter().Always()) {
                // The break waits until the next view has been taken, so that this view is handed
                // back. If no content follows, nothing is returned and no empty page arises.
                breakPending = true;
            }
            bottom = std::max(bottom, lineTop + lineBaseline - b + h);
            current = rest;
            existing = false;
            first = false;
        }

        // So far the views are aligned to the widest line. In a box 300 wide with a widest line of
        // 200, right views move by another 100 and centred ones by 50. A box that shrinks to its
        // content skips this.
        if (!(flags & (IView::LAYOUT_MIN_WIDTH | IView::LAYOUT_SHRINK_WIDTH))
            && size.width() > widest) {
            shift(rights, size.width() - widest, 0);
            shift(centred, (size.width() - widest) * 0.5, 0);
        }
    }

    view->ApplyContent(false);

    if (clipped) {
        while (run.childs.size() > run.childPos)
            run.discard(run.childs.last());
        return result;
    }
    // The waiting views leave the block's list without being deleted; from here the caller owns
    // them.
    result = run.childs.mid(run.childPos);
    while (run.childs.size() > run.childPos)
        run.childs.removeLast();
    if (current && !result.contains(current))
        result.prepend(current);
    return result;
}

} // namespace Report
