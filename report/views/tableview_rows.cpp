// Laying a table out part by part, its rows and cells, its break values and
// its drawing.
#include "report/views/tableview.h"

#include "report/css/cssalign.h"
#include "report/css/cssattr.h"
#include "report/css/cssbreak.h"
#include "report/css/csscolor.h"
#include "report/css/csslength.h"
#include "report/css/cssvalign.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "report/layout/layoutcontext.h"
#include "report/layout/layoutmsg.h"

#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace Report {

namespace {

// A span of zero or less counts as one column, so a walk over the cells of a row moves on with
// each cell.
int spanOf(const IView* cell)
{
    return std::max(1, cell->GetColSpan());
}

// Adds in 64 bits and stops at 1 << 30. Several cells with huge spans therefore can't overflow the
// int: column 1 << 30 plus any span gives 1 << 30 again.
int advance(int column, int span)
{
    return int(std::min<qint64>(qint64(column) + span, 1 << 30));
}

// Turns "auto" and invalid lengths into 0, so that they drop out of sums. Callers for whom "auto"
// means something else must test for it themselves, as layoutRow does for the row height.
double lengthOrZero(const CssLength& length)
{
    return length.Valid() && !length.Auto() ? length.Value() : 0;
}

// The view's "background-color" when it is set and not transparent.
std::optional<QColor> background(const IView* view)
{
    const ICssStyle* style = view->GetStyle();
    if (!style->GetAttribute(CssAttr::AttrBackgroundColor))
        return std::nullopt;
    const CssColor& color = style->GetBackgroundColor();
    // Full transparency counts as no colour at all, so in Draw a row with a transparent background
    // still takes the background of its section.
    if (!color.Value().isValid() || color.Value().alpha() == 0)
        return std::nullopt;
    return color.Value();
}

} // namespace

// Accepts null. The test for the class keeps it from being added twice, since a head or foot that
// lives on through several layouts comes by here each time.
void TableView::markFollowing(IView* view)
{
    static const QString following = QStringLiteral("following-view");
    if (view && !view->GetPseudoClasses().contains(following))
        view->AddPseudoClass(following);
}

void TableView::flushRowContent(IView* row)
{
    // Named content moved by a cell reaches the table, where the foot and
    // the page can take it up.
    row->FlushContentBuffer();
    if (IView* section = row->GetParentView())
        section->FlushContentBuffer();
}

// Expects a caption view freshly made by Layout. A caption is not continued in the next part: what
// doesn't fit is reported with a message and deleted. The messages of that remainder go first,
// while its views still exist.
void TableView::layoutCaption(
    IBaseDevice& device, LayoutContext& context, const QSizeF& size, int& state, int flags)
{
    if (!captionView || !captionView->IsVisible())
        return;
    if (!firstPart || continuation)
        markFollowing(captionView);
    if (IView* rest = captionView->Layout(device, context, size, state, flags)) {
        context.AddMessage(LayoutMsg(LayoutMsg::TableCellExceedsSize, QString(), captionView,
            captionView->GetDocNode().GetDataRef()));
        context.RemoveMessagesOfTree(rest);
        delete rest;
    }
}

// Undoes the split made by an earlier layout of this part, so that fillBody can choose again from
// index 0. Placed rows go in front to keep the order: placed r0, r1 and pending r2 become pending
// r0, r1, r2. Clearing the placed list leaves each row in one list only.
void TableView::moveRowsBack()
{
    if (!bodyView || !pendingRows)
        return;
    QList<IView*>& placed = bodyView->GetChilds();
    if (placed.isEmpty())
        return;
    QList<IView*>& pending = pendingRows->GetChilds();
    pending = placed + pending;
    placed.clear();
}

