// Column widths, the grid line width and the collapsed border grid of a
// table view.
#include "report/views/tableview.h"

#include "report/css/cssattr.h"
#include "report/css/cssborder.h"
#include "report/css/csslength.h"
#include "report/css/cssoverflow.h"
#include "report/css/cssstringvalue.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"
#include "report/document/textnode.h"
#include "report/layout/layoutcontext.h"
#include "report/layout/layoutmsg.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/views/cellview.h"
#include "report/views/cssviewfont.h"
#include "report/views/textview.h"

#include <QHash>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace Report {

namespace {

// A span of 0 covers one column, as the table node counts it.
int spanOf(const IView* cell)
{
    return std::max(1, cell->GetColSpan());
}

// Set and not "auto".
bool given(const CssLength& length)
{
    return length.Valid() && !length.Auto();
}

CssLength styleLength(const IView* view, int attribute)
{
    return CssLength(view->GetStyle()->GetAttribute(attribute));
}

double widestSide(const IView* view)
{
    const ICssStyle* style = view->GetStyle();
    double widest = 0;
    for (CssSide side : { CssSide::Left, CssSide::Top, CssSide::Right, CssSide::Bottom })
        widest = std::max(widest, CssBorder(style, side).GetWidth());
    return widest;
}

// The four borders of each style met, read from the style once: the grid of
// a long table asks for them at every cell of every row.
class StyleBorders
{
public:
    // Left, top, right and bottom.
    const std::array<CssBorder, 4>& operator()(const IView* view)
    {
        const ICssStyle* style = view->GetStyle();
        auto known = borders.constFind(style);
        if (known == borders.constEnd()) {
            known = borders.insert(style,
                { CssBorder(style, CssSide::Left), CssBorder(style, CssSide::Top),
                    CssBorder(style, CssSide::Right), CssBorder(style, CssSide::Bottom) });
        }
        return known.value();
    }
    const CssBorder& operator()(const IView* view, CssSide which)
    {
        return (*this)(view)[int(which)];
    }

private:
    QHash<const ICssStyle*, std::array<CssBorder, 4>> borders;
};

} // namespace

// What measuring found for the cells of one table: a cell whose content is
// one plain text gives the widths of any other cell of its style, room and
// text, and, where the cells' layouts are kept, the layout itself. Where
// the text's font gives every digit one width, which digits the text holds
// does not matter either, so that the dates and amounts of a long table are
// laid out a few times, not once per row.
class TableView::CellMeasures
{
public:
    struct Key
    {
        quint64 style = 0;
        double room = 0;
        int count = 0;
        QSizeF parent;
        // A cell without a text node lays out as none; one with an empty
        // text is as high as its font.
        bool textNode = false;
        // The cell's own text; where the style's digits share a width, the
        // key reads each digit as a nought (without making a text of it).
        QString text;
        bool foldDigits = false;
        size_t textHash = 0;
        bool operator==(const Key& other) const
        {
            return style == other.style && room == other.room && count == other.count
                && parent == other.parent && textNode == other.textNode
                && textHash == other.textHash && SameText(other);
        }
        static QChar Read(QChar c, bool fold)
        {
            return fold && c >= QLatin1Char('1') && c <= QLatin1Char('9') ? QLatin1Char('0') : c;
        }
        bool SameText(const Key& other) const
        {
            if (text.size() != other.text.size())
                return false;
            if (!foldDigits && !other.foldDigits)
                return text == other.text;
            const QChar* a = text.constData();
            const QChar* b = other.text.constData();
            for (int i = 0, n = text.size(); i < n; ++i)
                if (Read(a[i], foldDigits) != Read(b[i], other.foldDigits))
                    return false;
            return true;
        }
    };
    struct Found
    {
        int state;
        double minimum;
        // The widest measure and its room, taken where the narrowest one
        // did not show the whole text.
        double wideRoom;
        double desired;
        // The cell measured, still laid out as it was; and the progress
        // steps its layouts made.
        const IView* twin;
        int steps;
    };

