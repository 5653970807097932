// Prints the speed of resolving and weighing the four borders of every cell
// of a table of 800,000 cells, as the table layout does; meant for a Release
// build (`make bench`). With "--smoke" it runs a small size and only checks
// the result.
#include "report/css/cssborder.h"
#include "report/css/cssstylesheet.h"
#include "tests/report/css/testcssnode.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kCells = 8;

const char* kRules = R"(
table { border: thin solid black }
td { border-bottom: thin solid #CCCCCC; border-left: 0.5pt dotted gray }
td.amount { border-right: 1pt solid black }
td.total { border-top: medium double black; border-bottom: 1pt double-strong black }
tr.odd td { border-bottom-color: #EEEEEE }
td.hidden { border-left-style: hidden }
)";

const char* kCellClasses[kCells]
    = { "date", "doc", "description", "amount", "amount total", "hidden", "amount", "total" };

// CPU time of this thread, which a loaded machine does not inflate as it
// does the elapsed time.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 2000 : 100000;

    TestCssNode body(QStringLiteral("body"));
    TestCssNode* tbody = body.Add(QStringLiteral("table"))->Add(QStringLiteral("tbody"));
    Report::CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules));
    std::vector<const Report::ICssStyle*> styles;
    styles.reserve(size_t(rows) * kCells);
    for (int r = 0; r < rows; ++r) {
        TestCssNode* row = tbody->Add(QStringLiteral("tr"), r % 2 ? "odd" : "even");
        for (const char* classes : kCellClasses)
            styles.push_back(sheet.GetCurrentStyle(
                row->Add(QStringLiteral("td"), QString::fromLatin1(classes))));
    }

    const Report::CssSide sides[] = { Report::CssSide::Left, Report::CssSide::Top,
        Report::CssSide::Right, Report::CssSide::Bottom };
    Report::CssBorder border;
    long long weights = 0;
    const double start = cpuSeconds();
    for (const Report::ICssStyle* style : styles) {
        for (Report::CssSide side : sides)
            weights += border.Set(style, side).GetWeight();
    }
    const double seconds = cpuSeconds() - start;

    // Per row of eight cells: left 501 x 7 plus hidden 1000000; top 254 +
    // 255 x 2 ... checked as a whole against one row resolved alone.
    long long rowWeights = 0;
    for (int c = 0; c < 2 * kCells; ++c) {
        for (Report::CssSide side : sides)
            rowWeights += border.Set(styles[size_t(c)], side).GetWeight();
    }
    if (weights != rowWeights * (rows / 2)) {
        std::fprintf(
            stderr, "wrong weights: %lld instead of %lld\n", weights, rowWeights * (rows / 2));
        return 1;
    }
    std::printf("borders: %d cells, 4 sides each, in %.3f s cpu, %.0f ns per side\n",
        int(styles.size()), seconds, seconds * 1e9 / (4.0 * styles.size()));
    return 0;
}
