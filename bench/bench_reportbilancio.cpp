// Prints the time of the balance sheet by classes on the double-entry
// benchmark file (100,000 transactions over 200 accounts): the data update
// and the class tables, once with the journal built and once from the
// engine's cached journal; meant for a Release build (`make bench`).
// "--smoke" runs a small file so that the test run notices a benchmark that
// stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "report/document/documentnode.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

namespace {

// Milliseconds of one data update and printing of the class tables.
double timeRun(ReportBilancio& report, int& tabelle)
{
    QElapsedTimer timer;
    timer.start();
    report.AggiornaDati();
    Report::DocumentNode documento;
    report.StampaClassi(documento);
    const double ms = timer.nsecsElapsed() / 1e6;
    tabelle = documento.GetChilds().size();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    motore->RicalcolaTutto();

    ReportBilancioOpzioni opzioni(books.cartella.get());
    ReportBilancio report(motore, opzioni);
    int tabelle = 0;
    const double primo = timeRun(report, tabelle);
    const double secondo = timeRun(report, tabelle);

    std::printf("double-entry file: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("balance sheet by classes, journal built: %.1f ms\n", primo);
    std::printf(
        "balance sheet by classes, cached journal: %.1f ms (target under 80 ms)\n", secondo);
    // Four class tables and the three page breaks between them.
    if (report.Errori() || report.righeConti.count() != accounts || tabelle != 7) {
        std::fprintf(stderr, "the balance sheet is incomplete or reports errors\n");
        return 1;
    }
    return 0;
}