    // `keepsLayouts` where the cells' layouts are drawn later.
    explicit CellMeasures(bool keepsLayouts)
        : keepsLayouts(keepsLayouts)
    {
    }
    // False for a cell whose content lays out in a way of its own.
    bool KeyOf(const IView* cell, double room, int count, Key& key) const;
    const Found* Find(const Key& key) const;
    // Also learns from the cell's text view whether its digits share a width.
    void Add(const Key& key, const Found& measured, IView* cell, IBaseDevice& device,
        LayoutContext& context);
    // Gives `cell` what measuring `found` gave: the widths alone where the
    // layout is thrown away.
    void Apply(const Found& found, IView* cell, LayoutContext& context) const;

private:
    const bool keepsLayouts;
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return key.textHash ^ qHash(key.room) ^ uint(key.count);
        }
    };
    std::unordered_map<Key, Found, KeyHash> found;
    // By the cell's style serial.
    QHash<quint64, bool> sameDigits;
    // The content size of the row whose cells are measured: asked once a row
    // rather than once a cell (measuring lays out no row).
    mutable const IView* sizedRow = nullptr;
    mutable QSizeF rowContent;
};

bool TableView::CellMeasures::KeyOf(const IView* cell, double room, int count, Key& key) const
{
    // A layout is taken over only by a cell view of the same kind.
    if (keepsLayouts && typeid(*cell) != typeid(CellView))
        return false;
    const QList<INode*>& own = cell->GetDocNode().GetChilds();
    const QList<INode*>* content = cell->GetContent();
    const IView* parent = cell->GetParentView();
    if (content != &own || own.size() > 1 || !parent)
        return false;
    // Its layout hands named content to the row, where other cells show it.
    const ICssStyle* style = cell->GetStyle();
    if (style->GetAttribute(CssAttr::AttrCopyTo) || style->GetAttribute(CssAttr::AttrClearContent))
        return false;
    key.style = style->GetSerial();
    key.room = room;
    key.count = count;
    if (parent != sizedRow) {
        sizedRow = parent;
        rowContent = parent->GetContentSize();
    }
    key.parent = rowContent;
    key.text.clear();
    key.foldDigits = false;
    key.textHash = size_t(key.style);
    key.textNode = !own.isEmpty();
    if (own.isEmpty())
        return true;
    // A plain text: no class, id, style or link of its own, which would give
    // its view a style or content of its own.
    const INode* text = own.first();
    if (&text->GetTag() != &TextNode::tag() || !text->GetClasses().isEmpty()
        || text->GetInlineStyle() || static_cast<const TextNode*>(text)->HasAttributes())
        return false;
    key.text = text->GetText();
    const QChar* const begin = key.text.constData();
    const QChar* const end = begin + key.text.size();
    const auto digits = sameDigits.constFind(key.style);
    // Outside ASCII the text may be written in runs of other fonts.
    key.foldDigits = digits != sameDigits.cend() && digits.value()
        && std::all_of(begin, end, [](QChar c) { return c.unicode() <= 0x7f; });
    size_t hash = key.textHash;
    for (const QChar* c = begin; c != end; ++c)
        hash = hash * 31 + Key::Read(*c, key.foldDigits).unicode();
    key.textHash = hash;
    return true;
}

const TableView::CellMeasures::Found* TableView::CellMeasures::Find(const Key& key) const
{
    const auto it = found.find(key);
    return it == found.end() ? nullptr : &it->second;
}

void TableView::CellMeasures::Add(const Key& key, const Found& measured, IView* cell,
    IBaseDevice& device, LayoutContext& context)
{
    // A layout to take over is one text view on the line, or none.
    const QList<IView*>& views = cell->GetChilds();
    if (keepsLayouts
        && (views.size() != (key.textNode ? 1 : 0)
            || (!views.isEmpty() && typeid(*views.first()) != typeid(TextView))))
        return;
    found.emplace(key, measured);
    if (key.text.isEmpty() || sameDigits.contains(key.style) || views.size() != 1)
        return;
    const CssViewFont& font = context.GetViewFont(device, views.first());
    const double width = device.GetTextMeasure(&font, QStringLiteral("0")).width();
    bool same = true;
    for (char digit = '1'; same && digit <= '9'; ++digit)
        same = device.GetTextMeasure(&font, QString(QLatin1Char(digit))).width() == width;
    sameDigits.insert(key.style, same);
    context.NoteDigitWidths(same);
}

void TableView::CellMeasures::Apply(const Found& known, IView* cell, LayoutContext& context) const
{
    if (!keepsLayouts)
        return;
    static_cast<BlockView*>(cell)->TakeTextLayoutOf(*static_cast<const BlockView*>(known.twin));
    context.IncrLayoutStep(known.steps);
}

