// Prints the time of journal queries on the double-entry benchmark file
// (100,000 transactions over 200 accounts): the balances of all accounts for
// one quarter, and the card of one account of about 1,000 lines. Meant for
// a Release build (`make bench`); "--smoke" runs a small file so that the
// test run notices a benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/journal/journalcompute.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Processor time of this thread: the figure that counts on a shared machine.
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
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
    books.motore->RicalcolaTutto();
    const auto journal = books.motore->GetJournalTransactions(
        JournalTransactionsParam::GetParamSchedaConto(), true);
    const JournalCompute compute(journal);

    double cpu = cpuMs();
    journal->AccountIndex();
    const double indexMs = cpuMs() - cpu;

    cpu = cpuMs();
    int selected = 0;
    for (int i = 0; i < accounts; ++i) {
        Param_JournalCompute_Balance p;
        p.query = QString::number(1000 + i);
        QList<int> rows;
        compute.FilterAccountTransactions(p, rows);
        selected += rows.size();
    }
    const double filterMs = cpuMs() - cpu;

    cpu = cpuMs();
    CDecimal total;
    for (int i = 0; i < accounts; ++i) {
        Param_JournalCompute_Balance p;
        p.query = QString::number(1000 + i);
        p.SetDate(books.motore, QStringLiteral("20260401"), QStringLiteral("20260630"));
        total += CDecimal(compute.Get_AccountBalance(p).CampoDatiGetString(5));
    }
    const double balancesMs = cpuMs() - cpu;

    Param_JournalCompute_Balance card;
    card.query = QStringLiteral("1000");
    card.addCarryForwardRow = true;
    card.addTotalsRow = true;
    const int rounds = 20;
    int lines = 0;
    cpu = cpuMs();
    for (int i = 0; i < rounds; ++i)
        lines = compute.Get_AccountCard(card).count();
    const double cardMs = (cpuMs() - cpu) / rounds;

    std::printf("double-entry file: %d transactions over %d accounts, %d journal lines\n",
        transactions, accounts, journal->lines.count());
    std::printf("processor time of one thread:\n");
    std::printf("account index: %.1f ms (once per journal)\n", indexMs);
    std::printf("selection of the lines of %d accounts (%d lines): %.1f ms\n", accounts, selected,
        filterMs);
    std::printf("balances of %d accounts for one quarter: %.1f ms\n", accounts, balancesMs);
    std::printf("card of account 1000 (%d rows): %.2f ms\n", lines, cardMs);
    // Every posting has a debit and a credit side: the quarter's totals cancel.
    if (!total.IsZero() || lines < 2) {
        std::fprintf(stderr, "the balances of the quarter do not cancel out\n");
        return 1;
    }
    return 0;
}
