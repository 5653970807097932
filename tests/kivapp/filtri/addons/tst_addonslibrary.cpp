/*
 * Tests the add-on libraries on real files: scripts, list files and compiled packages are written
 * to temporary or user folders, a library reads them, and its add-ons, their order and their
 * on/off state are compared. PlainLibrary shows the base behaviour, where the test itself calls
 * the load functions. The system, filter and module libraries read their sources while being
 * constructed, so files have to be in place before the object is declared. Two tests save and then
 * build a new library, to see what the list file brings back. CleanAddonFolders is declared first
 * wherever the user folders are involved.
 */
#include "base/document/kivcartella.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/addonslibrary.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace addonfiles;

namespace {

// The base library alone, as the list-file tests need it.
class PlainLibrary : public AddonsLibrary
{
};

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeJson(const QString& path, const QJsonObject& json)
{
    return write(path, QJsonDocument(json).toJson());
}

// Builds one entry of the apps array. The variant gives disabled three states: left out when
// invalid, else true or false, so tests can tell a missing key from an explicit one. An empty uri
// leaves its key out too.
QJsonObject app(const QString& path, const QString& description, QVariant disabled = QVariant(),
    const QString& uri = QString())
{
    QJsonObject entry { { QStringLiteral("filterpath"), path },
        { QStringLiteral("description"), description } };
    if (disabled.isValid())
        entry.insert(QStringLiteral("disabled"), disabled.toBool());
    if (!uri.isEmpty())
        entry.insert(QStringLiteral("uri"), uri);
    return entry;
}

QStringList pathsOf(const QList<IFilter*>& addons)
{
    QStringList paths;
    for (IFilter* addon : addons)
        paths << addon->GetFilterPath();
    return paths;
}

// Looks up a module by its resource key in the system array of a saved list. The answer is on,
// off, or a null string when no entry has the key; an entry without disabled reads as on.
QString systemEntryState(const QJsonObject& json, const QString& key)
{
    for (const QJsonValue& value : json.value(QStringLiteral("system")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("resource")).toString() == key)
            return entry.value(QStringLiteral("disabled")).toBool() ? QStringLiteral("off")
                                                                    : QStringLiteral("on");
    }
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. The slot ending in _data is
// not a test itself: it supplies the rows for the slot with the same name.
class AddonsLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void theListFileHoldsOneEntryPerAddon();
    void entriesSwitchAddonsOnAndOff();
    void listFilesThatAreNoListAddNothing_data();
    void listFilesThatAreNoListAddNothing();
    void listedPathsThatAreNoScriptsGiveInvalidAddons();
    void aScannedScriptIsOffWithAFileUri();
    void tasksSelectAddons();
    void documentTypesAndPropertiesSelectAddons();
    void updatingKeepsTheStateAndMovesTheAddonLast();
    void aPackageListsItsValidScripts();
    void aDamagedPackageIsNoPackage();
    void withoutFoldersTheFourModulesAreOnAndSaved();
    void moduleStatesComeFromTheListFile();
    void aLibraryLoadedAgainGivesTheSameAddons();
    void theProgramFolderHasTheLastWord();
    void scriptsInSubfoldersAndTheirListFilesAreRead();
    void filtersFoundByScansAreOffUntilSaved();
    void aModuleLibraryListsTheScriptsUnderItsPrefix();
};

// The saved entry mixes two sources: description, pubdate and task come from the script's own
// attributes, the uri from the call to NewAddon.
void AddonsLibraryTest::theListFileHoldsOneEntryPerAddon()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.js"));
    QVERIFY(writeScript(path, QStringLiteral("rows"), QStringLiteral("Import rows"),
        { { QStringLiteral("task"), QStringLiteral("import.rows") },
            { QStringLiteral("pubdate"), QStringLiteral("2024-05-01") } }));
    PlainLibrary library;
    // The description passed here loses to the one in the script, as the expected entry below
    // shows.
    library.NewAddon(path, QStringLiteral("ignored"), QStringLiteral("https://example.org/rows"));
    library.EnableAddon(path, true);
    const QString cfg = dir.filePath(QStringLiteral("list.cfg"));
    QVERIFY(library.WriteAddonsToCfg(cfg));

    const QJsonObject json = readJson(cfg);
    QCOMPARE(json.value(QStringLiteral("version")).toString(), QStringLiteral("1.0"));
    QVERIFY(!json.contains(QStringLiteral("system")));
    const QJsonArray apps = json.value(QStringLiteral("apps")).toArray();
    QCOMPARE(apps.size(), 1);
    const QJsonObject expected { { QStringLiteral("description"), QStringLiteral("Import rows") },
        { QStringLiteral("disabled"), false }, { QStringLiteral("filterpath"), path },
        { QStringLiteral("pubdate"), QStringLiteral("2024-05-01") },
        { QStringLiteral("task"), QStringLiteral("import.rows") },
        { QStringLiteral("uri"), QStringLiteral("https://example.org/rows") } };
    // Whole objects are compared, so an extra key in the entry fails as surely as a missing one.
    QCOMPARE(apps.first().toObject(), expected);

    // An unwritable target keeps nothing half-written and says so.
    QVERIFY(!library.WriteAddonsToCfg(dir.filePath(QStringLiteral("missing/folder/list.cfg"))));
}

