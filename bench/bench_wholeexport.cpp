// Prints what the whole-book exports of double-entry books cost as the user
// runs them: the batch command "-cmd=export" in a fresh process. Four books,
// today's benchmark book, a small company's (a document number and a
// description of its own on every transaction), a trading company's
// (accounts named by class without groups, typical flows between them,
// saved with its balances not yet computed) and one where 40 of the 200
// accounts take part in every transaction of 40 rows, each at 50,000, 100,000
// and 200,000 transactions: the whole-book PDF's wall time and peak memory beside
// the peak of the balance sheet alone, and what the PDF adds over it. At
// 100,000 transactions the PDF's time stands beside its target (and, for the
// book of shared accounts, its peak), the XML is written too,
// and the PDF's text (pdftotext) must show each account's balance as the
// engine computes it. Meant for a Release build (`make bench`); "--smoke"
// uses 500 and 1,000 transactions so that the test run notices a benchmark
// that stopped working; "--xml" runs only the XML of the middle size.
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "bench/doppiabooks.h"
#include "bench/programrun.h"
#include "system/cstart.h"
#include "tests/support/documentfile.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The PDF's layout, fonts and what each page leaves until the file is
// saved take more than the XML; the bound on its peak is set for the book of
// shared accounts, whose cards make most of its pages.
constexpr double PeakTargetMb = 100;
constexpr double PdfPeakTargetMb = 150;
constexpr double PdfTargetS = 5;

double megabytes(const QString& path)
{
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

struct Balance
{
    QString account;
    QString description;
    QString shown;
};

// Each account's balance as the PDF shows it: the engine's value in the
// column's display form.
QList<Balance> engineBalances(DoppiaBooks& books)
{
    KDTabDati* conti = books.motore->tabConti;
    const ColonnaList vista = conti->GetVisteList().GetVista(0);
    const int ncd = conti->GetColonnaNcdByXmlName(QStringLiteral("Balance"));
    QList<Balance> balances;
    for (int p = 0; p < vista.length(); ++p) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(p);
        if (colonna.GetNrCampoDati() != ncd)
            continue;
        for (int r = 0; r < conti->GetNrRighe(); ++r) {
            TipoRiga riga;
            conti->RigaGet(r, riga);
            const QString id = riga.CampoDatiGetString(1011);
            const QString value = riga.CampoDatiGetString(ncd);
            if (id.isEmpty() || value.isEmpty())
                continue;
            balances.append({ id, riga.CampoDatiGetString(1012),
                colonna.GetDefCampo().ConvertiPerOutput(
                    value, colonna.GetFormato(), books.cartella->LangCurrent()) });
        }
    }
    return balances;
}

// The first line of the PDF's text naming the account carries its balance.
int balanceMismatches(const QString& pdf, const QList<Balance>& balances)
{
    QProcess text;
    text.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    if (!text.waitForFinished(600000) || text.exitCode() != 0) {
        std::fprintf(stderr, "pdftotext could not read %s\n", qPrintable(pdf));
        return balances.size() + 1;
    }
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
    int mismatches = 0;
    for (const Balance& b : balances) {
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2(\\s|$)")
                                         .arg(QRegularExpression::escape(b.account),
                                             QRegularExpression::escape(b.description)));
        const auto found = std::find_if(lines.cbegin(), lines.cend(),
            [&row](const QString& line) { return row.match(line).hasMatch(); });
        const QRegularExpression amount(
            QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(b.shown)));
        if (found == lines.cend() || !amount.match(*found).hasMatch()) {
            if (++mismatches <= 3)
                std::fprintf(stderr, "account %s: the PDF does not show the balance %s: %s\n",
                    qPrintable(b.account), qPrintable(b.shown),
                    found == lines.cend() ? "no line" : qPrintable(found->trimmed()));
        }
    }
    return mismatches;
}

enum class Shape { Benchmark, Company, Trading, Shared };

