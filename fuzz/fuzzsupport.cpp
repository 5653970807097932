/*
 * Prepares one headless application per process, with its home and settings folders inside a
 * temporary directory, and gives the fuzz targets scratch files and a way to report a broken rule.
 * Whichever function first needs the services creates them; later calls reuse them. The
 * environment is set before the application object exists, because Qt reads it on construction.
 */
#include "fuzz/fuzzsupport.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "system/cstart.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

struct Services
{
    Services()
    {
        for (const char* var : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
            const QString path = home.path() + QLatin1Char('/') + QLatin1String(var);
            QDir().mkpath(path);
            qputenv(var, QFile::encodeName(path));
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        scratch = home.path() + QStringLiteral("/scratch");
        QDir().mkpath(scratch);
        app = new QApplication(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
        ProgramSetup::registerServices();
        start = new CStart;
        ToolMgr::Start();
        // Nobody answers: questions get "cancel", messages only collect.
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->SetTestMode(true);
    }

    // Kept for the life of the process: the fuzzer exits without unwinding.
    QTemporaryDir home;
    QString scratch;
    // QApplication keeps references to argc and argv, so they are members that live as long as it
    // does.
    int argc = 1;
    char name[16] = "kivara_fuzz";
    char* argv[2] = { name, nullptr };
    QApplication* app = nullptr;
    CStart* start = nullptr;
};

Services& services()
{
    // Never deleted, so the temporary directory is not removed by its destructor; removeHome does
    // that explicitly.
    static Services* s = new Services;
    return *s;
}

} // namespace

namespace FuzzSupport {

void init()
{
    services();
}

void removeHome()
{
    services().home.remove();
}

QString scratchPath(const QString& name)
{
    return QDir(services().scratch).filePath(name);
}

bool writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

// Does not return: callers rely on this and use the checked values right afterwards. The abort
// makes the fuzzer keep the input.
void fail(const char* target, const QString& what)
{
    std::fprintf(stderr, "%s: invariant broken: %s\n", target, qPrintable(what));
    std::abort();
}

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    return 0;
}
