// Prints the time of a full recalculation of a double-entry file and of
// posting one edited transaction; meant for a Release build (`make bench`).
// "--smoke" runs a small file so that the test run notices a benchmark that
// stopped working. "--ledger FILE" also writes the same books as a plain
// journal, for a comparison with other accounting tools.
#include "bench/doppiabooks.h"
#include "bench/timing.h"
#include "platform/hugepageheap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

struct Size
{
    int accounts;
    int transactions;
    int edits;
};

} // namespace

int main(int argc, char** argv)
{
    // The library runs here on the heap the program starts with.
    HugePageHeap::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    QString ledgerFile;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--ledger") == 0)
            ledgerFile = QString::fromLocal8Bit(argv[i + 1]);
    const Size size = smoke ? Size { 20, 500, 50 } : Size { 200, 100000, 2000 };

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, size.accounts, size.transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    KDTabDati* mov = motore->tabMov;
    QFile file(ledgerFile);
    if (!ledgerFile.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream ledger(&file);
        const RigaList* righe = mov->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe->count(); ++i) {
            const TipoRiga* r = righe->at(i);
            const QString data = r->CampoDatiGetString(1010);
            ledger << data.left(4) << '/' << data.mid(4, 2) << '/' << data.mid(6) << " T" << i
                   << "\n    A" << r->CampoDatiGetString(1350) << "  "
                   << r->CampoDatiGetString(1352) << "\n    A" << r->CampoDatiGetString(1351)
                   << "\n\n";
        }
        ledger.flush();
        std::printf("journal written to %s\n", qPrintable(ledgerFile));
    }

    // Processor time beside the elapsed time: on a busy machine only the
    // former tells what the code costs.
    QElapsedTimer timer;
    timer.start();
    std::clock_t cpu = std::clock();
    motore->RicalcolaTutto();
    const qint64 fullNs = timer.nsecsElapsed();
    const double fullCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    timer.restart();
    cpu = std::clock();
    for (int i = 0; i < size.edits; ++i) {
        QString importo = benchAmountText(rng.bounded(1u, 1000000u));
        mov->CampoDatiSet(rng.bounded(size.transactions), 1352, importo);
    }
    const qint64 editNs = timer.nsecsElapsed();
    const double editCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    QString saldoTotale;
    motore->tabTotali->CampoDatiGet(6, 1025, saldoTotale);
    std::printf(
        "double-entry file: %d transactions over %d accounts\n", size.transactions, size.accounts);
    std::printf("full recalculation: %.3f s (processor %.3f s, target under %.3f s)\n",
        fullNs / 1e9, fullCpu, WindowTargetMs / 1e3);
    std::printf("incremental posting: %.2f us per edited row (processor %.2f us, %d edits)\n",
        editNs / 1e3 / size.edits, editCpu * 1e6 / size.edits, size.edits);
    std::printf("difference row \"00\" balance: \"%s\"\n", qPrintable(saldoTotale));
    if (!saldoTotale.isEmpty() || !motore->datiBaseConta.DifferenzaDareAvere.IsZero()) {
        std::fprintf(stderr, "the books do not balance\n");
        return 1;
    }
    return 0;
}