// Lays out one part of the table and returns a sibling view for the rows left over, or null when
// there are none or the layout was cancelled. Columns are measured once, on the first call. Later
// calls reuse the views, put the body rows back and choose anew which of them fit.
IView* TableView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& size, int& state, int flags)
{
    if (!GetStyle())
        return nullptr;
    SetSize(size);
    const bool firstLayout = !childsCreated;
    if (firstLayout) {
        childsCreated = true;
        firstPart = true;
        columnsChanged = false;
        context.SetIncrementMaxWithPos(true);
        // Each early return on cancelling has to switch the increment mode off again, or it would
        // stay on in the context for whatever is laid out next.
        const auto cancelled = [&context] {
            if (!context.IsLayoutingCancelled())
                return false;
            context.SetIncrementMaxWithPos(false);
            return true;
        };
        CreateTableChilds(context);
        if (cancelled())
            return nullptr;
        borderWidth = ComputeBorderWidth(device, context, size);
        if (cancelled())
            return nullptr;
        LayoutColumns(device, context, size, flags & LAYOUT_COLUMNS_ONLY);
        if (cancelled())
            return nullptr;
        CalculateColumnWidth(size, columnsChanged);
        columnsChanged = true;
        context.SetIncrementMaxWithPos(false);
        // The caller wanted widths only: the columns are ready by now, and no rows have been
        // placed.
        if (flags & LAYOUT_COLUMNS_ONLY)
            return nullptr;
        const auto* table = dynamic_cast<const TableNode*>(&node);
        continuation = table && table->IsContinuation();
        // The head and foot rows measured with the columns keep the widths
        // the measure gave their cells; a following part makes its own.
        for (BlockView* section : { headView, footView }) {
            if (!continuation || !section)
                continue;
            QList<IView*>& rows = section->GetChilds();
            for (IView* row : rows) {
                context.RemoveMessagesOfTree(row);
                delete row;
            }
            rows.clear();
        }
    } else if (firstPart) {
        // A repeated layout may come with another size, so the first part works out its column
        // widths again. Following parts skip this step.
        CalculateColumnWidth(size, columnsChanged);
    }

    const double avail = GetContentRect(size).height();
    const double bw = borderWidth;
    // y adds up the unscaled height used so far, starting with the top border line. Caption, head
    // and foot are added before the body. With border 1, one head row of 20 and one foot row of
    // 15, y is 1 + 21 + 1 + 16 = 39.
    double y = bw;
    if (const auto* table = dynamic_cast<const TableNode*>(&node)) {
        const VirtualNode* caption = table->GetCaption();
        // The caption is made anew in each layout, unlike head and foot, whose rows are made only
        // while their section is empty.
        context.RemoveMessagesOfTree(captionView);
        delete captionView;
        captionView = nullptr;
        // An empty caption still takes the room of its margins and padding.
        if (caption)
            captionView = CreateView(*caption, this);
        if (headView && headView->GetChilds().isEmpty())
            makeSectionRows(headView, table->GetHeader(), nullptr);
        if (footView && footView->GetChilds().isEmpty())
            makeSectionRows(footView, table->GetFooter(), nullptr);
    }
    // The rows of this part hand their named content to this part; the
    // first part takes the rows back afterwards, so that no part deleted
    // before it stays their parent.
    if (pendingRows)
        pendingRows->SetParent(this);

    // Reset before anything of this part is laid out, so that the test after fillBody tells only
    // of content changed by this layout.
    ClearContentChanged();
    context.SetIncrementMaxWithPos(true);
    layoutCaption(device, context, size, state, flags);
    if (captionView && captionView->IsVisible())
        y += captionView->GetSize().height();
    // The foot is laid out ahead of the body because its height must already be in y when fillBody
    // decides which rows still fit above it.
    for (BlockView* section : { headView, footView }) {
        if (!section || !section->IsVisible())
            continue;
        if (!firstPart || continuation)
            markFollowing(section);
        for (IView* row : section->GetChilds()) {
            if (!row->IsVisible())
                continue;
            LayoutRow(row, device, context, size);
            y += row->GetSize().height() + bw;
        }
        if (section == headView)
            y += bw;
    }
    context.SetIncrementMaxWithPos(false);

    // fillBody reads the pending rows only, so rows placed by an earlier layout have to be back
    // among them first.
    moveRowsBack();
    const int end = fillBody(device, context, avail, y, flags);
    // The foot may show what the body rows of this part moved out (a total
    // carried forward): its cells are laid out anew with that content.
    if (IsContentChanged() && footView) {
        // The cells already have a size that fits, so layoutRow would keep them as they are. The
        // last argument forces it to empty them and lay them out again.
        const Grid grid = buildGrid();
        for (IView* row : footView->GetChilds()) {
            layoutRow(row, grid, device, context, true);
            flushRowContent(row);
        }
    }
    // The rows that stay change lists only now. Of ten pending rows with end = 7, seven go to the
    // body and three wait for the sibling. Borders and size below are worked out after this move
    // because the size counts the rows of the body.
    if (bodyView && pendingRows && end > 0) {
        QList<IView*>& pending = pendingRows->GetChilds();
        bodyView->GetChilds().append(pending.mid(0, end));
        pending.erase(pending.begin(), pending.begin() + end);
    }
    // Only the whole document's pass, whose views are thrown away, goes
    // without a grid: a table measured beforehand is first laid out on its page.
    if (!firstLayout || !(flags & LAYOUT_WHOLE_DOCUMENT))
        LayoutBorders(device, context, size);
    if (pendingRows)
        pendingRows->SetParent(owner);
    // Replaces the size offered by the caller with the one the placed rows really take up.
    SetSize(GetContentExtention(size));
    FlushContentBuffer();

    if (bodyView && pendingRows && !pendingRows->GetChilds().isEmpty()
        && !context.IsLayoutingCancelled())
        return CreateSiblingView({});
    context.IncrLayoutStep(1);
    return nullptr;
}

