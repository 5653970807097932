/*
 * Prints small reports to temporary PDF files and reads them back with PDF tools, to check that
 * ReportQtOut lays out, paints and measures pages as expected. The printing tests share one path:
 * build the five-page document, point a QPrinter at a file, call WriteDoc to lay out, then
 * PaintDocument to print. Layout has to come first, because an output without pages refuses to
 * paint. The tests of print size and margins call static helpers and need no layout.
 */
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "tests/report/devices/pdftestsupport.h"
#include "ui/report/reportqtout.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Report;

namespace {

// Five pages, "Page 1" to "Page 5".
std::unique_ptr<DocumentNode> fivePages()
{
    auto document = std::make_unique<DocumentNode>(QStringLiteral("Five"));
    for (int i = 1; i <= 5; ++i) {
        // Sections 2 to 5 ask for a page break and the first does not, so five sections make four
        // breaks and exactly five pages.
        SectionNode* section
            = document->AddSection(i > 1 ? QStringLiteral("pagebreakbefore") : QString());
        section->AddParagraph(QStringLiteral("Page %1").arg(i), QString());
    }
    return document;
}

// A PDF printer as the print tests use it: no printer is needed.
void toPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Compares with a tolerance of 0.01, since sizes converted between units seldom agree to the last
// bit: 595.28 and 595.275 count as equal.
bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return qAbs(a.width() - b.width()) < 0.01 && qAbs(a.height() - b.height()) < 0.01;
}

// The texts of the printed pages, one entry a page.
QStringList printedPages(const QString& path)
{
    QString text = PdfTest::run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    // pdftotext ends each page with a form feed, so five pages split into six entries and the
    // blank last one is dropped. Just one entry goes, so an empty last page would still be
    // counted.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

} // namespace

class ReportQtOutTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the two by name and runs pageRanges() once for each row of pageRanges_data().
    void pageRanges_data();
    void pageRanges();
    void landscapeLayoutTurnsThePrinter();
    void layoutOnAPrinterOfItsOwn();
    void cancelledLayoutStillPaints();
    void printSizes();
    void printerMargins();
    void invalidLayoutSizeIsRefused();

private:
    // Stays empty, as no test parses anything into it. WriteDoc gets its address, and as a member
    // it outlives the outputs that the tests create.
    CssStyleSheet sheet;
};

// A last page beyond the end is cut to the last one there is. 0 to 0 is how QPrinter says that no
// range is set, and a first page beyond the end prints the whole document instead of nothing.
void ReportQtOutTest::pageRanges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("2 to 3") << 2 << 3 << QStringList { "Page 2", "Page 3" };
    QTest::newRow("4 to 9") << 4 << 9 << QStringList { "Page 4", "Page 5" };
    const QStringList all { "Page 1", "Page 2", "Page 3", "Page 4", "Page 5" };
    QTest::newRow("all") << 0 << 0 << all;
    QTest::newRow("from beyond the end") << 7 << 9 << all;
}

void ReportQtOutTest::pageRanges()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, pages);
    const auto document = fivePages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);

    ReportQtOut output(QStringLiteral("Job"), ReportQtOut::DEFAULT_LAYOUT_SIZE);
    QCOMPARE(output.GetPageCount(), 0);
    QVERIFY(output.WriteDoc(*document, &sheet, &printer, nullptr));
    QCOMPARE(output.GetPageCount(), 5);
    // The range is set after the layout, which has counted all five pages; it takes effect in
    // PaintDocument.
    printer.setFromTo(from, to);
    QVERIFY(output.PaintDocument(&printer));
    QCOMPARE(printedPages(path), pages);
    // The line break in the pattern keeps an expected 2 from matching a count such as 20.
    QVERIFY(PdfTest::pdfInfo(path).contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()))));
    QCOMPARE(printer.docName(), QStringLiteral("Job"));

    output.Clear();
    QCOMPARE(output.GetPageCount(), 0);
    // Nothing laid out: nothing to paint.
    QVERIFY(!output.PaintDocument(&printer));
}

