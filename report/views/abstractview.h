// What every view shares whatever its kind: the node and style sheet, the
// computed style cached until the view's pseudo-classes or parent change,
// the parent link, size, position and scaling, named strings (page numbers
// travel down to fields this way), named content that moves or copies a
// node's children elsewhere ("move-to", "copy-to", "content",
// "clear-content"), absolute positioning, style transforms, links and
// bookmarks, break queries and the view factory. A view never owns its node
// or style sheet.
#pragma once

#include "report/document/treearena.h"
#include "report/views/iview.h"

#include <QMap>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <memory>

namespace Report {

class CssLength;
class CssStyle;
class ICssStyleSheet;

class AbstractView : public IView
{
public:
    AbstractView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    AbstractView(const AbstractView&) = delete;
    AbstractView& operator=(const AbstractView&) = delete;
    ~AbstractView() override;

    // A part's views take their memory from the part's arena (TreeArena).
    static void* operator new(std::size_t size) { return TreeArena::Allocate(size); }
    static void operator delete(void* view) noexcept { TreeArena::Release(view); }
    // Placement, as QSharedPointer::create uses it.
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept { }

    const QString& GetTag() const override;
    const QString* GetId() const override;
    const QStringList& GetClasses() const override;
    const QStringList& GetPseudoClasses() const override { return pseudoClasses; }
    ICssNode* GetParent() const override { return parent; }
    const ICssStyle* GetInlineStyle() const override;
    // The parent view keeps its computed style.
    const ICssStyle* GetCachedParentStyle() const override;

    void SetParent(IView* parent) override;
    void AddPseudoClass(const QString& name) override;
    // Appends every name; a view with none of its own shares the list.
    void AddPseudoClasses(const QStringList& names);
    void SetString(const QString& name, const QString& value) override;
    void SetLocalString(const QString& name, const QString& value) override;
    QString GetString(const QString& name) const override;
    void ClearContent(const QString& name) override;
    void SetContent(const QString& name, const QList<INode*>* nodes) override;
    const QList<INode*>* GetContent(const QString& name) const override;
    const QList<INode*>* GetContent() const override;
    void NotifyContentChange() override;
    void ApplyContent(bool recursive) override;
    const INode& GetDocNode() const override { return node; }
    IView* CreateView(const INode& node, IView* parent) override;
    const ICssStyle* GetStyle() const override;
    bool IsVisible() const override;
    int GetColSpan() const override;
    int GetRowSpan() const override;
    CssBreak ColumnBreakAfter() const override;
    CssBreak LineBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak LineBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    void CollectAttributes(int attribute, QStringList& list) const override;
    void UpdateStyle() const override;
    QRectF GetAbsoluteRect(const IView* child) const override;
    QSizeF GetSize() const override;
    void SetSize(const QSizeF& newSize) override { size = newSize; }
    QSizeF GetContentSize() const override { return size; }
    double GetMinWidth() const override { return minWidth; }
    double GetMaxWidth() const override { return maxWidth; }
    const QPointF& GetPos() const override { return pos; }
    void SetPos(const QPointF& newPos) override { pos = newPos; }
    double GetScaling() const override { return scaling; }
    void SetScaling(double newScaling) override { scaling = newScaling; }
    void ShiftPos(double dx, double dy) override;
    IView* GetParentView() const override { return parent; }

    // Turns the view about its origin by its style's "transform".
    virtual void ApplyStyleTransform(IBaseDevice& device) const;
    virtual void DrawBookmarks(IBaseDevice& device) const;
    // The outer size around a content size.
    virtual QSizeF GetSize(const QSizeF& content) const;
    virtual void ClearContentBuffer();
    void FlushContentBuffer() override;

    // "em" against the view's font size, a percentage against the parent's
    // content width.
    CssLength ComputeAbsoluteWidth(const CssLength& length) const;
    // "em" against the view's font size, a percentage against the parent's
    // absolute "height", else against the parent's content width.
    CssLength ComputeAbsoluteHeight(const CssLength& length) const;
    // An attribute of `view`'s style, resolved by this view's rules.
    CssLength ComputeAbsoluteWidth(const IView* view, int attribute) const;
    CssLength ComputeAbsoluteHeight(const IView* view, int attribute) const;

protected:
    // The attribute's text in the computed style, or null.
    const QString* StyleAttribute(int attribute) const;
    // The size, position, scaling and measured widths a layout gave `other`.
    void TakeGeometryOf(const AbstractView& other);
    // The style the sheet gave `twin`, where the sheet would give this view
    // the same one: a node of the same tag, classes and pseudo-classes, no id
    // or inline style, under a parent of the same style.
    void TakeStyleOf(const AbstractView& twin);
    void SetMinWidth(double width) { minWidth = width; }
    void SetMaxWidth(double width) { maxWidth = width; }
    bool IsContentChanged() const { return contentChanged; }
    void ClearContentChanged() { contentChanged = false; }

    const INode& node;
    const ICssStyleSheet* sheet;

private:
    double ownFontSize() const;

    QStringList pseudoClasses;
    IView* parent;
    QSizeF size { 0, 0 };
    double minWidth = -1;
    double maxWidth = -1;
    QPointF pos { 0, 0 };
    double scaling = 1.0;
    std::unique_ptr<QMap<QString, QString>> strings;
    std::unique_ptr<QMap<QString, const QList<INode*>*>> contentBuffer;
    bool contentChanged = false;
    mutable const ICssStyle* style = nullptr;
    mutable bool styleDirty = true;
    mutable std::unique_ptr<CssStyle> emptyStyle;
};

} // namespace Report
