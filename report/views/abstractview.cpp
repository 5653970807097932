/*
 * Gives concrete views their shared state and lookups. Style is computed lazily: a new parent or
 * pseudo-class marks it stale, the next GetStyle asks the sheet again, and the attribute,
 * visibility, break and length queries work from that cached result. Names are looked up through
 * the parent chain, and the nearest view holding one answers. Content to be moved or copied enters
 * the view's own buffer in ApplyContent and reaches the parent in FlushContentBuffer, where other
 * views below that parent can find it.
 */
#include "report/views/abstractview.h"

#include "report/css/cssattr.h"
#include "report/css/cssbreak.h"
#include "report/css/cssfontsize.h"
#include "report/css/csslength.h"
#include "report/css/cssposition.h"
#include "report/css/cssstringlistvalue.h"
#include "report/css/cssstringvalue.h"
#include "report/css/cssstyle.h"
#include "report/css/csstransform.h"
#include "report/css/csstransformorigin.h"
#include "report/css/icssstylesheet.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"

#include <QRectF>
#include <QTransform>

namespace Report {

// The node and sheet must outlive the view. The parent is not told of it: joining the child list
// is a separate step, as in BlockView::AddChild.
AbstractView::AbstractView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : node(node)
    , sheet(sheet)
    , parent(parent)
{
}

// Defined here because the header only forward declares CssStyle, and destroying the unique_ptr to
// it needs the full type.
AbstractView::~AbstractView() = default;

const QString& AbstractView::GetTag() const
{
    return node.GetTag();
}

const QString* AbstractView::GetId() const
{
    return node.GetId();
}

const QStringList& AbstractView::GetClasses() const
{
    return node.GetClasses();
}

const ICssStyle* AbstractView::GetInlineStyle() const
{
    return node.GetInlineStyle();
}

const ICssStyle* AbstractView::GetCachedParentStyle() const
{
    return parent ? parent->GetStyle() : nullptr;
}

void AbstractView::SetParent(IView* newParent)
{
    if (newParent == parent)
        return;
    // The old parent lets go first, or two parents would list the view and both delete it. The new
    // parent is not called; BlockView::AddChild appends the view after this returns.
    if (parent)
        parent->RemoveChild(this);
    parent = newParent;
    styleDirty = true;
}

void AbstractView::AddPseudoClass(const QString& name)
{
    pseudoClasses.append(name);
    styleDirty = true;
}

void AbstractView::AddPseudoClasses(const QStringList& names)
{
    if (names.isEmpty())
        return;
    pseudoClasses += names;
    styleDirty = true;
}

void AbstractView::SetString(const QString& name, const QString& value)
{
    // Climbs to the root, so the whole tree sees the value except below a view with its own value
    // from SetLocalString.
    if (parent)
        parent->SetString(name, value);
    else
        SetLocalString(name, value);
}

void AbstractView::SetLocalString(const QString& name, const QString& value)
{
    if (!strings)
        strings = std::make_unique<QMap<QString, QString>>();
    strings->insert(name, value);
    NotifyContentChange();
}

QString AbstractView::GetString(const QString& name) const
{
    if (strings) {
        const auto found = strings->constFind(name);
        if (found != strings->constEnd())
            return found.value();
    }
    if (parent)
        return parent->GetString(name);
    // A name unknown all the way to the root comes back in braces: "total" gives "{total}".
    return QLatin1Char('{') + name + QLatin1Char('}');
}

void AbstractView::ClearContent(const QString& name)
{
    // Stops at the nearest view holding the name; an entry further up stays.
    if (contentBuffer && contentBuffer->remove(name) > 0)
        return;
    if (parent)
        parent->ClearContent(name);
}

void AbstractView::SetContent(const QString& name, const QList<INode*>* nodes)
{
    if (!contentBuffer)
        contentBuffer = std::make_unique<QMap<QString, const QList<INode*>*>>();
    // Replaces an earlier list of that name. Only the pointer is kept, so the list must outlive
    // the entry.
    contentBuffer->insert(name, nodes);
    NotifyContentChange();
}

const QList<INode*>* AbstractView::GetContent(const QString& name) const
{
    if (contentBuffer) {
        const auto found = contentBuffer->constFind(name);
        if (found != contentBuffer->constEnd())
            return found.value();
    }
    return parent ? parent->GetContent(name) : nullptr;
}

// Picks the nodes this view shows. A "content" name is searched from the parent on, past the
// view's own buffer, and gives null if not found. With "move-to" the children show elsewhere,
// hence null; with "copy-to" they show here as well.
const QList<INode*>* AbstractView::GetContent() const
{
    if (parent) {
        const CssStringValue content(StyleAttribute(CssAttr::AttrContent));
        if (!content.Empty())
            return parent->GetContent(content.Value());
    }
    if (StyleAttribute(CssAttr::AttrMoveTo))
        return nullptr;
    return &node.GetChilds();
}

void AbstractView::NotifyContentChange()
{
    contentChanged = true;
}

void AbstractView::ApplyContent(bool)
{
    // When both are set, "move-to" wins over "copy-to".
    const QString* moveTo = StyleAttribute(CssAttr::AttrMoveTo);
    const QString* target = moveTo ? moveTo : StyleAttribute(CssAttr::AttrCopyTo);
    if (target && !target->isEmpty())
        SetContent(*target, &node.GetChilds());
    if (const QString* clear = StyleAttribute(CssAttr::AttrClearContent)) {
        // The names live in the value: it must outlive the loop.
        const CssStringListValue names(clear);
        for (const QString& name : names.Values())
            ClearContent(name);
    }
}

const ICssStyle* AbstractView::GetStyle() const
{
    if (styleDirty || !style)
        UpdateStyle();
    return style;
}

// Leaves a non-null style even without a sheet or an answer from it. StyleAttribute and
// ownFontSize dereference the result unchecked and depend on this.
void AbstractView::UpdateStyle() const
{
    styleDirty = false;
    style = sheet ? sheet->GetCurrentStyle(this) : nullptr;
    if (!style) {
        if (!emptyStyle)
            emptyStyle = std::make_unique<CssStyle>();
        style = emptyStyle.get();
    }
}

void AbstractView::TakeGeometryOf(const AbstractView& other)
{
    // The virtual setters let a BlockView drop its cached baselines.
    SetSize(other.size);
    SetScaling(other.scaling);
    pos = other.pos;
    minWidth = other.minWidth;
    maxWidth = other.maxWidth;
}

void AbstractView::TakeStyleOf(const AbstractView& twin)
{
    // Sharing is refused on any difference, and the view then relies on its own lookup. The twin's
    // fallback style is refused because it dies with the twin. Lists are compared in order, so
    // classes "a b" and "b a" differ; parent styles are compared by address.
    if (!sheet || twin.sheet != sheet || twin.styleDirty || !twin.style
        || twin.style == twin.emptyStyle.get() || node.GetInlineStyle()
        || twin.node.GetInlineStyle() || node.GetId() || twin.node.GetId()
        || node.GetTag() != twin.node.GetTag() || node.GetClasses() != twin.node.GetClasses()
        || pseudoClasses != twin.pseudoClasses
        || GetCachedParentStyle() != twin.GetCachedParentStyle())
        return;
    style = twin.style;
    styleDirty = false;
}

const QString* AbstractView::StyleAttribute(int attribute) const
{
    return GetStyle()->GetAttribute(attribute);
}

bool AbstractView::IsVisible() const
{
    const ICssStyle* current = GetStyle();
    return !current || !current->GetDisplay().None();
}

int AbstractView::GetColSpan() const
{
    return node.GetColSpan();
}

int AbstractView::GetRowSpan() const
{
    return node.GetRowSpan();
}

CssBreak AbstractView::ColumnBreakAfter() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrColumnBreakAfter));
}