// When a path is listed twice, its first entry creates the add-on with description and URI, and
// the last entry decides the state. Here a is on after its first entry and off after the second,
// yet stays one add-on in first place.
void AddonsLibraryTest::entriesSwitchAddonsOnAndOff()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.js"));
    const QString b = dir.filePath(QStringLiteral("b.js"));
    const QString c = dir.filePath(QStringLiteral("c.js"));
    for (const QString& path : { a, b, c })
        QVERIFY(writeScript(path, QFileInfo(path).baseName(), QString()));
    // The entry with an empty path is skipped without ending the load: c and the second entry for
    // a come after it and still count. The plain string in the array adds nothing either.
    const QJsonObject json { { QStringLiteral("apps"),
        QJsonArray { app(a, QStringLiteral("First A"), QVariant(), QStringLiteral("uri:a1")),
            app(b, QStringLiteral("B"), true), app(QString(), QStringLiteral("nothing")),
            app(c, QStringLiteral("C"), false),
            app(a, QStringLiteral("Second A"), true, QStringLiteral("uri:a2")),
            QStringLiteral("not an object") } } };
    PlainLibrary library;
    library.LoadAddonsFromJSON(json);

    QCOMPARE(pathsOf(library.GetAddons()), QStringList({ a, b, c }));
    auto* first = dynamic_cast<ScriptFilter*>(library.GetAddonByPath(a));
    QVERIFY(first);
    QCOMPARE(first->GetDescrizione(), QStringLiteral("First A"));
    QCOMPARE(first->GetUri(), QStringLiteral("uri:a1"));
    QVERIFY(!library.IsAddonEnabled(a));
    QVERIFY(!library.IsAddonEnabled(b));
    QVERIFY(library.IsAddonEnabled(c));

    // States outlive a release of the list; a removed add-on loses its own.
    library.ReleaseAddons();
    QVERIFY(library.IsAddonEnabled(c));
    // Once the list is released, the lookup finds no add-on for c, so the question put with its
    // pointer is answered no, while the one put with the path still reads the stored state.
    QVERIFY(!library.IsAddonEnabled(library.GetAddonByPath(c)));
    QVERIFY(!library.RemoveAddon(c));
    QVERIFY(library.IsAddonEnabled(c));
}

void AddonsLibraryTest::listFilesThatAreNoListAddNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("apps = [1, 2]");
    QTest::newRow("an array") << QByteArray("[{\"filterpath\": \"/x.js\"}]");
    QTest::newRow("apps not an array") << QByteArray("{\"apps\": {\"filterpath\": \"/x.js\"}}");
    QTest::newRow("path not a text") << QByteArray("{\"apps\": [{\"filterpath\": 12}]}");
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"apps\"", 9);
}

// One load gets three sources that yield nothing: the bad file of the current row, a file that
// does not exist and a folder. The load has to pass over them and leave the library empty.
void AddonsLibraryTest::listFilesThatAreNoListAddNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("bad.cfg"));
    QVERIFY(write(cfg, content));
    ContCampo files;
    files.CampoDatiSet(1, cfg);
    files.CampoDatiSet(2, dir.filePath(QStringLiteral("missing.cfg")));
    // A folder in place of a file is skipped as well.
    files.CampoDatiSet(3, dir.path());
    PlainLibrary library;
    library.LoadAddonsFromCfg(files);
    QVERIFY(library.GetAddons().isEmpty());
}

