// Prints the speed of the style cascade over a large table and of length
// parsing; meant for a Release build (`make bench`). With "--smoke" it runs a
// small size and only checks that the figures can be made.
#include "report/css/cssattr.h"
#include "report/css/csslength.h"
#include "report/css/cssstylesheet.h"
#include "tests/report/css/testcssnode.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Measures two separate parts of the style code: resolving the style of each cell in a generated
// table, and parsing a small set of length texts over and over. The node tree and the parsed sheet
// are made before the clock starts, so the first figure covers only style lookup and reading one
// attribute. Both loops also produce a value that is checked afterwards, which shows that the work
// was done and keeps it from being optimised away. Elapsed time is printed for information, while
// the cost per item comes from processor time.
constexpr int kCells = 8;

// Thirty rules of the kind a report creator adds.
const char* kRules = R"(
table { width: 100%; border: thin solid black }
thead td { font-weight: bold; background-color: #DDDDDD }
tr.odd { background-color: #F0F0F0 }
tr.even { background-color: white }
tr.total td { font-weight: bold; border-top: thin solid black }
td { padding: 1mm 2mm; vertical-align: top }
td.date { width: 20mm; text-align: left }
td.doc { width: 15mm }
td.description { width: auto; text-ellipsis: right }
td.amount { text-align: right; width: 25mm }
td.amount.zero { color: gray }
td.percentage { text-align: right; width: 12mm }
td.negative { color: red }
.amount.total { font-weight: bold }
.title { font-size: 14pt; font-weight: bold }
.subtitle { font-size: 120% }
p { margin-bottom: 2mm }
p.note { font-size: 8pt; font-style: italic }
h1 { font-size: 18pt }
h2 { font-size: 14pt }
.watermark { color: #EEEEEE; font-size: 60pt }
span.code { font-family: courier }
body { font-family: helvetica; font-size: 9pt }
table.report td { border-bottom: thin solid #CCCCCC }
table.report tr.total td { border-bottom: medium double black }
.empty { display: none }
.pagebreakbefore { page-break-before: always }
@page { margin: 20mm 10mm 20mm 15mm; size: A4 }
phead { font-size: 8pt }
pfoot { font-size: 8pt; text-align: center }
)";

// CPU time of this thread, which a loaded machine does not inflate as it
// does the elapsed time.
double cpuSeconds()
{
    timespec now {};
    // Only differences between two readings mean anything, and both must come from the same
    // thread. A reading of 3 s and 250000000 ns becomes 3.25.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// One entry per column. The last five, indexes 3 to 7, match a rule with text-align: right, and
// the cascade check relies on that number; a change here or in the rules has to be carried over to
// it.
const char* kCellClasses[kCells] = { "date", "doc", "description", "amount", "amount zero",
    "amount negative", "percentage", "amount" };

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 2000 : 100000;
    const int lengthParses = smoke ? 100000 : 20000000;

    TestCssNode body(QStringLiteral("body"));
    TestCssNode* table = body.Add(QStringLiteral("table"), QStringLiteral("report"));
    TestCssNode* tbody = table->Add(QStringLiteral("tbody"));
    std::vector<const TestCssNode*> cells;
    cells.reserve(size_t(rows) * kCells);
    for (int r = 0; r < rows; ++r) {
        // The test for a total row comes first because r = 49, 99 and so on are odd and would
        // otherwise become plain odd rows. In 100000 rows, 2000 are totals.
        const QString rowClass = r % 50 == 49 ? QStringLiteral("total")
            : r % 2                           ? QStringLiteral("odd")
                                              : QStringLiteral("even");
        TestCssNode* row = tbody->Add(QStringLiteral("tr"), rowClass);
        for (const char* classes : kCellClasses)
            cells.push_back(row->Add(QStringLiteral("td"), QString::fromLatin1(classes)));
    }

    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules));

    QElapsedTimer timer;
    timer.start();
    double cpuStart = cpuSeconds();
    int rightAligned = 0;
    for (const TestCssNode* cell : cells) {
        // The attribute pointer is tested before use, since no rule gives a cell such as doc a
        // text-align. Smoke mode must count 2000 * 5 = 10000 right-aligned cells.
        const QString* align
            = sheet.GetCurrentStyle(cell)->GetAttribute(Report::CssAttr::AttrTextAlign);
        if (align && *align == QLatin1String("right"))
            ++rightAligned;
    }
    const double cascadeSeconds = timer.nsecsElapsed() / 1e9;
    const double cascadeCpu = cpuSeconds() - cpuStart;
    // Columns 3 to 7 are right-aligned amounts and percentages.
    if (rightAligned != rows * 5) {
        std::fprintf(stderr, "wrong cascade: %d right-aligned cells instead of %d\n", rightAligned,
            rows * 5);
        return 1;
    }
    std::printf("cascade: %d cells in %.3f s (cpu %.3f s), %.0f ns per cell\n", int(cells.size()),
        cascadeSeconds, cascadeCpu, cascadeCpu * 1e9 / cells.size());

    const QString texts[] = { QStringLiteral("12.50mm"), QStringLiteral("0.25em"),
        QStringLiteral("100%"), QStringLiteral("auto"), QStringLiteral("-3.5pt"),
        QStringLiteral("2cm"), QStringLiteral("1in"), QStringLiteral("10") };
    // sizeof gives the element count only because texts is a true array, not a pointer. Both parse
    // counts are multiples of its 8 entries, so the texts are parsed equally often: 12500 times
    // each in smoke mode.
    constexpr int kTexts = int(sizeof texts / sizeof texts[0]);
    Report::CssLength length;
    double sum = 0;
    timer.restart();
    cpuStart = cpuSeconds();
    for (int i = 0; i < lengthParses; ++i) {
        // One length object is reused for all parses, so its construction is not part of the
        // figure.
        length.Parse(&texts[i % kTexts]);
        sum += length.Value();
    }
    const double parseSeconds = timer.nsecsElapsed() / 1e9;
    const double parseCpu = cpuSeconds() - cpuStart;
    // The negated comparison also catches a NaN sum, which a test for sum <= 0 would let through.
    // Only the sign is checked, not an exact total.
    if (!(sum > 0)) {
        std::fprintf(stderr, "wrong length sum: %f\n", sum);
        return 1;
    }
    std::printf("length parse: %d parses in %.3f s (cpu %.3f s), %.1f ns per parse\n", lengthParses,
        parseSeconds, parseCpu, parseCpu * 1e9 / lengthParses);
    return 0;
}
