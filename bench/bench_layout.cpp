// Prints the time to lay a report of 500 paragraphs of 80 words out into
// pages on the recording device (the whole-document pass and the page pass)
// and draw every page, and the same for a table of 10,000 rows of an account,
// a description and four amounts; meant for a Release build (`make bench`).
// With "--smoke" it runs small sizes and only checks that everything was
// drawn.
#include "report/css/cssstylesheet.h"
#include "report/devices/mockdevice.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Main gives paragraphs the classes title and note, or none; renaming a class here without
// changing it there would silently drop its styling from the measured work.
const char* kRules = R"(
@page { margin: 20mm 15mm 20mm 25mm }
p { padding-bottom: 4pt }
p.title { font-size: 14pt; font-weight: bold }
p.note { font-size: 8pt; font-style: italic; text-indent: 10pt }
pfoot { text-align: right; font-size: 8pt }
)";

// The fixed widths come to 18 + 4 * 25 = 118 mm of the 170 mm that an A4 page leaves between these
// side margins; the description column has no width of its own.
const char* kTableRules = R"(
@page { margin: 20mm 15mm 20mm 25mm }
table { width: 100%; font-size: 9pt }
td { padding: 1pt 3pt; border-bottom: 0.5pt solid #c0c0c0 }
.account { width: 18mm } .amount { text-align: right; width: 25mm }
thead td { font-weight: bold; border-bottom: 1pt solid black }
tr.total td { font-weight: bold; border-top: 1pt solid black }
)";

// Only the difference of two readings means anything. Time spent waiting, or used by other
// threads, is not in it.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

// Every text drawn, split into words.
int drawnWords(const Report::MockDevice& device)
{
    int words = 0;
    // Splitting each drawn text makes the count the same whether a line is drawn whole or word by
    // word, and spaces at the ends add nothing: "balance account " counts as 2.
    for (const Report::MockDevice::Call& call : device.GetLog()) {
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
            words += call.value(QStringLiteral("text"))
                         .toString()
                         .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                         .size();
    }
    return words;
}

// Each body row draws its account as one word "A<number>".
int tableCase(int rows)
{
    // Returns the exit code for main: 0, or 1 when the rows drawn are not the rows added.
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kTableRules));
    Report::TableNode* table = document.AddTable(QString());
    table->AddColumn(QStringLiteral("account"));
    table->AddColumn(QStringLiteral("description"));
    for (int c = 0; c < 4; ++c)
        table->AddColumn(QStringLiteral("amount"));
    Report::TableRowNode* head = table->AddHeaderRow(QString());
    for (const char* title : { "Account", "Description", "Opening", "Debit", "Credit", "Balance" })
        head->AddCell(QLatin1String(title), QString(), 1);
    const char* const names[] = { "Cash", "Bank current account", "Debtors", "Stock of goods",
        "Creditors", "Sales of goods and services", "Office expenses" };
    // Rows 49, 99, 149 and so on take the total class, but they carry an account like the others
    // and so count in the check below.
    for (int r = 0; r < rows; ++r) {
        Report::TableRowNode* row
            = table->AddRow(r % 50 == 49 ? QStringLiteral("total") : QString());
        row->AddCell(QStringLiteral("A%1").arg(1000 + r), QString(), 1);
        row->AddCell(QLatin1String(names[r % 7]), QString(), 1);
        // The second part stays within 10 to 99, so each amount has two decimals: row 100, column
        // 1 gives 4709 and 20, drawn as "4709.20".
        for (int c = 0; c < 4; ++c)
            row->AddCell(QStringLiteral("%1.%2").arg((r * 37 + c * 1009) % 100000).arg(r % 90 + 10),
                QStringLiteral("amount"), 1);
    }

    Report::MockDevice device;
    Report::LayoutContext context;
    // The clock starts once the content is built and stops before the log is read, so neither the
    // making of the rows nor the check is in the figure.
    const double start = cpuSeconds();
    Report::DocView view(document, &sheet);
    // The size is A4 in points. Layout comes first because the loop below takes its page count
    // from the view.
    view.Layout(device, context, QSizeF(595.28, 841.89), 0);
    for (int page = 1; page <= view.TotalPages(); ++page)
        view.Draw(device, page);
    const double seconds = cpuSeconds() - start;

    int accounts = 0;
    for (const Report::MockDevice::Call& call : device.GetLog()) {
        const QString text = call.value(QStringLiteral("text")).toString();
        // The digit after the A keeps the heading "Account" out of the count, however many pages
        // repeat it.
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawText") && text.size() > 1
            && text.at(0) == QLatin1Char('A') && text.at(1).isDigit())
            ++accounts;
    }
    // Comparing for equality catches rows drawn twice as well as rows lost.
    if (!view.IsLayoutDone() || accounts != rows) {
        std::fprintf(stderr, "wrong table layout: %d rows drawn of %d on %d pages\n", accounts,
            rows, view.TotalPages());
        return 1;
    }
    std::printf("table: %d rows of 6 columns on %d pages, both passes and drawing, in %.1f ms cpu "
                "(%.1f us per row)\n",
        rows, view.TotalPages(), seconds * 1000, seconds * 1e6 / rows);
    return 0;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int paragraphs = smoke ? 20 : 500;
    const int wordsPerParagraph = 80;

    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules));
    auto* footer = new Report::ParagraphNode();
    footer->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    document.AddFooterChild(footer);
    const char* const vocabulary[] = { "balance", "account", "of", "the", "period", "income",
        "expenses", "1,250.00", "carried", "forward", "ledger", "total" };
    int words = 0;
    for (int p = 0; p < paragraphs; ++p) {
        QStringList text;
        // Steps of 3 through 12 entries give each paragraph four words in turn, and p shifts the
        // start: paragraph 0 repeats balance, the, expenses, forward. No entry holds a space, so
        // each counts as one word in the check.
        for (int w = 0; w < wordsPerParagraph; ++w)
            text << QLatin1String(vocabulary[(p * 7 + w * 3) % 12]);
        words += wordsPerParagraph;
        // Of 500 paragraphs, 20 are titles (0, 25, 50...), 100 are notes (4, 9, 14...) and 380 are
        // plain.
        const char* classes = p % 25 == 0 ? "title" : (p % 5 == 4 ? "note" : "");
        document.AddParagraph(text.join(QLatin1Char(' ')), QLatin1String(classes));
    }

    Report::MockDevice device;
    Report::LayoutContext context;
    const double start = cpuSeconds();
    Report::DocView view(document, &sheet);
    view.Layout(device, context, QSizeF(595.28, 841.89), 0);
    for (int page = 1; page <= view.TotalPages(); ++page)
        view.Draw(device, page);
    const double seconds = cpuSeconds() - start;

    // With "--smoke", 20 paragraphs make 1600 words; on 3 pages the device must hold 1603.
    const int drawn = drawnWords(device);
    // The footer draws one page number per page.
    if (!view.IsLayoutDone() || drawn != words + view.TotalPages()) {
        std::fprintf(stderr, "wrong layout: %d words drawn of %d on %d pages\n", drawn, words,
            view.TotalPages());
        return 1;
    }
    std::printf("layout: %d paragraphs of %d words on %d pages, both passes and drawing, in "
                "%.1f ms cpu\n",
        paragraphs, wordsPerParagraph, view.TotalPages(), seconds * 1000);
    // Reached only when the paragraphs passed; the table has its own document and device, so the
    // two logs never mix.
    return tableCase(smoke ? 200 : 10000);
}
