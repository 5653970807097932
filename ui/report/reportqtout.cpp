/*
 * Lays a report out into pages and paints them on a printer, in two separate steps. WriteDoc()
 * builds the views with the measures of a printer and keeps them, so that GetPageCount() and
 * PaintDocument() can use them afterwards, as often as needed, until Clear(). The layout size, the
 * numbering and the job title have to be set before the step that reads them. Sizes here count in
 * points, except for the margins passed to VerifyMargins(), which are millimetres.
 */
#include "ui/report/reportqtout.h"

#include "report/devices/qtdevice.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTransform>

#include <algorithm>

namespace Report {

// A4 upright in points: 210 mm x 72 / 25.4 gives about 595.28.
const QSizeF ReportQtOut::DEFAULT_LAYOUT_SIZE(595.2755994913236, 841.8897764234434);

ReportQtOut::ReportQtOut()
    : ReportQtOut(QString(), DEFAULT_LAYOUT_SIZE)
{
}

ReportQtOut::ReportQtOut(const QString& jobTitle, const QSizeF& layoutSize)
    : device(std::make_unique<QtDevice>(nullptr))
    , jobTitle(jobTitle)
    , layoutSize(layoutSize)
{
}

ReportQtOut::~ReportQtOut()
{
    // The views hold fonts of the device.
    docView.reset();
    device.reset();
}

IReportPrintOut* ReportQtOut::Create(const QString& jobTitle, const QSizeF& layoutSize)
{
    // Created without a parent, so nothing in this class deletes it.
    return new ReportQtOut(jobTitle, layoutSize);
}

CssPageSize ReportQtOut::GetPrintSize(QPrinter* printer)
{
    // Without a printer this yields upright, and the overload below then returns plain A4.
    const bool landscape = printer && printer->pageLayout().orientation() == QPageLayout::Landscape;
    return GetPrintSize(printer, landscape ? Qt::Horizontal : Qt::Vertical);
}

CssPageSize ReportQtOut::GetPrintSize(QPrinter* printer, Qt::Orientation orientation)
{
    CssPageSize size(CssPageSize::PageSize::A4, orientation);
    if (!printer)
        return size;
    // The orientation puts the longer side across or down.
    const QSizeF paper = printer->paperRect(QPrinter::Point).size();
    size.SetSize(paper.width(), paper.height());
    return size;
}

QtMarginsF ReportQtOut::GetPrinterMargins(QPrinter* printer)
{
    QtMarginsF margins;
    if (!printer)
        return margins;
    const QRectF paper = printer->paperRect(QPrinter::Point);
    const QRectF page = printer->pageRect(QPrinter::Point);
    // The widest unprintable edge is used on all four sides. With 12 points left, top and right
    // and 30 at the bottom, each margin becomes 30. The 0 keeps the result from going negative.
    const double largest = std::max({ 0.0, page.left(), page.top(),
        paper.width() - page.width() - page.left(), paper.height() - page.height() - page.top() });
    margins.left = margins.top = margins.right = margins.bottom = largest;
    return margins;
}

bool ReportQtOut::VerifyMargins(QtMarginsF& margins, QPrinter* printer)
{
    return VerifyMargins(margins, GetPrinterMargins(printer));
}

// Raises each margin that is too small and returns false if it had to. The two arguments share a
// type but not a unit: margins are in millimetres, the minimum in points. A minimum of 18 points
// is 6.35 mm, so a side of 5 becomes 6.35 while one of 10 stays.
bool ReportQtOut::VerifyMargins(QtMarginsF& margins, const QtMarginsF& minimum)
{
    bool unchanged = true;
    const auto raise = [&unchanged](double& side, double minimumPoints) {
        const double minimumMM = minimumPoints * 25.4 / 72.0;
        if (side < minimumMM) {
            side = minimumMM;
            unchanged = false;
        }
    };
    raise(margins.left, minimum.left);
    raise(margins.top, minimum.top);
    raise(margins.right, minimum.right);
    raise(margins.bottom, minimum.bottom);
    return unchanged;
}

// Drops the layout but keeps size, numbering and collected messages. The views go first because
// they hold fonts of the device that is replaced next.
void ReportQtOut::Clear()
{
    docView.reset();
    device = std::make_unique<QtDevice>(nullptr);
}

void ReportQtOut::SetLayoutSize(QSizeF size)
{
    // A negative side is refused and the former size kept; zero passes. The size takes effect at
    // the next WriteDoc(), not on views already laid out.
    if (size.width() < 0 || size.height() < 0) {
        qWarning("Report layout: invalid layout size");
        return;
    }
    layoutSize = size;
}

int ReportQtOut::GetPageCount() const
{
    return docView ? docView->TotalPages() : 0;
}

bool ReportQtOut::WriteDoc(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider* fileProvider)
{
    QPrinter printer(QPrinter::HighResolution);
    // Without a usable printer, PDF output still provides the resolution that measuring needs.
    if (!printer.isValid() || printer.logicalDpiX() == 0 || printer.logicalDpiY() == 0)
        printer.setOutputFormat(QPrinter::PdfFormat);
    const bool done = WriteDoc(document, styleSheet, &printer, fileProvider);
    // The printer dies here: measuring goes on without it.
    device->SetPaintDevice(nullptr);
    return done;
}

bool ReportQtOut::WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
    QPrinter* printer, IFileProvider* fileProvider)
{
    LayoutContext context;
    connect(
        &context, &LayoutContext::LayoutProgressChanged, this, &IReportOut::LayoutProgressChanged);
    connect(this, &ReportQtOut::TaskCanceled, &context, &LayoutContext::CancelLayouting);
    device->SetPaintDevice(printer);
    device->SetFileProvider(fileProvider);
    // Existing views are reused, so another document or style sheet is taken up only after
    // Clear(). The device stays attached to the printer on return, which the overload above undoes
    // for its local one.
    if (!docView)
        docView = std::make_unique<DocView>(document, styleSheet);
    docView->SetStartNumbering(startNumbering);
    docView->SetPrefixNumbering(prefixNumbering);
    docView->Layout(*device, context, layoutSize, 0);
    // The messages outlive this run's views: they keep no view.
    for (const LayoutMsg& message : context.GetMessages()) {
        layoutMessages.append(LayoutMsg(LayoutMsg::Category(message.GetCategory()),
            message.GetDescrizione(), nullptr, message.GetDataRef()));
    }
    // False means the layout was cancelled through CancelTask(), which reaches the context only
    // while this call is running.
    return !context.IsLayoutingCancelled();
}