// Returns how many pending rows, counted from the front, stay in this part; the caller moves them.
// y is the height already used by caption, head and foot. Rows are laid out one at a time until
// one doesn't fit or a forced break ends the part.
int TableView::fillBody(
    IBaseDevice& device, LayoutContext& context, double avail, double y, int flags)
{
    if (!bodyView || !pendingRows)
        return 0;
    const ICssStyle* style = GetStyle();
    // With this set, lack of room doesn't split the body, but a forced break before or after a row
    // still does.
    const bool avoidInside = CssBreak(style->GetAttribute(CssAttr::AttrPageBreakInside)).Avoid();
    // The number of visible rows that must be placed before lack of room may end the part. With 3,
    // the first three stay even if they overflow; unset gives 0.
    const double orphans = lengthOrZero(CssLength(style->GetAttribute(CssAttr::AttrOrphans)));
    // A table whose height nothing limits (the whole-document pass, or a
    // table measured inside a cell, whose continuation would be dropped)
    // keeps every row.
    const bool nobreak = flags & (LAYOUT_WHOLE_DOCUMENT | LAYOUT_UNLIMITED_HEIGHT);
    const double scaling = GetScaling();
    const Grid grid = buildGrid();
    const QList<IView*>& rows = pendingRows->GetChilds();
    int it = 0;
    int count = 0;
    bool prevAfter = false;
    // Index of the first row in the current run of rows that must not be parted, or -1 outside
    // such a run.
    int group = -1;
    while (it < rows.size() && !context.IsLayoutingCancelled()) {
        IView* row = rows.at(it);
        // A forced break before the very first row is ignored here. Otherwise the part would stay
        // empty and the next one would meet the same row again.
        if (it > 0 && !nobreak && row->PageBreakBefore().Always())
            break;
        layoutRow(row, grid, device, context);
        if (!columnsChanged)
            context.IncrLayoutStep(1);
        // A hidden row goes with this part but takes no height, doesn't count towards the orphans
        // and ends a run of rows kept together.
        if (!row->IsVisible()) {
            group = -1;
            context.IncrLayoutStep(1);
            ++it;
            continue;
        }
        const double h = row->GetSize().height() + borderWidth;
        // The row has to be laid out before this test, as its height is not known earlier. The
        // condition it > 0 keeps at least one row in the part, however tall, so that each part
        // uses up some rows.
        if (count >= orphans && !avoidInside && avail < (y + h) * scaling && !nobreak && it > 0) {
            // A group kept together moves whole, unless fewer than four rows
            // would stay behind.
            if (group >= 4) {
                ClearContentBuffer();
                it = group;
            }
            break;
        }
        // Only a row that stays in this part hands its content on.
        flushRowContent(row);
        // The row asking for the break still belongs to this part, hence the step forward before
        // leaving. If it was the last row, nothing is pending and no sibling is made.
        if (!nobreak && row->PageBreakAfter().Always()) {
            ++it;
            break;
        }
        ++count;
        y += h;
        if (!nobreak) {
            // A break between two rows is avoided if either side asks for it: the upper row
            // through its "after" or the lower one through its "before". A row tied only to the
            // next one starts a run; one tied to the row above continues the run, or starts one if
            // a hidden row has just ended it.
            const bool before = prevAfter || row->PageBreakBefore().Avoid();
            const bool after = row->PageBreakAfter().Avoid();
            const bool next = it + 1 < rows.size() && rows.at(it + 1)->PageBreakBefore().Avoid();
            if (!before && !after && !next)
                group = -1;
            else if (!before || group < 0)
                group = it;
            prevAfter = after;
        }
        context.IncrLayoutStep(1);
        ++it;
    }
    return it;
}

