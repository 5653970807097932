// The one way to get a finished report document out of the program: PDF,
// XHTML, spreadsheet HTML and LaTeX files, the clipboard and the printer.
// Holds the document and its style sheet (both stay the caller's), the
// layout size and the page numbering; each operation makes and deletes its
// own output, so operations do not affect one another. Files are replaced
// only by complete new ones. Main thread.
#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

class IFileProvider;
class QPrinter;

namespace Report {

class CssStyleSheet;
class DocumentNode;
class LayoutMsg;

class ReportExporterTool : public QObject
{
    Q_OBJECT

public:
    // Lays out on the size of the sheet's "@page" rule (A4 portrait
    // without one).
    ReportExporterTool(
        DocumentNode& document, CssStyleSheet& styleSheet, IFileProvider* fileProvider);
    ReportExporterTool(DocumentNode& document, CssStyleSheet& styleSheet, const QSizeF& layoutSize,
        IFileProvider* fileProvider);
    ~ReportExporterTool() override;

    QSizeF GetLayoutSize() const { return layoutSize; }

    // The PDF layout's problems as messages of the message manager.
    static void PostLayoutMessages(const QList<LayoutMsg>& messages);

public slots:
    // The layout's problems become messages of the message manager.
    bool ExportPdf(QString fileName);
    bool ExportHtml(QString fileName);
    bool ExportExcel(QString fileName);
    bool ExportLatex(QString fileName);
    // HTML and plain text; false when the HTML could not be made.
    bool ExportClipboard();
    // The printer's page range; false when nothing could be printed or the
    // layout was cancelled (what was laid out is printed all the same).
    bool Print(QPrinter* printer);
    void SetLayoutSize(QSizeF size) { layoutSize = size; }
    void SetPrefixNumbering(QString prefixPageNr) { prefixNumbering = prefixPageNr; }
    void SetStartNumbering(int firstPageNr) { startNumbering = firstPageNr; }

private:
    QSizeF layoutSize;
    DocumentNode& document;
    CssStyleSheet& styleSheet;
    IFileProvider* fileProvider;
    int startNumbering = 1;
    QString prefixNumbering;
};

} // namespace Report