bool ReportQtOut::PaintDocument(QPrinter* printer)
{
    if (!printer || !docView || !printer->isValid())
        return false;
    if (!jobTitle.isEmpty())
        printer->setDocName(jobTitle);
    const QRectF page = printer->pageRect(QPrinter::Point);
    printer->setPageOrientation(
        layoutSize.width() > layoutSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int total = docView->TotalPages();
    // An unset or impossible limit falls back to the whole report. Of 10 pages, 3 to 5 prints
    // three; 3 to 20 prints from 3 to the end.
    const int first
        = printer->fromPage() > 1 && printer->fromPage() <= total ? printer->fromPage() : 1;
    const int last
        = printer->toPage() > 0 && printer->toPage() <= total ? printer->toPage() : total;
    device->StartDrawing(printer);
    if (!device->GetPainter())
        return false;
    for (int p = first; p <= last && p <= total; ++p) {
        // StartDrawing() already stands on the first sheet, so a new one is needed only between
        // pages.
        if (p > first)
            printer->newPage();
        // Saved and restored for each page, otherwise the shift would add up from one page to the
        // next.
        device->SaveTransformation();
        // Report coordinates count from the paper's corner, the painter's
        // from the printable area's.
        device->ConcatTransformation(QTransform::fromTranslate(-page.left(), -page.top()));
        docView->Draw(*device, p);
        device->RestoreTrasformation();
    }
    device->EndDrawing();
    return true;
}

void ReportQtOut::CancelTask()
{
    emit TaskCanceled();
}

} // namespace Report
