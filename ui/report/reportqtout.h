// Prints a report on a QPrinter and feeds the print preview: lays the
// document out once with the Qt painter device measuring on the printer,
// keeps the pages and paints any range of them as often as asked. Also the
// static helpers that choose the layout size and check print margins.
// Main thread.
#pragma once

#include "report/css/csspagesize.h"
#include "report/outputs/ireportprintout.h"
#include "report/outputs/qtmarginsf.h"

#include <memory>

namespace Report {

class DocView;
class QtDevice;

class ReportQtOut : public IReportPrintOut
{
    Q_OBJECT

public:
    static const QSizeF DEFAULT_LAYOUT_SIZE;

    ReportQtOut();
    ReportQtOut(const QString& jobTitle, const QSizeF& layoutSize);
    ~ReportQtOut() override;

    // The factory registered for the report engine.
    static IReportPrintOut* Create(const QString& jobTitle, const QSizeF& layoutSize);

    // A4 with the printer's orientation, or the printer's paper in points.
    static CssPageSize GetPrintSize(QPrinter* printer);
    // Qt::Horizontal puts the longer side across.
    static CssPageSize GetPrintSize(QPrinter* printer, Qt::Orientation orientation);
    using IReportPrintOut::GetPrintSize;
    // Points: the largest unprintable strip of the paper, for all four sides.
    static QtMarginsF GetPrinterMargins(QPrinter* printer);
    // Margins in millimetres; each side under the printer's is raised to
    // it. True when none had to be.
    static bool VerifyMargins(QtMarginsF& margins, QPrinter* printer);
    // The same against minimum margins in points.
    static bool VerifyMargins(QtMarginsF& margins, const QtMarginsF& minimum);

    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return layoutMessages; }
    bool HasError() const override { return false; }
    // On a printer of its own (PDF output when none is usable).
    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider) override;
    // A view made by an earlier call is laid out again: Clear first to
    // change the document.
    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet, QPrinter* printer,
        IFileProvider* fileProvider) override;
    void SetPrefixNumbering(QString prefix) override { prefixNumbering = prefix; }
    void SetStartNumbering(int start) override { startNumbering = start; }
    int GetPageCount() const override;

    // Forgets the layout and the device.
    virtual void Clear();
    // A negative side is refused with a warning.
    virtual void SetLayoutSize(QSizeF size);
    virtual void SetJobTitle(QString title) { jobTitle = title; }

public slots:
    void CancelTask() override;
    bool PaintDocument(QPrinter* printer) override;

signals:
    void TaskCanceled();

private:
    std::unique_ptr<QtDevice> device;
    std::unique_ptr<DocView> docView;
    QString jobTitle;
    QSizeF layoutSize;
    int startNumbering = 1;
    QString prefixNumbering;
    QList<LayoutMsg> layoutMessages;
};

} // namespace Report