// A listed path stays in the library even if no script can be read from it: the add-on is there
// with IsValid false and an error text, and it keeps the state from the list.
void AddonsLibraryTest::listedPathsThatAreNoScriptsGiveInvalidAddons()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.js"));
    QVERIFY(QDir().mkpath(folder));
    // On systems that have it, /dev/zero never comes to an end, so a library that read it like a
    // normal file would not return. Elsewhere it is one more missing path.
    const QStringList paths { folder, QStringLiteral("/dev/zero"),
        dir.filePath(QStringLiteral("missing.js")) };
    QJsonArray apps;
    for (const QString& path : paths)
        apps.append(app(path, QStringLiteral("Listed")));
    PlainLibrary library;
    library.LoadAddonsFromJSON(QJsonObject { { QStringLiteral("apps"), apps } });
    QCOMPARE(pathsOf(library.GetAddons()), paths);
    for (IFilter* addon : library.GetAddons()) {
        QVERIFY(!addon->IsValid());
        QVERIFY(!addon->GetErrorMsg().isEmpty());
        // Still written back, as the user listed it.
        QVERIFY(library.IsAddonEnabled(addon));
    }
}

// A scan goes down into subfolders, takes scripts and passes over other files. What it finds
// starts switched off, whereas a listed entry without disabled is on. A path already known from
// the list is not added again.
void AddonsLibraryTest::aScannedScriptIsOffWithAFileUri()
{
    QTemporaryDir dir;
    const QString listed = dir.filePath(QStringLiteral("listed.js"));
    const QString found = dir.filePath(QStringLiteral("sub/found.js"));
    QVERIFY(writeScript(listed, QStringLiteral("listed"), QStringLiteral("Listed")));
    QVERIFY(writeScript(found, QStringLiteral("found"), QStringLiteral("Found")));
    QVERIFY(write(dir.filePath(QStringLiteral("notes.txt")), "not a script"));
    PlainLibrary library;
    library.LoadAddonsFromJSON(
        QJsonObject { { QStringLiteral("apps"), QJsonArray { app(listed, QStringLiteral("L")) } } });
    library.LoadAddonsFromDir(dir.path());

    QCOMPARE(pathsOf(library.GetAddons()), QStringList({ listed, found }));
    QVERIFY(library.IsAddonEnabled(listed));
    QVERIFY(!library.IsAddonEnabled(found));
    auto* script = dynamic_cast<ScriptFilter*>(library.GetAddonByPath(found));
    QCOMPARE(script->GetUri(), QStringLiteral("file:///") + found);
    QVERIFY(script->GetUri().startsWith(QStringLiteral("file:////")));
    // The list file's URI is not replaced by the scan.
    QVERIFY(dynamic_cast<ScriptFilter*>(library.GetAddonByPath(listed))->GetUri().isEmpty());
}

// Task values combine as bits, and an add-on is selected when its task is among them. A script
// without a task attribute counts as an application command, and one whose task is not recognised
// as TASK_UNKNOWN.
void AddonsLibraryTest::tasksSelectAddons()
{
    QTemporaryDir dir;
    const QString rows = dir.filePath(QStringLiteral("rows.js"));
    const QString unknown = dir.filePath(QStringLiteral("unknown.js"));
    const QString command = dir.filePath(QStringLiteral("command.js"));
    QVERIFY(writeScript(rows, QStringLiteral("r"), QStringLiteral("R"),
        { { QStringLiteral("task"), QStringLiteral("import.rows") } }));
    QVERIFY(writeScript(unknown, QStringLiteral("u"), QStringLiteral("U"),
        { { QStringLiteral("task"), QStringLiteral("something.else") } }));
    QVERIFY(writeScript(command, QStringLiteral("c"), QStringLiteral("C")));
    PlainLibrary library;
    for (const QString& path : { rows, unknown, command })
        library.NewAddon(path, QString(), QString());
    library.EnableAddon(command, true);

    QCOMPARE(pathsOf(library.GetAddonsByTasks(IFilter::TASK_ALL)),
        QStringList({ rows, unknown, command }));
    QCOMPARE(pathsOf(library.GetAddonsByTasks(IFilter::TASK_IMPORT_ROWS)), QStringList { rows });
    QCOMPARE(pathsOf(library.GetAddonsByTasks(IFilter::TASK_IMPORT_ROWS | IFilter::TASK_APP_COMMAND)),
        QStringList({ rows, command }));
    QCOMPARE(pathsOf(library.GetAddonsByTasks(IFilter::TASK_UNKNOWN)), QStringList { unknown });
    QCOMPARE(pathsOf(library.GetEnabledAddonsByTasks(IFilter::TASK_ALL)), QStringList { command });
    QVERIFY(library.GetEnabledAddonsByTasks(IFilter::TASK_IMPORT_ROWS).isEmpty());
}

