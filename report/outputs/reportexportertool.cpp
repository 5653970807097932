/*
 * Carries one document and its style sheet to several kinds of output. An export typically makes
 * its output object locally, writes the document into it and then saves, copies or paints. PDF and
 * printing also receive the layout size and page numbering kept in the tool, and a progress object
 * lives while they run. LaTeX has no output class: its visitor walks the document straight into a
 * file. Only the PDF export posts its layout messages to the message manager.
 */
#include "report/outputs/reportexportertool.h"

#include "base/app/pr2app.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/ireportpdfout.h"
#include "report/outputs/ireportprintout.h"
#include "report/outputs/latexplainvisitor.h"
#include "report/outputs/reportclipboardout.h"
#include "report/outputs/reportexcelout.h"
#include "report/outputs/reporthtmlout.h"
#include "report/outputs/waittoolreportout.h"

#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace Report {

void ReportExporterTool::PostLayoutMessages(const QList<LayoutMsg>& messages)
{
    // Without a message manager the messages are dropped.
    MsgMgr* manager = ToolMgr::msgMgr;
    if (!manager)
        return;
    for (const LayoutMsg& message : messages) {
        switch (message.GetCategory()) {
        case LayoutMsg::TableCellExceedsSize:
        case LayoutMsg::ContentExceedsSize:
            // Both size problems give the same warning, without the message's own description.
            manager->AggiungiAvviso(AppMsg(AppMsg::LAYOUT_TEXT_EXCEEDS_SIZE, -1), nullptr);
            break;
        case LayoutMsg::FontReplaced:
            manager->AggiungiAvviso(
                AppMsg(AppMsg::ERR_FONTSOSTITUITOINPDF, -1).addArg(message.GetDescrizione()),
                nullptr);
            break;
        default:
            manager->Aggiungi(
                AppMsg(AppMsg::ERR_ERRORECREAZIONEPDF, -1).addArg(message.GetDescrizione()),
                nullptr);
        }
    }
}

// The sheet's page rule is read once, here; a later change to it reaches the layout size only
// through SetLayoutSize.
ReportExporterTool::ReportExporterTool(
    DocumentNode& document, CssStyleSheet& styleSheet, IFileProvider* fileProvider)
    : ReportExporterTool(
        document, styleSheet, IReportPrintOut::GetPrintSize(styleSheet).SizeF(), fileProvider)
{
}

// Keeps references and a plain pointer, so the document, the sheet and the provider must stay
// alive for as long as exports are run.
ReportExporterTool::ReportExporterTool(DocumentNode& document, CssStyleSheet& styleSheet,
    const QSizeF& layoutSize, IFileProvider* fileProvider)
    : layoutSize(layoutSize)
    , document(document)
    , styleSheet(styleSheet)
    , fileProvider(fileProvider)
{
}

ReportExporterTool::~ReportExporterTool() = default;

bool ReportExporterTool::ExportPdf(QString fileName)
{
    std::unique_ptr<IReportPdfOut> output(IReportPdfOut::CreateEngine());
    output->SetInfoCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
        + CProgrVersion::GetCurrentVersion().GetVersionString());
    output->SetDefaultPageSize(layoutSize);
    output->SetInfoTitle(document.GetTitle());
    output->SetInfoKeywords(document.GetKeywords());
    output->SetInfoAuthor(document.GetAuthor());
    output->SetInfoDate(document.GetDate());
    output->SetStartNumbering(startNumbering);
    output->SetPrefixNumbering(prefixNumbering);
    // Without settings both font options count as true.
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    output->SetEmbedExternalFonts(settings ? settings->PdfEmbedExternalFonts : true);
    output->SetEnableExternalFonts(settings ? settings->PdfEnableExternalFonts : true);
    output->SetApplicationFontFolder(Pr2App::GetStandardDirectory(10));
    bool saved = false;
    {
        // The inner scope ends the progress object after the save, but before the messages are
        // posted and the output is deleted.
        const WaitToolReportOut progress(*output);
        // A failure stays recorded in the output and makes the save fail.
        output->WriteDoc(document, &styleSheet, fileProvider);
        saved = output->Save(fileName);
    }
    // Collected after the save, so that any messages the save itself adds are included, and posted
    // even when the save failed.
    PostLayoutMessages(output->GetLayoutMessages());
    return saved;
}

bool ReportExporterTool::ExportHtml(QString fileName)
{
    ReportHtmlOut output;
    return output.WriteDoc(document, &styleSheet, fileProvider) && output.Save(fileName);
}

bool ReportExporterTool::ExportExcel(QString fileName)
{
    ReportExcelOut output;
    return output.WriteDoc(document, &styleSheet, fileProvider) && output.Save(fileName);
}

bool ReportExporterTool::ExportLatex(QString fileName)
{
    // The text goes to a temporary file that replaces the target at commit, so a failed export
    // leaves an earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    {
        // The visitor flushes the stream in its destructor, so its scope ends while the stream
        // still exists.
        LatexPlainVisitor visitor(stream);
        visitor.OpenDoc(document.GetTitle());
        document.Accept(visitor);
        visitor.CloseDoc();
    }
    // Sends the buffered text to the file first, since the status shows a failed write only once
    // it has been tried.
    stream.flush();
    // QSaveFile commits even when its last buffered write failed.
    if (stream.status() != QTextStream::Ok || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReportExporterTool::ExportClipboard()
{
    ReportClipboardOut output;
    // The clipboard output ignores the provider, so null is enough.
    output.WriteDoc(document, &styleSheet, nullptr);
    return output.SaveToClipboard();
}

bool ReportExporterTool::Print(QPrinter* printer)
{
    std::unique_ptr<IReportPrintOut> output(
        IReportPrintOut::Create(document.GetTitle(), layoutSize));
    // With no factory registered or no printer given, nothing is laid out.
    if (!output || !printer)
        return false;
    output->SetStartNumbering(startNumbering);
    output->SetPrefixNumbering(prefixNumbering);
    // Declared after the output, so it is destroyed before it; it lives through the painting as
    // well as the layout.
    const WaitToolReportOut progress(*output);
    // A cancelled layout prints what was laid out; only a printer that could
    // not be drawn on fails.
    output->WriteDoc(document, &styleSheet, printer, fileProvider);
    return output->PaintDocument(printer);
}

} // namespace Report
