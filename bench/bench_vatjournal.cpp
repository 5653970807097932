// Prints the time of the VAT summary and of the single-entry journal on a
// double-entry file with VAT and a second currency (100,000 transactions over
// 200 accounts, half of them with a VAT code, some with a leading minus): the
// summary of the whole year and of one quarter, and the journal book of one
// quarter once with the journal built and once with the journal already
// computed (the engine's cached journal), each in wall and processor time;
// meant for a Release build (`make bench`). "--smoke" runs a small file so
// that the test run notices a benchmark that stopped working. "--journal"
// times only the journal book, once built and five times computed, for a
// profile of that step alone.
#include "bench/doppiabooks.h"
#include "bench/timing.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/singleentryjournal.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

int journalOnly(ContDoppia& motore)
{
    SingleEntryJournal_Param param;
    param.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    KDTabDati* libro = nullptr;
    const Timing costruito = timed([&] { libro = SingleEntryJournal(&motore, param).Calcola(); });
    std::printf("single-entry journal of a quarter, journal built: %.1f ms (processor %.1f ms), "
                "%d rows\n",
        costruito.wall, costruito.cpu, libro ? libro->GetNrRighe() : 0);
    for (int i = 0; i < 5; ++i) {
        const Timing t = timed([&] { libro = SingleEntryJournal(&motore, param).Calcola(); });
        std::printf("single-entry journal of a quarter, journal computed: %.1f ms (processor "
                    "%.1f ms)\n",
            t.wall, t.cpu);
    }
    return libro ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const bool soloLibro = argc > 1 && std::strcmp(argv[1], "--journal") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    DoppiaBooks books;
    if (!makeVatBooks(books, accounts, transactions)) {
        std::fprintf(stderr, "the double-entry file with VAT could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    motore->RicalcolaTutto();
    if (soloLibro)
        return journalOnly(*motore);

    RiassuntoIva_Parametri anno;
    KDTabDati* riassunto = nullptr;
    const Timing tAnno = timed([&] { riassunto = motore->FaiRiassuntoIva(anno); });
    const int righeAnno = riassunto ? riassunto->GetNrRighe() : 0;
    RiassuntoIva_Parametri trimestre;
    trimestre.includiConti = true;
    trimestre.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    const Timing tTrimestre = timed([&] { riassunto = motore->FaiRiassuntoIva(trimestre); });

    SingleEntryJournal_Param param;
    param.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    KDTabDati* libro = nullptr;
    const Timing tLibro = timed([&] { libro = SingleEntryJournal(motore, param).Calcola(); });
    const Timing tLibroCache = timed([&] { libro = SingleEntryJournal(motore, param).Calcola(); });

    std::printf(
        "double-entry file with VAT: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("VAT summary of the year: %.1f ms (processor %.1f ms), %d rows (target under "
                "%.0f ms)\n",
        tAnno.wall, tAnno.cpu, righeAnno, WindowTargetMs);
    std::printf("VAT summary of a quarter per account: %.1f ms (processor %.1f ms), %d rows "
                "(target under %.0f ms)\n",
        tTrimestre.wall, tTrimestre.cpu, riassunto ? riassunto->GetNrRighe() : 0, WindowTargetMs);
    std::printf("single-entry journal of a quarter, journal built: %.1f ms (processor %.1f ms), "
                "%d rows (target under %.0f ms)\n",
        tLibro.wall, tLibro.cpu, libro ? libro->GetNrRighe() : 0, WindowTargetMs);
    std::printf("single-entry journal of a quarter, journal computed: %.1f ms (processor %.1f "
                "ms) (target under %.0f ms)\n",
        tLibroCache.wall, tLibroCache.cpu, WindowTargetMs);
    // Half the transactions carry VAT; the quarter's journal holds about a
    // quarter of the postings.
    if (righeAnno < transactions / 2 || !riassunto || !libro
        || libro->GetNrRighe() < transactions / 4) {
        std::fprintf(stderr, "the VAT summary or the journal book is incomplete\n");
        return 1;
    }
    return 0;
}