const char* shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Company:
        return "company";
    case Shape::Trading:
        return "trading";
    case Shape::Shared:
        return "shared accounts";
    case Shape::Benchmark:
        break;
    }
    return "benchmark";
}

// Writes a book of `transactions` and returns the engine's balances in
// `balances`; false when it could not be made or written. The trading book
// is saved before its balances are computed, so the program computes them
// when it opens it.
bool writeBook(
    const QString& path, Shape shape, int accounts, int transactions, QList<Balance>& balances)
{
    DoppiaBooks books;
    QRandomGenerator rng(134);
    const bool made = shape == Shape::Company ? makeCompanyBooks(books, accounts, transactions, rng)
        : shape == Shape::Trading             ? makeTradingBooks(books, accounts, transactions, rng)
        : shape == Shape::Shared              ? makeSharedBooks(books, accounts, transactions, rng)
                                              : makeDoppiaBooks(books, accounts, transactions, rng);
    if (!made) {
        std::fprintf(stderr, "the books could not be made\n");
        return false;
    }
    const bool computedFirst = shape != Shape::Trading;
    if (computedFirst)
        books.motore->RicalcolaTutto();
    bool written = writeDocumentFile(*books.cartella, path);
    if (!computedFirst)
        books.motore->RicalcolaTutto();
    balances = engineBalances(books);
    // The accounts that take part in no transaction have no balance.
    const int balanced = shape == Shape::Shared ? std::min(SharedBooksAccounts, accounts) : accounts;
    if (balances.size() != balanced || !written) {
        std::fprintf(stderr, "the books could not be written\n");
        return false;
    }
    return true;
}

// The program the runs start; "--program FILE" names another build's.
QByteArray program = QByteArrayLiteral(KIVARA_PROGRAM);