// For single rows, as in head and foot: builds the grid on each call and hands the content on at
// once. fillBody uses layoutRow instead, to share one grid and to hold the content back until the
// row is known to fit.
void TableView::LayoutRow(IView* row, IBaseDevice& device, LayoutContext& context, const QSizeF&)
{
    layoutRow(row, buildGrid(), device, context);
    if (row)
        flushRowContent(row);
}

// Works in two passes. The first measures the cells and gathers the row height and the shared
// baselines; the second sets the positions, which depend on all cells. Cells that already fit keep
// their layout unless "again" is set. A cancelled layout returns midway, with the row only partly
// measured or placed.
void TableView::layoutRow(
    IView* row, const Grid& grid, IBaseDevice& device, LayoutContext& context, bool again)
{
    if (!row)
        return;
    const double bw = borderWidth;
    const int n = grid.Count();
    const double pT = lengthOrZero(ComputeAbsoluteHeight(row, CssAttr::AttrPaddingTop));
    const double pB = lengthOrZero(ComputeAbsoluteHeight(row, CssAttr::AttrPaddingBottom));
    const CssLength height = ComputeAbsoluteHeight(row, CssAttr::AttrHeight);
    const bool heightAuto = !height.Valid() || height.Auto();
    const double H = heightAuto ? -1 : height.Value();
    // The height for the cells. A fixed height of 30 with paddings 2 and 3 leaves 25; with an
    // automatic height it starts at 0 and grows to the tallest cell.
    double hc = heightAuto ? 0 : H - pT - pB;

    // What the placing of each cell needs from its measuring: read once.
    struct Placed
    {
        double width;
        CssVAlign valign;
        double baseline;
        double lowerBaseline;
    };
    QVarLengthArray<Placed, 16> placed;
    // A is the largest distance from cell top to first baseline, Bd the largest from first to
    // lower baseline, and Cb the largest from first baseline to cell bottom. Dbb and Eb are the
    // largest distances above and below the lower baseline, taken from the cells aligned on that
    // one.
    double A = 0;
    double Bd = 0;
    double Cb = 0;
    double Dbb = 0;
    double Eb = 0;
    int column = 0;
    for (IView* cell : row->GetChilds()) {
        if (context.IsLayoutingCancelled())
            return;
        const int span = spanOf(cell);
        // All columns under the cell are hidden. Its named content is still applied, but it gets
        // no entry in "placed", so the second pass must skip by the same test.
        if (grid.VisibleCount(column, span) == 0) {
            cell->ApplyContent(true);
            column = advance(column, span);
            continue;
        }
        const QSizeF current = cell->GetSize();
        const double sw = grid.SpanWidth(column, span, bw);
        // A cell is laid out again if it has no width yet, is wider than its columns, could use
        // more width than it has, or is taller than a fixed row. A cell 40 wide with a maximum of
        // 40 stays untouched in a column of 60; with a maximum of 80 it is laid out anew.
        if (again || current.width() == 0 || current.width() > sw
            || cell->GetMaxWidth() > current.width() || (!heightAuto && current.height() > H)) {
            if (again) {
                // Views of the content shown before would be kept by the flow.
                QList<IView*>& old = cell->GetChilds();
                while (!old.isEmpty()) {
                    IView* view = old.takeLast();
                    context.RemoveMessagesOfTree(view);
                    delete view;
                }
            }
            int state = 0;
            IView* rest = cell->Layout(device, context, QSizeF(sw, heightAuto ? -1 : hc), state,
                heightAuto ? LAYOUT_UNLIMITED_HEIGHT : 0);
            // Cells are not continued in another part, so whatever is left over is dropped. With
            // an unlimited height nothing should be left, hence the warning in that case only.
            if (rest) {
                if (heightAuto)
                    qWarning("Report layout: cell wrapped onto multiple view");
                context.RemoveMessagesOfTree(rest);
                delete rest;
            }
        } else {
            // A row placed again moves its named content again, for the part
            // that now holds it.
            cell->ApplyContent(true);
            cell->FlushContentBuffer();
        }
        const double ch = cell->GetSize().height();
        if (heightAuto)
            hc = std::max(hc, ch);
        const CssVAlign valign(cell->GetStyle()->GetAttribute(CssAttr::AttrVerticalAlign));
        double bl = 0;
        double lb = 0;
        if (valign.BaselineBottom()) {
            bl = cell->GetBaseline(device);
            lb = cell->GetLowerBaseline(device);
            Dbb = std::max(Dbb, lb);
            Bd = std::max(Bd, lb - bl);
            Eb = std::max(Eb, ch - lb);
        } else if (!valign.Top() && !valign.Middle() && !valign.Bottom()) {
            // Placed on the baseline, so measured on it too.
            bl = cell->GetBaseline(device);
            lb = cell->GetLowerBaseline(device);
            A = std::max(A, bl);
            Bd = std::max(Bd, lb - bl);
            Cb = std::max(Cb, ch - bl);
        }
        placed.append({ sw, valign, bl, lb });
        context.IncrLayoutStep(1);
        column = advance(column, span);
    }
    // Brings both kinds of baseline cells onto common lines at A and A + Bd. A baseline cell with
    // baselines 10 and 34 and height 40 gives A 10, Bd 24, Cb 30; a one-line bottom cell with
    // baseline 12 and height 16 gives Dbb 12, Eb 4. A stays 10, Eb becomes 30 - 24 = 6 and the
    // height 40. The second cell is then shifted by 10 + 24 - 12 = 22.
    A = std::max(A, Dbb - Bd);
    Eb = std::max(Cb - Bd, Eb);
    hc = std::max(A + Bd + Eb, hc);
    row->SetSize(QSizeF(0, heightAuto ? hc + pT + pB : hc));

    const double yb = bw / 2 + pT;
    column = 0;
    // Walks the measurements in step with the cells that aren't skipped. Both loops must keep the
    // same skip test and order, or a cell would get the values of its neighbour.
    const Placed* next = placed.constData();
    for (IView* cell : row->GetChilds()) {
        if (context.IsLayoutingCancelled())
            return;
        const int span = spanOf(cell);
        if (grid.VisibleCount(column, span) == 0) {
            column = advance(column, span);
            continue;
        }
        const Placed& p = *next++;
        const QSizeF s = cell->GetSize();
        const double sw = p.width;
        const CssAlign align(cell->GetStyle()->GetAttribute(CssAttr::AttrTextAlign));
        // With span width 100, cell width 60 and border 2, the offset is 1 on the left, 39 on the
        // right and 19.5 in the centre.
        double dx = bw / 2;
        if (align.Right())
            dx = sw - s.width() - bw / 2;
        else if (align.Center())
            dx = (sw - s.width() - bw / 2) / 2;
        const double x = grid.lines[std::min(column, n)] + bw / 2 + dx;
        const CssVAlign& valign = p.valign;
        double y = 0;
        if (valign.Top())
            y = bw / 2 + pT + yb;
        else if (valign.Middle())
            y = (hc - s.height()) / 2 + pT + yb;
        else if (valign.Bottom())
            y = hc + pT - s.height() + yb;
        else if (valign.BaselineBottom())
            y = A + Bd - p.lowerBaseline + pT + yb;
        else
            y = A - p.baseline + pT + yb;
        cell->SetPos(QPointF(x, y));
        column = advance(column, span);
    }
}

