// One line of a "span" node's text: the stretch from a start index that
// fits into the width the flow offers, broken at the fixed break rules. When
// the rest does not fit, Layout returns a continuation view that starts
// after the break (past the spaces there), and the flow puts it on the next
// line, so a paragraph is a chain of one-line text views.
#pragma once

#include "report/views/boxview.h"
#include "report/views/cssviewfont.h"

namespace Report {

class TextView : public BoxView
{
public:
    TextView(const INode& node, const ICssStyleSheet* sheet, IView* parent);

    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;
    double GetBaseline(IBaseDevice& device) const override;
    double GetLowerBaseline(IBaseDevice& device) const override;
    void AddChild(IView*) override { }
    QList<IView*>& GetChilds() override { return childs; }
    void RemoveChild(IView*) override { }

    // How many characters go on the line when `count` fit: up to the last
    // break opportunity, else past the first one (the line overflows).
    virtual int WordBreak(const QString& text, int count);
    virtual QString GetText() const;
    // Whether a line may end just before `position`.
    virtual bool CanBreakBefore(const QString& text, int position);

    int GetStart() const { return start; }
    int GetLength() const { return length; }
    // The line a layout gave `twin`, a first view of a text of the same
    // style and width.
    void TakeLayoutOf(const TextView& twin);

protected:
    // The next line, of this view's own kind.
    virtual TextView* CreateContinuation() const;

    int start = 0;
    int length = 0;
    bool ellipsis = false;

private:
    // The font of this view's style on `device`: a line is measured, placed
    // on its baseline and drawn several times, each time asking for it.
    // A layout takes the font its run found for the style.
    const CssViewFont& viewFont(IBaseDevice& device, LayoutContext* context = nullptr) const;

    QList<IView*> childs;
    mutable CssViewFont lineFont;
    mutable const IBaseDevice* fontDevice = nullptr;
    mutable const ICssStyle* fontStyle = nullptr;
};

} // namespace Report
