// Prints what the whole-book exports of a double-entry book of 100,000
// transactions cost as the user runs them: the batch command
// "-cmd=export" in a fresh process, once to PDF and once to XML, with the
// wall time and the process's peak memory beside their targets. The PDF's
// text (pdftotext) must show each account's balance as the engine computes
// it. Meant for a Release build (`make bench`); "--smoke" uses 1,000
// transactions so that the test run notices a benchmark that stopped working.
#include "base/app/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "bench/doppiabooks.h"
#include "bench/programrun.h"
#include "system/cstart.h"
#include "tests/support/documentfile.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// The PDF's layout, fonts and what each page leaves until the file is
// saved take more than the XML.
constexpr double PeakTargetMb = 100;
constexpr double PdfPeakTargetMb = 150;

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
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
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
    int transactions = smoke ? 1000 : 100000;
    // "--book FILE N" only writes a book of N transactions, for comparing
    // the exports of two builds.
    const int bookOnly = args.indexOf(QStringLiteral("--book"));
    if (bookOnly > 0 && bookOnly + 2 < args.size())
        transactions = args.at(bookOnly + 2).toInt();
    const int accounts = smoke ? 40 : 200;

    const CStart start;
    ToolMgr::Start();
    const QString book
        = bookOnly > 0 ? args.value(bookOnly + 1) : dir.filePath(QStringLiteral("books.ac2"));
    QList<Balance> balances;
    {
        DoppiaBooks books;
        QRandomGenerator rng(134);
        if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
            std::fprintf(stderr, "the books could not be made\n");
            return 1;
        }
        books.motore->RicalcolaTutto();
        balances = engineBalances(books);
        if (balances.size() != accounts || !writeDocumentFile(*books.cartella, book)) {
            std::fprintf(stderr, "the books could not be written\n");
            return 1;
        }
    }
    ToolMgr::Stop();
    std::printf("%d transactions, %d accounts: book of %.1f MB\n", transactions, accounts,
        megabytes(book));
    if (bookOnly > 0)
        return 0;

    const QByteArray program = QFile::encodeName(QStringLiteral(KIVARA_PROGRAM));
    int result = 0;
    for (const char* format : { "pdf", "xml" }) {
        const QString out = dir.filePath(QStringLiteral("books.") + QLatin1String(format));
        const ProgramRun run = runProgram(program,
            { "-cmd=export", "-cmd_file=" + book.toLocal8Bit(),
                QByteArray("-cmd_p2=") + format, "-cmd_p1=" + out.toLocal8Bit(), "-cmd_exit=1" });
        if (!run.ok || !QFileInfo::exists(out)) {
            std::fprintf(stderr, "the %s export failed\n", format);
            result = 1;
            continue;
        }
        std::printf("whole-book %s export: %.2f s, peak memory %.1f MB (target under %.0f MB), "
                    "file %.1f MB\n",
            format, run.ms / 1000, run.peakMb,
            std::strcmp(format, "pdf") == 0 ? PdfPeakTargetMb : PeakTargetMb, megabytes(out));
    }
    const QString pdf = dir.filePath(QStringLiteral("books.pdf"));
    if (QFileInfo::exists(pdf)) {
        const int mismatches = balanceMismatches(pdf, balances);
        std::printf("PDF balances equal to the engine's: %d of %d\n",
            int(balances.size()) - mismatches, int(balances.size()));
        if (mismatches != 0)
            result = 1;
    }
    return result;
}