int TableView::Grid::VisibleCount(int first, int count) const
{
    const int n = Count();
    if (first >= n || count <= 0)
        return 0;
    const int end = int(std::min<qint64>(qint64(first) + count, n));
    return visibleBefore[end] - visibleBefore[first];
}

double TableView::Grid::SpanWidth(int first, int count, double bw) const
{
    const int n = Count();
    if (first >= n || count <= 0)
        return 0;
    const int end = int(std::min<qint64>(qint64(first) + count, n));
    double width = 0;
    int shown = 0;
    for (int i = first; i < end; ++i) {
        if (!visible[i])
            continue;
        width += lines[i + 1] - lines[i] - bw;
        ++shown;
    }
    return shown > 1 ? width + (shown - 1) * bw : width;
}

TableView::Grid TableView::buildGrid() const
{
    Grid grid;
    const int n = std::min<int>(colCount, columns->size());
    grid.lines.resize(n + 1);
    grid.visibleBefore.resize(n + 1);
    grid.visible.resize(n);
    double x = borderWidth / 2;
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        grid.lines[i] = x;
        grid.visibleBefore[i] = shown;
        const IView* column = columns->at(i);
        grid.visible[i] = column->IsVisible();
        if (grid.visible[i]) {
            x += column->GetSize().width() + borderWidth;
            ++shown;
        }
    }
    grid.lines[n] = x;
    grid.visibleBefore[n] = shown;
    return grid;
}

double TableView::GetVertBorderPosition(unsigned short n) const
{
    const Grid grid = buildGrid();
    return grid.lines[std::min<int>(n, grid.Count())];
}

double TableView::GetColumnPosition(unsigned short n) const
{
    return GetVertBorderPosition(n) + borderWidth / 2;
}

double TableView::GetColumnWidth(unsigned short first, unsigned short count) const
{
    return buildGrid().SpanWidth(first, count, borderWidth);
}

unsigned short TableView::GetVisibleColCount(unsigned short first, unsigned short count) const
{
    if (columns->isEmpty())
        return 0;
    return static_cast<unsigned short>(buildGrid().VisibleCount(first, count));
}

void TableView::measureCell(IView* cell, int column, int span, IBaseDevice& device,
    LayoutContext& context, CellMeasures* known)
{
    const unsigned short first = static_cast<unsigned short>(column);
    const unsigned short count = static_cast<unsigned short>(std::min(span, colCount - column));
    int flags = LAYOUT_SHRINK_WIDTH | LAYOUT_UNLIMITED_HEIGHT;
    if (CssOverflow(cell->GetStyle()->GetAttribute(CssAttr::AttrOverflow)).Hidden())
        flags |= LAYOUT_CLIP;
    const bool single = count == 1;
    if (single && colLayout->HasFixLength(first))
        return;

    const double room = colLayout->GetLength(first, count);
    CellMeasures::Key key;
    if (known && !known->KeyOf(cell, room, count, key))
        known = nullptr;
    const CellMeasures::Found* found = known ? known->Find(key) : nullptr;
    if (found) {
        colLayout->SetMinimumLength(first, count, found->minimum);
        // The widest measure takes the room the narrowest left; where that
        // differs, the cell is measured as any other.
        const bool wide = found->state & STATE_WIDER_THAN_MEASURED;
        if (!wide || colLayout->GetLength(first, count) == found->wideRoom) {
            if (wide)
                colLayout->SetDesiredLength(first, count, found->desired);
            known->Apply(*found, cell, context);
            return;
        }
    }
    // A measure that wrapped or left a message is not one to stand for others.
    const int messages = known ? context.GetMessages().size() : 0;
    const int steps = context.GetLayoutSteps();
    bool plain = true;
    const auto measure = [&](double width, int extra, bool warn) {
        int state = 0;
        IView* rest
            = cell->Layout(device, context, QSizeF(width, single ? 0 : -1), state, flags | extra);
        if (rest) {
            plain = false;
            context.AddMessage(LayoutMsg(
                LayoutMsg::TableCellExceedsSize, QString(), cell, cell->GetDocNode().GetDataRef()));
            if (warn)
                qWarning("Report layout: cell wrapped onto multiple view");
            context.RemoveMessagesOfTree(rest);
            delete rest;
        }
        return state;
    };
    const auto learn = [&](int state, double minimum, double wideRoom, double desired) {
        if (known && !found && plain && context.GetMessages().size() == messages)
            known->Add(key,
                { state, minimum, wideRoom, desired, cell,
                    context.GetLayoutSteps() - steps },
                cell, device, context);
    };

    const int state = measure(room, LAYOUT_MIN_WIDTH, single);
    const double minimum = cell->GetSize().width();
    colLayout->SetMinimumLength(first, count, minimum);
    if (!(state & STATE_WIDER_THAN_MEASURED)) {
        learn(state, minimum, 0, 0);
        return;
    }
    if (single)
        context.RemoveMessages(cell);
    const double wideRoom = colLayout->GetLength(first, count);
    measure(wideRoom, LAYOUT_MAX_WIDTH, true);
    const double desired = cell->GetSize().width();
    colLayout->SetDesiredLength(first, count, desired);
    learn(state, minimum, wideRoom, desired);
}