CssBreak AbstractView::LineBreakAfter() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrLineBreakAfter));
}

CssBreak AbstractView::PageBreakAfter() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrPageBreakAfter));
}

CssBreak AbstractView::ColumnBreakBefore() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrColumnBreakBefore));
}

CssBreak AbstractView::LineBreakBefore() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrLineBreakBefore));
}

CssBreak AbstractView::PageBreakBefore() const
{
    return CssBreak(StyleAttribute(CssAttr::AttrPageBreakBefore));
}

void AbstractView::CollectAttributes(int attribute, QStringList& list) const
{
    if (const QString* text = StyleAttribute(attribute))
        list.append(CssStringListValue(text).Values());
}

// The size as the parent sees it: 200 by 100 stored at scaling 0.5 gives 100 by 50.
QSizeF AbstractView::GetSize() const
{
    return size * scaling;
}

// Ignores the argument here and returns the unscaled size; BlockView::Layout calls this version by
// its qualified name to read it.
QSizeF AbstractView::GetSize(const QSizeF&) const
{
    return size;
}

void AbstractView::ShiftPos(double dx, double dy)
{
    pos += QPointF(dx, dy);
}

double AbstractView::ownFontSize() const
{
    return GetStyle()->GetFontSize().Value();
}

// At font size 10, 2em becomes 20; under a parent content width of 400, 50% becomes 200. Without a
// parent a relative length comes back unresolved.
CssLength AbstractView::ComputeAbsoluteWidth(const CssLength& length) const
{
    CssLength result(length);
    if (result.RelativeToFont() && parent)
        result.ToAbsolute(ownFontSize());
    else if (result.Percentage() && parent)
        result.ToAbsolute(parent->GetContentSize().width());
    return result;
}

CssLength AbstractView::ComputeAbsoluteHeight(const CssLength& length) const
{
    CssLength result(length);
    if (result.RelativeToFont()) {
        result.ToAbsolute(ownFontSize());
    } else if (result.Percentage() && parent) {
        // Asks the parent's style, not its laid-out height, because an automatic height is settled
        // only after the children are laid out.
        const CssLength parentHeight = parent->GetStyle()->GetHeight();
        result.ToAbsolute(
            parentHeight.Absolute() ? parentHeight.Value() : parent->GetContentSize().width());
    }
    return result;
}

