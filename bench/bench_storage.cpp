// Prints the speed of saving and reading a document of one large table in
// the native format; meant for a Release build (`make bench`). "--smoke"
// runs a few rows so that the test run notices a benchmark that stopped working.
#include "base/app/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/storage/storagetype.h"
#include "base/storage/tipofileparsec.h"
#include "base/tables/kdtabdati.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kFields = 12;

class AcceptingEngine : public KivAction
{
public:
    using KivAction::KivAction;
    bool VerifyLettoTuttoDaFile() override { return true; }
};

std::unique_ptr<KivCartella> newDocument()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 130));
    auto cartella = std::make_unique<KivCartella>(opzioni);
    cartella->SetKivAction(new AcceptingEngine(cartella.get(), opzioni));
    return cartella;
}

// Peak resident memory in kilobytes, from the process status.
long peakMemoryKb()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(status);
    return kb;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int kRows = app.arguments().contains(QStringLiteral("--smoke")) ? 200 : 100000;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.ac2"));
    {
        auto cartella = newDocument();
        cartella->SysKey_CreateUnit();
        auto* tabella = new KDTabDati(cartella.get(), 103);
        tabella->SetSalvaConRighe(true);
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        for (int r = 0; r < kRows; ++r) {
            auto riga = std::make_unique<TipoRiga>();
            for (int f = 0; f < kFields; ++f)
                riga->CampoDatiSet(1010 + f, QStringLiteral("value %1-%2").arg(r).arg(f));
            riga->nrUnico = r + 1;
            righe->listaRighe.push_back(std::move(riga));
        }
        cartella->AddKivDataUnit(tabella);

        QElapsedTimer timer;
        timer.start();
        TipoFileParsec file(name);
        StorageType storage(file, cartella.get());
        if (!file.Open(TipoFile::OpenWrite) || !storage.StartWrite() || !file.Close()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(file.GetErrorText()));
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double mb = QFileInfo(name).size() / 1e6;
        std::printf("write: %d rows in %.3f s, %.0f rows/s, %.1f MB/s\n", kRows, seconds,
            kRows / seconds, mb / seconds);
    }
    const long before = peakMemoryKb();
    QElapsedTimer timer;
    timer.start();
    auto cartella = newDocument();
    TipoFileParsec file(name);
    StorageType storage(file, cartella.get());
    if (!file.Open(TipoFile::OpenRead) || !storage.StartRead()) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(file.GetErrorText()));
        return 1;
    }
    file.Close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double mb = QFileInfo(name).size() / 1e6;
    std::printf("read:  %d rows in %.3f s, %.0f rows/s, %.1f MB/s\n",
        cartella->GetTabDati(103)->GetNrRighe(), seconds, kRows / seconds, mb / seconds);
    std::printf("file: %.1f MB; peak memory %.1f MB before reading, %.1f MB after\n", mb,
        before / 1024.0, peakMemoryKb() / 1024.0);
    return 0;
}
