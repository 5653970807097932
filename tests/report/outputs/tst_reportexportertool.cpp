/*
 * Runs small documents through the report exporter and looks at what comes out as PDF, HTML,
 * spreadsheet, LaTeX, clipboard and print. Exported files are read back, the PDFs through
 * pdftotext, and compared with the texts put in. Messages and progress go through shared managers,
 * which a test swaps for its own through ScopedManagers; the manager object is declared first, so
 * it outlives the registration. Failures are provoked with missing folders, a file size limit in a
 * child process and an over-long title, and the tests look at the return value and, where it
 * matters, at what is left on disk.
 */
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/latexplainvisitor.h"
#include "report/outputs/reportexportertool.h"
#include "report/outputs/reporthtmlout.h"
#include "report/outputs/waittoolreportout.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/childprocess.h"
#include "tests/support/scopedmanagers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>

#include <sys/resource.h>

using namespace Report;

namespace {

// Texts that would break or take over every kind of file they go into.
const QStringList& hostileTexts()
{
    // The order matters: the first text is also the one in the table cell, and the third, at index
    // 2, is looked for in the PDF.
    static const QStringList texts { QStringLiteral("<script>alert(1)</script>"),
        QStringLiteral("Fish & Chips & Co"), QStringLiteral("say \"hi\" and 'bye'"),
        QStringLiteral("C:\\dir\\input{x}"), QStringLiteral("{braces} and $5"),
        QStringLiteral("100% of #1 item_a ~ ^") };
    return texts;
}

// Every text in a paragraph of its own, and once in a table cell.
void addHostileTexts(DocumentNode& document)
{
    for (const QString& text : hostileTexts())
        document.AddParagraph(text, QString());
    // Comes last, so readers of the output find the six texts and then the first one again, seven
    // in all.
    document.AddTable(QString())->AddRow(QString())->AddCell(hostileTexts().first(), QString(), 1);
}

QStringList spanTexts(const QString& file, QString* error)
{
    QXmlStreamReader reader(file);
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        // readElementText without an argument takes an element with child elements as an error, so
        // markup slipping into a span shows up in `error` as well.
        if (reader.isStartElement() && reader.name() == QLatin1String("span"))
            texts << reader.readElementText();
    }
    *error = reader.errorString();
    return texts;
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A progress display whose clock runs a second per look, so that it shows
// every step at once.
class HastyWaitTool : public WaitTool
{
protected:
    qint64 clockMs() const override { return now += 1000; }

private:
    mutable qint64 now = 0;
};

QStringList pdfWords(const QString& path)
{
    // The dash makes pdftotext write to standard output. Line and page breaks become single
    // spaces, so five pages reading "Page 1" to "Page 5" give ten words.
    return PdfTest::run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") })
        .simplified()
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Messages of the manager with that help id.
QList<TipoMessaggio> messagesOf(const MsgMgr& manager, const QString& helpId)
{
    // Kept in the manager's order, and empty when none match, so tests can also assert that a
    // message was not posted.
    QList<TipoMessaggio> found;
    for (const TipoMessaggio& message : manager.GetListaMessaggi()) {
        if (message.helpId == helpId)
            found << message;
    }
    return found;
}

} // namespace

class ReportExporterToolTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data ahead of its namesake and then calls the namesake once
    // per row.
    void layoutSizeFromThePageRule_data();
    void layoutSizeFromThePageRule();
    void pdfExportPostsLayoutMessages();
    void pdfExportToAFolderThatCannotBeWritten();
    void pdfLibraryErrorBecomesAMessage();
    void progressNeverMovesBack();
    void cancelInTheProgressDisplayReachesTheOutput();
    void clipboardHoldsHtmlAndText();
    void fileExportsKeepThePreviousFileOnFailure();
    void latexOnAFullDiskFailsAndKeepsThePreviousFile();
    void printFailsOnlyWhenNothingCouldBeDrawn();
    void hostileTextsInEveryTarget();
};

void ReportExporterToolTest::layoutSizeFromThePageRule_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QSizeF>("size");
    // Points: 210 mm / 25.4 * 72 = 595.28 and 148 mm / 25.4 * 72 = 419.53, the long side as width
    // because of the landscape keyword.
    QTest::newRow("A5 landscape") << "@page { size: A5 landscape }" << QSizeF(595.28, 419.53);
    QTest::newRow("no page rule") << "" << QSizeF(595.2755994913236, 841.8897764234434);
    QTest::newRow("page rule without size")
        << "@page { margin: 10mm }" << QSizeF(595.2755994913236, 841.8897764234434);
}