void TableView::LayoutColumns(
    IBaseDevice& device, LayoutContext& context, const QSizeF& size, bool measureOnly)
{
    const ICssStyle* style = GetStyle();
    double available = size.width();
    const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
    if (given(width))
        available = width.Value();
    const CssLength maxWidth = ComputeAbsoluteWidth(styleLength(this, CssAttr::AttrMaxWidth));
    if (given(maxWidth))
        available = std::min(available, maxWidth.Value());
    available -= colCount * borderWidth;

    const CssStringValue layoutSym(style->GetAttribute(CssAttr::AttrLayoutSym));
    const QString key = layoutSym.Empty() ? node.GetInternalId() : layoutSym.Value();
    colLayout = &context.GetTableColLayout(key, available);
    colLayout->SetTotalMaximumLength(available);
    // A segment for every column, so that the total counts the grid line of a
    // last column that nothing constrains and no cell measures.
    if (colLayout->GetNrSegments() < colCount)
        colLayout->ResizeSegmentsVector(colCount);

    for (unsigned short i = 0; i < colCount && i < columns->size(); ++i) {
        const IView* column = columns->at(i);
        if (!column->IsVisible()) {
            colLayout->SetFixAbsoluteLength(i, 0);
            continue;
        }
        const ICssStyle* columnStyle = column->GetStyle();
        const CssLength own(columnStyle->GetAttribute(CssAttr::AttrWidth));
        if (!given(own)) {
            const QString* flexible = columnStyle->GetAttribute(CssAttr::AttrFlexibleWidth);
            if (flexible && *flexible == QLatin1String("always"))
                colLayout->SetFlexible(i, true);
        } else if (own.Percentage()) {
            colLayout->SetFixPercLength(i, own.Value());
        } else {
            colLayout->SetFixAbsoluteLength(i, own.Value());
        }
        const CssLength minimum = ComputeAbsoluteWidth(styleLength(column, CssAttr::AttrMinWidth));
        if (given(minimum))
            colLayout->SetMinimumLength(i, minimum.Value());
        const CssLength maximum = ComputeAbsoluteWidth(styleLength(column, CssAttr::AttrMaxWidth));
        if (given(maximum))
            colLayout->SetMaximumLength(i, maximum.Value());
        const CssStringValue symmetry(columnStyle->GetAttribute(CssAttr::AttrWidthSym));
        if (!symmetry.Empty())
            colLayout->SetSymmetry(i, symmetry.Value());
    }

    const Grid grid = buildGrid();
    CellMeasures known(!measureOnly);
    QList<BlockView*> sections;
    if (headView)
        sections << headView;
    if (bodyView && pendingRows)
        sections << pendingRows;
    if (footView)
        sections << footView;
    for (BlockView* section : sections) {
        for (IView* row : section->GetChilds()) {
            if (context.IsLayoutingCancelled())
                return;
            if (!row->IsVisible()) {
                row->SetSize(QSizeF(0, 0));
                context.IncrLayoutStep(1);
                continue;
            }
            int column = 0;
            for (IView* cell : row->GetChilds()) {
                if (context.IsLayoutingCancelled())
                    return;
                const int span = spanOf(cell);
                if (grid.VisibleCount(column, span) != 0)
                    measureCell(cell, column, span, device, context, &known);
                column = int(std::min<qint64>(qint64(column) + span, 1 << 30));
                context.IncrLayoutStep(1);
            }
            context.IncrLayoutStep(1);
        }
        context.IncrLayoutStep(1);
    }

    colLayout->Layout();
    for (unsigned short i = 0; i < colCount && i < columns->size(); ++i) {
        IView* column = columns->at(i);
        if (column->IsVisible())
            column->SetSize(QSizeF(colLayout->GetLength(i, 1), 0));
    }
}

