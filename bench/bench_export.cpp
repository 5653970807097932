// Prints what the table exports cost on the double-entry book with VAT of
// 100,000 transactions: the Transactions table as own XML, JCsv and text,
// the same as an OpenDocument spreadsheet (65,536 rows at most),
// the whole book as own XML with its tables, the accounts and the VAT
// report by quarter (no journal, no cards), 60,000 rows as a workbook,
// 100,000 rows as a page and 1,000 rows as PDF. Each figure is the wall
// time in this process beside its target, with the throughput and the
// process's peak memory; each file is read back so that a writer that stops
// working fails. Meant for a Release build (`make bench`); "--smoke" uses
// 1,000 transactions.
#include "base/export/convertertotxt.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttosingolatabella.h"
#include "base/export/odspackage.h"
#include "base/services/toolmgr.h"
#include "bench/doppiabooks.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "system/cstart.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

double peakMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The number of elements of that name; -1 when the file is no XML.
int countElementsIn(const QByteArray& bytes, const QString& name)
{
    QXmlStreamReader xml(bytes);
    int count = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            ++count;
    }
    return xml.hasError() ? -1 : count;
}

int countElements(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return countElementsIn(file.readAll(), name);
}

// The elements of the content document of an OpenDocument package.
int countContentElements(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const auto& entry : OdsPackage::Read(file.readAll())) {
        if (entry.first == QLatin1String("content.xml"))
            return countElementsIn(entry.second, name);
    }
    return -1;
}

int countLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count('\n');
}

struct Step
{
    const char* what;
    double targetSeconds;
    int rows;
    // Writes the file; false when the export failed.
    std::function<bool(QIODevice*)> write;
    // What the file must hold, read back; false when it does not.
    std::function<bool(const QString&)> check;
};

bool runStep(const Step& step, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", step.what, qPrintable(path));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    const bool written = step.write(&file);
    file.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!written) {
        std::fprintf(stderr, "%s: the export failed\n", step.what);
        return false;
    }
    const double mb = file.size() / (1024.0 * 1024.0);
    std::printf("%-38s %6d rows %7.3f s (target under %.1f s%s), %8.0f rows/s, %6.1f MB/s, "
                "file %.1f MB, peak memory %.0f MB\n",
        step.what, step.rows, seconds, step.targetSeconds,
        seconds < step.targetSeconds ? "" : ", MISSED", step.rows / seconds, mb / seconds, mb,
        peakMb());
    if (!step.check(path)) {
        std::fprintf(stderr, "%s: the file does not hold what was exported\n", step.what);
        return false;
    }
    return true;
}

bool exportTable(KDTabDati* tabella, int tipo, int rows, QIODevice* device)
{
    ConvertToSingolaTabella driver(tabella, tipo);
    ConvertTo_Parametri* p = driver.GetParametri();
    p->ricalcolaTutto = false;
    p->selectionOnly = rows < tabella->GetNrRighe();
    p->selFirstRow = 0;
    p->selLastRow = rows - 1;
    p->selectionColumns = false;
    return driver.Archivia(device);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProgramSetup::registerServices();
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int transactions = smoke ? 1000 : 100000;
    const int accounts = smoke ? 40 : 200;

    const CStart start;
    ToolMgr::Start();
    DoppiaBooks books;
    if (!makeVatBooks(books, accounts, transactions)) {
        std::fprintf(stderr, "the books could not be made\n");
        return 1;
    }
    if (!computedSound(books))
        return 1;
    KDTabDati* mov = books.motore->tabMov;
    const int rows = mov->GetNrRighe();
    std::printf("%d transactions, %d accounts, %d rows; peak memory %.0f MB\n", transactions,
        accounts, rows, peakMb());

    const int workbookRows = std::min(rows, smoke ? 600 : 60000);
    const int pdfRows = std::min(rows, smoke ? 100 : 1000);
    const Step steps[] = {
        { "Transactions as own XML", 2, rows,
            [&](QIODevice* d) { return exportTable(mov, ConvertTo_Parametri::Xml, rows, d); },
            [&](const QString& f) { return countElements(f, QStringLiteral("Row")) == rows; } },
        { "Transactions as JCsv", 2, rows,
            [&](QIODevice* d) { return exportTable(mov, ConvertTo_Parametri::JCsv, rows, d); },
            [&](const QString& f) { return countLines(f) > rows; } },
        { "Transactions as text", 2, rows,
            [&](QIODevice* d) {
                ConvertTo_Parametri p(ConvertTo_Parametri::Txt, books.cartella.get(), mov);
                ConverterToTxt writer(p, 1);
                return writer.Add_Tabella(writer.TableStream(), mov, 0)
                    && writer.WriteAll(d, books.cartella.get());
            },
            [&](const QString& f) { return countLines(f) >= rows; } },
        { "Transactions as OpenDocument spreadsheet", 1.5, std::min(rows, 65536),
            [&](QIODevice* d) { return exportTable(mov, ConvertTo_Parametri::Ods, rows, d); },
            [&](const QString& f) {
                return countContentElements(f, QStringLiteral("table-row"))
                    == std::min(rows, 65536) + 11;
            } },
        { "Whole book as own XML, by quarter", 3, rows,
            [&](QIODevice* d) {
                ConvertToContaBase driver(books.cartella.get(), ConvertTo_Parametri::Xml);
                auto* p = driver.GetParametriCB();
                p->InitValues();
                p->ricalcolaTutto = false;
                p->contiPeriodiNrMesi = 3;
                p->ivaPeriodiNrMesi = 3;
                p->SetItemPrint(ConvertTo_Parametri_ContaBase::IdItemContiPeriodo, true);
                p->SetItemPrint(ConvertTo_Parametri_ContaBase::IdItemIvaPeriodo, true);
                p->SetItemPrint(ConvertTo_Parametri_ContaBase::IdItemGiornale, false);
                p->SetItemPrint(ConvertTo_Parametri_ContaBase::IdItemSchedeConto, false);
                return driver.Archivia(d);
            },
            [&](const QString& f) { return countElements(f, QStringLiteral("Row")) > rows; } },
        { "Rows as workbook", 3, workbookRows,
            [&](QIODevice* d) {
                return exportTable(mov, ConvertTo_Parametri::Excel, workbookRows, d);
            },
            [&](const QString& f) {
                return countElements(f, QStringLiteral("Row")) == workbookRows + 11;
            } },
        { "Rows as page", 3, rows,
            [&](QIODevice* d) { return exportTable(mov, ConvertTo_Parametri::Html, rows, d); },
            [&](const QString& f) { return countElements(f, QStringLiteral("tr")) > rows; } },
        { "Rows as PDF", 5, pdfRows,
            [&](QIODevice* d) { return exportTable(mov, ConvertTo_Parametri::Pdf, pdfRows, d); },
            [&](const QString& f) {
                QFile file(f);
                return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
            } },
    };
    QTemporaryDir dir;
    int result = 0;
    int n = 0;
    for (const Step& step : steps) {
        if (!runStep(step, dir.filePath(QStringLiteral("export%1").arg(++n))))
            result = 1;
    }
    ToolMgr::Stop();
    return result;
}
