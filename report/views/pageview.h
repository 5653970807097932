// One page ("@page"): the box of the "@page" style holding the page header,
// body and footer views and an optional watermark. Header, footer and
// watermark are laid out anew from the document's nodes by every layout of
// the page; the body takes the height between header and footer and its
// continuation becomes the next page's body. The page's classes are the
// "page-classes" collected from its body followed by the document's classes,
// so rules can give single pages another look.
#pragma once

#include "report/views/blockview.h"

#include <memory>

namespace Report {

class PageView : public BlockView
{
public:
    static const QString& tag();

    PageView(const INode& node, const ICssStyleSheet* sheet, IView* parent);
    PageView(const INode& node, const INode* watermark, const ICssStyleSheet* sheet, IView* parent);
    ~PageView() override;

    const QString& GetTag() const override { return tag(); }
    const QStringList& GetClasses() const override { return pageClasses; }
    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;
    // The body's children.
    QList<IView*>& GetChilds() override;
    // A page whose body is the first view of the list.
    IView* CreateSiblingView(QList<IView*> views) override;

    virtual void SetPageNr(const QString& text) { pageNr = text; }
    virtual void UpdatePageClasses();

    void DrawWatermark(IBaseDevice& device) const;
    // Horizontal lines ruling the empty part of the page below the body.
    void DrawPageBackground(IBaseDevice& device) const;
    void LayoutWatermark(IBaseDevice& device, LayoutContext& context, const QSizeF& available);
    void SetWatermark(const INode* node) { watermarkNode = node; }

    IView* GetHeaderView() const { return header.get(); }
    IView* GetFooterView() const { return footer.get(); }
    IView* GetBodyView() const { return body.get(); }
    IView* GetWatermarkView() const { return watermark.get(); }

private:
    // Replaces a page part, withdrawing the messages of the one it replaces.
    void replacePart(std::unique_ptr<IView>& part, IView* view, LayoutContext& context);
    IView* layoutPart(std::unique_ptr<IView>& part, const INode& partNode, IBaseDevice& device,
        LayoutContext& context, const QSizeF& available, int& state, int flags);

    QString pageNr;
    std::unique_ptr<IView> header;
    std::unique_ptr<IView> footer;
    std::unique_ptr<IView> body;
    std::unique_ptr<IView> watermark;
    const INode* watermarkNode = nullptr;
    QStringList pageClasses;
    QList<IView*> noChilds;
};

} // namespace Report