void TableView::CalculateColumnWidth(const QSizeF& size, bool& changed)
{
    if (!colLayout)
        return;
    const double sides = GetCssMarginLeft() + GetCssBorderWidthLeft() + GetCssPaddingLeft()
        + GetCssMarginRight() + GetCssBorderWidthRight() + GetCssPaddingRight();
    SegmentConstraintLayout copy(*colLayout);
    copy.SetTotalMaximumLength(size.width());
    copy.Layout();
    SetScaling(1);

    const ICssStyle* style = GetStyle();
    const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
    const CssLength maxWidth = ComputeAbsoluteWidth(styleLength(this, CssAttr::AttrMaxWidth));
    const CssLength minWidth = ComputeAbsoluteWidth(styleLength(this, CssAttr::AttrMinWidth));
    double total = copy.GetTotalLength(borderWidth) + sides;
    if (given(width) && width.Value() > total)
        copy.ExpandTo(width.Value(), true);
    else if (given(minWidth) && minWidth.Value() > total)
        copy.ExpandTo(minWidth.Value(), true);
    total = copy.GetTotalLength(borderWidth) + sides;
    // A width of 0 or less would scale the table away or mirror it.
    if (given(width) && width.Value() > 0 && width.Value() < total)
        SetScaling(width.Value() / total);
    else if (given(maxWidth) && maxWidth.Value() > 0 && maxWidth.Value() < total)
        SetScaling(maxWidth.Value() / total);

    for (unsigned short i = 0; i < colCount && i < columns->size(); ++i) {
        IView* column = columns->at(i);
        if (!column->IsVisible())
            continue;
        const double w = copy.GetLength(i, 1);
        if (column->GetSize().width() != w)
            changed = true;
        column->SetSize(QSizeF(w, 0));
    }
    SetSize(QSizeF(CalculateContentSize().width(), AbstractView::GetSize(QSizeF()).height()));
}

double TableView::ComputeBorderWidth(IBaseDevice&, LayoutContext& context, const QSizeF&)
{
    // Views share the sheet's styles: each style's borders are read once,
    // not once for every cell of a long table.
    QHash<const ICssStyle*, double> widths;
    const auto widestOf = [&widths](const IView* view) {
        const ICssStyle* style = view->GetStyle();
        auto known = widths.constFind(style);
        if (known == widths.constEnd())
            known = widths.insert(style, widestSide(view));
        return known.value();
    };
    double widest = widestOf(this);
    for (int i = 0; i < std::min<int>(colCount, columns->size()); ++i) {
        const IView* column = columns->at(i);
        if (column->IsVisible())
            widest = std::max(widest, widestOf(column));
    }
    // The body rows still wait in the pending rows; they count as well, or a
    // body cell's border would be drawn wider than the room the grid gives.
    const QList<std::pair<BlockView*, BlockView*>> sections { { headView, headView },
        { bodyView, bodyView }, { bodyView, pendingRows }, { footView, footView } };
    for (const auto& [section, rows] : sections) {
        if (!section || !rows || !section->IsVisible())
            continue;
        if (section == rows)
            widest = std::max(widest, widestOf(section));
        for (const IView* row : rows->GetChilds()) {
            if (!row->IsVisible())
                continue;
            widest = std::max(widest, widestOf(row));
            for (const IView* cell : const_cast<IView*>(row)->GetChilds()) {
                if (context.IsLayoutingCancelled())
                    return 0;
                if (cell->IsVisible())
                    widest = std::max(widest, widestOf(cell));
            }
        }
    }
    return widest;
}

