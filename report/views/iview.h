// A view presents one document node in a layout run: views form a tree of
// their own (root, pages, page parts, then the views of the nodes) and are
// what the style sheet styles, answering the style questions with their
// node's tag, id and classes and with their own pseudo-classes and parent.
// A node split over pages has one view per page. Geometry is in points: a
// view's position is its top-left corner in its parent's content box, its
// size is unscaled, and GetSize() reports it times the scaling.
//
// Layout(device, context, available, state, flags) lays the view out within
// `available` and returns null when everything fitted, else a continuation
// view, owned by the caller, holding what did not fit. A view that finishes
// without a continuation counts one step in the context. Used by the one
// thread that lays out and draws.
#pragma once

#include "report/css/cssbreak.h"
#include "report/css/icssnode.h"

#include <QList>

class QPointF;
class QRectF;
class QSizeF;
class QStringList;

namespace Report {

class IBaseDevice;
class INode;
class LayoutContext;

class IView : public ICssNode
{
public:
    // The bits a parent passes down to Layout.
    enum LayoutFlag {
        // Measuring the widest width; the view records it as its maximum.
        LAYOUT_MAX_WIDTH = 0x001,
        // The available height does not limit the content.
        LAYOUT_UNLIMITED_HEIGHT = 0x002,
        // Measuring the narrowest width; the view records it as its minimum.
        LAYOUT_MIN_WIDTH = 0x004,
        // The width shrinks to the content.
        LAYOUT_SHRINK_WIDTH = 0x008,
        // Content beyond the available height is dropped with a message.
        LAYOUT_CLIP = 0x010,
        LAYOUT_ALIGN_CENTER = 0x020,
        LAYOUT_ALIGN_RIGHT = 0x040,
        LAYOUT_ALIGN_MASK = 0x060,
        // The pass after scaling down; no further scaling.
        LAYOUT_SCALED = 0x080,
        // The whole document in one page: no forced breaks, no height limit.
        LAYOUT_WHOLE_DOCUMENT = 0x100,
        // Only the tables' column widths are wanted: their rows are not
        // laid out.
        LAYOUT_COLUMNS_ONLY = 0x200,
    };
    // Bit of the state word: some text could wrap, or a block inside is
    // centred or right-aligned.
    static constexpr int STATE_WIDER_THAN_MEASURED = 0x001;

    ~IView() override;

    // Takes the view out of its old parent's children.
    virtual void SetParent(IView* parent) = 0;
    virtual void AddPseudoClass(const QString& name) = 0;
    // Lands on the root of the view tree.
    virtual void SetString(const QString& name, const QString& value) = 0;
    virtual void SetLocalString(const QString& name, const QString& value) = 0;
    // From this view up; "{name}" when no view holds it.
    virtual QString GetString(const QString& name) const = 0;
    virtual void ClearContent(const QString& name) = 0;
    virtual void SetContent(const QString& name, const QList<INode*>* nodes) = 0;
    virtual const QList<INode*>* GetContent(const QString& name) const = 0;
    // The nodes laid out as this view's children; null for none.
    virtual const QList<INode*>* GetContent() const = 0;
    virtual void NotifyContentChange() = 0;
    virtual void ApplyContent(bool recursive) = 0;
    // Hands the named content registered here one level up.
    virtual void FlushContentBuffer() = 0;
    virtual const INode& GetDocNode() const = 0;
    // In the parent's content coordinates; leaves the device's transformation
    // as it found it.
    virtual void Draw(IBaseDevice& device) const = 0;
    // A new view for `node`, owned by the caller and not yet added to
    // `parent`.
    virtual IView* CreateView(const INode& node, IView* parent) = 0;
    // Never null.
    virtual const ICssStyle* GetStyle() const = 0;
    virtual bool IsVisible() const = 0;
    virtual int GetColSpan() const = 0;
    virtual int GetRowSpan() const = 0;
    virtual IView* Layout(
        IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
        = 0;
    virtual CssBreak ColumnBreakAfter() const = 0;
    virtual CssBreak LineBreakAfter() const = 0;
    virtual CssBreak PageBreakAfter() const = 0;
    virtual CssBreak ColumnBreakBefore() const = 0;
    virtual CssBreak LineBreakBefore() const = 0;
    virtual CssBreak PageBreakBefore() const = 0;
    // Appends the words of the attribute's value, depth first over blocks.
    virtual void CollectAttributes(int attribute, QStringList& list) const = 0;
    virtual void UpdateStyle() const = 0;
    // The rectangle, in this view's coordinates, of an absolutely positioned
    // child.
    virtual QRectF GetAbsoluteRect(const IView* child) const = 0;
    // From the view's top to the baseline of its first line, scaled.
    virtual double GetBaseline(IBaseDevice& device) const = 0;
    // The same for its last line.
    virtual double GetLowerBaseline(IBaseDevice& device) const = 0;
    virtual QSizeF GetSize() const = 0;
    virtual void SetSize(const QSizeF& size) = 0;
    virtual QSizeF GetContentSize() const = 0;
    // -1 when not measured.
    virtual double GetMinWidth() const = 0;
    virtual double GetMaxWidth() const = 0;
    virtual void AddChild(IView* view) = 0;
    virtual QList<IView*>& GetChilds() = 0;
    // Takes the view out of the list without deleting it.
    virtual void RemoveChild(IView* view) = 0;
    virtual const QPointF& GetPos() const = 0;
    virtual void SetPos(const QPointF& pos) = 0;
    virtual double GetScaling() const = 0;
    virtual void SetScaling(double scaling) = 0;
    virtual void ShiftPos(double dx, double dy) = 0;
    virtual IView* GetParentView() const = 0;
};

} // namespace Report
