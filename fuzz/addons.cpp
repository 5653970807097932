// The add-on files the program reads from outside: a script's header
// comments, the list files "apps.cfg" and "filters.cfg", and a package
// (".sqpa" or ".rcc", a Qt resource archive) that is checked, mounted and
// searched for scripts. The input's parts, separated by lines "----", are
// the script, the list file (where "@DIR@" stands for the folder the files
// lie in) and the package; a package part that starts with "rcc:" is
// written as ".rcc" without those four bytes. Nothing may crash; a library
// written to its list and read back keeps every add-on's state.
#include "fuzz/fuzzsupport.h"

#include "base/prompt/opzionicreacartella.h"
#include "base/values/contcampo.h"
#include "kivapp/filtri/addons/addonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {

// The library's own readers, for the files of the scratch folder.
class ScratchLibrary : public AddonsLibrary
{
public:
    using AddonsLibrary::readListFile;
};

QList<QByteArray> partsOf(const QByteArray& bytes)
{
    QList<QByteArray> parts;
    int from = 0;
    while (parts.size() < 2) {
        const int at = bytes.indexOf("\n----\n", from);
        if (at < 0)
            break;
        parts.append(bytes.mid(from, at - from));
        from = at + 6;
    }
    parts.append(bytes.mid(from));
    while (parts.size() < 3)
        parts.append(QByteArray());
    return parts;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    if (!FuzzSupport::writeFile(
            path, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
        FuzzSupport::fail("addons", QStringLiteral("cannot write ") + path);
}

// Everything an add-on's header answers.
void readHeader(IFilter& addon)
{
    addon.IsValid();
    addon.GetId();
    addon.GetApiVersion();
    addon.GetDescrizione();
    addon.GetDettagli();
    addon.GetExportFileName();
    addon.GetExportFileType();
    addon.GetInputDataSource();
    addon.GetInputFormat();
    addon.GetInputFileFilter();
    addon.GetInputFilePath();
    addon.GetPubDate();
    addon.GetParamValues(QStringLiteral("includejs"));
    addon.GetParamLocaleValue(QStringLiteral("description"));
    addon.GetOutputFormat();
    addon.GetTask();
    QList<CartellaAppDes> types;
    addon.GetDocType(types);
    if (auto* script = dynamic_cast<ScriptFilter*>(&addon)) {
        script->GetDocProperties();
        script->GetInputEncoding();
        script->GetOuputEncoding();
        script->GetTimeOut();
        ScriptFilter::GetIncludedScripts(script->GetScriptText());
    }
}

void readLibrary(const AddonsLibrary& library)
{
    for (IFilter* addon : library.GetAddons())
        readHeader(*addon);
    library.GetEnabledAddonsByTasks(IFilter::Tasks(0xffffffff));
    library.GetAddonsByDocType(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > 1024 * 1024)
        return 0;
    const QList<QByteArray> parts
        = partsOf(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const QString folder = FuzzSupport::scratchPath(QStringLiteral("addons"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDir dir(folder);
    const QString script = dir.filePath(QStringLiteral("a.js"));
    write(script, parts.at(0));
    const QString list = dir.filePath(QStringLiteral("apps.cfg"));
    QByteArray listText = parts.at(1);
    listText.replace("@DIR@", QFile::encodeName(folder));
    write(list, listText);
    QByteArray package = parts.at(2);
    const bool rcc = package.startsWith("rcc:");
    if (rcc)
        package.remove(0, 4);
    const QString packagePath
        = dir.filePath(rcc ? QStringLiteral("p.rcc") : QStringLiteral("p.sqpa"));
    write(packagePath, package);

    {
        ScriptFilter header(script);
        readHeader(header);
        ScriptFilter text(QString::fromUtf8(parts.at(0)), folder);
        readHeader(text);
    }

    ScratchLibrary library;
    ContCampo files;
    files.CampoDatiSet(1, list);
    library.LoadAddonsFromCfg(files);
    library.LoadAddonsFromDir(folder);
    readLibrary(library);

    // Written and read back, every add-on keeps its state.
    QJsonObject json;
    library.WriteAddonsToJSON(json);
    ScratchLibrary again;
    again.LoadAddonsFromJSON(json);
    for (IFilter* addon : library.GetAddons()) {
        const QString path = addon->GetFilterPath();
        if (path.isEmpty())
            continue;
        if (again.IsAddonEnabled(path) != library.IsAddonEnabled(path))
            FuzzSupport::fail("addons", QStringLiteral("the state of %1 changed").arg(path));
    }

    // The list as the built-in modules' library reads it.
    SystemAddonsLibrary system;
    system.LoadAddonsFromJSON(ScratchLibrary::readListFile(list));
    readLibrary(system);

    QString found;
    QList<QPair<QString, ScriptFilter>> scripts;
    AddonsLibrary::GetPackage(packagePath, found, scripts);
    for (auto& entry : scripts)
        readHeader(entry.second);
    {
        ScriptFilter mounted(packagePath);
        readHeader(mounted);
    }
    return 0;
}