// Counts one border line for each visible column and row; GetContentExtention adds the closing
// one. Two visible columns of 50 with border 2 give 104 here and 106 there. Pending rows are not
// counted, so the body must be filled first.
QSizeF TableView::CalculateContentSize()
{
    const Grid grid = buildGrid();
    double width = 0;
    for (int i = 0; i < grid.Count(); ++i) {
        if (grid.visible[i])
            width += borderWidth + columns->at(i)->GetSize().width();
    }
    double height = 0;
    if (captionView && captionView->IsVisible())
        height += captionView->GetSize().height();
    for (BlockView* section : { headView, bodyView, footView }) {
        if (!section || !section->IsVisible())
            continue;
        for (IView* row : section->GetChilds()) {
            if (row->IsVisible())
                height += borderWidth + row->GetSize().height();
        }
    }
    return QSizeF(width, height);
}

QSizeF TableView::GetContentExtention(const QSizeF&)
{
    const QSizeF content = CalculateContentSize();
    return QSizeF(content.width() + borderWidth + GetCssMarginLeft() + GetCssBorderWidthLeft()
            + GetCssPaddingLeft() + GetCssMarginRight() + GetCssBorderWidthRight()
            + GetCssPaddingRight(),
        content.height() + borderWidth + GetCssMarginTop() + GetCssBorderWidthTop()
            + GetCssPaddingTop() + GetCssMarginBottom() + GetCssBorderWidthBottom()
            + GetCssPaddingBottom());
}

