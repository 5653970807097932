// Prints how long the main window takes from the program's start to its
// first paint, and how long a book of 100,000 transactions takes from the end
// of its file read to its window painted; meant for a Release build
// (`make bench`). "--smoke" uses a small book so that the test run notices a
// benchmark that stopped working.
#include "base/app/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/rigalist.h"
#include "system/cstart.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "ui/kdwindowmangager.h"
#include "ui/kiv80.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int Transactions = 103;

bool writeBooks(const QString& path, int count)
{
    std::unique_ptr<KivCartella> books = DocumentBuilder().programEngine().build();
    if (!books)
        return false;
    KDTabDati* table = books->GetTabDati(Transactions);
    const auto ncd
        = [table](const char* name) { return table->GetColonnaNcdByXmlName(QLatin1String(name)); };
    RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    rows->listaRighe.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TipoRiga>();
        row->CampoDatiSet(
            ncd("Date"), QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyyMMdd")));
        row->CampoDatiSet(ncd("Doc"), QString::number(i + 1));
        row->CampoDatiSet(ncd("Description"), QStringLiteral("Transaction number %1").arg(i));
        row->CampoDatiSet(ncd("AccountDebit"), QStringLiteral("10%1").arg(i % 40));
        row->CampoDatiSet(ncd("AccountCredit"), QStringLiteral("30%1").arg(i % 25));
        row->CampoDatiSet(ncd("Amount"), QStringLiteral("%1.%2").arg(i % 9000).arg(i % 100));
        rows->listaRighe.push_back(std::move(row));
    }
    return writeDocumentFile(*books, path);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramSetup::registerServices();
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int count = smoke ? 2000 : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("books.ac2"));

    const CStart start;
    ToolMgr::Start();
    int result = 0;
    {
        kiv80 window;
        window.createUi();
        window.show();
        QCoreApplication::processEvents();
        const double startMs = sinceStart.nsecsElapsed() / 1e6;
        std::printf("start to main window painted: %.1f ms (goal below 1000 ms)\n", startMs);

        if (!writeBooks(path, count)) {
            std::fprintf(stderr, "the books could not be written\n");
            result = 1;
        } else {
            QElapsedTimer timer;
            timer.start();
            KivCartella* books = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
            const double readMs = timer.nsecsElapsed() / 1e6;
            timer.restart();
            window.open(path);
            QCoreApplication::processEvents();
            const double windowMs = timer.nsecsElapsed() / 1e6;
            const bool shown = books && window.windowManager()->listKivWindows().size() == 1;
            std::printf("%d transactions: file read %.1f ms, window and first paint %.1f ms "
                        "(goal below 300 ms)\n",
                count, readMs, windowMs);
            if (books)
                ToolMgr::cartMgr->RilasciaKivCartella(books, false);
            if (!shown) {
                std::fprintf(stderr, "the books did not open in a window\n");
                result = 1;
            }
            window.close();
        }
    }
    ToolMgr::Stop();
    return result;
}
