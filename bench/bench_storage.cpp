// Prints the speed of saving and reading a document of one large table in
// the native format, and the memory reading takes; meant for a Release build
// (`make bench`). "--smoke" runs a few rows so that the test run notices a
// benchmark that stopped working.
//
// The file is read back by a second run of this program ("--read FILE"), so
// that the memory figures belong to reading alone: in the writing process
// the peak left by building and writing the document would hide them.
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/storage/storagetype.h"
#include "base/tables/kdtabdati.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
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

// A figure of the process status in kilobytes: "VmRSS" resident now,
// "VmHWM" the peak resident so far.
long statusKb(const char* key)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            std::sscanf(line + keyLength + 1, "%ld", &kb);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

int writeFile(const QString& name, int rows)
{
    auto cartella = newDocument();
    cartella->SysKey_CreateUnit();
    auto* tabella = new KDTabDati(cartella.get(), 103);
    tabella->SetSalvaConRighe(true);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < rows; ++r) {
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
    std::printf("write: %d rows in %.3f s, %.0f rows/s, %.1f MB/s\n", rows, seconds,
        rows / seconds, mb / seconds);
    return 0;
}

int readFile(const QString& name)
{
    const long before = statusKb("VmRSS");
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
    const long peak = statusKb("VmHWM");
    const qint64 bytes = QFileInfo(name).size();
    const double mb = bytes / 1e6;
    const int rows = cartella->GetTabDati(103)->GetNrRighe();
    std::printf("read:  %d rows in %.3f s, %.0f rows/s, %.1f MB/s\n", rows, seconds,
        rows / seconds, mb / seconds);
    const double growth = (peak - before) * 1024.0;
    std::printf("read memory: file %.1f MB; resident %.1f MB before reading, peak %.1f MB "
                "after; reading grew the process by %.1f MB, %.2f times the file\n",
        mb, before / 1024.0, peak / 1024.0, growth / (1024.0 * 1024.0), growth / double(bytes));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int lettura = arguments.indexOf(QStringLiteral("--read"));
    if (lettura > 0) {
        if (lettura + 1 >= arguments.size()) {
            std::fprintf(stderr, "--read needs a file name\n");
            return 2;
        }
        return readFile(arguments.at(lettura + 1));
    }
    const int rows = arguments.contains(QStringLiteral("--smoke")) ? 200 : 100000;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.ac2"));
    if (const int esito = writeFile(name, rows))
        return esito;
    std::fflush(stdout);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(app.applicationFilePath(), { QStringLiteral("--read"), name });
    if (!reader.waitForFinished(-1) || reader.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the reading run did not finish: %s\n",
            qPrintable(reader.errorString()));
        return 1;
    }
    return reader.exitCode();
}
