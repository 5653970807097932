/*
 * Renders a document into one string in memory, which the Save overloads write out. The style
 * sheet becomes CSS text first, because the opening part of the HTML takes it as an argument, and
 * then the visitor walks the nodes. Saving to a file name goes through the device overload, which
 * sets the encoding, and on to the stream overload, which does the writing and reports failure.
 */
#include "report/outputs/reporthtmlout.h"

#include "report/css/icssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/htmlcssvisitor.h"
#include "report/outputs/htmlvisitor.h"

#include <QSaveFile>
#include <QTextStream>

namespace Report {

ReportHtmlOut::ReportHtmlOut() = default;

ReportHtmlOut::~ReportHtmlOut() = default;

bool ReportHtmlOut::WriteDoc(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider*)
{
    writeDocument(document, styleSheet, 0);
    return true;
}

void ReportHtmlOut::writeDocument(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, int options)
{
    // Stays empty when there is no style sheet.
    QString css;
    if (styleSheet) {
        QTextStream cssStream(&css);
        HtmlCssVisitor cssVisitor(cssStream, ICssVisitor::STYLES_ADDED);
        cssVisitor.OpenHtmlCss(true);
        styleSheet->Accept(cssVisitor);
        cssVisitor.CloseHtmlCss();
    }
    html.clear();
    QTextStream out(&html);
    HtmlVisitor visitor(out);
    visitor.SetOptions(options);
    visitor.OpenHtmlDoc(document.GetTitle(), css, true, false);
    document.Accept(visitor);
    // The document node wrote its own closing body tag.
    out << "</html>\n";
}

bool ReportHtmlOut::Save(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile commits even when its last buffered write failed.
    if (!Save(static_cast<QIODevice&>(file)) || !file.flush()) {
        // Discards the temporary file, so an earlier file under this name stays in place.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReportHtmlOut::Save(QIODevice& device)
{
    if (html.isEmpty())
        return true;
    QTextStream stream(&device);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    return Save(stream);
}

bool ReportHtmlOut::Save(QTextStream& stream)
{
    if (!html.isEmpty())
        stream << html;
    // The status tells of a failed write only after the buffered text has gone out.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

void ReportHtmlOut::CancelTask()
{
    // Only tells the listeners; the writing itself has no point at which it checks for a cancel.
    emit TaskCanceled();
}

} // namespace Report