// Selection by document type compares the two numbers of the doctype attribute, where a star
// stands for any number. Selection by properties applies the same test and then asks that the
// document has every property the add-on names.
void AddonsLibraryTest::documentTypesAndPropertiesSelectAddons()
{
    QTemporaryDir dir;
    struct Addon
    {
        QString name;
        QList<QPair<QString, QString>> attributes;
    };
    // For the 100.110 document built below, double matches exactly, group by its first number,
    // number by its second, and other by neither. The script called none has no doctype and is
    // selected by neither query.
    const QList<Addon> addons {
        { QStringLiteral("none"), {} },
        { QStringLiteral("nodoc"), { { QStringLiteral("doctype"), QStringLiteral("nodocument") } } },
        { QStringLiteral("any"), { { QStringLiteral("doctype"), QStringLiteral("*") } } },
        { QStringLiteral("double"), { { QStringLiteral("doctype"), QStringLiteral("100.110") } } },
        { QStringLiteral("group"), { { QStringLiteral("doctype"), QStringLiteral("100.*") } } },
        { QStringLiteral("number"), { { QStringLiteral("doctype"), QStringLiteral("*.110") } } },
        { QStringLiteral("other"), { { QStringLiteral("doctype"), QStringLiteral("400.400") } } },
        { QStringLiteral("vatfiscal"),
            { { QStringLiteral("doctype"), QStringLiteral("*") },
                { QStringLiteral("docproperties"), QStringLiteral("vat; fiscal") } } },
    };
    PlainLibrary library;
    for (const Addon& addon : addons) {
        const QString path = dir.filePath(addon.name + QStringLiteral(".js"));
        QVERIFY(writeScript(path, addon.name, addon.name, addon.attributes));
        library.NewAddon(path, QString(), QString());
    }
    auto names = [](const QList<IFilter*>& list) {
        QStringList result;
        for (IFilter* addon : list)
            result << addon->GetId();
        return result;
    };

    // Without a document only nodocument matches; the star means any document, not none.
    QCOMPARE(names(library.GetAddonsByDocType(nullptr)), QStringList { QStringLiteral("nodoc") });
    QCOMPARE(names(library.GetAddonsByDocTypeAndProperties(nullptr)),
        QStringList { QStringLiteral("nodoc") });

    std::unique_ptr<KivCartella> document = DocumentBuilder(CartellaAppDes(100, 110, 130)).build();
    QVERIFY(document);
    document->GetDatiBase().SetTipo(CartellaAppDes(100, 110, 130));
    // An add-on marked nodocument is offered while a document is open as well.
    QCOMPARE(names(library.GetAddonsByDocType(document.get())),
        QStringList({ QStringLiteral("nodoc"), QStringLiteral("any"), QStringLiteral("double"),
            QStringLiteral("group"), QStringLiteral("number"), QStringLiteral("vatfiscal") }));

    document->GetDatiBase().proprietaAddons = QStringLiteral("vat");
    QVERIFY(!names(library.GetAddonsByDocTypeAndProperties(document.get()))
                 .contains(QStringLiteral("vatfiscal")));
    // Blanks around a name, empty parts and the order do not matter: this reads as fiscal and vat,
    // which covers both required names. With vatfiscal back in, both queries give the same list.
    document->GetDatiBase().proprietaAddons = QStringLiteral(" fiscal ;;vat");
    QCOMPARE(names(library.GetAddonsByDocTypeAndProperties(document.get())),
        names(library.GetAddonsByDocType(document.get())));
    // Names are compared with case.
    document->GetDatiBase().proprietaAddons = QStringLiteral("Fiscal;vat");
    QVERIFY(!names(library.GetAddonsByDocTypeAndProperties(document.get()))
                 .contains(QStringLiteral("vatfiscal")));
}