void TableView::LayoutBorders(IBaseDevice&, LayoutContext& context, const QSizeF&)
{
    borderGrid.Clear();
    if (!GetStyle())
        return;
    const Grid grid = buildGrid();
    const int n = grid.Count();
    const double bw = borderWidth;
    StyleBorders side;
    std::vector<CssBorder> pending(n);
    std::vector<CssBorder> boundary(grid.visibleBefore[n] + 1);

    const CssBorder tableLeft = side(this, CssSide::Left);
    const CssBorder tableTop = side(this, CssSide::Top);
    const CssBorder tableRight = side(this, CssSide::Right);
    const CssBorder tableBottom = side(this, CssSide::Bottom);
    for (int i = 0; i < n; ++i) {
        if (!grid.visible[i])
            continue;
        const IView* column = columns->at(i);
        const int b = grid.visibleBefore[i];
        pending[i].Superpose(tableTop);
        pending[i].Superpose(side(column, CssSide::Top));
        boundary[b].Superpose(side(column, CssSide::Left));
        boundary[b + 1].Superpose(side(column, CssSide::Right));
    }

    double y = bw / 2;
    const BlockView* lastSection = nullptr;
    // A hidden section takes no room in the table: it gets no lines either.
    for (BlockView* section : { headView, bodyView, footView }) {
        if (!section || !section->IsVisible())
            continue;
        lastSection = section;
        const CssBorder sectionTop = side(section, CssSide::Top);
        for (CssBorder& border : pending)
            border.Superpose(sectionTop);
        const CssBorder sectionLeft = side(section, CssSide::Left);
        const CssBorder sectionRight = side(section, CssSide::Right);
        for (IView* row : section->GetChilds()) {
            if (context.IsLayoutingCancelled())
                return;
            if (!row->IsVisible())
                continue;
            const double yB = y + row->GetSize().height() + bw;
            CssBorder left = tableLeft;
            left.Superpose(boundary[0]);
            left.Superpose(sectionLeft);
            left.Superpose(side(row, CssSide::Left));
            const CssBorder rowTop = side(row, CssSide::Top);
            const CssBorder rowBottom = side(row, CssSide::Bottom);
            double x = bw / 2;
            int column = 0;
            for (IView* cell : row->GetChilds()) {
                const int span = spanOf(cell);
                const bool takesPart = cell->IsVisible() && grid.VisibleCount(column, span) != 0;
                // Looked up once for the cell's four sides.
                const std::array<CssBorder, 4>* cellSides = takesPart ? &side(cell) : nullptr;
                const auto cellSide = [cellSides](CssSide which) -> const CssBorder& {
                    return (*cellSides)[int(which)];
                };
                if (column >= n || grid.visible[column]) {
                    left.Superpose(boundary[grid.visibleBefore[std::min(column, n)]]);
                    // The cell's right border starts the line on its right
                    // only, as a cell's bottom only the line below it.
                    if (takesPart)
                        left.Superpose(cellSide(CssSide::Left));
                    if (left.Visible())
                        borderGrid.Add(left, QPointF(x, y), QPointF(x, yB));
                }
                for (int s = 0; s < span && column < n; ++s) {
                    const bool counted = grid.visible[column];
                    ++column;
                    const double xN = grid.lines[column];
                    if (counted && takesPart) {
                        CssBorder& above = pending[column - 1];
                        above.Superpose(rowTop);
                        above.Superpose(cellSide(CssSide::Top));
                        if (above.Visible())
                            borderGrid.Add(above, QPointF(x, y), QPointF(xN, y));
                        above = cellSide(CssSide::Bottom);
                        above.Superpose(rowBottom);
                    }
                    x = xN;
                }
                if (takesPart)
                    left = cellSide(CssSide::Right);
            }
            left.Superpose(tableRight);
            left.Superpose(boundary[grid.visibleBefore[std::min(column, n)]]);
            left.Superpose(sectionRight);
            left.Superpose(side(row, CssSide::Right));
            if (left.Visible())
                borderGrid.Add(left, QPointF(x, y), QPointF(x, yB));
            y = yB;
        }
        const CssBorder sectionBottom = side(section, CssSide::Bottom);
        for (CssBorder& border : pending)
            border.Superpose(sectionBottom);
    }

    const CssBorder lastBottom = lastSection ? side(lastSection, CssSide::Bottom) : CssBorder();
    for (int i = 0; i < n; ++i) {
        if (!grid.visible[i])
            continue;
        pending[i].Superpose(tableBottom);
        pending[i].Superpose(lastBottom);
        pending[i].Superpose(side(columns->at(i), CssSide::Bottom));
    }
    for (int i = 0; i < n; ++i) {
        if (pending[i].Visible())
            borderGrid.Add(pending[i], QPointF(grid.lines[i], y), QPointF(grid.lines[i + 1], y));
    }
    borderGrid.Layout();
}

} // namespace Report
