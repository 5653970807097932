// Prints the time of the VAT summary and of the single-entry journal on a
// double-entry file with VAT and a second currency (100,000 transactions over
// 200 accounts, half of them with a VAT code, some with a leading minus): the
// summary of the whole year and of one quarter, and the journal book of one
// quarter once with the journal built and once with the journal already
// computed (the engine's cached journal), each in wall and processor time;
// meant for a Release build (`make bench`). "--smoke" runs a small file so
// that the test run notices a benchmark that stopped working. "--journal"
// times only the journal book, once built and five times computed, for a
// profile of that step alone; "--summary" times only the two summaries, five
// times each in turn, for a profile of them. "--dump FILE" (after the size option, if any)
// writes every field, formula and row attribute of both summaries to FILE
// (with "--journal", of the journal book), so that a change to either can be
// shown to leave every figure as it was.
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "bench/doppiabooks.h"
#include "bench/timing.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/singleentryjournal.h"
#include "platform/hugepageheap.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

int summariesOnly(
    ContDoppia& motore, const RiassuntoIva_Parametri& anno, const RiassuntoIva_Parametri& trimestre)
{
    KDTabDati* riassunto = nullptr;
    for (int i = 0; i < 5; ++i) {
        const Timing tAnno = timed([&] { riassunto = motore.FaiRiassuntoIva(anno); });
        const Timing tTrimestre = timed([&] { riassunto = motore.FaiRiassuntoIva(trimestre); });
        std::printf("VAT summary of the year: %.1f ms (processor %.1f ms), of a quarter per "
                    "account: %.1f ms (processor %.1f ms)\n",
            tAnno.wall, tAnno.cpu, tTrimestre.wall, tTrimestre.cpu);
    }
    return riassunto ? 0 : 1;
}

void dumpRows(QTextStream& out, KDTabDati& tabella)
{
    const RigaList& righe = *tabella.GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r) {
        const TipoRiga& riga = *righe.at(r);
        out << "row " << r << " kind " << riga.valore8 << " style " << riga.stileNr
            << " protection " << int(riga.protezione) << " origin "
            << riga.posizioneOrigine().nrTabella << '/' << riga.posizioneOrigine().nrRiga << '\n';
        for (const auto& campo : riga.contDati)
            out << "  " << campo.ncd << '=' << campo.valore << '\n';
        for (const auto& campo : riga.formule())
            out << "  formula " << campo.ncd << '=' << campo.valore << '\n';
    }
}

int journalOnly(ContDoppia& motore, const QString& dump)
{
    QFile fileDump(dump);
    QTextStream out(&fileDump);
    if (!dump.isEmpty() && !fileDump.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(dump));
        return 1;
    }
    SingleEntryJournal_Param param;
    param.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    KDTabDati* libro = nullptr;
    const Timing costruito = timed([&] { libro = SingleEntryJournal(&motore, param).Calcola(); });
    std::printf("single-entry journal of a quarter, journal built: %.1f ms (processor %.1f ms), "
                "%d rows\n",
        costruito.wall, costruito.cpu, libro ? libro->GetNrRighe() : 0);
    // Both runs are written: the built one and the last one on the computed
    // journal must give the same rows.
    if (!dump.isEmpty() && libro)
        dumpRows(out, *libro);
    for (int i = 0; i < 5; ++i) {
        const Timing t = timed([&] { libro = SingleEntryJournal(&motore, param).Calcola(); });
        std::printf("single-entry journal of a quarter, journal computed: %.1f ms (processor "
                    "%.1f ms)\n",
            t.wall, t.cpu);
    }
    if (!dump.isEmpty() && libro) {
        out << "computed\n";
        dumpRows(out, *libro);
    }
    return libro ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The library runs here on the heap the program starts with.
    HugePageHeap::RestartWithHugePages(argv);
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const bool soloLibro = argc > 1 && std::strcmp(argv[1], "--journal") == 0;
    const bool soloRiassunti = argc > 1 && std::strcmp(argv[1], "--summary") == 0;
    QString dump;
    for (int a = 1; a + 1 < argc; ++a) {
        if (std::strcmp(argv[a], "--dump") == 0)
            dump = QString::fromLocal8Bit(argv[a + 1]);
    }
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
        return journalOnly(*motore, dump);

    RiassuntoIva_Parametri anno;
    RiassuntoIva_Parametri trimestre;
    trimestre.includiConti = true;
    trimestre.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    if (soloRiassunti)
        return summariesOnly(*motore, anno, trimestre);
    KDTabDati* riassunto = nullptr;
    const Timing tAnno = timed([&] { riassunto = motore->FaiRiassuntoIva(anno); });
    const int righeAnno = riassunto ? riassunto->GetNrRighe() : 0;
    QFile fileDump(dump);
    QTextStream out(&fileDump);
    if (!dump.isEmpty()) {
        if (!fileDump.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "%s cannot be written\n", qPrintable(dump));
            return 1;
        }
        if (riassunto)
            dumpRows(out, *riassunto);
    }
    const Timing tTrimestre = timed([&] { riassunto = motore->FaiRiassuntoIva(trimestre); });
    if (!dump.isEmpty() && riassunto) {
        out << "quarter per account\n";
        dumpRows(out, *riassunto);
        out.flush();
    }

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
