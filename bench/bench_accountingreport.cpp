// Prints the time of the accounting report of a double-entry file by
// quarters with the total column, the journal already computed; meant for a
// Release build (`make bench`). "--smoke" runs a small file so that the
// test run notices a benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;
    const int runs = smoke ? 2 : 5;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    books.motore->RicalcolaTutto();

    ProspettoParam param;
    param.tipoProspetto = 0;
    param.paramContiPeriodo.tipoSuddivisione = 1;
    param.paramContiPeriodo.contiPeriodiNrMesi = 3;
    param.paramContiPeriodo.colonnaTotalePeriodi = true;

    QElapsedTimer timer;
    timer.start();
    {
        // The first run computes the journal the later runs share.
        AccountingReportDoppia report(books.motore, param);
        if (!report.Esegui()) {
            std::fprintf(stderr, "the report failed\n");
            return 1;
        }
    }
    const qint64 firstNs = timer.nsecsElapsed();

    qint64 bestNs = -1;
    double bestCpu = 0;
    int rows = 0;
    size_t series = 0;
    for (int i = 0; i < runs; ++i) {
        AccountingReportDoppia report(books.motore, param);
        timer.restart();
        const std::clock_t cpu = std::clock();
        if (!report.Esegui()) {
            std::fprintf(stderr, "the report failed\n");
            return 1;
        }
        const qint64 ns = timer.nsecsElapsed();
        const double cpuS = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        if (bestNs < 0 || ns < bestNs) {
            bestNs = ns;
            bestCpu = cpuS;
        }
        rows = report.GetTabContiPeriodo()->GetRigheMap(KDTabDati::ListaBase)->count();
        series = report.GetCalcolo().GetSerie().size();
    }
    // The series engine alone, to tell its share from the layout and filter.
    qint64 calcolaNs = -1;
    for (int i = 0; i < runs; ++i) {
        AccountingReportDoppia report(books.motore, param);
        timer.restart();
        report.Calcola();
        const qint64 ns = timer.nsecsElapsed();
        if (calcolaNs < 0 || ns < calcolaNs)
            calcolaNs = ns;
    }
    if (series < 2 || rows == 0) {
        std::fprintf(stderr, "unexpected result: %zu series, %d rows\n", series, rows);
        return 1;
    }
    std::printf("accounting report, %d accounts, %d transactions, quarters and total "
                "(%zu series, %d rows)\n",
        accounts, transactions, series, rows);
    std::printf("  first run with the journal: %.1f ms\n", firstNs / 1e6);
    std::printf("  Esegui, journal computed:   %.1f ms (cpu %.1f ms; goal under 150 ms)\n",
        bestNs / 1e6, bestCpu * 1000);
    std::printf("  of which Calcola (series):  %.1f ms\n", calcolaNs / 1e6);
    return 0;
}