// UpdateAddon reads the script again and puts the add-on at the end, so a, b becomes b, a. The
// enabled state belongs to the path and survives the exchange.
void AddonsLibraryTest::updatingKeepsTheStateAndMovesTheAddonLast()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.js"));
    const QString b = dir.filePath(QStringLiteral("b.js"));
    QVERIFY(writeScript(a, QStringLiteral("a"), QStringLiteral("Old")));
    QVERIFY(writeScript(b, QStringLiteral("b"), QStringLiteral("B")));
    PlainLibrary library;
    library.NewAddon(a, QString(), QString());
    library.NewAddon(b, QString(), QString());
    library.EnableAddon(a, false);
    library.EnableAddon(b, true);

    QVERIFY(writeScript(a, QStringLiteral("a"), QStringLiteral("New")));
    IFilter* updated = library.UpdateAddon(a, QString(), QStringLiteral("uri:new"));
    QVERIFY(updated);
    QCOMPARE(updated->GetDescrizione(), QStringLiteral("New"));
    QCOMPARE(pathsOf(library.GetAddons()), QStringList({ b, a }));
    QVERIFY(!library.IsAddonEnabled(a));
    QCOMPARE(dynamic_cast<ScriptFilter*>(updated)->GetUri(), QStringLiteral("uri:new"));

    // The same update again with the state on, as an add-on that is simply reset to off would have
    // passed the first check.
    library.EnableAddon(a, true);
    library.UpdateAddon(a, QString(), QString());
    QVERIFY(library.IsAddonEnabled(a));
    QVERIFY(!library.RemoveAddon(dir.filePath(QStringLiteral("other.js"))));
    QCOMPARE(library.GetAddons().size(), 2);
}

// GetPackage mounts a compiled resource file, collects the scripts that are valid add-ons and
// unmounts it again. Each result pairs the path, made of the package file and the inner path, with
// a copy of the script.
void AddonsLibraryTest::aPackageListsItsValidScripts()
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("tools.sqpa"));
    // Of the four files two qualify: the helper has no attributes and the readme is no script.
    QVERIFY2(compilePackage(package,
                 { { QStringLiteral("main.js"), script({ { QStringLiteral("id"), QStringLiteral("main") } }) },
                     { QStringLiteral("more/second.js"),
                         script({ { QStringLiteral("id"), QStringLiteral("second") } }) },
                     { QStringLiteral("lib/helper.js"), QByteArray("var helper = 1;") },
                     { QStringLiteral("readme.txt"), QByteArray("text") } }),
        "the resource compiler is needed");

    // The package may be asked for by its own path or by that of a script inside it. Both give the
    // full list, and both put the package file into packagePath, replacing the stale value.
    for (const QString& asked : QStringList { package, package + QStringLiteral("/more/second.js") }) {
        QString packagePath = QStringLiteral("stale");
        QList<QPair<QString, ScriptFilter>> scripts;
        QVERIFY(AddonsLibrary::GetPackage(asked, packagePath, scripts));
        QCOMPARE(packagePath, package);
        QStringList names;
        for (const auto& entry : scripts) {
            names << entry.first;
            // The copies stay readable once the package is unmounted.
            QVERIFY(entry.second.IsValid());
        }
        names.sort();
        QCOMPARE(names,
            QStringList({ package + QStringLiteral("/main.js"),
                package + QStringLiteral("/more/second.js") }));
    }
    // A mount point left behind would keep the package's files visible under the resource path
    // after the call.
    QVERIFY(!QFileInfo::exists(QStringLiteral(":/temprcc")));
}

// Whatever cannot be mounted is refused with false and an empty list: half a package, a text file
// with the package extension, a missing package, a script inside a missing package and an empty
// path.
void AddonsLibraryTest::aDamagedPackageIsNoPackage()
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("tools.sqpa"));
    QVERIFY(compilePackage(package,
        { { QStringLiteral("main.js"), script({ { QStringLiteral("id"), QStringLiteral("main") } }) } }));
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
    file.close();
    const QString plain = dir.filePath(QStringLiteral("plain.sqpa"));
    QVERIFY(write(plain, "// @id = plain\n"));

    for (const QString& asked : { package, plain, dir.filePath(QStringLiteral("gone.sqpa")),
             dir.filePath(QStringLiteral("gone.sqpa/main.js")), QString() }) {
        QString packagePath;
        QList<QPair<QString, ScriptFilter>> scripts;
        QVERIFY(!AddonsLibrary::GetPackage(asked, packagePath, scripts));
        QVERIFY(scripts.isEmpty());
    }
}