void ReportQtOutTest::landscapeLayoutTurnsThePrinter()
{
    const auto document = fivePages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("landscape.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    ReportQtOut output;
    // A4 on its side, in points: 297 mm are 841.89 and 210 mm are 595.28. The printer was set up
    // with upright A4, so the layout size has to win over the printer's orientation.
    output.SetLayoutSize(QSizeF(841.89, 595.28));
    QVERIFY(output.WriteDoc(*document, &sheet, &printer, nullptr));
    printer.setFromTo(1, 1);
    QVERIFY(output.PaintDocument(&printer));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The two groups capture width and height from pdfinfo's line. A tolerance of one point leaves
    // room for a rounded page size.
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
              .match(PdfTest::pdfInfo(path));
    QVERIFY(size.hasMatch());
    QVERIFY(qAbs(size.captured(1).toDouble() - 841.89) < 1);
    QVERIFY(qAbs(size.captured(2).toDouble() - 595.28) < 1);
}

void ReportQtOutTest::layoutOnAPrinterOfItsOwn()
{
    const auto document = fivePages();
    ReportQtOut output;
    // No printer is passed. The pages laid out stay in the output and can be painted on a printer
    // created afterwards.
    QVERIFY(output.WriteDoc(*document, &sheet, nullptr));
    QCOMPARE(output.GetPageCount(), 5);
    // Its printer is gone; painting needs one of the caller's.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    QVERIFY(output.PaintDocument(&printer));
    QCOMPARE(printedPages(path).size(), 5);
}

void ReportQtOutTest::cancelledLayoutStillPaints()
{
    const auto document = fivePages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    ReportQtOut output;
    // The output is its own receiver: the first progress report calls CancelTask while WriteDoc is
    // still running, so the layout stops partway without a timer or a second thread.
    connect(&output, &IReportOut::LayoutProgressChanged, &output, &ReportQtOut::CancelTask);
    QVERIFY(!output.WriteDoc(*document, &sheet, &printer, nullptr));
    QVERIFY(output.GetPageCount() < 5);
    QVERIFY(output.PaintDocument(&printer));
    QVERIFY(QFileInfo(path).size() > 0);
}

void ReportQtOutTest::printSizes()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // The sizes are in points. Without a second argument the printer's own orientation counts;
    // Qt::Vertical asks for upright and swaps the sides.
    const QSizeF landscape = ReportQtOut::GetPrintSize(&printer).SizeF();
    QVERIFY(qAbs(landscape.width() - 841.89) < 0.5 && qAbs(landscape.height() - 595.28) < 0.5);
    const QSizeF portrait = ReportQtOut::GetPrintSize(&printer, Qt::Vertical).SizeF();
    QVERIFY(qAbs(portrait.width() - 595.28) < 0.5 && qAbs(portrait.height() - 841.89) < 0.5);
    QVERIFY(sameSize(ReportQtOut::GetPrintSize(nullptr).SizeF(), ReportQtOut::DEFAULT_LAYOUT_SIZE));

    CssStyleSheet a5;
    a5.Parse(QStringLiteral("@page { size: A5 }"));
    // A5 is 148 x 210 mm: 148 / 25.4 * 72 gives 419.53 points and 210 / 25.4 * 72 gives 595.28.
    const QSizeF a5Size = ReportQtOut::GetPrintSize(a5).SizeF();
    QVERIFY(qAbs(a5Size.width() - 419.53) < 0.01 && qAbs(a5Size.height() - 595.28) < 0.01);
    CssStyleSheet none;
    // Auto() tells a caller that the sheet names no size, while SizeF() still gives a usable one.
    QVERIFY(ReportQtOut::GetPrintSize(none).Auto());
    QVERIFY(sameSize(ReportQtOut::GetPrintSize(none).SizeF(), ReportQtOut::DEFAULT_LAYOUT_SIZE));
}

void ReportQtOutTest::printerMargins()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The sides differ on purpose: each one comes back as 30, the largest of the four.
    printer.setPageMargins(QMarginsF(12, 18, 12, 30), QPageLayout::Point);
    const QtMarginsF margins = ReportQtOut::GetPrinterMargins(&printer);
    QCOMPARE(margins.left, 30.0);
    QCOMPARE(margins.top, 30.0);
    QCOMPARE(margins.right, 30.0);
    QCOMPARE(margins.bottom, 30.0);
    QCOMPARE(ReportQtOut::GetPrinterMargins(nullptr).left, 0.0);

    printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    // These are millimetres, and the printer's 36 points are half an inch, 12.7 mm. The three
    // sides of 10 are raised to 12.7 and the 20 stays. False reports that the margins were changed
    // in place, so a second call with the corrected values returns true.
    QtMarginsF tight { 10, 10, 10, 20 };
    QVERIFY(!ReportQtOut::VerifyMargins(tight, &printer));
    QCOMPARE(tight.left, 12.7);
    QCOMPARE(tight.top, 12.7);
    QCOMPARE(tight.right, 12.7);
    QCOMPARE(tight.bottom, 20.0);
    QVERIFY(ReportQtOut::VerifyMargins(tight, &printer));
}

void ReportQtOutTest::invalidLayoutSizeIsRefused()
{
    const auto document = fivePages();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath(QStringLiteral("size.pdf")));
    ReportQtOut output;
    // The warning has to be announced before SetLayoutSize causes it. QtTest also fails the test
    // if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Report layout: invalid layout size");
    output.SetLayoutSize(QSizeF(-1, 500));
    QVERIFY(output.WriteDoc(*document, &sheet, &printer, nullptr));
    printer.setFromTo(1, 1);
    QVERIFY(output.PaintDocument(&printer));
    // Still portrait A4.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// The class is declared in a .cpp file, so moc's output is included at the end, where the class is
// already defined.
KIVARA_REGISTER_TEST(ReportQtOutTest)
#include "tst_reportqtout.moc"