// Paints from back to front: table, columns, section or row, cells, the contents of the row and
// finally the border grid. Later fills cover earlier ones, so this order decides which background
// wins.
void TableView::Draw(IBaseDevice& device) const
{
    if (!GetStyle())
        return;
    const double bw = borderWidth;
    device.SaveTransformation();
    ApplyStyleTransform(device);
    device.ConcatTransformation(QTransform::fromTranslate(GetPos().x(), GetPos().y()));
    DrawBookmarks(device);
    double captionHeight = 0;
    if (captionView && captionView->IsVisible()) {
        captionView->Draw(device);
        captionHeight = captionView->GetSize().height();
        device.ConcatTransformation(QTransform::fromTranslate(0, captionHeight));
    }
    // The scale is applied after the caption has been drawn and stepped over, so it affects only
    // the box below.
    const double s = GetScaling();
    device.ConcatTransformation(QTransform::fromScale(s, s));
    // The caption is drawn above the box: the box's backgrounds end where
    // the grid ends instead of the caption's height further down.
    const QSizeF own = AbstractView::GetSize(QSizeF());
    const QSizeF box(own.width(), std::max(0.0, own.height() - captionHeight));
    const std::optional<QColor> tableBackground = background(this);
    if (tableBackground)
        device.DrawFill(*tableBackground, GetBorderRect(box));
    const QRectF content = GetContentRect(box);
    device.ConcatTransformation(QTransform::fromTranslate(content.x(), content.y()));
    const QSizeF cs = content.size();
    if (tableBackground)
        device.DrawFill(*tableBackground, QRectF(bw / 2, bw / 2, cs.width(), cs.height()));

    const Grid grid = buildGrid();
    const int n = grid.Count();
    for (int k = 0; k < n; ++k) {
        if (!grid.visible[k])
            continue;
        if (const std::optional<QColor> color = background(columns->at(k))) {
            // The fill runs the full height of the grid, so a column colour also lies behind head
            // and foot rows.
            device.DrawFill(*color,
                QRectF(grid.lines[k], bw / 2, grid.lines[k + 1] - grid.lines[k], cs.height()));
        }
    }

    // The loop below shifts the origin down row by row. This second save lets the border grid
    // start again from the corner of the content area.
    device.SaveTransformation();
    device.ConcatTransformation(QTransform::fromTranslate(bw / 2, bw / 2));
    // The rows of a hidden section were never laid out: they draw nothing.
    for (BlockView* section : { headView, bodyView, footView }) {
        if (!section || !section->IsVisible())
            continue;
        const std::optional<QColor> sectionBackground = background(section);
        for (IView* row : section->GetChilds()) {
            if (!row->IsVisible())
                continue;
            const double R = row->GetSize().height() + bw;
            std::optional<QColor> rowBackground = background(row);
            // The section colour stands in for a missing row colour and is not painted beneath
            // one, so a half-transparent row colour doesn't mix with it.
            if (!rowBackground)
                rowBackground = sectionBackground;
            if (rowBackground)
                device.DrawFill(*rowBackground, QRectF(0, 0, cs.width(), R));
            int column = 0;
            for (IView* cell : row->GetChilds()) {
                const int span = spanOf(cell);
                const std::optional<QColor> color
                    = cell->IsVisible() ? background(cell) : std::nullopt;
                // The bound is taken in 64 bits and cut at the column count, so a huge span can
                // neither overflow nor read past the grid lines. Without a colour the loop doesn't
                // run, but the column still moves on below.
                for (int k = column; color && k < std::min<qint64>(qint64(column) + span, n); ++k) {
                    if (grid.visible[k]) {
                        device.DrawFill(
                            *color, QRectF(grid.lines[k], 0, grid.lines[k + 1] - grid.lines[k], R));
                    }
                }
                column = advance(column, span);
            }
            row->Draw(device);
            device.ConcatTransformation(QTransform::fromTranslate(0, R));
        }
    }
    device.RestoreTrasformation();
    borderGrid.Draw(device);
    device.RestoreTrasformation();
}