// With no list file to read, the modules come from the library itself, and they are switched on by
// default.
void AddonsLibraryTest::withoutFoldersTheFourModulesAreOnAndSaved()
{
    const CleanAddonFolders clean;
    SystemAddonsLibrary library;
    QVERIFY(library.GetAddons().isEmpty());
    const QMap<QString, SystemAddonsLibrary::SystemAddon> modules = library.GetSystemAddons();
    QCOMPARE(modules.keys(),
        QStringList({ QStringLiteral(":/kivara/kivapp/datev"),
            QStringLiteral(":/kivara/kivapp/reportivaitalia"), QStringLiteral(":/labels"),
            QStringLiteral(":/vatswitzerland") }));
    QCOMPARE(modules.value(QStringLiteral(":/labels")).name, QStringLiteral("Labels printing"));
    for (const auto& module : modules)
        QVERIFY(module.on);

    // Constructing a library writes nothing: the user folder appears with the first save.
    QVERIFY(!QFileInfo::exists(userApps()));
    QVERIFY(library.SaveAddons());
    const QJsonObject json = readJson(QDir(userApps()).filePath(QStringLiteral("apps.cfg")));
    QCOMPARE(json.value(QStringLiteral("apps")).toArray().size(), 0);
    QCOMPARE(json.value(QStringLiteral("version")).toString(), QStringLiteral("1.0"));
    const QJsonArray system = json.value(QStringLiteral("system")).toArray();
    QCOMPARE(system.size(), 4);
    QCOMPARE(system.first().toObject(),
        QJsonObject({ { QStringLiteral("description"), QStringLiteral("Datev") },
            { QStringLiteral("disabled"), false },
            { QStringLiteral("resource"), QStringLiteral(":/kivara/kivapp/datev") } }));
}

// An entry in the system array sets the state of a known module but not its name: datev goes off
// and is still called Datev. A key the program does not know is added under its stored name, and a
// module absent from the file stays on.
void AddonsLibraryTest::moduleStatesComeFromTheListFile()
{
    const CleanAddonFolders clean;
    const QString datev = QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX);
    QVERIFY(writeJson(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonObject { { QStringLiteral("system"),
            QJsonArray { QJsonObject { { QStringLiteral("resource"), datev },
                             { QStringLiteral("description"), QStringLiteral("Stored name") },
                             { QStringLiteral("disabled"), true } },
                QJsonObject { { QStringLiteral("resource"), QStringLiteral(":/mymodule") },
                    { QStringLiteral("description"), QStringLiteral("Mine") } } } } }));
    SystemAddonsLibrary library;
    const auto modules = library.GetSystemAddons();
    QVERIFY(!modules.value(datev).on);
    QCOMPARE(modules.value(datev).name, QStringLiteral("Datev"));
    QVERIFY(modules.value(QString::fromLatin1(ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX)).on);
    // The windows read the state from the map; the key itself counts as enabled.
    QVERIFY(library.IsAddonEnabled(datev));
    QCOMPARE(modules.value(QStringLiteral(":/mymodule")).name, QStringLiteral("Mine"));

    library.EnableAddon(datev, true);
    // Enabling a path that no add-on has leaves no trace, so the question on the next line is
    // answered no.
    library.EnableAddon(QStringLiteral("/no/such/addon.js"), true);
    QVERIFY(!library.IsAddonEnabled(QStringLiteral("/no/such/addon.js")));
    QVERIFY(library.SaveAddons());
    const QJsonObject json = readJson(QDir(userApps()).filePath(QStringLiteral("apps.cfg")));
    QCOMPARE(systemEntryState(json, datev), QStringLiteral("on"));
    QCOMPARE(systemEntryState(json, QStringLiteral(":/mymodule")), QStringLiteral("on"));
}

