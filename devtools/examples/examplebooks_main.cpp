// Writes the example books and their catalogue into the folder given:
// kivara_examples <folder>. Run by the build, which installs the books into
// the program's examples folder.
#include "devtools/examples/examplebooks.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The build has no display, and must not read or write a user's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (home.isValid()) {
        for (const char* var : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            qputenv(var, QFile::encodeName(home.path()));
    }
    QApplication app(argc, argv);
    ProgramSetup::registerServices();
    QString errore;
    if (!ExampleBooks::Scrivi(QDir(QString::fromLocal8Bit(argv[1])).absolutePath(), &errore)) {
        std::fprintf(stderr, "example books: %s\n", qPrintable(errore));
        return 1;
    }
    return 0;
}
