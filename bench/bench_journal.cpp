// Prints the time and peak memory of building the computed journal of the
// double-entry benchmark file (the file of bench_doppia: 100,000 transactions
// over 200 accounts) with the preset of account cards; meant for a Release
// build (`make bench`). "--smoke" runs a small file so that the test run
// notices a benchmark that stopped working. "--card" instead times the
// journal of a dozen accounts, as one piece of the whole book's account
// cards asks for it after the recalculation's parse is used: the least
// processor time of seven builds. "--dump FILE" (after the size option, if
// any) writes every field, formula and attribute of every line to FILE, so
// that a change to the build can be shown to leave each line as it was.
#include "base/tables/kdtabdati.h"
#include "bench/doppiabooks.h"
#include "bench/peakmemory.h"
#include "bench/timing.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "platform/hugepageheap.h"

#include <QCoreApplication>
#include <QFile>
#include <QSharedPointer>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

constexpr double PeakTargetMb = 150;

int cardJournal(ContDoppia& motore)
{
    // The first build takes the recalculation's parse; the cards' later ones
    // parse the rows themselves.
    motore.GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    JournalTransactionsParam param = JournalTransactionsParam::GetParamSchedaConto();
    for (int r = 0; r < motore.tabConti->GetNrRighe() && param.soloConti.size() < 12; ++r) {
        TipoRiga riga;
        motore.tabConti->RigaGet(r, riga);
        const QString id = riga.CampoDatiGetString(1011);
        if (!id.isEmpty())
            param.soloConti.insert(id);
    }
    double minimo = 0;
    int righe = 0;
    for (int k = 0; k < 7; ++k) {
        const Timing t
            = timed([&] { righe = motore.GetJournalTransactions(param, true)->lines.count(); });
        minimo = k == 0 ? t.cpu : std::min(minimo, t.cpu);
    }
    std::printf("journal of %d accounts: %.1f ms processor (least of 7), %d lines\n",
        int(param.soloConti.size()), minimo, righe);
    return 0;
}

bool dumpLines(const JournalTransactions& journal, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "max segment level " << journal.maxSegmentLevel << '\n';
    for (const auto& riga : journal.lines.listaRighe) {
        out << "line " << riga->nrUnico << " kind " << riga->valore8 << " style " << riga->stileNr
            << " origin " << riga->posizioneOrigine().nrTabella << '/'
            << riga->posizioneOrigine().nrRiga << '/' << riga->nrUnicoOrigine() << ' '
            << riga->hashOrigine() << '\n';
        for (const auto& campo : riga->contDati)
            out << "  " << campo.ncd << '=' << campo.valore << '\n';
        for (const auto& campo : riga->formule())
            out << "  formula " << campo.ncd << '=' << campo.valore << '\n';
    }
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The library runs here on the heap the program starts with.
    HugePageHeap::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const bool card = argc > 1 && std::strcmp(argv[1], "--card") == 0;
    QString dump;
    for (int a = 1; a + 1 < argc; ++a)
        if (std::strcmp(argv[a], "--dump") == 0)
            dump = QString::fromLocal8Bit(argv[a + 1]);
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    motore->RicalcolaTutto();
    if (card)
        return cardJournal(*motore);
    const double primaMb = peakMegabytes();

    QSharedPointer<JournalTransactions> journal;
    const Timing t = timed([&] {
        journal
            = motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    });

    std::printf("double-entry file: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("journal build: %.1f ms, %.1f ms processor, %d lines (target under %.0f ms)\n",
        t.wall, t.cpu, journal->lines.count(), WindowTargetMs);
    std::printf("peak memory: %.0f MB (%.0f MB before the build; target under %.0f MB)\n",
        peakMegabytes(), primaMb, PeakTargetMb);
    if (journal->IsInterrupted() || journal->lines.count() != 2 * transactions) {
        std::fprintf(stderr, "the journal does not hold two lines per transaction\n");
        return 1;
    }
    if (!dump.isEmpty() && !dumpLines(*journal, dump)) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(dump));
        return 1;
    }
    return 0;
}
