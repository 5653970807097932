// Prints the time of a journal selection with two criteria and a period, and
// of grouping all journal lines by account and invoice with totals and
// running balances, on the double-entry benchmark file (100,000 transactions
// over 200 accounts, 200,000 journal lines); meant for a Release build
// (`make bench`). "--smoke" runs a small file so that the test run notices a
// benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Processor time of the process in ms: on a busy machine closer to the time
// on one free core than the elapsed time.
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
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
    // Invoice numbers shared by about twenty transactions each.
    RigaList* mov = books.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < mov->count(); ++i)
        mov->CampoDatiSet(i, JournalBaseSelection::NcdDocInvoice,
            QString::number(rng.bounded(qMax(1, transactions / 20))));
    books.motore->RicalcolaTutto();
    const auto journal = books.motore->GetJournalTransactions(
        JournalTransactionsParam::GetParamSchedaConto(), true);
    if (journal->IsInterrupted() || journal->lines.count() != 2 * transactions) {
        std::fprintf(stderr, "the journal does not hold two lines per transaction\n");
        return 1;
    }

    JournalCalcSelection sel;
    for (int i = 0; i < accounts / 10; ++i)
        sel.AddCriteria(JournalTransactions::JAccount, QString::number(1000 + i));
    sel.AddCriteria(JournalTransactions::JOperationType, QStringLiteral("3"));
    sel.period.SetPeriodo(QStringLiteral("20260301"), QStringLiteral("20260630"));
    sel.period.periodoSpecificato = true;
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuMs();
    JournalBaseSelection scelta(journal);
    scelta.SetSelection(sel, true);
    const qint64 nsSelection = timer.nsecsElapsed();
    const double cpuSelection = cpuMs() - cpu;

    JournalBaseSelection tutte(journal);
    tutte.SetSelection(JournalCalcSelection(), true);
    const int linee = tutte.selection.count();
    JournalCalcGrouping grouping;
    grouping.AddColumn(JournalTransactions::JAccount, QStringLiteral("Account"));
    grouping.AddColumn(JournalBaseSelection::NcdDocInvoice, QStringLiteral("Invoice"));
    timer.restart();
    cpu = cpuMs();
    tutte.SetGrouping(grouping);
    const qint64 nsGrouping = timer.nsecsElapsed();
    const double cpuGrouping = cpuMs() - cpu;

    std::printf("journal: %d lines from %d transactions over %d accounts\n", journal->lines.count(),
        transactions, accounts);
    std::printf("selection (two criteria, one period): %.1f ms (%.1f ms processor), %d rows\n",
        nsSelection / 1e6, cpuSelection, scelta.selection.count());
    std::printf(
        "grouping by account and invoice: %.1f ms (%.1f ms processor), %d rows with %d totals\n",
        nsGrouping / 1e6, cpuGrouping, tutte.selection.count(), tutte.selection.count() - linee);
    if (scelta.selection.count() == 0 || tutte.selection.count() <= linee) {
        std::fprintf(stderr, "the selection or the grouping came out empty\n");
        return 1;
    }
    return 0;
}