void ReportExporterToolTest::layoutSizeFromThePageRule()
{
    QFETCH(QString, rules);
    QFETCH(QSizeF, size);
    DocumentNode document;
    CssStyleSheet sheet;
    sheet.Parse(rules);
    const ReportExporterTool tool(document, sheet, nullptr);
    // The A5 row is rounded to two decimals, so the sizes are compared with a tolerance of 0.01
    // rather than exactly.
    QVERIFY2(qAbs(tool.GetLayoutSize().width() - size.width()) < 0.01
            && qAbs(tool.GetLayoutSize().height() - size.height()) < 0.01,
        qPrintable(QStringLiteral("%1 x %2")
                       .arg(tool.GetLayoutSize().width())
                       .arg(tool.GetLayoutSize().height())));
    // A size passed in beats the page rule, also in the row where the sheet asks for A5.
    QSizeF given(100, 200);
    QCOMPARE(ReportExporterTool(document, sheet, given, nullptr).GetLayoutSize(), given);
}

void ReportExporterToolTest::pdfExportPostsLayoutMessages()
{
    // A copy of a font whose licence forbids embedding: the PDF replaces it.
    PdfTest::UserFonts fonts;
    QVERIFY(fonts.add(PdfTest::dejaVuFolder() + QStringLiteral("/DejaVuSans.ttf"), "r.ttf"));
    QVERIFY(PdfTest::setFsType(QDir(fonts.folder).filePath(QStringLiteral("r.ttf")), 2));
    MsgMgr manager;
    ScopedManagers managers;
    managers.set(&manager);

    DocumentNode document(QStringLiteral("Fonts"));
    document.AddParagraph(QStringLiteral("replaced"), QString());
    // A cell whose content breaks to the next page does not fit.
    TableCellNode* cell = document.AddTable(QString())->AddRow(QString())->AddCell();
    cell->AddParagraph(QStringLiteral("two words"), QString());
    // The `next` class carries page-break-before: always in the sheet below, which forces a break
    // inside the cell.
    cell->AddParagraph(QStringLiteral("next page"), QStringLiteral("next"));
    CssStyleSheet sheet;
    sheet.Parse(
        QStringLiteral("body { font-family: DejaVuSans } .next { page-break-before: always }"));
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.pdf"));
    // Each ignoreMessage takes one warning and fails the test if it never comes. The layout must
    // therefore warn twice about the cell, though only one message is posted for it.
    QTest::ignoreMessage(QtWarningMsg, "LibHaru: HPDF_TTF_CANNOT_EMBEDDING_FONT, detail_no=0");
    QTest::ignoreMessage(QtWarningMsg, "Report layout: cell wrapped onto multiple view");
    QTest::ignoreMessage(QtWarningMsg, "Report layout: cell wrapped onto multiple view");
    // Neither a replaced font nor a cell that does not fit makes the export fail.
    QVERIFY(tool.ExportPdf(path));
    QVERIFY(PdfTest::pdfText(path).contains(QLatin1String("replaced")));

    const QList<TipoMessaggio> replaced
        = messagesOf(manager, QStringLiteral("AppMsg::ERR_FONTSOSTITUITOINPDF"));
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.first().level, TipoMessaggio::Warning);
    QCOMPARE(replaced.first().testo,
        QStringLiteral("Unable to use font DejaVuSans in Pdf file. The font is replaced with a "
                       "built-in font."));
    const QList<TipoMessaggio> exceeds
        = messagesOf(manager, QStringLiteral("AppMsg::LAYOUT_TEXT_EXCEEDS_SIZE"));
    QCOMPARE(exceeds.size(), 1);
    QCOMPARE(exceeds.first().level, TipoMessaggio::Warning);
    QCOMPARE(exceeds.first().testo, QStringLiteral("Text length exceeds layout size."));
    // The library's font error must end as the replacement warning alone, not also as a failed
    // creation.
    QVERIFY(messagesOf(manager, QStringLiteral("AppMsg::ERR_ERRORECREAZIONEPDF")).isEmpty());
}

