// Prints the speed and memory of building a report table of 100,000 rows of
// 8 text cells and of counting its nodes; meant for a Release build (`make
// bench`). With "--smoke" it runs a small size and only checks the count.
#include "report/document/documentnode.h"
#include "report/document/nodecounter.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kCells = 8;

// CPU time of this thread, which a loaded machine does not inflate as it
// does the elapsed time.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Resident memory in kilobytes.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

const char* kCellClasses[kCells] = { "date", "doc", "description", "amount", "amount zero",
    "amount negative", "percentage", "amount" };

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 2000 : 100000;

    QString classes[kCells];
    QString texts[kCells];
    for (int c = 0; c < kCells; ++c) {
        classes[c] = QString::fromLatin1(kCellClasses[c]);
        texts[c] = QStringLiteral("text %1").arg(c);
    }
    const QString odd = QStringLiteral("odd");
    const QString even = QStringLiteral("even");

    const auto build = [&]() {
        auto* doc = new Report::DocumentNode(QStringLiteral("Journal"));
        Report::TableNode* table = doc->AddTable(QStringLiteral("report"));
        for (int r = 0; r < rows; ++r) {
            Report::TableRowNode* row = table->AddRow(r % 2 ? odd : even);
            for (int c = 0; c < kCells; ++c)
                row->AddCell(texts[c], classes[c], 1);
        }
        return doc;
    };

    // The first build also pays for the memory the process takes from the
    // system, which some virtual machines make very slow; the second one
    // reuses the memory of the first, as a report run after the first does.
    const long memoryBefore = residentKb();
    double start = cpuSeconds();
    Report::DocumentNode* doc = build();
    const double firstBuildSeconds = cpuSeconds() - start;
    const long memoryKb = residentKb() - memoryBefore;
    start = cpuSeconds();
    delete doc;
    const double deleteSeconds = cpuSeconds() - start;
    start = cpuSeconds();
    doc = build();
    const double buildSeconds = cpuSeconds() - start;

    start = cpuSeconds();
    Report::NodeCounter counter;
    doc->Accept(counter);
    const double countSeconds = cpuSeconds() - start;

    // Document, header, footer, table, tbody; per row the row, and per cell
    // the cell, the span and its text.
    const int expected = 5 + rows * (1 + kCells * 3);
    if (counter.GetCount() != expected) {
        std::fprintf(stderr, "wrong count: %d instead of %d\n", counter.GetCount(), expected);
        return 1;
    }

    delete doc;

    std::printf(
        "first build: %d rows of %d cells in %.3f s cpu\n", rows, kCells, firstBuildSeconds);
    std::printf("build: %d rows of %d cells in %.3f s cpu, %.0f ns per cell\n", rows, kCells,
        buildSeconds, buildSeconds * 1e9 / (double(rows) * kCells));
    std::printf("count: %d nodes counted in %.4f s cpu\n", counter.GetCount(), countSeconds);
    std::printf("delete: %.3f s cpu\n", deleteSeconds);
    std::printf("memory: %ld kB resident for the tree, %.0f bytes per cell\n", memoryKb,
        memoryKb * 1024.0 / (double(rows) * kCells));
    return 0;
}