// Font size and parent are this view's, not those of `view`; a null view yields a default
// CssLength.
CssLength AbstractView::ComputeAbsoluteWidth(const IView* view, int attribute) const
{
    const ICssStyle* viewStyle = view ? view->GetStyle() : nullptr;
    return ComputeAbsoluteWidth(
        viewStyle ? CssLength(viewStyle->GetAttribute(attribute)) : CssLength());
}

CssLength AbstractView::ComputeAbsoluteHeight(const IView* view, int attribute) const
{
    const ICssStyle* viewStyle = view ? view->GetStyle() : nullptr;
    return ComputeAbsoluteHeight(
        viewStyle ? CssLength(viewStyle->GetAttribute(attribute)) : CssLength());
}

// Finds the rectangle for an absolutely positioned child. The call climbs to the nearest view that
// is itself absolute, or to the root, which works from the child's offsets; the views in between
// adjust the result as the recursion returns.
QRectF AbstractView::GetAbsoluteRect(const IView* child) const
{
    if (parent && !GetStyle()->GetPosition().Absolute()) {
        QRectF rect = parent->GetAbsoluteRect(child);
        rect = QRectF(rect.topLeft() - pos, rect.bottomRight());
        // Undoes this view's scaling: at 0.5 a width of 100 becomes 200.
        if (scaling != 1.0) {
            rect = QRectF(rect.x() / scaling, rect.y() / scaling, rect.width() / scaling,
                rect.height() / scaling);
        }
        return rect;
    }
    const QSizeF outer = GetSize();
    double x = 0;
    double y = 0;
    double w = outer.width();
    double h = outer.height();
    if (!child || !child->GetStyle())
        return QRectF(x, y, w, h);
    // A side that is absent, "auto" or no length is not given.
    const auto given = [](const CssLength& length) { return length.Valid() && !length.Auto(); };
    const CssLength left = ComputeAbsoluteWidth(child, CssAttr::AttrLeft);
    const CssLength top = ComputeAbsoluteHeight(child, CssAttr::AttrTop);
    const CssLength right = ComputeAbsoluteWidth(child, CssAttr::AttrRight);
    const CssLength bottom = ComputeAbsoluteHeight(child, CssAttr::AttrBottom);
    const CssLength width = ComputeAbsoluteWidth(child, CssAttr::AttrWidth);
    const CssLength height = ComputeAbsoluteHeight(child, CssAttr::AttrHeight);
    // Later steps override earlier ones. In a box 500 wide, left 50 gives x 50 and w 450, right
    // 100 narrows w to 350, and a width of 200 then replaces it.
    if (given(left)) {
        x = left.Value();
        w = outer.width() - x;
    }
    if (given(top)) {
        y = top.Value();
        h = outer.height() - y;
    }
    if (given(right))
        w = outer.width() - x - right.Value();
    if (given(bottom))
        h = outer.height() - y - bottom.Value();
    if (given(width))
        w = width.Value();
    if (given(height))
        h = height.Value();
    return QRectF(x, y, w, h);
}

void AbstractView::ApplyStyleTransform(IBaseDevice& device) const
{
    const QString* text = StyleAttribute(CssAttr::AttrTransform);
    if (!text)
        return;
    CssTransform transform;
    transform.ParseTransform(text, size.width(), size.height());
    if (transform.IsIdentity())
        return;
    QPointF origin(size.width() / 2, size.height() / 2);
    CssTransformOrigin given;
    given.ParseOrigin(StyleAttribute(CssAttr::AttrTransformOrigin), size.width(), size.height());
    if (given.Valid())
        origin = given.Value();
    // QTransform::translate acts before what the matrix already holds, so a point is shifted by
    // minus the origin, transformed and shifted back. In a rotation about (50, 20) that point goes
    // to (0, 0), stays there and returns.
    QTransform matrix;
    matrix.translate(origin.x(), origin.y());
    matrix = transform.Matrix() * matrix;
    matrix.translate(-origin.x(), -origin.y());
    device.ConcatTransformation(matrix);
}

void AbstractView::DrawBookmarks(IBaseDevice& device) const
{
    // In the view's own coordinates: BlockView::Draw has already put position and scaling on the
    // device, so the unscaled size is right here.
    const QPointF origin(0, 0);
    const QRectF box(0, 0, size.width(), size.height());
    if (const QString* bookmark = node.GetBookmark())
        device.CreateBookmark(*bookmark, origin);
    if (const QString* url = node.GetUrlLink())
        device.CreateUrlLink(*url, box);
    if (const QString* link = node.GetLink())
        device.CreateLink(*link, box);
    if (node.GetOutline() != 0)
        device.CreateBookmark(node.GetInternalId(), origin);
}

void AbstractView::ClearContentBuffer()
{
    contentBuffer.reset();
}

void AbstractView::FlushContentBuffer()
{
    if (!parent || !contentBuffer)
        return;
    // Replaces the parent's entries of the same names. A view without a parent keeps its buffer
    // and goes on answering from it.
    for (auto entry = contentBuffer->cbegin(); entry != contentBuffer->cend(); ++entry)
        parent->SetContent(entry.key(), entry.value());
    ClearContentBuffer();
}

} // namespace Report