// The table's own value wins unless it is "auto"; then the first body row of this part speaks for
// the table. That passes on a forced break which fillBody ignores on the first row. While the body
// is empty, the own value is returned.
CssBreak TableView::PageBreakBefore() const
{
    const CssBreak own = AbstractView::PageBreakBefore();
    if (!own.Auto() || !bodyView || bodyView->GetChilds().isEmpty())
        return own;
    return bodyView->GetChilds().first()->PageBreakBefore();
}

CssBreak TableView::ColumnBreakBefore() const
{
    const CssBreak own = AbstractView::ColumnBreakBefore();
    if (!own.Auto() || !bodyView || bodyView->GetChilds().isEmpty())
        return own;
    return bodyView->GetChilds().first()->ColumnBreakBefore();
}

// Mirrors PageBreakBefore with the last body row. That is the last row placed in this part, so the
// answer can differ from part to part.
CssBreak TableView::PageBreakAfter() const
{
    const CssBreak own = AbstractView::PageBreakAfter();
    if (!own.Auto() || !bodyView || bodyView->GetChilds().isEmpty())
        return own;
    return bodyView->GetChilds().last()->PageBreakAfter();
}

CssBreak TableView::ColumnBreakAfter() const
{
    const CssBreak own = AbstractView::ColumnBreakAfter();
    if (!own.Auto() || !bodyView || bodyView->GetChilds().isEmpty())
        return own;
    return bodyView->GetChilds().last()->ColumnBreakAfter();
}

} // namespace Report