// Saves a mix of sources, loads it twice and compares the results. The listed script lies outside
// the scanned folders, so the list file alone can bring it back; the scanned one could be found
// again, but its enabled state has to come from the file.
void AddonsLibraryTest::aLibraryLoadedAgainGivesTheSameAddons()
{
    const CleanAddonFolders clean;
    QTemporaryDir elsewhere;
    const QString scanned = QDir(userApps()).filePath(QStringLiteral("scanned.js"));
    const QString listed = elsewhere.filePath(QStringLiteral("listed.js"));
    const QString package = QDir(userApps()).filePath(QStringLiteral("installed.sqpa"));
    QVERIFY(writeScript(scanned, QStringLiteral("scanned"), QStringLiteral("Scanned"),
        { { QStringLiteral("task"), QStringLiteral("export.file") } }));
    QVERIFY(writeScript(listed, QStringLiteral("listed"), QString()));
    QVERIFY(compilePackage(package,
        { { QStringLiteral("main.js"),
            script({ { QStringLiteral("id"), QStringLiteral("pkg") },
                { QStringLiteral("description"), QStringLiteral("Packaged") } }) } }));

    const QString datev = QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX);
    {
        // The block ends this library before the next ones are built, so what they know comes from
        // disk.
        SystemAddonsLibrary library;
        library.NewAddon(listed, QStringLiteral("Listed by hand"), QStringLiteral("uri:listed"));
        library.EnableAddon(listed, true);
        library.EnableAddon(scanned, true);
        library.EnableAddon(datev, false);
        QVERIFY(library.SaveAddons());
    }
    // Describes a library as text lines, with path, description, URI and state for add-ons and
    // key, name and state for modules. They are sorted so that two libraries compare equal
    // whatever the order inside.
    auto describe = [](const SystemAddonsLibrary& library) {
        QStringList lines;
        for (IFilter* addon : library.GetAddons())
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(addon->GetFilterPath(), addon->GetDescrizione(),
                             dynamic_cast<ScriptFilter*>(addon)->GetUri(),
                             library.IsAddonEnabled(addon) ? QStringLiteral("on")
                                                           : QStringLiteral("off"));
        for (auto it = library.GetSystemAddons().cbegin(); it != library.GetSystemAddons().cend();
             ++it)
            lines << it.key() + QLatin1Char('|') + it->name + (it->on ? "|on" : "|off");
        lines.sort();
        return lines;
    };
    SystemAddonsLibrary first;
    SystemAddonsLibrary second;
    const QStringList expected = describe(first);
    QCOMPARE(describe(second), expected);
    QVERIFY(expected.contains(
        listed + QStringLiteral("|Listed by hand|uri:listed|on")));
    QVERIFY(expected.contains(
        scanned + QStringLiteral("|Scanned|file:///") + scanned + QStringLiteral("|on")));
    // A package dropped into the folder and named in no list is no add-on:
    // only scripts arrive by the scan, and switched off.
    QVERIFY2(!expected.join(QLatin1Char('\n')).contains(package),
        qPrintable(expected.join(QLatin1Char('\n'))));
    QVERIFY(expected.contains(datev + QStringLiteral("|Datev|off")));
}

// The user's list and the program's list name the same script with opposite states. The program's
// list wins, so the script ends up off.
void AddonsLibraryTest::theProgramFolderHasTheLastWord()
{
    const CleanAddonFolders clean;
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("shared.js"));
    QVERIFY(writeScript(path, QStringLiteral("shared"), QStringLiteral("Shared")));
    QVERIFY(writeJson(QDir(userApps()).filePath(QStringLiteral("apps.cfg")),
        QJsonObject { { QStringLiteral("apps"),
            QJsonArray { app(path, QStringLiteral("From the user"), false) } } }));
    const QString programApps = Pr2App::GetStandardDirectory(4);
    const QString programList = QDir(programApps).filePath(QStringLiteral("tst_addonslibrary.cfg"));
    const bool folderExisted = QFileInfo::exists(programApps);
    // The guard is set up before the write, so the list file is removed even if a check ends the
    // test early. The folder goes only if it was not there before, and rmdir removes it only when
    // empty.
    const auto removeProgramList = qScopeGuard([&]() {
        QFile::remove(programList);
        if (!folderExisted)
            QDir().rmdir(programApps);
    });
    QVERIFY(writeJson(programList,
        QJsonObject { { QStringLiteral("apps"),
            QJsonArray { app(path, QStringLiteral("From the program"), true) } } }));

    SystemAddonsLibrary library;
    IFilter* addon = library.GetAddonByPath(path);
    QVERIFY(addon);
    QCOMPARE(addon->GetDescrizione(), QStringLiteral("Shared"));
    QVERIFY(!library.IsAddonEnabled(path));
}