ProgramRun exportRun(
    const QString& book, const char* format, const QString& out, const QList<QByteArray>& more = {})
{
    QList<QByteArray> args { "-cmd=export", "-cmd_file=" + book.toLocal8Bit(),
        QByteArray("-cmd_p2=") + format, "-cmd_p1=" + out.toLocal8Bit() };
    args += more;
    args.append("-cmd_exit=1");
    ProgramRun run = runProgram(program, args);
    run.ok = run.ok && QFileInfo::exists(out);
    if (!run.ok)
        std::fprintf(stderr, "the %s export of %s failed\n", format, qPrintable(book));
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no folder for the benchmark\n");
        return 1;
    }
    // The program's runs have a home and settings of their own.
    useFoldersUnder(QDir(dir.path()).filePath(QStringLiteral("home")));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProgramSetup::registerServices();
    const QStringList args = app.arguments();
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const Shape bookShape = args.contains(QStringLiteral("--company")) ? Shape::Company
        : args.contains(QStringLiteral("--trading"))                   ? Shape::Trading
        : args.contains(QStringLiteral("--shared"))                    ? Shape::Shared
                                                                       : Shape::Benchmark;
    const int accounts = smoke ? 40 : 200;
    // "--book FILE N [--company|--trading|--shared]" only writes a book of N transactions, for
    // comparing the exports of two builds.
    const int bookOnly = args.indexOf(QStringLiteral("--book"));
    const int other = args.indexOf(QStringLiteral("--program"));
    if (other > 0 && other + 1 < args.size())
        program = QFile::encodeName(args.at(other + 1));

    const CStart start;
    ToolMgr::Start();
    if (bookOnly > 0 && bookOnly + 2 < args.size()) {
        const QString book = args.value(bookOnly + 1);
        const int transactions = args.at(bookOnly + 2).toInt();
        QList<Balance> balances;
        const bool written = writeBook(book, bookShape, 200, transactions, balances);
        ToolMgr::Stop();
        if (!written)
            return 1;
        std::printf("%s book, %d transactions: %.1f MB\n", shapeName(bookShape), transactions,
            megabytes(book));
        return 0;
    }

    const QList<int> sizes
        = smoke ? QList<int> { 500, 1000 } : QList<int> { 50000, 100000, 200000 };
    const int checked = sizes.at(1);
    const bool xmlOnly = args.contains(QStringLiteral("--xml"));
    int result = 0;
    QStringList checkedPeaks;
    const auto exportXml = [&dir](const QString& book) {
        const QString xml = dir.filePath(QStringLiteral("books.xml"));
        const ProgramRun run = exportRun(book, "xml", xml);
        if (!run.ok)
            return false;
        std::printf("  whole-book XML: %.2f s, peak %.1f MB (target under %.0f MB), "
                    "file %.1f MB\n",
            run.ms / 1000, run.peakMb, PeakTargetMb, megabytes(xml));
        std::fflush(stdout);
        return true;
    };
    for (const Shape bookShape :
        { Shape::Benchmark, Shape::Company, Shape::Trading, Shape::Shared }) {
        const char* shape = shapeName(bookShape);
        QList<double> added;
        for (const int transactions : sizes) {
            if (xmlOnly && transactions != checked)
                continue;
            const QString book = dir.filePath(
                QStringLiteral("%1-%2.ac2").arg(QLatin1String(shape)).arg(transactions));
            QList<Balance> balances;
            if (!writeBook(book, bookShape, accounts, transactions, balances)) {
                result = 1;
                continue;
            }
            if (xmlOnly) {
                std::printf("%s book, %d transactions, %d accounts (%.1f MB):\n", shape,
                    transactions, accounts, megabytes(book));
                if (!exportXml(book))
                    result = 1;
                continue;
            }
            const QString pdf = dir.filePath(QStringLiteral("books.pdf"));
            const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
            const ProgramRun whole = exportRun(book, "pdf", pdf);
            const ProgramRun alone
                = exportRun(book, "pdf", sheet, { "-export_include=AbcdefghilnO" });
            if (!whole.ok || !alone.ok) {
                result = 1;
                continue;
            }
            added.append(whole.peakMb - alone.peakMb);
            const bool targeted = transactions == checked;
            const bool peakTargeted = targeted && bookShape == Shape::Shared;
            std::printf("%s book, %d transactions, %d accounts (%.1f MB): whole-book PDF "
                        "%.2f s%s, peak %.1f MB%s, file %.1f MB; balance sheet alone %.2f s, "
                        "peak %.1f MB; the PDF adds %.1f MB\n",
                shape, transactions, accounts, megabytes(book), whole.ms / 1000,
                targeted ? qPrintable(QStringLiteral(" (target under %1 s)").arg(PdfTargetS)) : "",
                whole.peakMb,
                peakTargeted
                    ? qPrintable(QStringLiteral(" (target under %1 MB)").arg(PdfPeakTargetMb))
                         : "",
                megabytes(pdf), alone.ms / 1000, alone.peakMb, added.last());
            std::fflush(stdout);
            if (transactions != checked)
                continue;
            checkedPeaks.append(QStringLiteral("%1 %2 s, %3 MB")
                                    .arg(QLatin1String(shape))
                                    .arg(whole.ms / 1000, 0, 'f', 2)
                                    .arg(whole.peakMb, 0, 'f', 1));
            const int mismatches = balanceMismatches(pdf, balances);
            std::printf("  PDF balances equal to the engine's: %d of %d\n",
                int(balances.size()) - mismatches, int(balances.size()));
            if (mismatches != 0)
                result = 1;
            if (!exportXml(book))
                result = 1;
        }
        if (added.size() == sizes.size())
            std::printf("%s book: what the PDF adds grows by %.1f MB from %d to %d "
                        "transactions\n",
                shape, added.last() - added.first(), sizes.first(), sizes.last());
    }
    if (!xmlOnly)
        std::printf("whole-book PDF at %d transactions: %s (target under %.0f s on each, "
                    "%.0f MB on the shared shape)\n",
            checked, qPrintable(checkedPeaks.join(QStringLiteral("; "))), PdfTargetS,
            PdfPeakTargetMb);
    ToolMgr::Stop();
    return result;
}
