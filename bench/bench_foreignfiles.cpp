// Prints how long files that are no documents take to open as new ones
// through the document manager: a CSV of 100,000 rows by 10 columns, a
// JSON array of 50,000 objects and a JCsv line 1000 arrays deep holding a
// figure no double holds and then a million numbers (targets under 3 s
// each). Meant for a Release
// build (`make bench`); "--smoke" runs small sizes so that the test run
// notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cstart.h"
#include "ui/mainwindow/programsetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

QByteArray csvText(int rows)
{
    QByteArray text("Date;Name;Amount;Quantity;Code;Time;Note;City;Rate;Flag\n");
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral("%1.%2.2026;Name %3;%4.%5;%6;C%7;%8:%9;Note %3;City %10;0.%11;%12\n")
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(i % 10000)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 17)
                    .arg(i % 999)
                    .arg(i % 24, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 50)
                    .arg(i % 97)
                    .arg(i % 2)
                    .toUtf8();
    }
    return text;
}

QByteArray jsonText(int objects)
{
    QByteArray text("[");
    for (int i = 0; i < objects; ++i) {
        if (i)
            text += ",\n";
        text += QStringLiteral(R"({"id":%1,"name":"Item %1","price":%2.5,"active":%3,)"
                               R"("address":{"city":"City %4","zip":"%5"},"tags":["a","b"]})")
                    .arg(i)
                    .arg(i % 1000)
                    .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(i % 50)
                    .arg(1000 + i % 9000)
                    .toUtf8();
    }
    return text + "]";
}

// One row whose numbers all lie 1000 arrays deep, the first a figure: the
// depth must cost nothing per number.
QByteArray deepJcsvText(int numbers)
{
    QByteArray line = QByteArray(1000, '[') + "12345678901234567891";
    line.reserve(line.size() + 2 * numbers + 1000);
    for (int i = 0; i < numbers; ++i)
        line += ",1";
    return "{\"column-names\":[\"A\"]}\n" + line + QByteArray(1000, ']') + "\n";
}

// The milliseconds to open the file, or -1 when it did not open whole.
double timeOpen(const QString& path, int rows)
{
    QElapsedTimer timer;
    timer.start();
    KivCartella* document
        = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    const double ms = timer.nsecsElapsed() / 1e6;
    KDTabDati* table = document ? document->GetTabDati(20000) : nullptr;
    const bool whole = table && table->GetNrRighe() == rows;
    if (document)
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    return whole ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The program's settings of the run stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int csvRows = smoke ? 1000 : 100000;
    const int jsonObjects = smoke ? 500 : 50000;
    const int deepNumbers = smoke ? 5000 : 1000000;
    ProgramSetup::registerServices();
    const CStart start;
    ToolMgr::Start();

    QTemporaryDir dir;
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("rows.csv"));
    const QString json = QDir(dir.path()).filePath(QStringLiteral("objects.json"));
    const QString jcsv = QDir(dir.path()).filePath(QStringLiteral("deep.jcsv"));
    QFile csvFile(csv);
    QFile jsonFile(json);
    QFile jcsvFile(jcsv);
    if (!dir.isValid() || !csvFile.open(QIODevice::WriteOnly) || csvFile.write(csvText(csvRows)) < 0
        || !jsonFile.open(QIODevice::WriteOnly) || jsonFile.write(jsonText(jsonObjects)) < 0
        || !jcsvFile.open(QIODevice::WriteOnly) || jcsvFile.write(deepJcsvText(deepNumbers)) < 0) {
        ToolMgr::Stop();
        return 1;
    }
    csvFile.close();
    jsonFile.close();
    jcsvFile.close();

    const double csvMs = timeOpen(csv, csvRows);
    const double jsonMs = timeOpen(json, jsonObjects);
    const double jcsvMs = timeOpen(jcsv, 1);
    std::printf(
        "CSV of %d rows by 10 columns opened as a document: %.1f ms (target under 3000 ms)\n",
        csvRows, csvMs);
    std::printf("JSON array of %d objects opened as a document: %.1f ms (target under 3000 ms)\n",
        jsonObjects, jsonMs);
    std::printf("JCsv line of %d numbers 1000 arrays deep opened as a document: %.1f ms "
                "(target under 3000 ms)\n",
        deepNumbers, jcsvMs);
    ToolMgr::Stop();
    if (csvMs < 0 || jsonMs < 0 || jcsvMs < 0) {
        std::fprintf(stderr, "a file did not open whole\n");
        return 1;
    }
    return 0;
}
