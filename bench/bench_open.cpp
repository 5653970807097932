// Prints the figures a user waits for on a big book (a double-entry file with
// VAT of 100,000 transactions over 200 accounts), each beside its target:
// - the program started afresh to open the book (a batch run that opens it
//   and ends), and to open it, recalculate it all and end, each as one
//   process from its start to its end, with its peak memory;
// - the balance sheet by account classes into a PDF by the batch command
//   (open, recalculate, lay out, write), as one process, with its peak, on
//   this book, the benchmark's book of a round ago, the plain book of the
//   other benchmarks, and beside them on a small company's book of the same
//   size (a document number and a description of its own on every
//   transaction, CHF, no VAT), so that a loss on any shows;
// - in this process, the main window from the start to its first paint, the
//   window with the book and its first paint once the book is read, and the
//   VAT summary of the year shown from the Reports menu.
// - where ledger is on the PATH, its plain balance of the same books written
//   in its format, as one process, beside the batch balance sheet, for every
//   book; each account's balance as ledger sums it must be the engine's to
//   the cent, or the books count as not written.
// Without "--transactions", the batch runs follow on books of 1,000,000
// transactions made the same way, against their own targets.
// Every run has a home, settings and temporary folder of its own; the book
// lies outside that temporary folder, so it opens as the named file it is.
// Meant for a Release build (`make bench`); "--smoke" uses a small book so
// that the test run notices a benchmark that stopped working.
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "bench/doppiabooks.h"
#include "bench/programrun.h"
#include "bench/timing.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "platform/hugepageheap.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "tests/support/documentfile.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The same books as ledger reads them: each transaction with the postings
// the engine computes for it, its VAT included, so that both tools sum the
// same amounts on the same accounts.
bool writeLedgerBooks(ContDoppia& motore, const QString& path)
{
    const QSharedPointer<JournalTransactions> journal
        = motore.GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    QFile file(path);
    if (!journal || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    using JT = JournalTransactions;
    QTextStream ledger(&file);
    QString transaction;
    for (int i = 0; i < journal->lines.count(); ++i) {
        const TipoRiga* line = journal->lines.at(i);
        const QString account = line->CampoDatiGetString(JT::JAccount);
        const QString amount = line->CampoDatiGetString(JT::JAmount);
        if (account.isEmpty() || amount.isEmpty())
            continue;
        const QString row = line->CampoDatiGetString(JT::JTableOrigin) + QLatin1Char(' ')
            + line->CampoDatiGetString(JT::JRowOrigin);
        if (row != transaction) {
            const QString date = line->CampoDatiGetString(JT::JDate);
            ledger << '\n'
                   << date.left(4) << '/' << date.mid(4, 2) << '/' << date.mid(6) << ' ' << row
                   << '\n';
            transaction = row;
        }
        ledger << "    A" << account << "  " << amount << '\n';
    }
    ledger.flush();
    return file.error() == QFileDevice::NoError;
}

// Whether ledger's balance of the books written at `path` gives every
// account the balance the engine computed, to the cent; the first that
// differs is printed.
bool ledgerAgrees(ContDoppia& motore, const QString& path)
{
    QProcess ledger;
    ledger.start(QStandardPaths::findExecutable(QStringLiteral("ledger")),
        { QStringLiteral("-f"), path, QStringLiteral("balance"), QStringLiteral("--flat"),
            QStringLiteral("--no-total"), QStringLiteral("--balance-format"),
            QStringLiteral("%(account)\t%(quantity(display_total))\n") });
    if (!ledger.waitForFinished(-1) || ledger.exitCode() != 0) {
        std::fprintf(stderr, "ledger could not balance %s\n", qPrintable(path));
        return false;
    }
    QHash<QString, CDecimal> saldi;
    for (const QString& riga : QString::fromUtf8(ledger.readAllStandardOutput()).split('\n')) {
        const int tab = riga.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            saldi.insert(riga.left(tab).trimmed(), CDecimal(riga.mid(tab + 1).trimmed()));
    }
    int contati = 0;
    for (const auto& conto : motore.tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe) {
        const QString id = conto->CampoDatiGetString(1011);
        if (id.isEmpty())
            continue;
        const CDecimal proprio(conto->CampoDatiGetString(1025));
        const CDecimal suo = saldi.value(QLatin1Char('A') + id);
        if (!(proprio == suo)) {
            std::fprintf(stderr, "account %s: balance %s, ledger's %s\n", qPrintable(id),
                qPrintable(proprio.GetAsQString()), qPrintable(suo.GetAsQString()));
            return false;
        }
        ++contati;
    }
    return contati > 0;
}

// The double-entry books of the other benchmarks with VAT in one currency:
// a VAT account and the VAT codes on every other transaction.
bool writeBooks(const QString& path, const QString& ledgerPath, int accounts, int transactions)
{
    DoppiaBooks books;
    QRandomGenerator rng(42);
    if (!makeDoppiaBooks(books, accounts, transactions, rng, CartellaAppDes(100, 110, 100)))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    const auto appendRow = [](KDTabDati* tabella, const QList<QPair<int, QString>>& campi) {
        auto riga = std::make_unique<TipoRiga>();
        for (const auto& campo : campi)
            riga->CampoDatiSet(campo.first, campo.second);
        tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
    };
    m->tabIvaCod->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    appendRow(m->tabConti, { { 1011, "2200" }, { 1012, "VAT" }, { 1013, "2" } });
    for (const BenchVatCode& c : benchVatCodes)
        appendRow(m->tabIvaCod,
            { { 1011, c.code }, { 1015, c.due ? "1" : "" }, { 1016, c.rate }, { 1017, "2200" } });
    const int codici = int(sizeof(benchVatCodes) / sizeof(benchVatCodes[0]));
    auto& movimenti = m->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    const auto classOf = [](const TipoRiga& riga, int ncd) {
        return benchAccountClass(riga.CampoDatiGetString(ncd).toInt() - 1000);
    };
    for (size_t i = 0; i < movimenti.size(); i += 2) {
        const TipoRiga& riga = *movimenti[i];
        const int codice = fittingBenchVatCode(
            int(rng.bounded(codici)), classOf(riga, 1350), classOf(riga, 1351), false);
        movimenti[i]->CampoDatiSet(1111, QLatin1String(benchVatCodes[codice].code));
    }
    return computedSound(books) && writeDocumentFile(*books.cartella, path)
        && (ledgerPath.isEmpty()
            || (writeLedgerBooks(*m, ledgerPath) && ledgerAgrees(*m, ledgerPath)));
}

// Books made by `make` with `seed`, computed and written, with ledger's
// copy where asked.
template <typename Make>
bool writeMadeBooks(Make make, quint32 seed, const QString& path, const QString& ledgerPath,
    int accounts, int transactions)
{
    DoppiaBooks books;
    QRandomGenerator rng(seed);
    if (!make(books, accounts, transactions, rng))
        return false;
    return computedSound(books) && writeDocumentFile(*books.cartella, path)
        && (ledgerPath.isEmpty()
            || (writeLedgerBooks(*books.motore, ledgerPath)
                && ledgerAgrees(*books.motore, ledgerPath)));
}

// The plain double-entry books of the other benchmarks, without VAT.
bool writePlainBooks(const QString& path, const QString& ledgerPath, int accounts, int transactions)
{
    return writeMadeBooks(
        [](DoppiaBooks& b, int a, int t, QRandomGenerator& r) {
            return makeDoppiaBooks(b, a, t, r);
        },
        42, path, ledgerPath, accounts, transactions);
}

// The small company's books of the whole-book export benchmark.
bool writeCompanyBooks(
    const QString& path, const QString& ledgerPath, int accounts, int transactions)
{
    return writeMadeBooks(
        [](DoppiaBooks& b, int a, int t, QRandomGenerator& r) {
            return makeCompanyBooks(b, a, t, r);
        },
        134, path, ledgerPath, accounts, transactions);
}

// The run of median time among `times` runs, after one that warms the
// caches, with the least processor time of them all; a failed run fails
// them all.
ProgramRun medianRun(const QString& path, const QStringList& arguments, int times)
{
    const QByteArray program = QFile::encodeName(path);
    QList<QByteArray> args;
    for (const QString& a : arguments)
        args.append(a.toLocal8Bit());
    if (!runProgram(program, args).ok)
        return {};
    std::vector<ProgramRun> runs;
    for (int i = 0; i < times; ++i) {
        runs.push_back(runProgram(program, args));
        if (!runs.back().ok)
            return {};
    }
    std::sort(runs.begin(), runs.end(),
        [](const ProgramRun& a, const ProgramRun& b) { return a.ms < b.ms; });
    ProgramRun median = runs[runs.size() / 2];
    for (const ProgramRun& run : runs)
        median.processorMs = std::min(median.processorMs, run.processorMs);
    return median;
}

void printRun(const char* what, const ProgramRun& run, const char* target)
{
    std::printf("%s: %.1f ms (processor at least %.1f ms), peak %.1f MB (%s)\n", what, run.ms,
        run.processorMs, run.peakMb, target);
}

// What the figures of a book of one size are held to.
struct Targets
{
    const char* open;
    const char* recalculated;
    const char* balanceSheet;
    // The batch balance sheet this many times as fast as ledger's balance
    // or faster, in this share of its memory or less.
    double ratio;
    double memoryShare;
};

// The book of this benchmark, the plain book of the others and the small
// company's, each with its PDF and ledger's copy (empty without ledger).
struct BookFiles
{
    const char* name;
    QString path;
    QString pdf;
    QString ledgerBooks;
};

QList<BookFiles> bookFiles(const QDir& folder, bool withLedger)
{
    const auto files = [&](const char* name, const char* stem) {
        const QString base = QLatin1String(stem);
        return BookFiles { name, folder.filePath(base + QLatin1String(".ac2")),
            folder.filePath(base + QLatin1String("-balance.pdf")),
            withLedger ? folder.filePath(base + QLatin1String(".dat")) : QString() };
    };
    return { files("this book", "books"), files("the plain benchmark book (no VAT)", "plain"),
        files("a small company's book (Doc and a description on every transaction, CHF, no "
              "VAT)",
            "company") };
}

// Writes the books of `files` (this benchmark's alone with `ownOnly`);
// false, with the reason printed, when they could not be written or the
// engine reports anything on them.
bool writeAllBooks(const QList<BookFiles>& files, int accounts, int transactions, bool ownOnly)
{
    const bool written = writeBooks(files[0].path, files[0].ledgerBooks, accounts, transactions)
        && (ownOnly
            || (writePlainBooks(files[1].path, files[1].ledgerBooks, accounts, transactions)
                && writeCompanyBooks(files[2].path, files[2].ledgerBooks, accounts, transactions)));
    if (!written) {
        std::fprintf(stderr, "the books could not be written\n");
        return false;
    }
    return true;
}

// The batch balance sheet by classes of `path` into `pdf`, and ledger's
// balance of `ledgerBooks` beside it where ledger is installed; false when
// a run failed or wrote no PDF.
bool balanceSheetRun(
    const BookFiles& book, const QString& ledger, int times, const Targets& targets)
{
    const QString& path = book.path;
    const QString& pdf = book.pdf;
    const QString& ledgerBooks = book.ledgerBooks;
    // The letters switch off every part of the export but the balance
    // sheet by classes, and ask for the recalculation first.
    const ProgramRun balance = medianRun(QStringLiteral(KIVARA_PROGRAM),
        { QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + path,
            QStringLiteral("-cmd_p2=pdf"), QStringLiteral("-cmd_p1=") + pdf,
            QStringLiteral("-export_include=AbcdefghilnO"), QStringLiteral("-cmd_exit=1") },
        times);
    std::printf("batch balance sheet by classes into PDF, %s: %.1f ms (processor at least %.1f "
                "ms), peak %.1f MB (%s)\n",
        book.name, balance.ms, balance.processorMs, balance.peakMb, targets.balanceSheet);
    bool ok = balance.ok && QFileInfo(pdf).size() > 0;
    if (!ok)
        std::fprintf(stderr, "the batch balance sheet of %s failed or wrote no PDF\n", book.name);
    if (!ledger.isEmpty()) {
        const ProgramRun plain = medianRun(ledger,
            { QStringLiteral("-f"), ledgerBooks, QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("balance") },
            times);
        std::printf("ledger's balance of the same books: %.1f ms (processor at least %.1f ms), "
                    "peak %.1f MB; the batch balance sheet %.2f times as fast (target %.0f; "
                    "%.2f by processor time), in %.2f of its memory (target under %.2f)\n",
            plain.ms, plain.processorMs, plain.peakMb, balance.ms > 0 ? plain.ms / balance.ms : 0.0,
            targets.ratio, balance.processorMs > 0 ? plain.processorMs / balance.processorMs : 0.0,
            plain.peakMb > 0 ? balance.peakMb / plain.peakMb : 0.0, targets.memoryShare);
        if (!plain.ok) {
            std::fprintf(stderr, "ledger could not read the books\n");
            ok = false;
        }
    }
    return ok;
}

// The program's batch runs on the books of `files`: the open alone of the
// first, the open with a full recalculation of each, the balance sheet of
// each against ledger's balance; false when one failed.
bool batchRuns(const QList<BookFiles>& files, const QString& ledger, int times,
    const Targets& targets)
{
    const ProgramRun opened = medianRun(QStringLiteral(KIVARA_PROGRAM),
        { QStringLiteral("-cmd=file_open"), QStringLiteral("-cmd_file=") + files[0].path,
            QStringLiteral("-cmd_p1=noshow"), QStringLiteral("-cmd_exit=1") },
        times);
    printRun("program started to open the book and end", opened, targets.open);
    bool ok = opened.ok;
    for (const BookFiles& book : files) {
        const ProgramRun recalculated = medianRun(QStringLiteral(KIVARA_PROGRAM),
            { QStringLiteral("-cmd=calc_all"), QStringLiteral("-cmd_file=") + book.path,
                QStringLiteral("-cmd_exit=1") },
            times);
        const QByteArray what
            = QByteArray("program started to open ") + book.name + ", recalculate it all and end";
        printRun(what.constData(), recalculated, targets.recalculated);
        ok = ok && recalculated.ok;
    }
    if (!ok)
        std::fprintf(stderr, "a batch open or recalculation failed\n");
    for (const BookFiles& book : files)
        ok = balanceSheetRun(book, ledger, times, targets) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // This process shows the window as the program would, on its heap.
    HugePageHeap::RestartWithHugePages(argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "no folder for the benchmark\n");
        return 1;
    }
    useFoldersUnder(root.path());
    QApplication app(argc, argv);
    ProgramSetup::registerServices();
    const QStringList arguments = app.arguments();
    const bool smoke = arguments.contains(QStringLiteral("--smoke"));
    const auto option = [&arguments](const char* name) {
        const int i = arguments.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    // "--transactions N" sizes the books; "--keep DIR" writes them and the
    // PDF into DIR and leaves them there, so that two builds' outputs can
    // be compared on the same books.
    const int asked = option("--transactions").toInt();
    const QString kept = option("--keep");
    // "--window" times the window's operations alone, without the batch
    // runs and ledger, for a profile of the window.
    const bool windowOnly = arguments.contains(QStringLiteral("--window"));
    const int accounts = smoke ? 20 : 200;
    const int transactions = asked > 0 ? asked : smoke ? 500 : 100000;
    const int times = smoke ? 1 : 5;
    const QDir folder(kept.isEmpty() ? QDir(root.path()).filePath(QStringLiteral("books"))
                                     : QDir(kept).absolutePath());
    QDir().mkpath(folder.path());
    // Ledger is no part of the program: compared where it is installed.
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    const QList<BookFiles> files = bookFiles(folder, !ledger.isEmpty());
    const QString path = files[0].path;
    // Without a size asked, a book ten times larger follows, in a folder of
    // its own: the figures of its batch runs alone.
    const int larger = smoke || asked > 0 || windowOnly ? 0 : 1000000;

    const CStart start;
    ToolMgr::Start();
    // Written before the window, whose message list would show what the
    // engine reports while computing it.
    QElapsedTimer writing;
    writing.start();
    const bool written = writeAllBooks(files, accounts, transactions, windowOnly);
    const double writeMs = writing.nsecsElapsed() / 1e6;
    if (!written) {
        ToolMgr::Stop();
        return 1;
    }
    int result = 0;
    {
        kiv80 window;
        window.createUi();
        window.show();
        QCoreApplication::processEvents();
        // The start without the time this benchmark takes to make its book.
        const double startMs = sinceStart.nsecsElapsed() / 1e6 - writeMs;
        std::printf("double-entry file with VAT: %d transactions over %d accounts, %.1f MB\n",
            transactions, accounts, QFileInfo(path).size() / 1048576.0);
        std::printf("start to main window painted: %.1f ms (target under 1000 ms)\n", startMs);

        if (!windowOnly
            && !batchRuns(files, ledger, times,
                { "target under 200 ms",
                    "target at 1,000,000 transactions: under 1000 ms, peak under 500 MB",
                    "target under 450 ms, peak under 200 MB", 5, 0.5 }))
            result = 1;

        KivCartella* books = nullptr;
        const Timing read
            = timed([&]() { books = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false); });
        const Timing opening = timed([&]() {
            window.open(path);
            QCoreApplication::processEvents();
        });
        std::printf("window with the book and first paint: %.1f ms (processor %.1f ms), after the "
                    "file read of %.1f ms (target under 300 ms)\n",
            opening.wall, opening.cpu, read.wall);
        auto* motore = books ? qobject_cast<ContBase*>(books->GetKivAction()) : nullptr;
        QAction* vat = window.findChild<QAction*>(QStringLiteral("riassuntoIvaAction"));
        if (!motore || !vat || window.windowManager()->listKivWindows().size() != 1) {
            std::fprintf(stderr, "the books did not open in a window with a VAT report\n");
            result = 1;
        } else {
            // The report's settings come first: accepted as they are.
            QTimer::singleShot(0, []() {
                if (auto* dialog = qobject_cast<DlgTabBase*>(QApplication::activeModalWidget()))
                    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
            });
            const Timing shown = timed([&]() {
                vat->trigger();
                QCoreApplication::processEvents();
            });
            const int rows = motore->tabRiassuntoIva ? motore->tabRiassuntoIva->GetNrRighe() : 0;
            std::printf("VAT summary of the year shown: %.1f ms (processor %.1f ms), %d rows "
                        "(target under %.0f ms)\n",
                shown.wall, shown.cpu, rows, WindowTargetMs);
            // Half the transactions carry VAT.
            if (rows < transactions / 2) {
                std::fprintf(stderr, "the VAT summary is incomplete\n");
                result = 1;
            }
        }
        // The settings accepted went into the book's favourites: closing
        // would ask to save them.
        if (books)
            books->SetModified(false);
        if (books)
            ToolMgr::cartMgr->RilasciaKivCartella(books, false);
        window.close();
    }
    if (larger > 0) {
        const QDir largerFolder(folder.filePath(QStringLiteral("larger")));
        QDir().mkpath(largerFolder.path());
        const QList<BookFiles> largerFiles = bookFiles(largerFolder, !ledger.isEmpty());
        if (!writeAllBooks(largerFiles, accounts, larger, false)) {
            result = 1;
        } else {
            std::printf("double-entry file with VAT: %d transactions over %d accounts, %.1f MB\n",
                larger, accounts, QFileInfo(largerFiles[0].path).size() / 1048576.0);
            // Each run of a book ten times larger takes seconds: fewer runs.
            if (!batchRuns(largerFiles, ledger, 3,
                    { "no target of its own", "target under 1000 ms, peak under 500 MB",
                        "no target of its own", 5, 0.25 }))
                result = 1;
        }
    }
    ToolMgr::Stop();
    return result;
}
