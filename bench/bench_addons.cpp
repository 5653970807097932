// Prints how long the Apps menu takes to rebuild over 200 add-ons of the
// user's Apps folder (150 scripts, half of them listed on in "apps.cfg",
// and 50 packages listed on there): every opening of the menu loads the whole library again.
// Meant for a Release build (`make bench`); "--smoke" runs 20 add-ons so
// the test run notices a benchmark that stopped working. The home folder is
// a temporary one.
#include "base/app/pr2app.h"
#include "bench/timing.h"
#include "ui/kivapp/filtri/menuaddons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray script(int n)
{
    return QStringLiteral("// @id = bench.addon.%1\n// @description = Add-on number %1\n"
                          "// @task = app.command\n// @doctype = nodocument\n"
                          "// @pubdate = 2024-01-01\n"
                          "function exec(inData) { return 'add-on %1'; }\n")
        .arg(n)
        .toUtf8();
}

QString resourceCompiler()
{
    for (const QString& candidate :
        { QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("rcc")),
            QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath))
                .absoluteFilePath(QStringLiteral("rcc")) }) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return QString();
}

// One package compiled once; the others are copies under other names.
bool makePackage(const QString& folder, const QString& output)
{
    const QString source = QDir(folder).filePath(QStringLiteral("package.src"));
    if (!write(QDir(source).filePath(QStringLiteral("main.js")), script(0))
        || !write(QDir(source).filePath(QStringLiteral("package.qrc")),
            "<RCC><qresource prefix=\"/\"><file>main.js</file></qresource></RCC>"))
        return false;
    QProcess rcc;
    rcc.setWorkingDirectory(source);
    rcc.start(resourceCompiler(),
        { QStringLiteral("--binary"), QStringLiteral("package.qrc"), QStringLiteral("-o"), output });
    return rcc.waitForFinished(60000) && rcc.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* var : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        qputenv(var, QFile::encodeName(QDir(home.path()).filePath(QString::fromLatin1(var))));
    QApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int scripts = smoke ? 15 : 150;
    const int packages = smoke ? 5 : 50;

    const QString apps = Pr2App::GetStandardDirectory(6);
    QJsonArray list;
    for (int i = 0; i < scripts; ++i) {
        const QString path = QDir(apps).filePath(QStringLiteral("script%1.js").arg(i));
        if (!write(path, script(i + 1))) {
            std::fprintf(stderr, "the add-ons could not be written\n");
            return 1;
        }
        if (i % 2 == 0)
            list.append(QJsonObject { { QStringLiteral("filterpath"), path },
                { QStringLiteral("disabled"), false } });
    }
    const QString first = QDir(apps).filePath(QStringLiteral("package0.sqpa"));
    if (!makePackage(home.path(), first)) {
        std::fprintf(stderr, "the package could not be compiled\n");
        return 1;
    }
    // Packages arrive through the list file, switched on there.
    for (int i = 0; i < packages; ++i) {
        const QString path = QDir(apps).filePath(QStringLiteral("package%1.sqpa").arg(i));
        if (i > 0)
            QFile::copy(first, path);
        list.append(QJsonObject { { QStringLiteral("filterpath"), path },
            { QStringLiteral("disabled"), false } });
    }
    write(QDir(apps).filePath(QStringLiteral("apps.cfg")),
        QJsonDocument(QJsonObject { { QStringLiteral("apps"), list } }).toJson());

    MenuAddons menu;
    const int rounds = smoke ? 3 : 15;
    std::vector<Timing> timings;
    for (int i = 0; i < rounds; ++i)
        timings.push_back(timed([&]() { emit menu.aboutToShow(); }));
    std::sort(timings.begin(), timings.end(),
        [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    const Timing median = timings[timings.size() / 2];

    // The listed scripts, every package, a separator and the manager.
    const int expected = (scripts + 1) / 2 + packages + 2;
    if (menu.actions().size() != expected) {
        std::fprintf(stderr, "the menu has %d entries instead of %d\n", int(menu.actions().size()),
            expected);
        return 1;
    }
    std::printf("Apps menu over %d add-ons (%d scripts, %d packages): %.1f ms wall, %.1f ms "
                "processor (median of %d)\n",
        scripts + packages, scripts, packages, median.wall, median.cpu, rounds);
    return 0;
}