// Scanning the user folder also reads list files in its subfolders. The scan alone leaves a script
// off, as with deep; vendor.cfg names other without disabled and so switches it on.
void AddonsLibraryTest::scriptsInSubfoldersAndTheirListFilesAreRead()
{
    const CleanAddonFolders clean;
    const QString deep = QDir(userApps()).filePath(QStringLiteral("vendor/deep.js"));
    const QString other = QDir(userApps()).filePath(QStringLiteral("vendor/other.js"));
    QVERIFY(writeScript(deep, QStringLiteral("deep"), QStringLiteral("Deep")));
    QVERIFY(writeScript(other, QStringLiteral("other"), QStringLiteral("Other")));
    QVERIFY(writeJson(QDir(userApps()).filePath(QStringLiteral("vendor/vendor.cfg")),
        QJsonObject { { QStringLiteral("apps"), QJsonArray { app(other, QString()) } } }));
    SystemAddonsLibrary library;
    QVERIFY(library.GetAddonByPath(deep));
    QVERIFY(!library.IsAddonEnabled(deep));
    QVERIFY(library.IsAddonEnabled(other));
}

// The filter library works on its own folder and its own list, filters.cfg. A scanned filter is
// off until EnableAddon and SaveAddons put it in the list as enabled.
void AddonsLibraryTest::filtersFoundByScansAreOffUntilSaved()
{
    const CleanAddonFolders clean;
    const QString filter = QDir(userFilters()).filePath(QStringLiteral("bank.js"));
    QVERIFY(writeScript(filter, QStringLiteral("bank"), QStringLiteral("Bank"),
        { { QStringLiteral("task"), QStringLiteral("import.transactions") } }));
    {
        FilterAddonsLibrary library;
        QVERIFY(library.GetAddonByPath(filter));
        QVERIFY(!library.IsAddonEnabled(filter));
        library.EnableAddon(filter, true);
        QVERIFY(library.SaveAddons());
    }
    const QJsonObject json = readJson(QDir(userFilters()).filePath(QStringLiteral("filters.cfg")));
    QVERIFY(!json.contains(QStringLiteral("system")));
    FilterAddonsLibrary reloaded;
    QVERIFY(reloaded.IsAddonEnabled(filter));
    // The script is now both listed and found by the scan, and still counts once.
    QCOMPARE(reloaded.GetAddons().size(), 1);
}

// A module library lists the scripts below a resource prefix, subfolders included, and ignores
// other files. Its add-ons are not enabled, and SaveAddons answers false.
void AddonsLibraryTest::aModuleLibraryListsTheScriptsUnderItsPrefix()
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("module.rcc"));
    QVERIFY(compilePackage(package,
        { { QStringLiteral("b.js"), script({ { QStringLiteral("id"), QStringLiteral("b") } }) },
            { QStringLiteral("sub/a.js"), script({ { QStringLiteral("id"), QStringLiteral("a") } }) },
            { QStringLiteral("style.css"), QByteArray("p {}") } }));
    const QString prefix = QStringLiteral(":/tst_module");
    // The map root is given without the colon that marks resource paths; the files then appear
    // under :/tst_module.
    QVERIFY(QResource::registerResource(package, QStringLiteral("/tst_module")));
    // Locals are destroyed in reverse order: first the library, then this guard, which unregisters
    // the resource while the package file still exists, and the temporary folder last.
    const auto unregister = qScopeGuard(
        [&]() { QResource::unregisterResource(package, QStringLiteral("/tst_module")); });
    ResourceAddonsLibrary library(prefix);
    QStringList paths = pathsOf(library.GetAddons());
    paths.sort();
    QCOMPARE(paths, QStringList({ prefix + QStringLiteral("/b.js"), prefix + QStringLiteral("/sub/a.js") }));
    QVERIFY(!library.IsAddonEnabled(prefix + QStringLiteral("/b.js")));
    QVERIFY(!library.SaveAddons());
}

// The include below brings in the meta-object code for the Q_OBJECT class above; it is needed
// because that class is declared in a source file and not in a header.
KIVARA_REGISTER_TEST(AddonsLibraryTest)
#include "tst_addonslibrary.moc"