void ReportExporterToolTest::pdfExportToAFolderThatCannotBeWritten()
{
    MsgMgr manager;
    ScopedManagers managers;
    managers.set(&manager);
    DocumentNode document(QStringLiteral("Nowhere"));
    document.AddParagraph(QStringLiteral("text"), QString());
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    // The `missing` folder is never created, so the file cannot be opened. That gives false
    // without the creation message, which the next test expects for an error inside the library.
    QVERIFY(!tool.ExportPdf(dir.filePath(QStringLiteral("missing/out.pdf"))));
    QVERIFY(messagesOf(manager, QStringLiteral("AppMsg::ERR_ERRORECREAZIONEPDF")).isEmpty());
}

void ReportExporterToolTest::pdfLibraryErrorBecomesAMessage()
{
    MsgMgr manager;
    ScopedManagers managers;
    managers.set(&manager);
    // A title longer than any PDF string: the library refuses it.
    DocumentNode document(QString(70000, QLatin1Char('t')));
    document.AddParagraph(QStringLiteral("text"), QString());
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("failed.pdf"));
    QTest::ignoreMessage(QtWarningMsg, "LibHaru: HPDF_STRING_OUT_OF_RANGE, detail_no=0");
    QVERIFY(!tool.ExportPdf(path));
    // Nothing may be left behind that looks like a finished report.
    QVERIFY(!QFile::exists(path));
    const QList<TipoMessaggio> errors
        = messagesOf(manager, QStringLiteral("AppMsg::ERR_ERRORECREAZIONEPDF"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().level, TipoMessaggio::Info);
    QVERIFY2(
        errors.first().testo.startsWith(QLatin1String("Error creating Pdf file: HPDF Error 0x")),
        qPrintable(errors.first().testo));
}

void ReportExporterToolTest::progressNeverMovesBack()
{
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    ReportHtmlOut output;
    {
        // Constructing the wrapper starts the display and its end of scope stops it, hence the
        // inner block.
        const WaitToolReportOut progress(output);
        QVERIFY(waitTool.Running());
        QCOMPARE(waitTool.GetStatusText(), QStringLiteral("Layouting"));
        // 5 lies below the 10 already shown; 300 then becomes the highest.
        for (int value : { 10, 5, 300 })
            emit output.LayoutProgressChanged(value);
        QCOMPARE(waitTool.GetStatusProgress(), 300);
        // Moves the display back to 250 by hand. If the wrapper compared with the display, the
        // second 300 would raise it again; staying at 250 shows that it keeps its own highest
        // value.
        waitTool.SetActualCount(250);
        // Equal to the highest shown: nothing happens.
        emit output.LayoutProgressChanged(300);
        QCOMPARE(waitTool.GetStatusProgress(), 250);
    }
    QVERIFY(!waitTool.Running());
}

void ReportExporterToolTest::cancelInTheProgressDisplayReachesTheOutput()
{
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    ReportHtmlOut output;
    QSignalSpy canceled(&output, &ReportHtmlOut::TaskCanceled);
    {
        const WaitToolReportOut progress(output);
        // Cancelled while the wrapper lives, as it is what carries the display's cancel to the
        // output's TaskCanceled signal, once.
        waitTool.Cancel();
    }
    QCOMPARE(canceled.count(), 1);
    // Without a progress service the wrapper does nothing.
    managers.restore();
    // Registers a null WaitTool; the cast gives the null pointer the type it is registered under.
    // The signal below must then pass without a display being touched.
    ScopedManagers none;
    none.set(static_cast<WaitTool*>(nullptr));
    const WaitToolReportOut idle(output);
    emit output.LayoutProgressChanged(500);
}

