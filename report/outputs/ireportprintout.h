// The output that lays a report out for a printer and paints any range of
// its pages on it, as often as asked (printing and the print preview). The
// printer belongs to the user interface layer, whose print support the
// report engine does not link: that layer registers the implementation at
// start-up, and the engine reaches it only through this interface.
#pragma once

#include "report/outputs/ireportout.h"

#include <QSizeF>

class QPrinter;

namespace Report {

class CssPageSize;

class IReportPrintOut : public IReportOut
{
    Q_OBJECT

public:
    using Factory = IReportPrintOut* (*)(const QString& jobTitle, const QSizeF& layoutSize);

    using IReportOut::IReportOut;
    ~IReportPrintOut() override;

    // Once at start-up, by the layer that can print.
    static void SetFactory(Factory factory);
    // A new output the caller owns; null when no printing is registered.
    static IReportPrintOut* Create(const QString& jobTitle, const QSizeF& layoutSize);
    // The "size" of the sheet's "@page" rule, oriented; the automatic size
    // (A4 portrait) without one.
    static CssPageSize GetPrintSize(const ICssStyleSheet& styleSheet);

    using IReportOut::WriteDoc;
    // Lays the document out measuring on the printer; false when the layout
    // was cancelled (what was laid out can still be painted).
    virtual bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        QPrinter* printer, IFileProvider* fileProvider)
        = 0;
    virtual void SetPrefixNumbering(QString prefix) = 0;
    virtual void SetStartNumbering(int start) = 0;
    // 0 before the first layout.
    virtual int GetPageCount() const = 0;

public slots:
    // Paints the printer's page range of the laid-out pages; false when
    // nothing could be painted (no layout, no usable printer, painting
    // could not start).
    virtual bool PaintDocument(QPrinter* printer) = 0;
};

} // namespace Report
