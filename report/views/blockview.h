// The view of a container node ("div", "body", "li", headings, table parts,
// and through subclasses paragraphs, lists and page parts). It owns its child
// views, lets the flow create, place and break them, takes its size from the
// placed children, clips ("overflow: hidden") or scales down
// ("overflow: shrink"), records its narrowest and widest widths when a table
// measures it, and hands back a continuation holding the children that did
// not fit. Break queries look at its own style first, then at its first or
// last child, so a forced break deep inside reaches the flow that acts on it.
#pragma once

#include "report/views/boxview.h"

namespace Report {

class BlockView : public BoxView
{
public:
    BlockView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    ~BlockView() override;

    void NotifyContentChange() override;
    void ApplyContent(bool recursive) override;
    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;
    CssBreak ColumnBreakAfter() const override;
    CssBreak LineBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak LineBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    void CollectAttributes(int attribute, QStringList& list) const override;
    double GetBaseline(IBaseDevice& device) const override;
    double GetLowerBaseline(IBaseDevice& device) const override;
    void SetSize(const QSizeF& size) override;
    void SetScaling(double scaling) override;
    // A view already in the list is refused with a critical log message.
    void AddChild(IView* view) override;
    QList<IView*>& GetChilds() override { return childs; }
    void RemoveChild(IView* view) override;

    virtual const QList<IView*>& GetChilds() const { return childs; }
    // The extent of the children in the flow (not absolutely positioned).
    virtual QSizeF GetChildsExtention();
    // A view of the same kind for the same node, "following-view", holding
    // `views`; owned by the caller.
    virtual IView* CreateSiblingView(QList<IView*> views);
    // For a view not laid out yet whose content is its node's one text (or
    // none): the layout `twin` got for a text as wide in the same style and
    // room, its text view placed as twin's but showing this node's text.
    void TakeTextLayoutOf(const BlockView& twin);

protected:
    // Draws the children, each in the content box's coordinates.
    void DrawChilds(IBaseDevice& device) const;

private:
    double baselineOf(IBaseDevice& device, const IView* child) const;

    QList<IView*> childs;
    // A block's baselines are asked after every layout of its parent's line,
    // and a deep chain of first children would be walked each time: they are
    // kept until the block's size, scaling, children or layout change.
    mutable double baseline = 0;
    mutable double lowerBaseline = 0;
    mutable bool baselineKnown = false;
    mutable bool lowerBaselineKnown = false;
};

} // namespace Report