void ReportExporterToolTest::clipboardHoldsHtmlAndText()
{
    DocumentNode document(QStringLiteral("Clip"));
    document.AddParagraph(QStringLiteral("first line"), QString());
    TableRowNode* row = document.AddTable(QString())->AddRow(QString());
    row->AddCell(QStringLiteral("a"), QString(), 1);
    row->AddCell(QStringLiteral("b"), QString(), 1);
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    // A known text first, so that leftovers of an earlier copy cannot pass for the export.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(tool.ExportClipboard());
    // The clipboard owns this object; it is valid only until the contents change.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY(data->hasText());
    QVERIFY(data->formats().contains(QStringLiteral("text/html")));
    QVERIFY(data->formats().contains(QStringLiteral("text/plain")));
    // Both cells are followed by a tab, the last of the row too, and lines end in CR LF.
    QCOMPARE(data->text(), QStringLiteral("first line\r\n\r\na\tb\t\r\n\r\n\r\n\r\n"));
    QVERIFY(data->html().contains(QLatin1String("<td>\n")));
    QVERIFY(data->html().contains(QLatin1String("<title>Clip</title>")));
}

void ReportExporterToolTest::fileExportsKeepThePreviousFileOnFailure()
{
    DocumentNode document(QStringLiteral("Files"));
    document.AddParagraph(QStringLiteral("content"), QString());
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    for (const QString& name :
        { QStringLiteral("r.html"), QStringLiteral("r.xls.html"), QStringLiteral("r.tex") }) {
        const QString path = dir.filePath(name);
        const bool written = name.endsWith(QLatin1String(".tex")) ? tool.ExportLatex(path)
            : name.startsWith(QLatin1String("r.xls"))             ? tool.ExportExcel(path)
                                                                  : tool.ExportHtml(path);
        QVERIFY2(written, qPrintable(name));
        QVERIFY(readFile(path).contains(QLatin1String("content")));
    }
    QVERIFY(!tool.ExportHtml(dir.filePath(QStringLiteral("missing/r.html"))));
    QVERIFY(!tool.ExportExcel(dir.filePath(QStringLiteral("missing/r.html"))));
    QVERIFY(!tool.ExportLatex(dir.filePath(QStringLiteral("missing/r.tex"))));
    // A folder in the way of the file: refused, the folder stays.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.tex")));
    QVERIFY(!tool.ExportLatex(dir.filePath(QStringLiteral("taken.tex"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.tex"))).isDir());
}

void ReportExporterToolTest::latexOnAFullDiskFailsAndKeepsThePreviousFile()
{
    DocumentNode document(QStringLiteral("Long"));
    // The text alone is 10 * 30 + 90 * 31 = 3090 characters, far above the 200 bytes allowed
    // below, so the write must hit the limit.
    for (int i = 0; i < 100; ++i)
        document.AddParagraph(QStringLiteral("A line of the report, number %1").arg(i), QString());
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.tex"));
    {
        // The block closes the file, so the old content is on disk before the child starts.
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
    }
    // A full disk: no file may grow past 200 bytes in the child.
    const bool refused = runInChildProcess(
        [&] {
            // By default SIGXFSZ ends the process; ignored, the write fails with an error that the
            // exporter can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit both drop to 200, which an ordinary process cannot raise again,
            // so this belongs in the child and not in the test process.
            const rlimit limit { 200, 200 };
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && !tool.ExportLatex(path);
        },
        false);
    QVERIFY(refused);
    // The old report must survive whole, and the next check allows no half-written file beside it.
    QCOMPARE(readFile(path), QStringLiteral("previous report"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "r.tex" });
}

void ReportExporterToolTest::printFailsOnlyWhenNothingCouldBeDrawn()
{
    DocumentNode document(QStringLiteral("Print"));
    for (int i = 1; i <= 5; ++i) {
        // Every section but the first asks for a page break, which puts each of the five on a page
        // of its own.
        document.AddSection(i > 1 ? QStringLiteral("pagebreakbefore") : QString())
            ->AddParagraph(QStringLiteral("Page %1").arg(i), QString());
    }
    CssStyleSheet sheet;
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    const auto pdfPrinter = [&](QPrinter& printer, const QString& name) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printer.setPageSize(QPageSize(QPageSize::A4));
    };

    // Cancelled in the progress display: the pages laid out are printed.
    {
        HastyWaitTool waitTool;
        ScopedManagers managers;
        managers.set(static_cast<WaitTool*>(&waitTool));
        connect(&waitTool, &WaitTool::stateChanged, &waitTool,
            [&waitTool](const QString&, int progress) {
                // Cancel comes from inside the signal, so in the middle of the Print call below.
                if (progress > 600)
                    waitTool.Cancel();
            });
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, QStringLiteral("cancelled.pdf"));
        // True although cancelled: something was drawn. The file must hold at least one word but
        // fewer than the ten of all five pages.
        QVERIFY(tool.Print(&printer));
        const QStringList words = pdfWords(dir.filePath(QStringLiteral("cancelled.pdf")));
        QVERIFY2(!words.isEmpty() && words.size() < 10, qPrintable(words.join(' ')));
        QCOMPARE(words.first(), QStringLiteral("Page"));
    }

    // Nothing can be drawn: no printer, or one whose file cannot be made.
    QVERIFY(!tool.Print(nullptr));
    QPrinter unwritable(QPrinter::HighResolution);
    pdfPrinter(unwritable, QStringLiteral("missing/printed.pdf"));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!tool.Print(&unwritable));

    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, QStringLiteral("printed.pdf"));
    // The same tool prints all five pages now, so the cancelled and the failed runs left nothing
    // behind in it.
    QVERIFY(tool.Print(&printer));
    QCOMPARE(pdfWords(dir.filePath(QStringLiteral("printed.pdf"))).size(), 10);
}

