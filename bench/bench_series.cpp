// Prints the time the series engine takes to post the double-entry benchmark
// file (100,000 transactions over 200 accounts, journal already computed)
// into one yearly series, and into four quarters and the year. Meant for a
// Release build (`make bench`); "--smoke" runs a small file so that the test
// run notices a benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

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

ParametriCalcoloSerie serie(const QString& inizio, const QString& fine)
{
    ParametriCalcoloSerie s;
    s.siglaFile = QStringLiteral("C");
    s.periodo.SetPeriodo(inizio, fine);
    return s;
}

struct Tempi
{
    // The first run of an engine also reads the journal's lines once.
    double primaMs = 0;
    double seguentiMs = 0;
};

Tempi esegui(CalcolaSeriePeriodi& motore, int rounds)
{
    Tempi t;
    double cpu = cpuMs();
    motore.Esegui();
    t.primaMs = cpuMs() - cpu;
    cpu = cpuMs();
    for (int i = 0; i < rounds; ++i)
        motore.Esegui();
    t.seguentiMs = (cpuMs() - cpu) / rounds;
    return t;
}

// The balances of all accounts of the first series: every posting has two
// sides, so they cancel out.
bool quadra(const CalcolaSeriePeriodi& motore)
{
    KDTabDati* t = motore.GetTabConti();
    if (!t)
        return false;
    CDecimal totale;
    int conti = 0;
    for (int r = 0; r < t->GetNrRighe(); ++r) {
        QString id;
        QString saldo;
        t->CampoDatiGet(r, 1011, id);
        t->CampoDatiGet(r, motore.GetNcdInizioSerie(1, CalcolaSeriePeriodi::OFF_SALDO), saldo);
        if (id.isEmpty())
            continue;
        totale += CDecimal(saldo);
        conti += saldo.isEmpty() ? 0 : 1;
    }
    return totale.IsZero() && conti > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;
    const int rounds = smoke ? 1 : 5;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    books.motore->RicalcolaTutto();
    JournalTransactionsParam param;
    param.addTransactions = true;
    param.addOpeningAmounts = true;
    param.addAccountInfo = true;
    const auto journal = books.motore->GetJournalTransactions(param, true);
    if (!journal) {
        std::fprintf(stderr, "no journal\n");
        return 1;
    }

    CalcolaSeriePeriodi una(books.motore);
    una.journal = journal;
    ParametriCalcoloSerie anno = serie(QStringLiteral("20260101"), QStringLiteral("20261231"));
    una.AggiungiSerie(anno);
    const Tempi unaMs = esegui(una, rounds);
    const bool unaQuadra = quadra(una);

    CalcolaSeriePeriodi motore(books.motore);
    motore.journal = journal;
    ParametriCalcoloSerie totale = serie(QStringLiteral("20260101"), QStringLiteral("20261231"));
    motore.AggiungiSerie(totale);
    const char* limiti[] = { "20260101", "20260331", "20260401", "20260630", "20260701", "20260930",
        "20261001", "20261231" };
    for (int q = 0; q < 4; ++q) {
        ParametriCalcoloSerie trimestre
            = serie(QLatin1String(limiti[2 * q]), QLatin1String(limiti[2 * q + 1]));
        motore.AggiungiSerie(trimestre);
    }
    const Tempi cinqueMs = esegui(motore, rounds);
    const bool cinqueQuadra = quadra(motore);

    std::printf("double-entry file: %d transactions over %d accounts, %d journal lines\n",
        transactions, accounts, journal->lines.count());
    std::printf("processor time of one thread; first run of a new engine, then the mean of "
                "%d more runs:\n",
        rounds);
    std::printf("Esegui with one series: %.1f ms, then %.1f ms (aim: under 40 ms)\n", unaMs.primaMs,
        unaMs.seguentiMs);
    std::printf(
        "Esegui with four quarters and the year: %.1f ms, then %.1f ms (aim: under 150 ms)\n",
        cinqueMs.primaMs, cinqueMs.seguentiMs);
    if (!unaQuadra || !cinqueQuadra) {
        std::fprintf(stderr, "the balances of the accounts do not cancel out\n");
        return 1;
    }
    return 0;
}
