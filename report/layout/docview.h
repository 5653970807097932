// Lays a styled report document out into pages for one drawing device and
// draws any page on request. A first pass lays the whole document into the
// first page without breaks or height limit (so tables can measure all their
// rows), unless the parts of its tables were measured before; the real pass
// then fills page after page, each page's body taking what did not fit on
// the page before. Page numbers start at the start number (again on a page
// whose first view resets the counter "page") with the prefix in front;
// "page-nr" is set on each page and "total-pages" on the root before any page
// is drawn. Runs in the caller's thread.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

namespace Report {

class DocumentNode;
class IBaseDevice;
class ICssStyleSheet;
class IDocVisitor;
class IView;
class LayoutContext;
class PageView;
class VirtualNodeView;

class DocView
{
public:
    DocView(const DocumentNode& document, const ICssStyleSheet* sheet);
    DocView(const DocView&) = delete;
    DocView& operator=(const DocView&) = delete;
    virtual ~DocView();

    // Pages count from 1; other numbers draw nothing.
    virtual void Draw(IBaseDevice& device, int page) const;
    virtual const DocumentNode& GetDocNode() const { return document; }
    // The last layout ended with the document's last page.
    virtual bool IsLayoutDone() { return layoutDone; }
    virtual bool HasPage(int page) const;
    virtual void SetPrefixNumbering(const QString& prefix) { prefixNumbering = prefix; }
    virtual void SetStartNumbering(int start) { startNumbering = start; }
    // A page side that is not a positive finite number lays out on A4
    // portrait; any other size is used as it is, also one larger than an
    // output can hold (the output reports that).
    virtual void Layout(
        IBaseDevice& device, LayoutContext& context, const QSizeF& pageSize, int flags);
    virtual int TotalPages() { return pages.size(); }
    // Only the tables' column widths of the first pass over the whole
    // document, which feed the column-width solvers; no pages result.
    void Measure(IBaseDevice& device, LayoutContext& context, const QSizeF& pageSize);
    // The solvers were fed by Measure over every part of the tables before:
    // the layout leaves out its first pass, which would feed them again.
    void SetColumnsMeasured(bool measured) { columnsMeasured = measured; }
    // A visitor that the layout's walk of the document (counting its nodes
    // for the progress) takes along, as a walk of its own that is not paged
    // would visit the document: a long document is walked once, not twice.
    void SetWalkAlong(IDocVisitor* visitor) { walkAlong = visitor; }

    // (0, 0) outside the pages.
    QSizeF GetPageSize(int page) const;
    QSizeF GetSize() const { return size; }
    void ClearPages();
    // The view, or its first view down the tree, resets the counter "page".
    bool GetResetCounterPage(IView* view);
    const PageView* GetPage(int page) const;

private:
    bool layoutDone = false;
    bool columnsMeasured = false;
    IDocVisitor* walkAlong = nullptr;
    std::unique_ptr<VirtualNodeView> root;
    const DocumentNode& document;
    int startNumbering = 1;
    QString prefixNumbering;
    const ICssStyleSheet* sheet;
    QSizeF size { 0, 0 };
    QList<PageView*> pages;
};

} // namespace Report