void ReportExporterToolTest::hostileTextsInEveryTarget()
{
    DocumentNode document(QStringLiteral("Hostile <b>&</b> {title} 100%"));
    addHostileTexts(document);
    CssStyleSheet sheet;
    // The `.unused` rule matches no node, yet its text is written into the style element, where a
    // raw closing tag would end it early.
    sheet.Parse(QStringLiteral("body { font-family: DejaVu Sans; font-size: 10pt } "
                               ".unused { content: \"</style><script>x</script>\" }"));
    ReportExporterTool tool(document, sheet, nullptr);
    QTemporaryDir dir;
    QStringList expected = hostileTexts();
    expected << hostileTexts().first();

    const QString htmlPath = dir.filePath(QStringLiteral("h.html"));
    QVERIFY(tool.ExportHtml(htmlPath));
    const QString html = readFile(htmlPath);
    QString error;
    // The parser undoes the escaping, so equal texts mean each was escaped exactly once and no
    // element was added.
    QCOMPARE(spanTexts(html, &error), expected);
    QCOMPARE(error, QString());
    QCOMPARE(html.count(QLatin1String("<script>")), 0);
    QCOMPARE(html.count(QLatin1String("</style>")), 1);

    const QString texPath = dir.filePath(QStringLiteral("h.tex"));
    QVERIFY(tool.ExportLatex(texPath));
    const QString tex = readFile(texPath);
    for (const QString& text : hostileTexts()) {
        const QString once = LatexPlainVisitor::Escape(text);
        QVERIFY2(tex.contains(once), qPrintable(once));
        // Escaping twice would escape the backslashes and braces of the first pass, and that form
        // must not appear. The second half of the condition lets through texts that Escape leaves
        // as they are, where both forms are the same.
        QVERIFY(!tex.contains(LatexPlainVisitor::Escape(once)) || once == text);
    }
    QVERIFY(tex.contains(QLatin1String("\\title{Hostile \\textless{}b\\textgreater{}\\&"
                                       "\\textless{}/b\\textgreater{} \\{title\\} 100\\%}\n")));

    QVERIFY(tool.ExportClipboard());
    const QString plain = QGuiApplication::clipboard()->mimeData()->text();
    for (const QString& text : hostileTexts())
        QVERIFY2(plain.contains(text + QStringLiteral("\r\n")), qPrintable(text));
    QCOMPARE(spanTexts(QGuiApplication::clipboard()->mimeData()->html(), &error), expected);

    const QString pdfPath = dir.filePath(QStringLiteral("h.pdf"));
    QVERIFY(tool.ExportPdf(pdfPath));
    const QString printedPath = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printedPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(tool.Print(&printer));
    const QStringList words = pdfWords(pdfPath);
    // Words are joined with single spaces, which matches the spacing of the text at index 2.
    QVERIFY2(words.join(QLatin1Char(' ')).contains(hostileTexts().at(2)),
        qPrintable(words.join(QLatin1Char(' '))));
    // The PDF export and the printer output must give the same words in the same order.
    QCOMPARE(pdfWords(printedPath), words);
}

KIVARA_REGISTER_TEST(ReportExporterToolTest)
#include "tst_reportexportertool.moc"
