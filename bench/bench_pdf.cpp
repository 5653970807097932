// Prints the time to write a report table of 10,000 rows of 4 cells as a PDF
// file: layout on the PDF device, drawing every page and saving, on one
// core; meant for a Release build (`make bench`). With "--smoke" it writes
// 200 rows and only checks that a complete file came out.
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/reportpdfout.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char* kRules = R"(
@page { margin: 20mm 15mm 20mm 25mm }
table { font-size: 9pt }
td { padding: 1pt 3pt }
td.amount { text-align: right }
pfoot { text-align: right; font-size: 8pt }
)";

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 200 : 10000;

    Report::DocumentNode document(QStringLiteral("Journal"));
    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules));
    auto* footer = new Report::ParagraphNode();
    footer->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    document.AddFooterChild(footer);
    Report::TableNode* table = document.AddSection(QString())->AddTableNode(QString());
    for (int r = 0; r < rows; ++r) {
        Report::TableRowNode* row = table->AddRow(QString());
        row->AddCell(
            QStringLiteral("2024-%1").arg(r % 365 + 1, 3, 10, QLatin1Char('0')), QString(), 1);
        row->AddCell(QStringLiteral("Invoice %1 office supplies").arg(r), QString(), 1);
        row->AddCell(QString::number(1000 + r % 90), QString(), 1);
        row->AddCell(
            QStringLiteral("%1.%2").arg(r * 7 % 10000).arg(r % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("amount"), 1);
    }

    const double start = cpuSeconds();
    Report::ReportPdfOut out;
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    const bool written = out.WriteDoc(document, &sheet, nullptr) && out.Save(&buffer);
    const double seconds = cpuSeconds() - start;
    if (!written || !file.startsWith("%PDF-") || !file.trimmed().endsWith("%%EOF")) {
        std::fprintf(stderr, "the PDF file was not written: %s\n", qPrintable(out.GetError()));
        return 1;
    }
    std::printf("pdf: %d table rows written as %lld bytes in %.3f s (target under 2 s)\n", rows,
        qlonglong(file.size()), seconds);
    return 0;
}
